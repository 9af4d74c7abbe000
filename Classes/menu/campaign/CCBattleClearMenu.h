// The battle result, registered under "BATTLE_CLEAR". After a won battle it sends battle clear (command 7)
// with the stage number, the grade and the battle statistics; from the answer it applies the rewards to the
// player record and presents them: names, grade stars, rolling gold and experience, the double and
// first-clear marks, the level-up and up to five reward cards. Its continue area then shows the one-time
// sale offer (command 47) or returns to the map.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/campaign/StageAnswers.h"

class CCBattleBigMenu;
class CCEmptyChangeMenuButton;
class CCFlipHeadTransfrom;
class CCFontShadowEx;
class CCGameSalePopUp;
class CCLabelAtlasNumber;
class CCMenuAnime;

class CCBattleClearMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_CLEAR";
    static constexpr uint16_t kCmdBattleClear = 7;
    static constexpr uint16_t kCmdBuySales = 47;
    static constexpr uint16_t kCmdAddFriend = 19;
    static constexpr uint8_t kStatusFailed = 0, kStatusOk = 1, kStatusNoPremium = 2;
    static constexpr int kCards = 5;
    static constexpr int kMaxLevel = 100;
    static constexpr int64_t kStepMs = 200;
    static constexpr int64_t kCardBaseMs = 1800, kCardStepMs = 250;
    static constexpr float kTitleSlideSeconds = 0.65f, kPanelFadeSeconds = 0.5f;
    static constexpr float kNumberSlideSeconds = 0.6f, kCardSlideSeconds = 1;
    static constexpr float kCardGap = 10, kCardDrop = 80;  // between cards; below the card panel's centre
    static constexpr int kLevelUpFrames = 26;
    static constexpr float kFrameSeconds = 0.05f;

    // Presentation states (the tenths and hundredths of the screen's own numbering, times 100).
    enum EState {
        kIdle = 0,
        kGold = 100,
        kGoldRolling = 110,
        kExpAtOnce = 111,
        kExpPanel = 120,
        kExpRoll = 130,
        kExpRolling = 140,
        kNextLvPanel = 150,  // no step leads here: the next-level panel slides in
        kNextLvRoll = 160,   // no step leads here: "NextLvUp" rolls to the experience still needed
        kDoubles = 170,
        kDoublesDone = 171,
        kLevelUp = 101,
        kFirstClear = 102,
        kRankS = 103,
        kNumbersDone = 180,
        kCards_ = 200,
    };

    static const SStatusWarning kAccount, kPremium;

    static CCBattleClearMenu* create(MenuManger* manager);
    CCBattleClearMenu();
    ~CCBattleClearMenu() override;
    void Init(MenuManger* manager);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // Raises the level while the experience reaches the next level's; true when it rose.
    static bool CheckUserLevUp();
    // Applies a battle-clear answer kept in the client model, once, and presents it; without one, the
    // account box.
    void OnBattleClear();
    // The won stage's chapter map is the campaign's and the selected chapter holds grade 4 in every stage.
    bool CheckRankS() const;
    // The chapter of the player's last stage record has a card not listed yet that the stage progress
    // now reaches.
    bool GetNewBattleBig() const;

    void SendBattleClear();
    void RecvBattleClear(SocketPacket* packet);
    void GetBattleClearInfo();
    void OnShow();
    void OnHide();
    void WordIn();
    void NumberIn();
    void GetGeneralsIn();
    void OnSalesGeneral();
    void SendBuySales();
    void RecvBuySales(SocketPacket* packet);
    void ClearnOverToBattleMenu();
    void SendAddFriend(unsigned int userId);

    int GetState() const { return m_nState; }
    const SBattleClearResult& GetResult() const { return m_result; }
    bool IsLevelUp() const { return m_bLevelUp; }
    bool IsPresenting() const { return m_bPresenting; }
    int GetStarsShown() const;  // full stars
    bool IsMoneyDoubleShown() const;
    bool IsExpDoubleShown() const;
    bool IsFirstBloodShown() const;
    bool IsRankSShown() const;
    bool IsRankS() const { return m_bRankS; }
    // The rank-S flag; no answer sets it (an answer clears it).
    void SetRankS(bool on) { m_bRankS = on; }
    CCMenuAnime* GetFirstBloodMark() const { return m_pFirstBlood; }
    CCMenuAnime* GetNextLvPanel() const { return m_pNextLvPanel; }
    CCLabelAtlasNumber* GetNextLvNumber() const { return m_pNextLvUp; }
    CCMenuAnime* GetMoneyDoubleMark() const { return m_pMoneyDouble; }
    CCMenuAnime* GetExpDoubleMark() const { return m_pExpDouble; }
    bool IsContinueShown() const;
    int GetCardCount() const { return static_cast<int>(m_vecCard.size()); }
    const std::vector<SDropRewardItem>& GetCards() const { return m_vecCard; }
    // The card widget of drop i (created on the first result that needs it), or null.
    CCFlipHeadTransfrom* GetCard(int i) const { return i >= 0 && i < kCards ? m_pGeneral[i] : nullptr; }
    int GetFlippedCards() const { return m_nCardIndex; }  // cards whose turn has ended
    bool IsCardPanelIn() const { return m_bCardPanelIn; }
    CCLabelAtlasNumber* GetGoldNumber() const { return m_pGetMoney; }
    CCLabelAtlasNumber* GetExpNumber() const { return m_pGetExp; }
    CCEmptyChangeMenuButton* GetContinueArea() const { return m_pContinue; }
    CCEmptyChangeMenuButton* GetSkipArea() const { return m_pSkip; }
    CCGameSalePopUp* GetSalePopup() const { return m_pSale; }
    CCMenuWarnings& Warnings() { return m_warnings; }
    bool IsShown() const { return m_bShown; }  // moved in and not out
    const std::string& GetChapterName() const { return m_strChapterName; }
    const std::string& GetStageName() const { return m_strStageName; }

private:
    void Pop(CCMenuAnime* mark, float delay);
    void HideAll();
    void ClearBackIn();
    void PlayLevelUp();
    void FlipCards();
    CCFlipHeadTransfrom* CardAt(int i);
    static bool Arrived(const CCMenuAnime* panel);
    bool NextLvRolling() const;
    CCBattleBigMenu* BigMenu() const;

    CCMenuAnime* m_pPanel = nullptr;  // owned, and every widget below
    CCMenuAnime* m_pStar[3] = {};
    CCMenuAnime* m_pCardPanel = nullptr;
    CCMenuAnime* m_pGoldPanel = nullptr;
    CCMenuAnime* m_pExpPanel = nullptr;
    CCMenuAnime* m_pNextLvPanel = nullptr;
    CCLabelAtlasNumber* m_pGetMoney = nullptr;
    CCLabelAtlasNumber* m_pGetExp = nullptr;
    CCLabelAtlasNumber* m_pNextLvUp = nullptr;
    CCMenuAnime* m_pMoneyDouble = nullptr;
    CCMenuAnime* m_pExpDouble = nullptr;
    CCMenuAnime* m_pFirstBlood = nullptr;
    CCMenuAnime* m_pRankS = nullptr;
    CCMenuAnime* m_pLevelUpNode = nullptr;
    CCFlipHeadTransfrom* m_pGeneral[kCards] = {};  // children of the card panel
    CCFontShadowEx* m_pBigTitle = nullptr;
    CCFontShadowEx* m_pSmallTitle = nullptr;
    CCEmptyChangeMenuButton* m_pContinue = nullptr;
    CCEmptyChangeMenuButton* m_pSkip = nullptr;
    CCGameSalePopUp* m_pSale = nullptr;
    CCMenuWarnings m_warnings{this};

    SBattleClearResult m_result;
    std::vector<SDropRewardItem> m_vecCard;
    std::string m_strChapterName, m_strStageName;
    uint8_t m_byGrade = 0;
    int m_nState = kIdle;
    int64_t m_llClock = 0;
    int64_t m_llCardClock = 0;
    int m_nCardIndex = 0;
    bool m_bCardPanelIn = false;
    bool m_bPresenting = false;
    bool m_bSkip = false;
    bool m_bLevelUp = false;
    bool m_bFirstClear = false;
    bool m_bRankS = false;
    bool m_bAnswered = false;
    bool m_bShown = false;
};
