// The base of every battle frame: shown and hidden as a whole, with the battle paused while the frame is up.
#pragma once

class CCBattlePauseFrame {
public:
    CCBattlePauseFrame() = default;
    virtual ~CCBattlePauseFrame() = default;
    CCBattlePauseFrame(const CCBattlePauseFrame&) = delete;
    CCBattlePauseFrame& operator=(const CCBattlePauseFrame&) = delete;

    virtual void Hide();     // the battle goes on
    virtual void Display();  // the battle pauses (mode 1) with every battle animation
    bool IsDisplay() const { return m_bDisplay; }

private:
    bool m_bDisplay = false;
};
