/*
 * Offers a list of the game-master screens and passes each answer of request 30 to the screen it
 * belongs to. The kScreens table feeds it all: InitOtherMenu registers a menu per row, and Init
 * derives the list's labels and the map from sub-command to menu id. An incoming packet gives its
 * first byte to choose the screen, which then reads the rest itself. Answers are routed by that
 * byte and not by the open screen, so a late one still reaches its sender.
 */
#include "menu/gm/CCGmSystemMenu.h"

#include "engine/Log.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/gm/CCGmAddGeneralMenu.h"
#include "menu/gm/CCGmAddMoneyMenu.h"
#include "menu/gm/CCGmAddRmbMenu.h"
#include "menu/gm/CCGmAddTopupMenu.h"
#include "menu/gm/CCGmDelGeneralMenu.h"
#include "menu/gm/CCGmSetGuideMenu.h"
#include "menu/gm/CCGmSetLevMenu.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "menu/social/SocialMenuEntries.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/pictures/CCAnimeEx.h"

using popup_parts::Keep;

namespace {
constexpr float kBackX = -0.4f, kBackY = 0.09f;  // of the title panel's size

struct SGmScreen {
    uint8_t subCommand;
    const char* menuId;
    const char* className;
    const char* label;
    CCGmBaseMenu* (*create)(MenuManger*);
};

// Each create returns a pointer to its own class, and function pointers with different return
// types do not convert to one another. This wrapper converts the result instead, so one table can
// hold them all.
template <class T>
CCGmBaseMenu* Make(MenuManger* manager) {
    return T::create(manager);
}

// The number in a row must equal the kSubCommand of its class: the class sends with its constant,
// while answers find their screen by this number. A new screen needs a row here and a sub-command
// within the range SendGmCommand accepts.
const SGmScreen kScreens[] = {
    {1, CCGmDelGeneralMenu::kMenuId, "CCGmDelGeneralMenu", "删除武将", &Make<CCGmDelGeneralMenu>},
    {2, CCGmAddGeneralMenu::kMenuId, "CCGmAddGeneralMenu", "添加武将", &Make<CCGmAddGeneralMenu>},
    {3, CCGmAddRmbMenu::kMenuId, "CCGmAddRmbMenu", "添加元宝", &Make<CCGmAddRmbMenu>},
    {4, CCGmSetLevMenu::kMenuId, "CCGmSetLevMenu", "设置等级", &Make<CCGmSetLevMenu>},
    {5, CCGmAddMoneyMenu::kMenuId, "CCGmAddMoneyMenu", "添加金币", &Make<CCGmAddMoneyMenu>},
    {6, CCGmAddTopupMenu::kMenuId, "CCGmAddTopupMenu", "增加消费额度", &Make<CCGmAddTopupMenu>},
    {7, CCGmSetGuideMenu::kMenuId, "CCGmSetGuideMenu", "设置引导步奏", &Make<CCGmSetGuideMenu>},
};
}  // namespace

CCGmSystemMenu* CCGmSystemMenu::create(MenuManger* manager) {
    auto* menu = new CCGmSystemMenu();
    menu->Init(manager);
    return menu;
}

void CCGmSystemMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    // This comes after the base Init because it works on the stored manager and returns at once
    // without one.
    InitOtherMenu();
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCMenuAnime* titles = manager ? manager->GetTitlePanel() : nullptr;
    if (layer && titles) {
        m_pBackButton =
            Keep(titles, "GmSystem_Ret", CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
        if (m_pBackButton) {
            m_pBackButton->OnInit(this, "OTHER");
            m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
        }
    }
    // For sub-command 4 the maps hold 4 to "GM_SET_LEV" and "GM_SET_LEV" to "设置等级".
    for (const SGmScreen& screen : kScreens) {
        m_mapLabel[screen.menuId] = screen.label;
        m_mapSubCommand[screen.subCommand] = screen.menuId;
    }
    // The map keeps the ids in ascending order.
    for (const auto& entry : m_mapLabel) {
        // The list follows the menu ids, not the table: GM_ADD_GENERAL comes first although its
        // sub-command is 2. A button that could not be made is left out.
        if (CCPaperStageButton* button =
                social_entries::Create(manager, "FrameStage", "FrameStageSmallPaper.png",
                                       engine::Size(180, 16), kMenuId, entry.second, entry.first, true))
            m_vecListButton.push_back(button);
    }
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX();
    OnHide();
}

void CCGmSystemMenu::InitOtherMenu() {
    if (!m_pMenuManger) return;
    for (const SGmScreen& screen : kScreens) {
        CCGmBaseMenu* menu = screen.create(m_pMenuManger);
        engine::log("--- new %s s_AnimeCount = %d", screen.className, CCAnimeEx::s_AnimeCount);
        // A taken id keeps its menu; this one is not needed then.
        if (m_pMenuManger->GetGameMenu(screen.menuId)) {
            delete menu;
            continue;
        }
        // No pointer is kept here; RecvGmSystemPacket looks the screen up by id each time.
        m_pMenuManger->AddGameMenu(screen.menuId, menu);
    }
}

void CCGmSystemMenu::OnShow() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), true);
    social_entries::Show(m_vecListButton, true);
}

void CCGmSystemMenu::OnHide() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    social_entries::Show(m_vecListButton, false);
}

void CCGmSystemMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    OnShow();
    // The x position read in Init is handed back on each visit, so the list starts from the same
    // place.
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCGmSystemMenu::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    OnHide();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

void CCGmSystemMenu::OnRecvPacket(SocketPacket* packet) {
    // Packets of other commands are ignored without a log line.
    if (packet && packet->GetCommand() == CCGmBaseMenu::kCmdGm) RecvGmSystemPacket(packet);
}

// The packet must not be null, which OnRecvPacket has checked.
void CCGmSystemMenu::RecvGmSystemPacket(SocketPacket* packet) {
    AnswerReader in(*packet, "CCGmSystemMenu::RecvGmSystemPacket");
    uint8_t subCommand = 0;
    in >> subCommand;
    auto found = m_mapSubCommand.find(subCommand);
    // Two cases are dropped together: a packet without its first byte, and a number that no row of
    // the table has.
    if (!in || found == m_mapSubCommand.end()) {
        engine::log("---CCGmSystemMenu::RecvGmSystemPacket: sub-command %d dropped", subCommand);
        return;
    }
    // The cast also gives null when the id was already taken by a menu of another kind, which
    // InitOtherMenu leaves in place.
    auto* screen =
        m_pMenuManger ? dynamic_cast<CCGmBaseMenu*>(m_pMenuManger->GetGameMenu(found->second)) : nullptr;
    if (!screen) {
        engine::log("---CCGmSystemMenu::RecvGmSystemPacket: %s is not registered", found->second.c_str());
        return;
    }
    // The packet is passed on with its sub-command byte already read. For the bytes 4 and 1, the 4
    // selects GM_SET_LEV and the 1 makes that screen show success.
    screen->RecvInfo(packet);
}
