// The path of one symbol file (without extension), shared by every symbol the file defines.
#pragma once
#include <string>

#include "engine/Object.h"

namespace korvath {

class QzResFileNameStr : public engine::Object {
public:
    explicit QzResFileNameStr(std::string path) : m_path(std::move(path)) {}
    const std::string& getPath() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace korvath
