// Recipe synthesis: one row per recipe of the player record's synthesis list (request 31 fills it), each with
// its materials as owned : needed counts and the general it makes. "Exchange" gives the bag generals of a
// recipe whose materials are all owned for the new general (request 32), and the synthesis effect plays on a
// full-window cover. The menu manager never creates it in this edition, so no screen opens it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCAnimeEx;
class CCEmptyButtonCB;
class CCGeneralCheckPopup;
class CCGeneralGridButton;
class CCGeneralHeadButton;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuTopButton;
class CCMenuTopTitle;
class CCPaperStageButton;
struct SSynthesisInfo;
struct SUserGeneralInfo;

class CCSynthesisMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "SYNTHESIS";
    static constexpr const char* kRowTarget = "POINT_SET";
    static constexpr const char* kBackTarget = "LOTTERY";
    static constexpr const char* kTimeOutTarget = "PARTY";
    static constexpr uint16_t kCmdGetSynthesisInfo = 31;
    static constexpr uint16_t kCmdSynthesisReward = 32;
    static constexpr uint8_t kStatusOk = 1;
    static constexpr int kMaxMaterials = 6;
    // The box of a synthesis that cannot be asked for, and the one of a refused synthesis (no text).
    static constexpr SStatusWarning kConfirm = {0, "MainPanelTitleError", "SpecializationWarning_0017"};
    static constexpr SStatusWarning kError = {0, "MainPanelTitleError", ""};
    // The effect's steps; 0 idle.
    enum EEffect {
        kEffectIdle = 0,
        kEffectGather,      // the result to the centre, the materials onto a circle around it
        kEffectAbsorb,      // the absorb animations start
        kEffectAbsorbWait,  // until they end
        kEffectParticle,    // particles fly to the centre
        kEffectLight,       // the light fades in
        kEffectFlash,       // until the flash ends
        kEffectFade,        // everything fades out
        kEffectClean,       // cleaned up, back to idle
    };

    static CCSynthesisMenu* create(MenuManger* manager);
    CCSynthesisMenu();
    ~CCSynthesisMenu() override;
    void Init(MenuManger* manager);

    void FixedUpdate() override;
    void OnMoveIn() override;              // asks for the recipes
    void OnMoveOut() override;             // empties the shared list and deletes the rows
    void OnSelect(void* sender) override;  // a head: the general's card
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendGetSynthesisInfo();
    void RecvGetSynthesisInfo(SocketPacket* packet);
    // Every material owned at least as many times as the recipe needs.
    bool CheckSynthesisItem(const SSynthesisInfo* recipe) const;
    // "Exchange" of a recipe's row: request 32 when its materials are owned.
    void OnSynthesisItem(SSynthesisInfo* recipe);
    void SendSynthesisReward(SSynthesisInfo* recipe);
    void RecvSynthesisReward(SocketPacket* packet);
    // Rebuilds one row per recipe; Update then shows what the bag holds.
    void Create();
    void Update();
    void Destory();  // the rows and a running effect
    void PlayEffect();
    void EffectCallBack();  // the next step of the effect
    void OnBackMainMenu();  // the time-out box of request 31: the lottery main button
    // The recipe of a row, or null.
    SSynthesisInfo* FindynthesisId(CCListButton* row) const;

    // The bag ids request 32 gives for a recipe: per material the first needed-count generals of its id.
    std::vector<unsigned int> MaterialBagIds(const SSynthesisInfo& recipe) const;
    CCMenuClickButton* GetExchange(const CCListButton* row) const;
    CCGeneralGridButton* GetMaterialHead(const CCListButton* row, int index) const;
    CCGeneralGridButton* GetResultHead(const CCListButton* row) const;
    CCMenuAnime* GetHeadBackground(const CCListButton* row) const;
    CCListButton* FindRow(const std::string& recipeId) const;
    int GetEffectState() const { return m_nEffect; }
    CCEmptyButtonCB* GetTouchCatcher() const { return m_pTouchCatcher; }
    CCGeneralCheckPopup* GetCard() const { return m_pCard; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }
    CCMenuTopButton* GetBackButton() const { return m_pBackButton; }

private:
    struct SRowParts {
        std::string recipeId;
        CCMenuClickButton* exchange = nullptr;  // children of the row, as are the heads
        CCMenuAnime* background = nullptr;
        CCGeneralGridButton* result = nullptr;
        std::vector<CCGeneralGridButton*> materials;
    };
    CCPaperStageButton* MakeRow(const SSynthesisInfo& recipe, SRowParts& parts);
    const SRowParts* PartsOf(const CCListButton* row) const;
    SUserGeneralInfo* HeadGeneral(const void* sender) const;
    void ShowParts(bool show);
    void OnCatcher(CCEmptyButtonCB*) {}
    void EnterEffect(int state);
    void MoveGatheringHeads(float progress);
    void HideEffect();

    CCMenuWarnings m_warnings;
    CCGeneralCheckPopup* m_pCard = nullptr;    // owned
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
    std::map<const CCListButton*, SRowParts> m_mapRow;
    std::string m_strPending;  // the recipe of the request 32 under way

    // The effect's nodes, owned, in the panel layer above the list.
    CCMenuAnime* m_pBlack = nullptr;
    CCEmptyButtonCB* m_pTouchCatcher = nullptr;
    CCMenuAnime* m_pLight = nullptr;
    CCAnimeEx* m_pFlash = nullptr;
    CCGeneralHeadButton* m_pEffectResult = nullptr;
    std::vector<CCGeneralHeadButton*> m_vecEffectMaterial;
    std::vector<CCAnimeEx*> m_vecAbsorb;
    int m_nEffect = kEffectIdle;
    uint64_t m_ullEffectStart = 0;                              // the tick at which the current step began
    size_t m_nEffectMaterials = 0;                              // material heads in this run
    std::vector<engine::Point> m_vecGatherFrom, m_vecGatherTo;  // result first, then the materials
};
