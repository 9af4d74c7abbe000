// The synthesis list: one entry per "MenuSynthesis" row. The menu manager never creates it in this edition,
// so no screen opens it; an entry leads to the point menu "POINT_SET" when one is registered.
#pragma once
#include <map>
#include <string>

#include "menu/CCGameMenu.h"

class CCMenuTopButton;
class CCMenuTopTitle;

class CCSynthesisListMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "SYNTHESIS_LIST";
    static constexpr const char* kRowTarget = "SYNTHESIS";
    static constexpr const char* kPointSetId = "POINT_SET";
    static constexpr const char* kBackTarget = "PARTY";
    static CCSynthesisListMenu* create(MenuManger* manager);

    // The title and back button in the manager's title panel and one entry per table row, in id order.
    void Init(MenuManger* manager);
    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    // An entry: to "POINT_SET" when such a menu is registered; otherwise only a log line.
    void OnSelect(void* sender) override;
    void OnDrawRect() override;

    void OnShow();
    void OnHide();

    CCMenuTopTitle* GetTopTitle() const { return m_pTopTitle; }
    CCMenuTopButton* GetBackButton() const { return m_pBackButton; }
    // The menu id of the entry's table row ("" for anything else).
    std::string GetRowValue(const CCListButton* entry) const;

private:
    CCMenuTopTitle* m_pTopTitle = nullptr;                  // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;               // owned by the manager's title panel
    std::map<const CCListButton*, std::string> m_mapValue;  // entry -> its row's ChangeMenuId
};
