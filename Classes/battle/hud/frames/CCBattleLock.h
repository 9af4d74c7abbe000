// A touchable picture over a locked frame button: it takes the button's touches and shows its text while
// held.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCBattleLock : public CCMenuAnime {
public:
    static constexpr int kTextZOrder = 100;

    // Null when the picture cannot be made.
    static CCBattleLock* Create(const std::string& group, const std::string& picture, CCGameLayer* layer);
    ~CCBattleLock() override;

    void InitLockText(const std::string& group, const std::string& name, CCGameLayer* layer);
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch*, void*) override {}
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override { TouchEnded(touch, param); }

    CCAnimeEx* GetText() const { return m_pText; }

private:
    CCAnimeEx* m_pText = nullptr;  // owned
};
