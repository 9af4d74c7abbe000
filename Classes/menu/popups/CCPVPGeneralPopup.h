// A panel of a duel team's generals with their buffs; any press on it closes it. No screen opens it.
#pragma once
#include <map>
#include <string>

#include "menu/CCGamePopupMenu.h"

class CCEmptyButtonCB;
class CCFontShadowEx;
class CCMenuAnime;

class CCPVPGeneralPopup : public CCGamePopupMenu {
public:
    // Valid rows are 0 to 2. Raising this also needs another entry in kRowY, since a missing one
    // becomes 0 and would put the new row on top of the middle one.
    static constexpr int kRowCount = 3;
    static const engine::Color3B HAS_BUFF;
    static const engine::Color3B NO_BUFF;

    static CCPVPGeneralPopup* create(CCGameMenu* owner);
    ~CCPVPGeneralPopup() override;

    void SetInfo(int row, const std::string& name, const std::string& buff, bool hasBuff);
    void SetBuff(int row, const std::string& buff, bool hasBuff);
    void Clear();
    void SetPosition(float x, float y) override;
    void FixedUpdate() override {}
    void OnMoveIn() override { OnShow(); }
    void OnMoveOut() override { OnHide(); }
    void OnDrawRect() override {}
    // The sender is not looked at, so a call from any source closes the panel, and the owner menu
    // is not told.
    void OnEnded(void* sender) override { OnMoveOut(); }
    void OnShow();
    void OnHide();
    void OnClose(CCEmptyButtonCB* sender) { OnEnded(sender); }

    // Null for a row outside the range or one whose label could not be made.
    CCFontShadowEx* GetName(int row) const;
    CCFontShadowEx* GetBuff(int row) const;
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCEmptyButtonCB* GetCloseBack() const { return m_pClose; }

private:
    bool Init(CCGameMenu* owner);

    CCMenuAnime* m_pPanel = nullptr;  // owned, with the rest
    CCEmptyButtonCB* m_pClose = nullptr;
    // Keyed by row number; the labels belong to the panel and must not be deleted through the
    // maps.
    std::map<int, CCFontShadowEx*> m_mapName;
    std::map<int, CCFontShadowEx*> m_mapBuff;
};
