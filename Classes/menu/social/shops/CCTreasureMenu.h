// The treasure box ("TREASURE_BOS"): the n-th box of the day costs the keys of row n of "TreasureTable",
// as many boxes a day as the table has rows. Opening one (command 75) shows its rewards on a reward card.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuOnEndedButton;
class CRewardPaper;

class CCTreasureMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "TREASURE_BOS";
    static constexpr uint16_t kCmdOpen = 75;
    static constexpr SStatusWarning kNoKey = {2, "MainPanelNotEnoughKey", "SpecializationWarning_0116"};
    static constexpr SStatusWarning kAllOpened = {3, "MainPanelKeyCountEnough", "SpecializationWarning_0117"};
    static constexpr SStatusWarning kWeak = {0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"};

    static CCTreasureMenu* create(MenuManger* manager);
    ~CCTreasureMenu() override;

    void FixedUpdate() override { m_warnings.FixedUpdate(); }
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // The numbers and the open button from the boxes opened today and the keys held.
    void Update();
    void SendOpen();
    void RecvGetBox(SocketPacket* packet);
    void SucceFlash();

    int GetLimit() const { return m_nLimit; }
    int GetLeft() const { return m_nLeft; }
    int GetNeed() const { return m_nNeed; }
    int GetHave() const { return m_nHave; }
    CCMenuOnEndedButton* GetOpenButton() const { return m_pOpen; }
    CCMenuOnEndedButton* GetKeyShopButton() const { return m_pKeyShop; }
    CRewardPaper* GetRewardCard() const { return m_pReward; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCTreasureMenu() : m_warnings(this) { m_strMenuId = kMenuId; }

private:
    void InitMenu(MenuManger* manager);
    void ShowAll(bool show);

    int m_nLimit = 0;
    int m_nLeft = 0, m_nNeed = 0, m_nHave = 0;  // what the numbers show
    CCMenuAnime* m_pPicture = nullptr;          // owned, with the numbers, captions and buttons
    CCLabelAtlasNumber* m_pLeft = nullptr;
    CCLabelAtlasNumber* m_pHave = nullptr;
    CCLabelAtlasNumber* m_pNeed = nullptr;
    CCMenuAnime* m_pCaption[3] = {};
    CCMenuOnEndedButton* m_pOpen = nullptr;
    CCMenuOnEndedButton* m_pKeyShop = nullptr;
    CCMenuClickButton* m_pBack = nullptr;  // owned
    CCMenuAnime* m_pFlash = nullptr;       // owned
    CRewardPaper* m_pReward = nullptr;     // owned
    CCMenuWarnings m_warnings;
};
