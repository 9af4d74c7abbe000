// An instant action that sets its target label's text (a TrueType or a char-map label).
#pragma once
#include <string>

#include "engine/Action.h"

class CSetStringAction : public engine::ActionInstant {
public:
    static CSetStringAction* create(const std::string& text);
    void update(float t) override;
    const std::string& getText() const { return m_strText; }

private:
    CSetStringAction() = default;
    std::string m_strText;
};
