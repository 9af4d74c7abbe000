// The box that describes one stage before a fight: power cost, group, gold and experience, the enemy's
// soldier types, the possible drops, the attempts used of a limited stage or chapter and, when the stage may
// be swept, the sweep button with the sweep-card count. Its three buttons report to the owner menu's
// OnEnded, which decides what happens.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "menu/CCGamePopupMenu.h"

class CCFlipHeadTransfrom;
class CCFontShadowEx;
class CCGameLayer;
class CCMenuAnime;
class CCMenuOnEndedButton;
struct SSmallMapLevInfo;

class CCLevWatchPopup : public CCGamePopupMenu {
public:
    static constexpr int kMaxDrops = 5;
    static constexpr int kSweepLevel = 11;  // the sweep button is grey below this player level
    static constexpr const char* kHeroOwner = "BATTLE_HERO_BIG";
    static constexpr int kSoldierTypes = 6;  // archer, cavalry, infantry, magician, nurse, siege

    static CCLevWatchPopup* create(CCGameMenu* owner);
    ~CCLevWatchPopup() override;

    void setShowCleanOut(bool flag) { m_bShowCleanOut = flag; }
    bool IsShowCleanOut() const { return m_bShowCleanOut; }
    // Fills the box from the stage; nothing for a null stage.
    void UpdateLevInfo(const SSmallMapLevInfo* stage);

    void FixedUpdate() override {}
    void OnMoveIn() override { OnShow(); }
    void OnMoveOut() override;
    void OnDrawRect() override {}
    void OnShow();
    void OnHide();
    bool IsShown() const { return m_bShown; }

    const SSmallMapLevInfo* GetStage() const { return m_pStage; }
    CCMenuOnEndedButton* GetBattleButton() const { return m_pBattle; }
    CCMenuOnEndedButton* GetCloseButton() const { return m_pClose; }
    CCMenuOnEndedButton* GetSweepButton() const { return m_pSweep; }
    // The text of a named label ("ActionPonit", "BattleCount", "Lev", "Gold", "Exp"); empty for another name.
    std::string GetLabelText(const std::string& name) const;
    int GetDropCount() const { return static_cast<int>(m_vecDrop.size()); }
    // The drops in use, as (type, id) pairs.
    const std::vector<std::pair<int, std::string>>& GetDrops() const { return m_vecDrop; }
    const std::vector<int>& GetSoldierTypes() const { return m_vecSoldier; }
    bool IsNoSoldierShown() const;
    CCFlipHeadTransfrom* GetDropCard(int i) const { return i >= 0 && i < kMaxDrops ? m_pDrop[i] : nullptr; }
    // The soldier-type icon node i (one per type of the shown stage, in order), or null.
    CCMenuAnime* GetSoldierIcon(int i) const {
        return i >= 0 && i < kSoldierTypes ? m_pSoldierIcon[i] : nullptr;
    }
    // The picture of a soldier type ("" for an unknown type).
    static const char* SoldierPicture(int type);
    // One clear-condition text per condition cell ("kind;parameter"), from the language table.
    static std::vector<std::string> SpliteConditionString(const std::vector<std::string>& cells);
    std::string GetCleanOutText() const;

private:
    bool initWith(CCGameMenu* owner);
    void SetLabel(const std::string& name, const std::string& text);
    std::string LimitText() const;
    void IsBossLev();
    void NotBossLev();
    void PlaceSoldierIcons(float y);

    CCGameLayer* m_pLayer = nullptr;
    const SSmallMapLevInfo* m_pStage = nullptr;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned, and every part below
    CCMenuAnime* m_pPanel = nullptr;
    CCMenuOnEndedButton* m_pBattle = nullptr;
    CCMenuOnEndedButton* m_pClose = nullptr;
    CCMenuOnEndedButton* m_pSweep = nullptr;
    std::map<std::string, CCFontShadowEx*> m_mapLabel;
    CCFontShadowEx* m_pNoSoldier = nullptr;
    CCMenuAnime* m_pCleanOutIcon = nullptr;
    CCFontShadowEx* m_pCleanOutCount = nullptr;
    CCFlipHeadTransfrom* m_pDrop[kMaxDrops] = {};
    CCMenuAnime* m_pSoldierIcon[kSoldierTypes] = {};
    std::vector<std::pair<int, std::string>> m_vecDrop;
    std::vector<int> m_vecSoldier;
    bool m_bShowCleanOut = true;
    bool m_bShown = false;
};
