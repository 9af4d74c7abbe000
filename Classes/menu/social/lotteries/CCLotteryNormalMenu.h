// The draw screens of the three lotteries. This class is the friend-point draw ("LOTTERY_NORMAL", command
// 11) and the base of the premium draw ("LOTTERY_GOD", 12) and the duel-point draw ("LOTTERY_PVP", 43). The
// hub and its popup press the never-shown once and ten buttons of a draw menu; the answer's generals join
// the bag and are revealed after a white flash, as one general card (single draw) or as a grid of heads
// that fill one by one (ten draws).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/social/lotteries/LotteryAnswers.h"

class CCEmptyButtonCB;
class CCGeneralCheckPopup;
class CCGeneralHeadButton;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuOnEndedButton;
struct SUserGeneralInfo;

class CCLotteryNormalMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY_NORMAL";
    static constexpr const char* kHubId = "LOTTERY";
    static constexpr const char* kRevealId = "LOTTERY_GOD";  // every draw is revealed on its screen
    static constexpr uint16_t kCmdDraw = 11;
    static constexpr int kKindFriend = 0, kKindPremium = 1, kKindDuel = 3;
    static constexpr uint8_t kChoiceOnce = 0, kChoiceTen = 1;
    static constexpr uint8_t kStatusOk = 1, kStatusShort = 2;
    static constexpr int64_t kRevealAfterMs = 1700;  // the flash until the results show
    static constexpr int64_t kFlashHideMs = 1000;    // then until the flash hides
    static constexpr int64_t kFirstStepMs = 200, kStepMs = 120;
    static constexpr int64_t kCoverInMs = 300, kCoverOutMs = 200;
    static constexpr int kHeadsPerRow = 5;

    static CCLotteryNormalMenu* create(MenuManger* manager);
    ~CCLotteryNormalMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // The kind's own parts, in this order.
    virtual void GetUserInfo() {}
    // Applies the kind's part of a whole draw answer to the model.
    virtual void OnLottery(const lottery_answers::SDrawAnswer& answer);
    virtual void SendLottery();
    virtual void OnRecvLotteryError(int status);

    void RecvLottery(SocketPacket* packet);
    void PlayWhiteFlash();
    void ShowLotteryIn();
    void OnLotteryIn();
    void TenLotteryIn();
    void LotteryTenCallBack();

    int GetKind() const { return m_nKind; }
    uint8_t GetChoice() const { return m_byChoice; }
    bool IsSingle() const { return m_bSingle; }
    bool IsRevealing() const { return m_bReveal; }
    const std::vector<SUserGeneralInfo*>& GetDrawn() const { return m_vecDrawn; }
    const std::vector<CCGeneralHeadButton*>& GetHeads() const { return m_vecHeads; }
    CCMenuOnEndedButton* GetOnceButton() const { return m_pOnce; }
    CCMenuOnEndedButton* GetTenButton() const { return m_pTen; }
    CCMenuClickButton* GetOkButton() const { return m_pOk; }
    CCEmptyButtonCB* GetBlocker() const { return m_pBlocker; }
    CCMenuAnime* GetFlash() const { return m_pFlash; }
    CCGeneralCheckPopup* GetCard() const { return m_pCard; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }
    // The heads revealed so far (filled with their general).
    size_t GetFilled() const { return m_nFillIndex; }

protected:
    CCLotteryNormalMenu(const char* menuId, int kind);
    void InitMenu(MenuManger* manager);
    // The draw request of this kind's command with the choice byte; on a send the time-out refreshes the
    // base and the bag and returns to "PARTY".
    void SendDraw(uint16_t command, uint8_t choice);
    // The draw's command, its shortfall box and where that box's OK goes.
    virtual uint16_t Command() const { return kCmdDraw; }
    // The layout of the kind's part of the draw answer.
    virtual lottery_answers::EDrawPart DrawPart() const { return lottery_answers::EDrawPart::kCost; }
    virtual SStatusWarning Shortfall() const {
        return {kStatusShort, "MainPanelTitleReinUnenough", "SpecializationWarning_0018"};
    }
    virtual const char* ShortfallTarget() const { return kHubId; }
    virtual void AfterLottery();  // the user bar or the hub's held label
    // The hub's last shown premium seconds (0 without a hub).
    int HubPremiumSeconds() const;
    void ShowShortfall() { m_warnings.Show(Shortfall()); }

    int m_nKind;
    uint8_t m_byChoice = kChoiceOnce;

private:
    void OnBlocker(CCEmptyButtonCB*) {}
    void LayoutHeads();
    void ClearDrawn() { m_vecDrawn.clear(); }

    bool m_bSingle = false;
    std::vector<SUserGeneralInfo*> m_vecDrawn;     // owned by the bag
    std::vector<CCGeneralHeadButton*> m_vecHeads;  // owned
    size_t m_nFadeIndex = 0, m_nFillIndex = 0;
    bool m_bReveal = false;
    uint64_t m_ullNextStep = 0;
    std::vector<uint64_t> m_vecCoverDone;  // when each started cover has faded in
    bool m_bFlashing = false;
    uint64_t m_ullFlashStart = 0;
    bool m_bResultsIn = false;
    CCMenuOnEndedButton* m_pOnce = nullptr;  // owned
    CCMenuOnEndedButton* m_pTen = nullptr;   // owned
    CCMenuClickButton* m_pOk = nullptr;      // owned
    CCEmptyButtonCB* m_pBlocker = nullptr;   // owned
    CCMenuAnime* m_pFlash = nullptr;         // owned
    CCGeneralCheckPopup* m_pCard = nullptr;  // owned
    CCMenuWarnings m_warnings;
};
