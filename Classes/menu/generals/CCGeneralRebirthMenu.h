// The rebirth screen, registered under "GENERAL_REBIRTH": one owned general turns into the target of its
// rebirth recipe for money, soul and material generals (command 41). The general and the materials are kept
// by bag id, so a bag refresh while the screen is open leaves nothing dangling. Materials are free copies
// only: never the reborn general, a partner, a locked general, one standing in any team, or one bag id
// twice. After a success the money and the soul are the totals the server answered, and the bag and the
// teams follow the answer.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/SUserGeneralInfo.h"

class CCEmptyChangeMenuButton;
class CCFontShadowEx;
class CCGeneralCheckPopup;
class CCGeneralHeadButton;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuClickButton;
class CItemIcon;
class SGameUserInfo;
class UITable;

class CCGeneralRebirthMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_REBIRTH";
    static constexpr const char* kChooseMenuId = "REBIRTH_GENERAL_CHOOSE";
    static constexpr uint16_t kCommand = 41;
    static constexpr uint32_t kTimeOutMask = 255;
    static constexpr const char* kReturnMenu = "PARTY";
    static constexpr int kTab = 2;
    static constexpr size_t kPlaces = 4;

    // One material kind of the recipe: how many free copies were found of how many needed.
    struct SPlace {
        std::string generalId;
        int found = 0;
        int needed = 0;
    };
    // What the screen shows of a general: skill level cap, HP at its level, attack and defence.
    struct SValues {
        int skillCap = 0;
        int hp = 0;
        int attack = 0;
        int defence = 0;
    };

    static CCGeneralRebirthMenu* create(MenuManger* manager);
    static constexpr float kCenterFade = 0.7f;
    static constexpr float kCenterOverlap = 0.12f;  // the right picture starts this long after the left
    static constexpr float kTipPause = 0.8f;

    // The texts of a column, in row order.
    enum ERow { kRowSkill, kRowHp, kRowAttack, kRowDef, kRows };

    CCGeneralRebirthMenu() : m_warnings(this) { m_strMenuId = kMenuId; }
    ~CCGeneralRebirthMenu() override;

    // Whether a general of the map (generals standing in teams) has this bag id; every such entry is
    // removed from the map.
    static bool GeneralAtTeam(int bagId, std::map<int, SUserGeneralInfo*>& map);
    // The bag ids of the materials for the general's recipe, kind by kind in recipe order, the first free
    // copies in bag order; empty when any kind is short. `places` gets each kind's count found.
    static std::vector<unsigned> ChooseMaterials(const SGameUserInfo& user, const SUserGeneralInfo& general,
                                                 std::vector<SPlace>* places);
    static SValues ValuesOf(const SUserGeneralInfo& general);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // The general to rebirth, kept by bag id; null empties it and clears the last result.
    void setEvoGeneralInfo(SUserGeneralInfo* general);
    int GetBagId() const { return m_nBagId; }
    SUserGeneralInfo* GetGeneral() const;  // null when none or no longer in the bag
    // The preview of the chosen general: the reborn general, the materials, money and soul.
    void resetEvoGeneral();
    // The rebirth button: nothing unless possible; a general below the recipe's level gets the level box.
    void OnRebirthButton();
    void SendRebirthGeneral();

    // What the screen shows.
    bool IsCanRebirth() const { return m_bCanRebirth; }
    bool IsMoneyShort() const { return m_bMoneyShort; }  // red cost and the blinking tip
    bool IsSoulShort() const { return m_bSoulShort; }
    const std::vector<unsigned>& GetMaterials() const { return m_vecMaterial; }
    const std::vector<SPlace>& GetPlaces() const { return m_vecPlace; }
    const SValues& GetLeft() const { return m_left; }
    const SValues& GetRight() const { return m_right; }
    const SUserGeneralInfo* GetRightGeneral() const { return m_pRightGeneral.get(); }  // preview or result
    bool IsResultShown() const { return m_bResultShown; }
    const std::string& GetLevelText() const { return m_strLevelText; }
    const std::vector<std::string>& GetRisingTexts() const { return m_vecRisingText; }
    CCMenuWarnings& Warnings() { return m_warnings; }
    UITable* GetTable() const { return m_pTable; }
    CCMenuAnime* GetFlash() const { return m_pFlash; }
    CCMenuClickButton* GetRebirthButton() const { return m_pRebirthButton; }
    bool IsShown() const { return m_bShown; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCMenuAnime* GetPicture(const std::string& key) const;  // a picture of the panel by its key
    CCGeneralHeadButton* GetLeftHead() const { return m_pLeftHead; }
    CCGeneralHeadButton* GetRightHead() const { return m_pRightHead; }
    CCGeneralHeadButton* GetMaterialHead(size_t k) const { return k < kPlaces ? m_pMaterial[k] : nullptr; }
    CCMenuAnime* GetMaterialBack(size_t k) const { return k < kPlaces ? m_pMaterialBack[k] : nullptr; }
    CCFontShadowEx* GetText(int row, int column) const;  // column 0 before, 1 after
    CItemIcon* GetSoulIcon() const { return m_pSoul; }
    CCLabelAtlasNumber* GetMoneyLabel() const { return m_pMoney; }
    CCMenuAnime* GetMoneyTip() const { return m_pMoneyTip; }
    CCGeneralCheckPopup* GetCard() const { return m_pCard; }
    bool IsCenterPlaying() const;

    // The centre pictures cross-fade: the left one in and out, the right one starting a little after it.
    void PlayCenterAnime();
    void PlayCenterAnimeL();
    void PlayCenterAnimeR();
    void CallFuncCenterAnime();

private:
    void InitWidgets();
    void OnShow();
    void OnHide();
    void ShowColumn(int column, const SValues& values, bool shown);
    void ShowMoney(bool moneyShort, bool soulShort, int money);
    void ShowMoneyTip(bool shown);
    void EmptyHeads();
    void StopCenterAnime();
    void ShowCard(const SUserGeneralInfo* general);
    void ClearPreview();
    void RecvRebirthGeneral(SocketPacket* packet);
    void RebirthSuccessed(const SValues& before, const SValues& after);
    void ExpUpFlash();
    void callFunc_AnimeOver();

    int m_nBagId = 0;  // 0: none
    std::vector<unsigned> m_vecMaterial;
    std::vector<SPlace> m_vecPlace;
    SValues m_left, m_right;
    std::unique_ptr<SUserGeneralInfo> m_pRightGeneral;  // the preview, then the reborn general
    bool m_bCanRebirth = false;
    bool m_bMoneyShort = false;
    bool m_bSoulShort = false;
    bool m_bResultShown = false;
    std::string m_strLevelText;
    std::vector<std::string> m_vecRisingText;
    CCMenuWarnings m_warnings;
    UITable* m_pTable = nullptr;             // owned
    CCMenuClickButton* m_pReturn = nullptr;  // owned
    CCMenuAnime* m_pFlash = nullptr;         // owned
    CCGeneralCheckPopup* m_pCard = nullptr;  // owned
    CCMenuAnime* m_pPanel = nullptr;         // owned; every widget below is its keyed child
    CCMenuClickButton* m_pRebirthButton = nullptr;
    CCEmptyChangeMenuButton* m_pChooseButton = nullptr;
    CCGeneralHeadButton* m_pLeftHead = nullptr;
    CCGeneralHeadButton* m_pRightHead = nullptr;
    CCGeneralHeadButton* m_pMaterial[kPlaces] = {};
    CCMenuAnime* m_pMaterialBack[kPlaces] = {};
    CCFontShadowEx* m_pText[kRows][2] = {};
    CCMenuAnime* m_pArrow[kRows] = {};
    CItemIcon* m_pSoul = nullptr;
    CCLabelAtlasNumber* m_pMoney = nullptr;
    CCMenuAnime* m_pMoneyTip = nullptr;
    CCEmptyChangeMenuButton* m_pMoneyTipButton = nullptr;
    bool m_bShown = false;
    bool m_bCenterLeft = true;  // the left centre picture's step is the next to run
};
