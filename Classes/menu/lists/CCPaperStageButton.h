// A list row bound by menu id: a click selects it in the menu registered under its owner id and, with the
// change flag, then switches from that menu to its target. The base of the player row card and the reward
// card.
#pragma once
#include "foundation/CCLiveObject.h"
#include "menu/lists/CCListButton.h"

class MenuManger;

class CCPaperStageButton : public CCListButton {
public:
    static CCPaperStageButton* create(const std::string& atlas, const std::string& frames,
                                      CCGameLayer* layer);

    void OnEnded() override;

    void SetManager(MenuManger* manager);
    void SetOwnerId(const std::string& id) { m_strOwnerId = id; }
    void SetTargetId(const std::string& id) { m_strTargetId = id; }
    void SetChange(bool change) { m_bChange = change; }
    const std::string& GetOwnerId() const { return m_strOwnerId; }
    const std::string& GetTargetId() const { return m_strTargetId; }
    bool IsChange() const { return m_bChange; }

protected:
    MenuManger* m_pManager = nullptr;
    CCLiveObject::Token m_managerToken;
    std::string m_strOwnerId;
    std::string m_strTargetId;
    bool m_bChange = false;
};
