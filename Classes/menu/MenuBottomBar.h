// The slide of the main-menu scene's bottom bar: down out of the screen for the menus that need the whole
// screen, up again for the others, a few points each frame. While it slides its buttons take no touch.
#pragma once
#include <functional>
#include <utility>

class CCMenuAnime;

class MenuBottomBar {
public:
    static constexpr float kStep = 4;  // the bar slides this far each frame

    // `setButtonsEnabled` turns the bar's buttons off when a slide starts and on again when it ends.
    explicit MenuBottomBar(std::function<void(bool)> setButtonsEnabled)
        : m_setButtonsEnabled(std::move(setButtonsEnabled)) {}

    void SetBar(CCMenuAnime* bar) { m_pBar = bar; }  // not owned
    void Reset() {
        m_bShown = true;
        m_bMoving = false;
    }
    void StartHide() { Start(false); }
    void StartShow() { Start(true); }
    void StepHide();  // one step of the slide down
    void StepShow();  // one step of the slide up
    void Step();      // once a frame: one step towards the side it slides to, if it slides
    bool IsShown() const { return m_bShown; }
    bool IsMoving() const { return m_bMoving; }

private:
    void Start(bool show);
    void StepTowards(bool up);
    void Stop();

    std::function<void(bool)> m_setButtonsEnabled;
    CCMenuAnime* m_pBar = nullptr;
    bool m_bShown = true;
    bool m_bMoving = false;
};
