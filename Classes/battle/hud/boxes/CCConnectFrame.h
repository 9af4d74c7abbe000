// The connection frame: shown while a request is out. A touch blocker covers the window at once, so that
// nothing else can be pressed meanwhile; the spinning loading panel follows only when the wait lasts longer
// than kShowDelaySeconds, so that a quick answer shows nothing.
#pragma once
#include <vector>

#include "engine/Object.h"

class CCAnimeEx;
class CCAnimeTouch;
class CCEmptyButtonCB;
class CCGameLayer;
namespace engine {
class Action;
}

class CCConnectFrame : public engine::Object {
public:
    static constexpr float kShowDelaySeconds = 1.5f;
    static constexpr int kBlockerZ = 100;

    static CCConnectFrame* create(CCGameLayer* layer);

    CCConnectFrame() = default;
    ~CCConnectFrame() override;
    CCConnectFrame(const CCConnectFrame&) = delete;
    CCConnectFrame& operator=(const CCConnectFrame&) = delete;

    // Builds the panel, its spinner and the blocker on the layer; the panel is left shown and the blocker
    // hidden, so owners call Hide right after.
    void Init(CCGameLayer* layer);
    // The blocker at once, the panel after the delay (a pending show is replaced, never doubled).
    void Display();
    // The panel now, when it is hidden.
    void Show();
    // Cancels a pending show, hides the blocker and the panel.
    void Hide();
    // Stops the pending show, if any.
    void StopAction();
    bool IsShow() const { return m_bShow; }
    bool IsBlocking() const;
    bool IsShowPending() const { return m_pPending != nullptr; }
    // The spinner (advanced by its owner one step per frame while it waits); null without a layer.
    CCAnimeEx* GetJump() const { return m_pJump; }
    CCGameLayer* GetLayer() const { return m_pLayer; }

private:
    void Clear();

    engine::Action* m_pPending = nullptr;   // the delayed show, held until it runs or is stopped
    CCEmptyButtonCB* m_pBlocker = nullptr;  // owned
    CCAnimeTouch* m_pPanel = nullptr;       // owned, with the spinner as its child
    CCAnimeEx* m_pJump = nullptr;           // the panel's child
    std::vector<CCAnimeEx*> m_vecAnimes;    // the spinner
    bool m_bShow = false;
    CCGameLayer* m_pLayer = nullptr;
};
