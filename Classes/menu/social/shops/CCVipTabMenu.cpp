/*
 * Builds and runs the parts shared by the menus with the tab bar. A derived menu calls InitTabs
 * once to create them hidden, then ShowTabs as it comes and goes. OnEnded turns a press on a tab
 * into a menu change by way of kTabIds.
 */
#include "menu/social/shops/CCVipTabMenu.h"

#include "engine/Director.h"
#include "foundation/ResourceManager.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/panels/UITable.h"

CCVipTabMenu::~CCVipTabMenu() {
    delete m_pTable;
    delete m_pBack;
    delete m_pBackground;
}

CCGameLayer* CCVipTabMenu::Layer() const {
    return m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
}

void CCVipTabMenu::InitTabs(MenuManger* manager, const char* backNode, const char* sheet, const char* picture,
                            const char* backgroundNode, float tallY, float shortY) {
    Init(manager);
    CCGameLayer* layer = Layer();
    // Without a layer nothing is created and the three pointers stay null, which ShowTabs and
    // OnEnded allow for.
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const CCTransform* panel = manager->GetMenuBack();
    const float pw = panel && panel->GetWidth() > 0 ? panel->GetWidth() : win.width;
    const float ph = panel && panel->GetHeight() > 0 ? panel->GetHeight() : win.height;
    const float px = panel ? panel->GetPositionX() : win.width * 0.5f;
    const float py = panel ? panel->GetPositionY() : win.height * 0.5f;
    m_pTable = UITable::create("MainUI", "ButtonTitlePanel.png", layer, this);
    if (m_pTable) {
        m_pTable->InitCmds("SecretShop", "ButtonChicken.png", "ButtonMonthCard.png", "ButtonFirstBuy.png");
        m_pTable->SetPosition(px - 0.05f * pw, py + 0.575f * ph);
        AddChild("UITable", m_pTable);
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer)) {
        back->OnInit(this, "PARTY");
        back->SetPosition(px - 0.425f * pw, py + 0.575f * ph);
        m_pBack = back;
        AddChild(backNode, back);
    }
    m_pBackground = CCMenuAnime::create(sheet, picture, layer, false);
    if (m_pBackground) {
        // The caller's two factors are shares of the panel height, so 0.1 on a panel 800 high
        // moves the picture by 80.
        m_pBackground->SetPosition(px, py + ph * (IsIphone5(win.width, win.height) ? tallY : shortY));
        AddChild(backgroundNode, m_pBackground);
    }
    ShowTabs(false);
}

void CCVipTabMenu::ShowTabs(bool show) {
    if (m_pTable) {
        show ? m_pTable->OnShow() : m_pTable->OnHide();
        // The menu's own tab is marked again at each showing, after the bar itself is shown.
        if (show) m_pTable->SetBigState(m_nTab);
    }
    if (m_pBack) show ? m_pBack->OnShow() : m_pBack->OnHide();
    if (m_pBackground) show ? m_pBackground->OnShow() : m_pBackground->OnHide();
}

void CCVipTabMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    for (int tab = UITable::kLeft; tab <= UITable::kRight; ++tab) {
        if (m_pTable && sender == m_pTable->GetCmd(tab)) {
            // Tab numbers count from 1 and kTabIds from 0, so tab 2 opens kTabIds[1], "VIP_CARD".
            // The order of the ids must follow the order of the tabs.
            ChangeToMenu(kTabIds[tab - 1]);
            return;
        }
    }
    CCGameMenu::OnEnded(sender, targetId);
}
