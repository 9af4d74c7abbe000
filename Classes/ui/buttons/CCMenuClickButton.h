// The click button: shows its pressed picture and plays its click sound while pressed, and counts a release
// inside it as a click. Big state, gray and a cleared enabled flag make it ignore touches. Bound to an owner
// with a target id, a click goes to the owner, which decides what it does.
#pragma once
#include "ui/buttons/CCClickOwner.h"
#include "ui/pictures/CCMenuAnime.h"

class CCMenuClickButton : public CCMenuAnime {
public:
    static constexpr const char* kClickSound = "but002";
    static CCMenuClickButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    // A completed press: by default the bound owner's OnClickButton with the target id; nothing when the
    // button is unbound or its owner is gone.
    virtual void OnEnded();

    // Binds the owner and the target id and sets the click sound.
    void OnInit(CCClickOwner* owner, const std::string& targetId);
    CCClickOwner* GetOwner() const;  // null when unbound or gone
    const std::string& GetTargetId() const { return m_strTargetId; }
    void SetTargetId(const std::string& id) { m_strTargetId = id; }

    void SetBigState(bool big);
    bool IsBigState() const { return m_bBigState; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsPressed() const { return m_bPressed; }

protected:
    bool Ignores() const { return m_bBigState || m_bGray || !m_bEnabled; }
    bool m_bBigState = false;
    bool m_bEnabled = true;
    bool m_bPressed = false;
    CCClickOwner* m_pOwner = nullptr;
    CCLiveObject::Token m_ownerToken;
    std::string m_strTargetId;
};
