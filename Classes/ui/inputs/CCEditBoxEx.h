// The game's edit box: its text reads as the placeholder while empty; alignment requests are ignored.
#pragma once
#include "engine/EditBox.h"

class CCEditBoxEx : public engine::EditBox {
public:
    // Null when the engine's initialisation fails (no background).
    static CCEditBoxEx* create(const engine::Size& size, engine::Scale9Sprite* background,
                               engine::Scale9Sprite* pressed = nullptr,
                               engine::Scale9Sprite* disabled = nullptr);
    std::string getText() const override;
    void setHorizontalAlignment(int) override {}
    void setVerticalAlignment(int) override {}

private:
    CCEditBoxEx() = default;
};
