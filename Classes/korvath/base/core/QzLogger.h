// Loggers with a level; nothing in the game creates one.
#pragma once
#include <string>

namespace korvath {

class QzLogger {
public:
    virtual ~QzLogger() = default;
    virtual void emit(int level, const std::string& message) = 0;
    void setLevel(int level) { m_level = level; }
    int getLevel() const { return m_level; }

protected:
    int m_level = 1;
};

}  // namespace korvath
