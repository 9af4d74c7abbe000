// The strengthen screen, registered under "STRENGTHEN": up to six material generals are fed to one target
// general for money. The menu keeps the target and the materials by bag id, so a bag refresh while it is open
// leaves nothing dangling; it computes the preview (exp sum, cost, projected level, gains), chooses materials
// automatically, sends the strengthen request (15) and plays its answer: the slots absorb the materials,
// their particles fly to the target, the grade picture flashes with "LevelUp" and the gains rise while the
// exp bar rolls up to the answered level. The cost and the gains it shows are previews: once the roll has
// ended the money and the bag come back from the server through a user-info refresh.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/SUserGeneralInfo.h"

class CCAnimeEx;
class CCBloodBarEx;
class CCEmptyChangeMenuButton;
class CCGeneralHeadButton;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuClickButton;
class CCStrengthenEmptyButton;
class SGameUserInfo;
class UITable;

class CCStrengthenMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "STRENGTHEN";
    static constexpr uint16_t kCommand = 15;
    static constexpr size_t kMaxMaterials = 6;
    static constexpr int kAutoStarLimit = 3;  // fighting generals above this star are never fed automatically
    static constexpr uint32_t kTimeOutMask = 255;
    static constexpr uint32_t kMoneyRefreshMask = 15;
    static constexpr const char* kReturnMenu = "PARTY";
    static constexpr const char* kTargetMenuId = "GENERAL_STRENGTHEN";
    static constexpr const char* kBagMenuId = "GENERAL_STRENGTHEN_BAG";
    static constexpr int kTab = 1;
    static constexpr float kBarStep = 0.03f;  // of the level's exp, each frame of the roll
    static constexpr const char* kGradePictures[3] = {"FrameStrengthenNormalSuccess.png",
                                                      "FrameStrengthenBigSuccess.png",
                                                      "FrameStrengthenSuperSuccess.png"};

    // What feeding the materials to the target would give.
    struct SPreview {
        int expSum = 0;     // truncated after each material
        int cost = 0;       // money
        int level = 0;      // projected level
        int remainder = 0;  // projected exp within that level
        int expNeeded = 0;  // exp still needed for the next level now
    };
    // The last success answer.
    struct SResult {
        int level = 0;
        int exp = 0;
        float hpPlus = 0;
        float attackPlus = 0;
        bool skillRaised = false;
        int skillLevel = 0;
        int grade = -1;  // 0 to 2, or -1 when the answer's grade has no picture
    };

    static constexpr float kGreenBlink = 0.7f;
    // The four values shown before and after: level, HP, attack, defence.
    enum EValue { kValueLevel, kValueHp, kValueAttack, kValueDef, kValues };
    // The four exp and money numbers.
    enum ENumber { kNumberExpSum, kNumberExpNeeded, kNumberToMax, kNumberMoney, kNumbers };

    // The steps of a success answer on the screen.
    enum class EPhase { kIdle, kAbsorbing, kFlying, kRolling };

    static CCStrengthenMenu* create(MenuManger* manager);
    CCStrengthenMenu() : m_warnings(this) {}
    ~CCStrengthenMenu() override;

    static SPreview ComputePreview(const SUserGeneralInfo& target,
                                   const std::vector<const SUserGeneralInfo*>& materials);
    // ceilf(expSum / 3) + P x P x (int(hp pluses) + int(attack pluses)) x 100, in single precision.
    static int Cost(int expSum, int allPlus, float hpPlusSum, float attackPlusSum);
    // Not the target, not a partner, not locked, not standing in a team.
    static bool IsMaterialAllowed(const SGameUserInfo& user, const SUserGeneralInfo& target,
                                  const SUserGeneralInfo& general);
    // Bag ids of the automatic choice: allowed generals of type 1 with a star of at most 3, or of type 2, by
    // feeding exp (highest first, stable), at most six, stopping once the sum reaches the exp to maximum.
    static std::vector<int> GetAutoGeneral(const SGameUserInfo& user, const SUserGeneralInfo& target);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;  // the choose button: the target picker
    void OnDrawRect() override;            // the exp-to-maximum label's rectangle
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // The target (null empties it); its materials are dropped.
    void SetSelectedGeneralInfo(SUserGeneralInfo* general);
    SUserGeneralInfo* GetTarget() const;  // looked up by bag id in the player record; null when gone
    int GetTargetBagId() const { return m_nTargetBagId; }  // 0 when none was chosen
    // The confirmed materials: only allowed generals of the bag, each once, at most six, in order.
    void SetMaterials(const std::vector<int>& bagIds);
    const std::vector<int>& GetMaterials() const { return m_vecMaterial; }
    // Recomputes the preview; `automatic` first replaces the materials with the automatic choice (an empty
    // choice opens the auto-choice box).
    void GetGeneralInfo(bool automatic);
    const SPreview& GetPreview() const { return m_preview; }
    // Level below maximum, money not below the cost, at least one material.
    bool IsCanStrengthen() const;
    // The strengthen button: nothing unless strengthening is possible and no answer is being shown; a
    // projected level above the player's asks first (OK sends).
    void OnStrengthenButton();
    void SendStrengthenGeneral();
    bool IsBusy() const { return m_bBusy; }
    EPhase GetPhase() const { return m_ePhase; }
    const SResult& GetResult() const { return m_result; }
    // The pairs (style, text) that rise after a success: the level, attack, HP and defence gains of the
    // preview when it reaches a higher level that the player's level allows.
    const std::vector<std::string>& GetRisingTexts() const { return m_vecRisingText; }
    CCMenuWarnings& Warnings() { return m_warnings; }
    UITable* GetTable() const { return m_pTable; }
    CCMenuAnime* GetGradePicture() const { return m_pExpUp; }
    CCMenuClickButton* GetStrengthenButton() const { return m_pStrengthenButton; }
    CCMenuClickButton* GetAutoButton() const { return m_pAutoButton; }
    CCStrengthenEmptyButton* GetSlot(size_t i) const { return i < kMaxMaterials ? m_pSlot[i] : nullptr; }
    bool IsShown() const { return m_bShown; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCMenuAnime* GetPicture(const std::string& key) const;  // a picture of the panel by its key
    CCGeneralHeadButton* GetHead() const { return m_pHead; }
    CCLabelAtlasNumber* GetNumber(int which) const;
    CCLabelAtlasNumber* GetValue(int value, bool right) const;
    CCMenuAnime* GetArrow(int value) const;
    CCBloodBarEx* GetBar(bool green) const { return green ? m_pGreenBar : m_pYellowBar; }
    CCMenuAnime* GetMoneyTip() const { return m_pMoneyTip; }
    CCEmptyChangeMenuButton* GetMoneyTipButton() const { return m_pMoneyTipButton; }
    CCEmptyChangeMenuButton* GetBlocker() const { return m_pBlocker; }

private:
    std::vector<const SUserGeneralInfo*> MaterialGenerals() const;
    void InitWidgets();
    void ShowSlots();
    void ShowButtons();
    void OnShow();
    void OnHide();
    void UpdataInfoL(const SUserGeneralInfo& now);
    void UpdataInfoR(const SUserGeneralInfo& after);
    void UpdataInfoLR(const SUserGeneralInfo& now, const SUserGeneralInfo& after);
    void ShowRight(bool shown);
    // The bars and the exp labels of the target as it stands (full and empty at the maximum).
    void ShowBars();
    void ShowMoneyTip(bool shown);
    void TintMoneyNum();
    void FadeLevNum();
    void ShowLev();
    void SetNumber(int which, int value);
    void ShowYellow(const SUserGeneralInfo& target);
    void RecvStrengthenGeneral(SocketPacket* packet);
    // The result sequence, once a frame while busy or rolling.
    void OnStrengthenEnd();
    void ChangeBar();
    void FinishRoll();
    void ExpUpFlash();
    void SkillUpFlash();
    void callFunc_AnimateOver();

    int m_nTargetBagId = 0;  // 0: none
    std::vector<int> m_vecMaterial;
    SPreview m_preview;
    SResult m_result;
    bool m_bBusy = false;
    bool m_bLevelQuery = false;  // the two-button box open is the level warning
    EPhase m_ePhase = EPhase::kIdle;
    int m_nBarStep = 1;
    bool m_bFlashPending = false;  // the grade picture flashes; the gains rise at its end
    std::vector<std::string> m_vecRisingText;
    std::unique_ptr<SUserGeneralInfo> m_pPreview;  // the target at the projected level
    CCMenuWarnings m_warnings;
    bool m_bShown = false;
    UITable* m_pTable = nullptr;             // owned
    CCMenuClickButton* m_pReturn = nullptr;  // owned
    CCMenuAnime* m_pExpUp = nullptr;         // owned: the grade picture
    CCMenuAnime* m_pPanel = nullptr;         // owned; every widget below is its keyed child
    CCMenuClickButton* m_pStrengthenButton = nullptr;
    CCMenuClickButton* m_pAutoButton = nullptr;
    CCEmptyChangeMenuButton* m_pChooseButton = nullptr;
    CCStrengthenEmptyButton* m_pSlot[kMaxMaterials] = {};
    CCGeneralHeadButton* m_pHead = nullptr;
    CCAnimeEx* m_pHeadFlash = nullptr;  // over the head
    CCLabelAtlasNumber* m_pNumber[kNumbers] = {};
    CCLabelAtlasNumber* m_pValue[kValues][2] = {};  // left: now, right: after
    CCMenuAnime* m_pArrow[kValues] = {};
    CCMenuAnime* m_pMoneyTip = nullptr;
    CCEmptyChangeMenuButton* m_pMoneyTipButton = nullptr;
    CCBloodBarEx* m_pYellowBar = nullptr;           // owned: the exp now
    CCBloodBarEx* m_pGreenBar = nullptr;            // owned: the exp after strengthening
    CCEmptyChangeMenuButton* m_pBlocker = nullptr;  // owned
};
