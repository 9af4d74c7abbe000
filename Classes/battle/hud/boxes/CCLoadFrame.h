// The loading panel on its own: the connection frame's panel and spinner, without its touch blocker and its
// delay. While shown the panel takes the touches of its layer.
#pragma once
#include <vector>

class CCAnimeEx;
class CCAnimeTouch;
class CCGameLayer;

class CCLoadFrame {
public:
    static CCLoadFrame* create(CCGameLayer* layer);  // hidden

    CCLoadFrame() = default;
    virtual ~CCLoadFrame();
    CCLoadFrame(const CCLoadFrame&) = delete;
    CCLoadFrame& operator=(const CCLoadFrame&) = delete;

    // Builds the panel with its spinner; left shown.
    void Init(CCGameLayer* layer);
    void OnShow();  // nothing when shown
    void OnHide();  // nothing when hidden
    bool IsShow() const { return m_bShow; }
    CCAnimeTouch* GetPanel() const { return m_pPanel; }
    CCAnimeEx* GetJump() const { return m_pJump; }

private:
    CCAnimeTouch* m_pPanel = nullptr;     // owned, with the spinner as its child
    CCAnimeEx* m_pJump = nullptr;         // the panel's child
    std::vector<CCAnimeEx*> m_vecAnimes;  // the spinner
    bool m_bShow = false;
};
