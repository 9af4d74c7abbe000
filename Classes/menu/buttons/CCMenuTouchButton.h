// A picture that counts a release inside it after a press that began on it, with no pressed picture, no
// sound and no gray test; the release calls the owner menu's OnEnded with the target id. The base of the
// secret shop's product card.
#pragma once
#include "foundation/CCLiveObject.h"
#include "ui/pictures/CCMenuAnime.h"

class CCGameMenu;

class CCMenuTouchButton : public CCMenuAnime {
public:
    // The button even when its picture list is empty.
    static CCMenuTouchButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);

    void OnInit(CCGameMenu* menu, const std::string& id);
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override { m_bPressed = false; }
    virtual void OnEnded();

    CCGameMenu* GetOwner() const;  // null when unbound or gone
    const std::string& GetTargetId() const { return m_strTargetId; }

protected:
    CCGameMenu* m_pOwner = nullptr;
    CCLiveObject::Token m_ownerToken;
    std::string m_strTargetId;
    bool m_bPressed = false;
};
