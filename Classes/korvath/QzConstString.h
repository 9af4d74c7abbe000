// The name of one picture atlas, held once and pointed to by every frame of the atlas.
#pragma once
#include <string>

namespace korvath {

class QzConstString {
public:
    explicit QzConstString(std::string text) : m_text(std::move(text)) {}
    const std::string& getString() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace korvath
