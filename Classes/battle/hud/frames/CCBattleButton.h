// The battle's press button: a normal and a pressed picture. A press that ends on the button calls DoTouched;
// sliding off and back before the release still counts, and a second finger changes nothing. The button is
// in its layer's touch set from RunAnime to StopAnime.
#pragma once
#include <cstdint>
#include <string>

#include "ui/pictures/CCAnimeEx.h"

class CCBattleButton : public CCAnimeEx {
public:
    static constexpr int kFrameNormal = 0;
    static constexpr int kFramePressed = 1;
    static const char* const kClickSound;  // "but002"
    // Scene-entry types: the first menu the main-menu scene opens after the battle.
    static constexpr int16_t kEntryNone = 0;
    static constexpr int16_t kEntryBattleResult = 1;
    static constexpr int16_t kEntryCampaignMap = 2;
    static constexpr int16_t kEntryStrengthen = 3;
    static constexpr int16_t kEntryPractice = 4;
    static constexpr int16_t kEntryRebirth = 5;
    static constexpr int16_t kEntryShop = 6;

    CCBattleButton() = default;
    ~CCBattleButton() override;

    // Frames name + ".png" and name + "Click.png" of the group; started on success.
    bool Init(const std::string& group, const std::string& name, CCGameLayer* layer);

    void RunAnime() override;
    void StopAnime() override;
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    // What a completed press does; the base plays the click sound.
    virtual void DoTouched();

    // Shows frame 0 or 1; the frame index follows.
    void ShowButtonFrame(int index);
    bool IsPressed() const { return m_bPressed; }
    bool IsTouchInside() const { return m_bTouchInside; }

protected:
    static void SetSceneEntry(int16_t type);
    // The battle scene runs its leave sequence (it changes scene 500 ms later).
    static void Leave();

    // Every Create: null (and the button deleted) when Init fails.
    template <class Button>
    static Button* Built(Button* button, const std::string& group, const std::string& name,
                         CCGameLayer* layer) {
        if (button->Init(group, name, layer)) return button;
        delete button;
        return nullptr;
    }

    bool m_bPressed = false;
    bool m_bTouchInside = false;
};
