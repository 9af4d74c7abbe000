// A button that carries one number for its owner; its release calls the owner menu's OnEnded.
#pragma once
#include <cstdint>

#include "menu/buttons/CCMenuOnEndedButton.h"

class CCMenuAddFriendButton : public CCMenuOnEndedButton {
public:
    static CCMenuAddFriendButton* create(const std::string& atlas, const std::string& frames,
                                         CCGameLayer* layer);
    void SetValue(uint32_t value) { m_unValue = value; }
    uint32_t GetValue() const { return m_unValue; }

private:
    uint32_t m_unValue = 0;
};
