// A logger writing time-stamped lines to a file.
#pragma once
#include <cstdio>
#include <string>

#include "korvath/base/core/QzLogger.h"

namespace korvath {

class QzFileLogger : public QzLogger {
public:
    ~QzFileLogger() override;
    // Keeps the name, closes an open file and opens name for writing (truncating).
    void setFileName(const std::string& name);
    const std::string& getFileName() const { return m_fileName; }
    void setFastFlush(bool on) { m_fastFlush = on; }
    // Writes "<local time> <level> <message>" when a file is open and level is not below the logger's.
    void emit(int level, const std::string& message) override;

private:
    std::string m_fileName;
    FILE* m_file = nullptr;
    bool m_fastFlush = false;
};

}  // namespace korvath
