// The sweep result box: the gold, experience and the two shown values of the answer, the first five drops
// as cards, and the level-up mark. The panel grows in; once it is whole the cards show and the player's
// power takes the value the answer brought.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGamePopupMenu.h"
#include "model/RewardRecords.h"

class CCEmptyButtonCB;
class CCFlipHeadTransfrom;
class CCFontShadowEx;
class CCGameLayer;
class CCMenuAnime;
class CCMenuOnEndedButton;

class CleanOutPopUp : public CCGamePopupMenu {
public:
    static constexpr int kCards = 5;
    static constexpr float kGrowStep = 0.08f;
    static constexpr int kClearFrames = 45, kLevelUpFrames = 26;
    static constexpr float kFrameSeconds = 0.05f;
    static constexpr float kLevelUpScale = 2;
    static constexpr int kLevelUpZ = 100;  // above the panel

    static CleanOutPopUp* create(CCGameMenu* owner);
    ~CleanOutPopUp() override;

    // The first five drops fill the cards; the labels show the four numbers.
    void setGetGenerals(const std::vector<SDropRewardItem>& drops, int power, int gold, int exp, int fight);
    void SetPowerAfter(uint16_t power) { m_usPowerAfter = power; }

    void FixedUpdate() override;
    void OnMoveIn() override;
    // The end of the clear animation: the panel starts growing.
    void callBack_func();
    void callBack_LevUp();
    void OnMoveOut() override;
    void OnDrawRect() override {}

    bool IsShown() const { return m_bShown; }
    bool IsGrowing() const { return m_bGrowing; }
    bool IsLevelUp() const { return m_bLevelUp; }
    bool IsClearPlaying() const { return m_bClearPlaying; }
    CCFlipHeadTransfrom* GetCard(int i) const { return i >= 0 && i < kCards ? m_pCard[i] : nullptr; }
    int GetCardCount() const { return static_cast<int>(m_vecCard.size()); }
    const std::vector<SDropRewardItem>& GetCards() const { return m_vecCard; }
    std::string GetLabelText(const std::string& key) const;
    bool IsOkButton(const void* sender) const { return sender && sender == m_pOk; }
    CCMenuOnEndedButton* GetOkButton() const { return m_pOk; }

private:
    bool initWith(CCGameMenu* owner);
    void Finish();
    void PlayLevelUp();
    void OnBlocker(CCEmptyButtonCB*) {}

    CCGameLayer* m_pLayer = nullptr;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned, and every part below
    CCMenuAnime* m_pPanel = nullptr;
    CCMenuOnEndedButton* m_pOk = nullptr;
    CCFontShadowEx* m_pLabel[4] = {};  // "UserPower", "GetGold", "GetExp", "GetFightPower"
    CCMenuAnime* m_pLevelUp = nullptr;
    CCMenuAnime* m_pClear = nullptr;        // the clear animation; null without its picture
    CCEmptyButtonCB* m_pBlocker = nullptr;  // takes the touches while the animation plays
    CCFlipHeadTransfrom* m_pCard[kCards] = {};
    std::vector<SDropRewardItem> m_vecCard;
    uint16_t m_usPowerAfter = 0;
    float m_fProgress = 0;
    bool m_bGrowing = false;
    bool m_bShown = false;
    bool m_bLevelUp = false;
    bool m_bClearPlaying = false;
};
