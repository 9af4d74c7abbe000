/*
 * Builds and runs the main-menu scene: it makes the layers and shared widgets, owns the registered
 * menus, switches between them and routes server answers. InitMenu builds everything in a fixed
 * order, InitShow then opens input and picks the first screen, and FixedUpdate drives lists,
 * menus, numbers and the network each frame. Screen changes go through OnChangeMenu, whose result
 * the callers store in m_strCurMenuId. Requests go out through SendPacket with a function stored
 * for a later repeat, and UpdateRecvPacket decides whether an answer counts before the manager,
 * the model or the menus read it.
 */
#include "menu/MenuManger.h"

#include <algorithm>
#include <cstdlib>

#include "battle/hud/boxes/CCConnectQuery.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CAudioTable.h"
#include "foundation/tables/CGameTable.h"
#include "menu/lists/CCBagList.h"
#include "menu/CCGameMenu.h"
#include "menu/lists/CCListButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuMainButton.h"
#include "menu/effects/CCMenuUnderlying.h"
#include "menu/panels/CCMonthRewardPanel.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/guide/CGuideLayer.h"
#include "menu/guide/CLockLayer.h"
#include "menu/guide/CLockLayer_1.h"
#include "menu/guide/GuideManager.h"
#include "menu/guide/LockManager.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "menu/GrantingAnswers.h"
#include "menu/ManagerAnswers.h"
#include "menu/MenuRegistry.h"
#include "menu/ShellLayout.h"
#include "menu/broadcast/NoticeAnswers.h"
#include "menu/broadcast/SynthesisTips.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/generals/CCAddBagMenu.h"
#include "menu/generals/CCSoldierTeamMenu.h"
#include "menu/social/CBroadcastPanel.h"
#include "menu/social/shops/CCJadeMenu.h"
#include "menu/social/other/CCPlayerInfoPopUp.h"
#include "menu/social/SocialAnswers.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/numbers/CCMainTipNum.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/MarqueeNodeTransfrom.h"
#include "ui/views/MessageTipTransform.h"

using shell_layout::ClampInt;
using shell_layout::kMainSheet;
using shell_layout::PlaceChild;

// Set on logout and cleared by the next manager's constructor; being static, it can still be read
// after the manager that set it is gone.
bool MenuManger::s_bUnLoginChangeScene = false;

namespace {

// The order in which InitMenuLayer makes the layers, and the one InitLayers keeps.
const int kLayerOrder[] = {EPRIORITY_UI_10,  EPRIORITY_UI_1,  EPRIORITY_UI_1000,
                           EPRIORITY_UI_500, EPRIORITY_UI_15, EPRIORITY_UI_5};

const char kMainButtonSound[] = "but001";
const char kParty[] = "PARTY";
const char kJade[] = "JADE";
const char kBattleBig[] = "BATTLE_BIG";
const char kBattleHeroBig[] = "BATTLE_HERO_BIG";
const char kBattleClear[] = "BATTLE_CLEAR";

// One button of the bottom bar: id is also the menu that it opens, key is its child name under the
// bar, and tip says whether it gets a number badge.
struct MainButtonDef {
    const char* id;
    const char* frame;
    const char* key;
    bool tip;
};
// InitMenuButton places the entries by their index, so this order is the left-to-right order on
// the bar.
const MainButtonDef kMainButtons[MenuManger::kMainButtonCount] = {
    {"PARTY", "MainButtonParty.png", "Button1", true},
    {"BATTLE_BIG", "MainButtonBattle.png", "ButtonBattle", false},
    {"DUEL", "MainButtonDuel.png", "ButtonDuel", false},
    {"LOTTERY", "MainButtonLottery.png", "ButtonLottery", true},
    {"JADE", "MainButtonJade.png", "ButtonJade", false},
    {"OTHER", "MainButtonOhter.png", "ButtonFriend", true},
};
const char kTipNumKey[] = "TipNum";

// OnChangeMenu slides the bottom bar away for these menus and brings it back for the others.
const char* const kHiddenBarIds[] = {"PARTY_GENERAL",    "MENU_PARTNER",           "BATTLE_CLEAR",
                                     "SOLDIER_TEAM",     "GENERAL_STRENGTHEN_BAG", "GENERAL_SELL_BAG",
                                     "GENERAL_SMELT_BAG"};

// Shell layout: design values of the pictures; the rules (edges, centring, offsets) are the game's.
constexpr float kTitlePanelOffset = 0.31f;  // of its own width, left of the window centre
constexpr float kMenuBackWidth = 634;
constexpr float kListWidthOfBackground = 0.9f;
constexpr float kListBelowBack = 15;
constexpr float kBackgroundScale = 2;
constexpr int kBottomRollZ = 41;
constexpr float kTipX = 0.05f, kTipY = 0.35f;
constexpr float kMainButtonY = -0.03f;
constexpr int kMarqueeZ = 1000;

GameInfo& Model() {
    return GameInfo::s_gameInfo;
}

// Built on first use, so a creator can be registered at any time before CreateMenus, even during
// static initialisation.
std::map<std::string, MenuManger::MenuCreator>& Creators() {
    static std::map<std::string, MenuManger::MenuCreator> creators;
    return creators;
}

}  // namespace

// The creators are shared by all managers and have to be set before CreateMenus runs. It asks for
// them only when a registry entry has no create function of its own. A null creator removes the
// id.
void MenuManger::SetMenuCreator(const std::string& id, MenuCreator creator) {
    if (creator) {
        Creators()[id] = creator;
    } else {
        Creators().erase(id);
    }
}

MenuManger::MenuManger() {
    s_bUnLoginChangeScene = false;
}

// removeFromParent gives up the scene's hold and release gives up the manager's own retain;
// without the second the layer would stay in memory.
void MenuManger::RemoveLayerFromScene(engine::Node* layer) {
    if (!layer) return;
    layer->removeFromParent();
    layer->release();
}

// Takes the scene apart from the outside in: first the packet callback and the pointers that
// singletons hold, then the menus, then the widgets, and last the layers on which the widgets were
// created.
MenuManger::~MenuManger() {
    engine::log("-------------MenuManger::~MenuManger");
    // No packet may reach a manager that is gone.
    CCLogicClient* client = Model().GetClient();
    // The callback is cleared only while it still points to this object, so one that another
    // manager has installed in the meantime stays.
    if (client->GetCallBackFun() == &MenuManger::RunRecvLogic && client->GetPara() == this)
        client->SetCallBack(nullptr, nullptr);
    // Both singletons outlive this manager. The roots are taken out before the nodes are deleted,
    // or the singletons would keep pointers to freed memory.
    for (NodeManager* roots : {static_cast<NodeManager*>(GuideManager::Instance()),
                               static_cast<NodeManager*>(LockManager::Instance())}) {
        roots->DelRootNode(m_pMenuBack);
        roots->DelRootNode(m_pBottomBar);
        roots->DelRootNode(m_pTitlePanel);
        roots->DelRootNode(m_pMenuList);
    }
    RemoveLayerFromScene(m_pGuideLayer);
    m_pGuideLayer = nullptr;

    for (auto& entry : m_mapMainButton) delete entry.second;
    m_mapMainButton.clear();
    for (auto& entry : m_mapMenus) entry.second->release();
    m_mapMenus.clear();
    // RegisterMenus empties this map, so it holds something only when menus were created but not
    // registered.
    for (auto& entry : m_mapCreated) entry.second->release();
    m_mapCreated.clear();

    delete m_pBagList;
    delete m_pMenuList;
    delete m_pMessageTip;
    delete m_pMarquee;
    delete m_pTitlePanel;
    delete m_pBottomRoll;
    delete m_pUnderlying;
    m_userBar.DeleteWidgets();
    delete m_pBottomBar;  // with what is left of its children
    if (m_pBroadcastPanel) m_pBroadcastPanel->release();
    if (m_pMonthRewardPanel) m_pMonthRewardPanel->release();
    if (m_pNewVersionPanel) m_pNewVersionPanel->release();
    delete m_pMaintainQuery;
    m_road.DeleteBoxes();
    if (m_pMenuBack) {
        if (m_pMenuBack->GetChildLength() > 0)
            engine::log("---m_pMenuBack The ChildLength = %d", m_pMenuBack->GetChildLength());
        delete m_pMenuBack;
    }

    RemoveLayerFromScene(m_pLockLayer);
    RemoveLayerFromScene(m_pLockLayer1);
    for (auto& entry : m_mapLayer) RemoveLayerFromScene(entry.second);
    m_mapLayer.clear();
    m_mapTable.clear();
    // By now the widgets and layers have let go of their pictures, so what they alone used counts
    // as unused.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// ---- building ----

void MenuManger::InitMenu() {
    // The order of these steps matters. InitMenuBack needs the layers, InitMenuButton needs the
    // bottom bar that InitMenuBack makes, and the menus come after both so that they can already
    // reach the shared widgets while they are built.
    LoadFile();
    InitMenuLayer();
    InitMenuBack();
    InitMenuButton();
    InitMenuUserInto();
    m_bottomBar.Reset();
    CreateMenus();
    RegisterMenus();
    // The pointer is borrowed from the bag expansion menu, so the destructor does not delete it.
    if (auto* addBag = dynamic_cast<CCAddBagMenu*>(GetGameMenu(CCAddBagMenu::kMenuId)))
        m_pBagFullPopup = addBag->GetBagFullPopup();
    m_vecHideMainButtonKey.assign(std::begin(kHiddenBarIds), std::end(kHiddenBarIds));
    // Taps on the bottom bar are ignored until InitShow sets this to true.
    m_bInputOpen = false;
    // Comes last, so the client calls this manager only once its menus are registered.
    Model().GetClient()->SetCallBack(&MenuManger::RunRecvLogic, this);
}

// Stores the addresses of the global tables, not copies; the map owns nothing, and clearing it
// frees no table.
void MenuManger::LoadFile() {
    CGameTable& t = CGameTable::s_gameTable;
    m_mapTable["MapLevel"] = &t.m_MenuMapLevel;
    m_mapTable["GeneralInfo"] = &t.m_GeneralInfo;
    m_mapTable["SoldierInfo"] = &t.m_SoldierInfo;
    m_mapTable["MenuLottery"] = &t.m_MenuLottery;
    m_mapTable["MenuJade"] = &t.m_MenuJade;
    m_mapTable["MenuFriend"] = &t.m_MenuFriend;
    m_mapTable["MenuOther"] = &t.m_MenuOther;
    m_mapTable["MenuDuel"] = &t.m_MenuDuel;
    m_mapTable["MenuSynthesis"] = &t.m_MenuSynthesis;
    m_mapTable["UpgradeLevel"] = &t.m_UpgradeLevel;
    m_mapTable["Language"] = &t.m_Language;
}

CResTable* MenuManger::GetTable(const std::string& name) const {
    auto it = m_mapTable.find(name);
    return it == m_mapTable.end() ? nullptr : it->second;
}

// Can run again: a layer already in the map is kept, and only the absent ones are created. A layer
// that cannot be made is left out, and InitMenuBack then refuses to build the shell.
void MenuManger::InitLayers() {
    for (int priority : kLayerOrder) {
        if (m_mapLayer.count(priority)) continue;
        CCGameLayer* layer = CCGameLayer::create(priority, this);
        if (!layer) continue;
        layer->retain();  // the scene holds it too; the manager removes it when it goes
        m_mapLayer[priority] = layer;
    }
    m_road.CreateSendFailPopup();
}

// Each overlay is made only while its pointer is null, so a second call adds nothing to the scene.
// The retain is the manager's own hold, which RemoveLayerFromScene gives back.
void MenuManger::InitMenuLayer() {
    InitLayers();
    engine::Scene* scene = CCGameLayer::GetScene();
    if (!scene) {
        engine::log("---MenuManger::InitMenuLayer: no current scene");
        return;
    }
    if (!m_pGuideLayer && (m_pGuideLayer = CGuideLayer::create())) {
        m_pGuideLayer->retain();
        scene->addChild(m_pGuideLayer, kGuideLayerZ, CGuideLayer::kSceneTag);
    }
    // The tutorial's rows wait for this manager's menus.
    GuideManager::Instance()->SetMenuManger(this);
    if (!m_pLockLayer && (m_pLockLayer = CLockLayer::create())) {
        m_pLockLayer->retain();
        scene->addChild(m_pLockLayer, kLockLayerZ, CLockLayer::kSceneTag);
    }
    if (!m_pLockLayer1 && (m_pLockLayer1 = CLockLayer_1::create())) {
        m_pLockLayer1->retain();
        scene->addChild(m_pLockLayer1, kLockLayerZ, CLockLayer_1::kSceneTag);
    }
}

CCGameLayer* MenuManger::GetLayer(int priority) const {
    auto it = m_mapLayer.find(priority);
    return it == m_mapLayer.end() ? nullptr : it->second;
}

// Lays the shell out from the screen edges inwards: the user bar at the top, the title panel under
// it, the bottom bar at the bottom and the menu back in what is left between them. If one of the
// five layers is absent nothing is built, so later code has to accept null shell pointers.
void MenuManger::InitMenuBack() {
    CCGameLayer* top = GetLayer(EPRIORITY_UI_1);
    CCGameLayer* panels = GetLayer(EPRIORITY_UI_10);
    CCGameLayer* shell = GetLayer(EPRIORITY_UI_15);
    CCGameLayer* list = GetLayer(EPRIORITY_UI_500);
    CCGameLayer* back = GetLayer(EPRIORITY_UI_1000);
    if (!top || !panels || !shell || !list || !back) {
        engine::log("---MenuManger::InitMenuBack: the layers are missing, no shell");
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = win.width * 0.5f;

    m_userBar.CreateFrame(panels, shell);
    const float barBottom = win.height - m_userBar.getMenuUserInfo()->GetHeight();

    m_pTitlePanel = CCMenuAnime::create(kMainSheet, "MainTitlePanel.png", shell, false);
    // A panel 200 wide in a window 640 wide gets 320 - 0.31 * 200 = 258 as the x of its middle.
    m_fTitlePanelX = cx - kTitlePanelOffset * m_pTitlePanel->GetWidth();
    m_pTitlePanel->SetPosition(m_fTitlePanelX, barBottom - m_pTitlePanel->GetHeight() * 0.5f);
    m_pTitlePanel->OnShow();
    const float titleBottom = barBottom - m_pTitlePanel->GetHeight();

    m_pBottomBar = CCMenuAnime::create(kMainSheet, "MainFrameBottom.png", shell, false);
    // The position is that of the middle, so half the height puts the bar's lower edge on the
    // screen's edge.
    m_pBottomBar->SetPosition(cx, m_pBottomBar->GetHeight() * 0.5f);
    m_pBottomBar->OnShow();
    m_bottomBar.SetBar(m_pBottomBar);
    const float bottomTop = m_pBottomBar->GetHeight();

    m_pMenuBack = new CCTransform();
    // With the title panel ending at 800 and the bottom bar reaching up to 120, the menu back is
    // 680 high with its middle at 460. The max keeps the height from going below 0 in a very low
    // window.
    m_pMenuBack->SetOriginalSize(engine::Size(kMenuBackWidth, std::max(0.0f, titleBottom - bottomTop)));
    m_pMenuBack->SetPosition(cx, (titleBottom + bottomTop) * 0.5f);
    // Each root registered here has to be taken out again in the destructor, so a new root needs a
    // DelRootNode there.
    GuideManager::Instance()->AddRootNode("MenuBack", m_pMenuBack, this);
    LockManager::Instance()->AddRootNode("MenuBack", m_pMenuBack, this);
    LockManager::Instance()->InitInfo();
    GuideManager::Instance()->AddRootNode("MenuButtonBack", m_pBottomBar, this);
    LockManager::Instance()->AddRootNode("MenuButtonBack", m_pBottomBar, this);
    GuideManager::Instance()->AddRootNode("TitlePanel", m_pTitlePanel, this);

    m_pBottomRoll = CCMenuAnime::create(kMainSheet, "MainFrameBottomRoll.png", back, false);
    m_pBottomRoll->SetPosition(cx, m_pBottomRoll->GetHeight() * 0.5f);
    m_pBottomRoll->SetLocalZOrder(kBottomRollZ);
    m_pBottomRoll->OnShow();
    m_pUnderlying = CCMenuUnderlying::create(
        "MainUnderlyingPic", "MainUnderlyingPic1;MainUnderlyingPic2;MainUnderlyingPic3;MainUnderlyingPic4",
        back);
    if (m_pUnderlying) {
        m_pUnderlying->SetPosition(cx, win.height * 0.5f);
        m_pUnderlying->SetScale(kBackgroundScale);
        m_pUnderlying->OnShow();
    }

    m_userBar.CreateVip(panels, shell);

    // The shared scrolling list: as tall as the menu back, 0.9 of the doubled background wide.
    const float backgroundWidth = m_pUnderlying ? m_pUnderlying->GetWidth() * kBackgroundScale : win.width;
    // Without a background picture the list is centred in the window and takes its width from the
    // window instead.
    const float backgroundX = m_pUnderlying ? m_pUnderlying->GetRenderPositionX() : cx;
    // A background 320 wide counts as 640 after doubling and gives a list 576 wide.
    m_pMenuList = CCMenuButtonList::create(
        list, engine::Size(kListWidthOfBackground * backgroundWidth, m_pMenuBack->GetHeight()));
    if (m_pMenuList) {
        m_pMenuList->SetPosition(backgroundX, m_pMenuBack->GetRenderPositionY() - kListBelowBack);
        GuideManager::Instance()->AddRootNode("MenuList", m_pMenuList, this);
    }

    m_userBar.CreateWidgets(shell);

    // The connecting frame of every request, and the boxes of the maintenance and new-version pushes.
    m_road.CreateConnectFrame(top);
    m_pMaintainQuery = CCConnectQuery::create(top);
    m_pMaintainQuery->SetTitle("MainPanelTitleMaintain");
    m_pMaintainQuery->SetInfo("SpecializationWarning_0014");
    m_pNewVersionPanel = CCWarnPanel::create(panels, false);
    m_pNewVersionPanel->SetTitle("MainPanelTitleNewVersion");
    m_pNewVersionPanel->SetInfo("SpecializationWarning_0022");
    // A tap on this button goes to OnButtonEnded, which closes the panel and ends the program.
    if (m_pNewVersionPanel->GetOkButton())
        m_pNewVersionPanel->GetOkButton()->SetCallFuncO(this, &MenuManger::OnButtonEnded);
    m_road.CreateSendFailPopup();
}

// Needs the bar from InitMenuBack, because the buttons become its children and their positions
// count from its middle.
void MenuManger::InitMenuButton() {
    CCGameLayer* panels = GetLayer(EPRIORITY_UI_10);
    CCGameLayer* shell = GetLayer(EPRIORITY_UI_15);
    if (!m_pBottomBar || !panels || !shell) return;
    const float w = m_pBottomBar->GetWidth(), h = m_pBottomBar->GetHeight();
    for (int k = 1; k <= kMainButtonCount; ++k) {
        const MainButtonDef& def = kMainButtons[k - 1];
        CCMenuMainButton* button = CCMenuMainButton::create(kMainSheet, def.frame, shell);
        if (!button) continue;
        button->OnInit(this, def.id, false);
        button->SetClickSound(kMainButtonSound);
        // Splits the bar into six equal slots and puts each button in the middle of its own. For w
        // = 600, k = 1 gives 100 - 300 - 50 = -250 and k = 6 gives 600 - 300 - 50 = 250. The 6 and
        // the 12 are fixed, so another number of buttons needs another formula.
        PlaceChild(m_pBottomBar, def.key, button, k * w / 6 - w / 2 - w / 12, kMainButtonY * h);
        button->OnShow();
        if (def.tip) {
            if (CCMainTipNum* tip = CCMainTipNum::create(shell)) {
                // The offsets are fractions of the bar's size, not of the button's. The badge is
                // stored nowhere else: GetTipNum finds it again by this key.
                PlaceChild(button, kTipNumKey, tip, kTipX * w, kTipY * h);
                tip->SetLocalZOrder(1);
            }
        }
        m_mapMainButton[def.id] = button;
    }
    m_pBroadcastPanel = CBroadcastPanel::create(panels);
    m_pMonthRewardPanel = CCMonthRewardPanel::create(panels);
    m_pMarquee = MarqueeNodeTransfrom::create("MainGenerals", "CardBlack.png", panels);
    if (m_pMarquee) {
        // The bar stands on the screen's lower edge, so its height h is also the y of its top
        // edge.
        m_pMarquee->SetPosition(m_pBottomBar->GetRenderPositionX(), h);
        m_pMarquee->SetLocalZOrder(kMarqueeZ);
        m_pMarquee->OnShow();
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pMessageTip = MessageTipTransform::create(GetLayer(EPRIORITY_UI_5));
    if (m_pMessageTip) m_pMessageTip->SetPosition(win.width * 0.5f, win.height * 0.5f);
}

void MenuManger::InitMenuUserInto() {
    // Seeds the lrand48 family from the clock, so that its numbers differ between runs.
    srand48(millisecondNow());
    m_pUserInfoRecord = &Model().m_userInfo;
    m_userBar.InitUserInfo();
    // A second call replaces the bag list, so the old one is freed first. The new one is given a
    // pointer to the model's own bag vector.
    delete m_pBagList;
    m_pBagList = CCBagList::create(&m_pUserInfoRecord->m_vecBag,
                                   static_cast<unsigned>(ClampInt(m_pUserInfoRecord->m_dBagSize)), this);
    UpdateTipNum();
}

// Makes the menus in the registry's creation order. An entry's own create function wins, and only
// without one does the map of creators supply the menu. An entry that yields none is logged and
// skipped, so the scene still opens without it.
void MenuManger::CreateMenus() {
    for (const menu_registry::Entry& entry : menu_registry::CreationOrder()) {
        CCGameMenu* menu = nullptr;
        if (entry.create) {
            menu = entry.create(this);
        } else {
            auto it = Creators().find(entry.id);
            if (it != Creators().end()) menu = it->second(this);
        }
        if (!menu) {
            engine::log("---MenuManger::InitMenu: no menu \"%s\" (%s)", entry.id, entry.className);
            continue;
        }
        engine::log("--- new %s s_AnimeCount = %d", entry.className, CCAnimeEx::s_AnimeCount);
        // For a repeated id emplace keeps the first menu; the second would have no owner and is
        // released at once.
        if (!m_mapCreated.emplace(entry.id, menu).second) menu->release();
    }
}

// Moves the menus from m_mapCreated to m_mapMenus in registry order, handing over the reference
// that creation gave. Creation and registry orders are separate lists, which is why the menus wait
// in a map in between.
void MenuManger::RegisterMenus() {
    for (const char* id : menu_registry::RegistryOrder()) {
        auto it = m_mapCreated.find(id);
        if (it == m_mapCreated.end()) continue;
        CCGameMenu* menu = it->second;
        // Taken out before it is added to the other map, so that one map owns it; left in, it
        // would be released by the clean-up at the end while still in use.
        m_mapCreated.erase(it);
        // AddGameMenu ignores an id that is already taken, and the menu would then have no owner,
        // so it is released here.
        if (m_mapMenus.count(id)) {
            menu->release();
            continue;
        }
        AddGameMenu(id, menu);
    }
    for (auto& entry : m_mapCreated) entry.second->release();  // made but not in the registry
    m_mapCreated.clear();
}

// ---- registry and switching ----

void MenuManger::AddGameMenu(const std::string& id, CCGameMenu* menu) {
    // The first menu of an id stays, and a refused one remains the caller's to release.
    if (!menu || m_mapMenus.count(id)) return;
    m_mapMenus[id] = menu;
}

CCGameMenu* MenuManger::GetGameMenu(const std::string& id) const {
    auto it = m_mapMenus.find(id);
    return it == m_mapMenus.end() ? nullptr : it->second;
}

// Returns the id of the screen that shows afterwards: targetId after a switch, currentId when the
// target is empty, unknown or already current. It does not set m_strCurMenuId, so a caller has to
// store the result, or the manager goes on naming the old screen.
std::string MenuManger::OnChangeMenu(const std::string& currentId, const std::string& targetId) {
    CCGameMenu* target = GetGameMenu(targetId);
    if (targetId.empty() || targetId == currentId) return currentId;
    if (!target) {
        engine::log("---MenuManger::OnChangeMenu: no menu \"%s\", the screen stays on \"%s\"",
                    targetId.c_str(), currentId.c_str());
        return currentId;
    }
    // Moves out the menu that last moved in, not currentId, because some callers clear the current
    // id to force a change.
    if (CCGameMenu* last = GetGameMenu(m_strLastMoveInId)) last->OnMoveOut();
    // The bar slides only when its side changes: going from BATTLE_CLEAR to SOLDIER_TEAM, both
    // without it, starts no second slide.
    if (IsHideMenuMainButton(targetId)) {
        if (IsBarShown()) OnHideMenuMainButton();
    } else if (!IsBarShown()) {
        OnShowMenuMainButton();
    }
    OnChangePicBack(targetId);
    target->MoveIn();
    // Set before the tutorial hook, so a switch made from inside it would move this target out.
    m_strLastMoveInId = targetId;
    target->MoveInGuide();
    return targetId;
}

void MenuManger::OnButtonClick(const std::string& id) {
    // Nothing happens before InitShow has opened input, or for an id that is no button of the
    // bottom bar.
    if (!m_bInputOpen || !FindButtonID(id)) return;
    if (id == kJade && m_strCurMenuId != kJade) {
        if (auto* jade = dynamic_cast<CCJadeMenu*>(GetGameMenu(kJade))) jade->ShowInfo();
    }
    m_strCurMenuId = OnChangeMenu(m_strCurMenuId, id);
}

// The id is found by comparing pointers with the bar's buttons. An object of another type casts to
// null and gives an empty id, which ends the call.
void MenuManger::OnButtonClick(engine::Object* button) {
    const std::string id = FindButtonID(dynamic_cast<CCMenuMainButton*>(button));
    if (id.empty()) return;
    OnChangePicBack(id);
    OnButtonClick(id);
}

CCMenuMainButton* MenuManger::GetMainButton(const std::string& id) const {
    auto it = m_mapMainButton.find(id);
    return it == m_mapMainButton.end() ? nullptr : it->second;
}

bool MenuManger::FindButtonID(const std::string& id) const {
    for (const MainButtonDef& def : kMainButtons)
        if (id == def.id) return true;
    return false;
}

std::string MenuManger::FindButtonID(const CCMenuMainButton* button) const {
    if (!button) return "";
    for (const auto& entry : m_mapMainButton)
        if (entry.second == button) return entry.first;
    return "";
}

bool MenuManger::IsHideMenuMainButton(const std::string& id) const {
    return std::find(m_vecHideMainButtonKey.begin(), m_vecHideMainButtonKey.end(), id) !=
           m_vecHideMainButtonKey.end();
}

// Compares with m_strCurMenuId, so it has to run before the new id is stored there; afterwards it
// would take the change for none and keep the old background.
void MenuManger::OnChangePicBack(const std::string& id) {
    if (id == m_strCurMenuId) return;
    if (id == kJade) {
        if (auto* jade = dynamic_cast<CCJadeMenu*>(GetGameMenu(kJade))) jade->ShowInfo();
    }
    if (m_pUnderlying) m_pUnderlying->OnChange(id);
}

// Chooses the first screen from m_sBattleResult: 1 opens BATTLE_CLEAR, 2 what GetBackBattleMenu
// picks, 3 to 7 a fixed menu each and any other value the party menu.
void MenuManger::GetInMenu() {
    GameInfo& g = Model();
    std::string id;
    // Turned off only for result 1.
    bool playerInfo = true;
    switch (g.m_sBattleResult) {
        case 1:
            id = kBattleClear;
            if (m_pUnderlying) m_pUnderlying->OnShow(kBattleClear);
            playerInfo = false;
            break;
        case 2:
            id = GetBackBattleMenu();
            if (m_pUnderlying) m_pUnderlying->OnShow(kBattleBig);
            break;
        case 3:
            id = "STRENGTHEN";
            break;
        case 4:
            id = "GENERAL_PRACTICE";
            break;
        case 5:
            id = "GENERAL_REBIRTH";
            break;
        case 6:
            id = "RMB_SHOP";
            if (m_pUnderlying) m_pUnderlying->OnShow(kJade);
            break;
        case 7:
            id = "DUEL";
            break;
        default:
            id = kParty;
            break;
    }
    if (!GetGameMenu(id)) {
        // A screen without a menu would leave the player before an empty stage.
        engine::log("---MenuManger::GetInMenu: no menu \"%s\", the party menu instead", id.c_str());
        id = kParty;
    }
    // If even the party menu is absent, OnChangeMenu returns the current id and nothing moves.
    m_strCurMenuId = OnChangeMenu(m_strCurMenuId, id);
    SetUserInfoCanTouch(playerInfo);
    engine::log("------------MenuManger::InitShow: MenuId = %s", id.c_str());
}

// Opens the scene for input and shows the first menu. It is also the continuation of the friends
// request, both when that cannot be sent and when its answer arrives.
void MenuManger::InitShow() {
    GameInfo& g = Model();
    if (g.m_byMonthReward && m_pMonthRewardPanel) {
        m_pMonthRewardPanel->OnMoveIn();
        // Cleared at once, so another InitShow does not open the panel a second time.
        g.m_byMonthReward = 0;
    }
    m_bInputOpen = true;
    GetInMenu();
}

// Picks the menu to return to after a fight. The hero map leads back to itself. BATTLE_BIG does so
// only when the result is 1 and IsMapInfoToLastSmallId accepts the stage; otherwise the chapter is
// selected again and the stage menu is returned.
std::string MenuManger::GetBackBattleMenu() {
    GameInfo& g = Model();
    std::string result;
    if (g.m_strCurMapMenu == kBattleHeroBig) {
        result = kBattleHeroBig;
    } else {
        CCGameMenu* mapMenu = GetGameMenu(g.m_strCurMapMenu);
        // An unknown map menu gives an empty pickId, which leads to the stage menu; the cast
        // further down then yields null and selects no chapter.
        const std::string pickId = mapMenu ? mapMenu->GetMenuId() : "";
        engine::log("-----strPickId = %s-----", pickId.c_str());
        engine::log("-----m_sBattleResult = %d-----", g.m_sBattleResult);
        if (pickId == kBattleBig && g.m_sBattleResult == 1 &&
            CCBattleBigMenu::IsMapInfoToLastSmallId(g.m_strSelStage)) {
            result = g.m_strCurMapMenu;
        } else {
            if (auto* chapters = dynamic_cast<CCBattleBigMenu*>(mapMenu))
                chapters->SetSelectId(g.m_strSelChapter);
            result = g.m_strCurStageMenu;
        }
    }
    engine::log("-----menu_id = %s-----", result.c_str());
    return result;
}

// ---- shared widgets ----

void MenuManger::InitMenuList(const std::vector<CCListButton*>& rows, float x, bool tight, int side) {
    if (!m_pMenuList) return;
    // The old rows go even when no new ones come, so an empty list clears the view and starts no
    // slide.
    m_pMenuList->RemoveOldButton();
    if (rows.empty()) return;
    m_pMenuList->InitListButton(rows, tight);
    MoveInList(x, side);
}

void MenuManger::MoveInList(float x, int side) {
    if (m_pMenuList) m_pMenuList->InitMoveIn(x, side);
}

bool MenuManger::IsBagFull() const {
    return m_pBagList && m_pBagList->IsFull();
}

// Serves as check and message in one: false means that there is room and the caller can go on,
// true means that the bag is full, even when no box could be shown.
bool MenuManger::ShowBagFull(const std::string& returnId) {
    if (!IsBagFull()) return false;
    // The box belongs to the bag expansion, whose purchase answer goes back to the return menu.
    auto* addBag = dynamic_cast<CCAddBagMenu*>(GetGameMenu(CCAddBagMenu::kMenuId));
    if (addBag) addBag->SetReturnId(returnId);
    CCWarnBagFullPopup* box = addBag ? addBag->GetBagFullPopup() : m_pBagFullPopup;
    if (box) {
        // m_pBagList cannot be null here, because IsBagFull is false without a list.
        box->SetValue(static_cast<int>(m_pBagList->GetCount()), static_cast<int>(m_pBagList->GetMaxCount()));
        box->SetWordIcon("MainPanelWordBagFull.png");
        box->OnMoveIn();
    }
    return true;
}

CCMenuAnime* MenuManger::GetTipNum(const std::string& id) const {
    CCMenuMainButton* button = GetMainButton(id);
    return button ? dynamic_cast<CCMenuAnime*>(button->GetChild(kTipNumKey)) : nullptr;
}

bool MenuManger::IsMonthRewardShowing() const {
    return m_pMonthRewardPanel && m_pMonthRewardPanel->IsShow();
}

// ---- the bottom bar ----

void MenuManger::SetMainButtonsEnabled(bool enabled) {
    for (auto& entry : m_mapMainButton) entry.second->SetEnabled(enabled);
}

// Only notes the wish and the target. Nothing is torn down here, so a menu can call this from its
// own code and still return.
void MenuManger::OnChangeScene(int target) {
    m_bChangeScene = true;
    m_nTargetScene = target;
}

void MenuManger::DrawRect() {
    if (m_pMonthRewardPanel) m_pMonthRewardPanel->DisplayRect();
    const CCTransform* outlined[] = {m_pMenuList,     m_pTitlePanel,   m_pBottomBar,   m_pMenuBack,
                                     GetAddButton(0), GetAddButton(1), GetAddButton(2)};
    // Any of these is null when the shell or that widget was not built.
    for (const CCTransform* node : outlined)
        if (node) node->DisplayRect();
    for (auto& entry : m_mapMenus) entry.second->OnDrawRect();
}

// ---- the frame ----

void MenuManger::FixedUpdate() {
    // The order inside a frame matters: the menus update first, packets are read after them, and
    // the change flag is looked at last, so values that an answer brings reach the screen in the
    // same frame.
    if (m_pMenuList) m_pMenuList->FixedUpdate();
    OnTimeOut();
    // Walks the map directly, so an Update must not remove its own menu from it.
    for (auto& entry : m_mapMenus) entry.second->Update();
    m_userBar.FixedUpdatePowerCD();
    m_road.FixedUpdateSendFail();
    m_userBar.RegeneratePower();
    m_bottomBar.Step();
    m_userBar.RollNumbers();
    // Received packets come in here: the client calls the static RunRecvLogic, which leads to
    // UpdateRecvPacket and may switch menus. No loop over the menus is open at this point.
    Model().GetClient()->RunRecvLogic();
    RunUpdateUserInfo();
    // Broadcasts and synthesis tips wait until InitShow has opened the first screen.
    if (m_bInputOpen) {
        RunMarquee();
        RunSynthesisTip();
    }
    // However many changes were flagged in a frame, the widgets are renewed once.
    if (Model().m_bChanged) {
        UpdateUserInfo();
        UpdateNumberInfo();
        Model().m_bChanged = 0;
    }
}

void MenuManger::RunMarquee() {
    if (!m_pMarquee) return;
    std::vector<MarqueeMsg> pieces;
    if (MarqueeInfoManager::Instance()->NextSegments(pieces))
        m_pMarquee->RunWithString(pieces, MarqueeInfoManager::kScrollSeconds,
                                  MarqueeInfoManager::kScrollTimes);
}

void MenuManger::RunSynthesisTip() {
    // Checked before PopTip, because a tip taken out while another still plays could not be shown
    // and would be lost.
    if (!m_pMessageTip || m_pMessageTip->IsInAction()) return;
    SynthesisTipInfo tip;
    if (!SynthesisTips::Instance()->PopTip(tip)) return;
    if (tip.m_bSucceed) {
        m_pMessageTip->runWithSuccessed(tip.m_strGeneral);
    } else {
        m_pMessageTip->runWithFailed(tip.m_strGeneral, tip.m_strPlayer);
    }
}

// ---- button handlers ----

void MenuManger::CallBackFunc_Adds(CCTransform* sender) {
    if (!sender) return;
    if (sender == GetPlayerInfoButton()) {
        if (CCPlayerInfoPopUp* card = GetPlayerInfoPopUp()) card->OnMoveIn();
        return;
    }
    // The sender is not null here, so an add button that was not built cannot match it by
    // accident.
    const char* target = sender == GetAddButton(0)   ? "POWER_RESTORE"
                         : sender == GetAddButton(1) ? "RMB_SHOP"
                         : sender == GetAddButton(2) ? "JADE_TO_MONEY"
                                                     : nullptr;
    if (target) m_strCurMenuId = OnChangeMenu(m_strCurMenuId, target);
}

// Closes both VIP panels, whichever was open, and leads to the card only when IsVip is false.
void MenuManger::CallBackFunc_VipOkButton(CCTransform*) {
    if (CCWarnPanel* yes = m_userBar.GetVipYesPanel()) yes->OnMoveOut();
    if (CCWarnPanel* no = m_userBar.GetVipNoPanel()) no->OnMoveOut();
    if (!m_userBar.IsVip()) m_strCurMenuId = OnChangeMenu(m_strCurMenuId, "VIP_CARD");
}

void MenuManger::CallBackFunc_VipCancelButton(CCTransform*) {
    if (CCWarnPanel* no = m_userBar.GetVipNoPanel()) no->OnMoveOut();
}

// ---- requests ----

void MenuManger::SendCallFunc() {
    // Runs the stored send function if there is one; without one the player is brought to the
    // party menu.
    if (m_road.RunSendCallFunc()) return;
    // OnChangeMenu refuses a change to the menu that is already current, so the id is cleared to
    // make the party menu move in again.
    m_strCurMenuId.clear();
    OnButtonClick(kParty);
}

// Mask and target are kept in members, because the overload without arguments is the one stored
// for a repeat and has to find them again.
void MenuManger::SendUpdateUserInfo(uint32_t mask, const std::string& targetId) {
    SetRefresh(mask, targetId);
    SendUpdateUserInfo();
}

void MenuManger::SendUpdateUserInfo() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdUpdateUserInfo);
    *packet << m_unRefreshMask;
    // A result above 0 means that the packet went out. Otherwise no answer will come, so the
    // connecting frame is hidden at once.
    if (SendPacket(packet, true) > 0) {
        // The name stands for two overloads, and the cast picks the one without arguments.
        SetSendCallFunc(this, static_cast<void (MenuManger::*)()>(&MenuManger::SendUpdateUserInfo));
    } else {
        HideConnectPanel();
    }
}

void MenuManger::RecvUpdateUserInfo(SocketPacket* packet) {
    // A refresh that was cut short leaves the record as it was; it is asked for again, but not for ever.
    if (!Model().UpdateUserInfo(packet)) {
        // The counter returns to 0 only with a whole answer, so once the limit is reached a
        // further short one is not asked for again.
        if (m_nShortRefreshRetries < kShortRefreshRetries) {
            ++m_nShortRefreshRetries;
            engine::log("------MenuManger::RecvUpdateUserInfo: refresh cut short, asking again");
            SendUpdateUserInfo();
        } else {
            engine::log("------MenuManger::RecvUpdateUserInfo: refresh cut short again, record kept");
        }
        return;
    }
    m_nShortRefreshRetries = 0;
    // The widgets are renewed before the switch, so the target menu opens beside current values.
    UpdateUserInfo();
    UpdateNumberInfo();
    RecvUpdataCallFunc();
    OnChangeCallFuncScene();
}

void MenuManger::OnChangeCallFuncScene() {
    const std::string target = m_strRefreshTarget;
    // A bottom-bar target is opened again even if it is already current, which is why the id is
    // cleared first. Any other target goes straight to OnChangeMenu and, if current, just stays.
    if (FindButtonID(target)) {
        m_strCurMenuId.clear();
        OnButtonClick(target);
    } else {
        m_strCurMenuId = OnChangeMenu(m_strCurMenuId, target);
    }
    // A later refresh that names no target of its own ends at the party menu.
    m_strRefreshTarget = kParty;
}

// ---- received packets ----

void MenuManger::RunRecvLogic(SocketPacket* packet, void* manager) {
    // Static, because the client keeps a plain function pointer; the second argument given to
    // SetCallBack comes back here as the manager.
    if (packet && manager) static_cast<MenuManger*>(manager)->UpdateRecvPacket(packet);
}

// Works in four stages: it drops a granting answer that is not awaited, ends the wait for the
// awaited one, lets the manager or the model handle the commands listed in the switch, and offers
// all others to the menus.
void MenuManger::UpdateRecvPacket(SocketPacket* packet) {
    const uint16_t command = packet->GetCommand();
    // Read once before EndWait, which would change the result.
    const bool awaited = m_road.IsAwaited(command);
    // An answer that gives something counts once, and only for a request still awaited: a copy after the
    // first, one after the time-out or one nobody asked for would add its gains again.
    if (!awaited && granting_answers::Grants(command)) {
        engine::log(
            "---MenuManger::UpdateRecvPacket: answer %u was not awaited (late, repeated or unasked), "
            "dropped",
            static_cast<unsigned>(command));
        return;
    }
    // Only the answer to the awaited request ends the wait; a push meanwhile leaves the clock running.
    if (!m_road.IsAwaitingAnswer() || awaited) {
        HideConnectPanel();
        if (awaited) m_road.EndWait();
    }
    GameInfo& g = Model();
    // A case that returns keeps its packet from the menus, so a menu that needs one of these
    // commands has to be told by its handler.
    switch (command) {
        case kCmdMaintain:
            if (m_pMaintainQuery) m_pMaintainQuery->OnShow();
            return;
        case kCmdSoldierUpgrade:
            RecvSoldierUpgrade(packet);
            return;
        case kCmdUpdateUserInfo:
            RecvUpdateUserInfo(packet);
            return;
        case kCmdNewVersion:
            if (m_pNewVersionPanel) m_pNewVersionPanel->OnMoveIn();
            return;
        case kCmdBroadcast:
            RecvNiceUser(packet);
            return;
        case kCmdAddFriends:
            RecvAddFriends(packet);
            return;
        case kCmdSaveGuide: {
            manager_answers::SSaveGuideAnswer answer;
            AnswerReader in(*packet, "MenuManger::RecvNextGuide");
            if (manager_answers::ReadSaveGuide(in, answer))
                GuideManager::Instance()->RecvNextGuide(answer.saved != 0);
            return;
        }
        case kCmdOtherReward:
            g.RecvUpdateOtherReward(packet);
            return;
        case kCmdAddBagGeneral:
            g.RecvAddBagGeneral(packet);
            return;
        case kCmdNiceFragment:
            g.RecvNiceFragment(packet);
            return;
        case kCmdMail:
            g.RecvUpdateMailInfo(packet);
            return;
        case kCmdPremium:
            if (g.RecvUpdateRmb(packet)) UpdateNumberInfo();  // a push cut short keeps the balance
            return;
        case kCmdMission:
            g.RecvUpdateMissionInfo(packet);
            return;
        default:
            break;
    }
    // Every menu reads the packet from the start of its body, whatever the menus before it read.
    const uint32_t body = packet->rpos();
    for (auto& entry : m_mapMenus) {
        packet->rpos(body);
        entry.second->RecvPacket(packet);
    }
}

void MenuManger::SendSoldierUpgrade(int bagId) {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdSoldierUpgrade);
    *packet << static_cast<unsigned int>(bagId);
    GameInfo& g = Model();
    if (SendPacket(packet, true) > 0) {
        g.m_nSoldierUpgradeState = kSoldierUpgradeAnswered;
        // Keeps the status of an earlier answer from being taken for this request's.
        g.m_unSoldierUpgradeValue = 0;
    } else {
        HideConnectPanel();
        g.m_nSoldierUpgradeState = kSoldierUpgradeNotSent;
        // Notes the general for whom the request could not be sent.
        g.m_nSoldierUpgradeBagId = bagId;
    }
}

// Changes the player's record only when the answer was read to its end and its status is
// kUpgraded. Every other outcome leaves the record alone and opens one of the team menu's boxes.
void MenuManger::RecvSoldierUpgrade(SocketPacket* packet) {
    GameInfo& g = Model();
    manager_answers::SSoldierUpgradeAnswer answer;
    AnswerReader in(*packet, "MenuManger::RecvSoldierUpgrade");
    const bool whole = manager_answers::ReadSoldierUpgrade(in, answer);
    auto* team = dynamic_cast<CCSoldierTeamMenu*>(GetGameMenu(CCSoldierTeamMenu::kMenuId));
    if (whole && answer.status == manager_answers::SSoldierUpgradeAnswer::kUpgraded) {
        // The server sends what is left, not what was spent, so both values replace the stored
        // ones.
        g.m_userInfo.m_dMoney = answer.gold;
        g.m_userInfo.m_dSoldierUpgrade = answer.items;
        // The bag may no longer hold the general, so each pointer is checked; gold and items are
        // taken over in any case.
        if (SUserBagGeneralInfo* entry = g.m_userInfo.GetBagGeneralInfo(static_cast<int>(answer.bagId))) {
            SUserGeneralInfo* general = entry->m_pGeneral;
            if (general && general->m_pSoldier) {
                general->m_pSoldier->m_nLevel = answer.level;
                // Called after the level is stored, so that it works from the new one.
                GameInfo::InitSoldierInfo(general->m_pSoldier);
            }
        }
        g.m_nSoldierUpgradeState = kSoldierUpgradeDone;
        g.m_nSoldierUpgradeBagId = static_cast<int>(answer.bagId);
        // FixedUpdate sees this flag and renews the numbers on the screen.
        g.m_bChanged = 1;
        if (team) team->PlayLevelUp();
        return;
    }
    // A success without its values is no success: the network box, as for any unknown answer.
    const uint8_t status = answer.status;
    g.m_nSoldierUpgradeState = kSoldierUpgradeAnswered;
    // Status 3 stays 3, while 7 or an answer cut short becomes 0, for which PopupOfStatus gives
    // the box.
    const bool known = whole && (status == 2 || status == 3 || status == 4);
    g.m_unSoldierUpgradeValue = known ? status : 0;
    if (!team) return;
    CCWarnInfoPopup* box = team->GetPopup(CCSoldierTeamMenu::PopupOfStatus(known ? status : 0));
    if (box) box->OnMoveIn();
}

void MenuManger::SendAddFriends(const std::vector<std::string>& ids) {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdAddFriends);
    *packet << static_cast<unsigned int>(ids.size());
    // The ids follow their count, which tells the reader how many strings to expect.
    for (const std::string& id : ids) *packet << id;
    if (SendPacket(packet, true) > 0) {
        // The stored function here is InitShow, not a resend, so running it opens the scene
        // without the new friends. When the send itself fails, the same happens at once.
        SetSendCallFunc(this, &MenuManger::InitShow);
    } else {
        HideConnectPanel();
        InitShow();
    }
}

void MenuManger::RecvAddFriends(SocketPacket* packet) {
    social_answers::SFriendListAnswer answer;
    AnswerReader in(*packet, "MenuManger::RecvAddFriends");
    // The old friends are given up only for a whole answer with the right status; after a cut the
    // list stays as it was.
    if (social_answers::ReadFriendList(in, answer) && answer.status == social_answers::kStatusOk) {
        SGameUserInfo& user = Model().m_userInfo;
        user.DelFriend();
        // release() ends the answer's ownership, so the friend objects survive it and belong to
        // the user record from here on.
        for (auto& f : answer.friends) user.m_vecFriend.push_back(f.release());
        Model().m_bChanged = 1;
    }
    // Runs for every outcome, so that a refused or broken answer does not keep the player out of
    // the menus.
    InitShow();
}

void MenuManger::RecvNiceUser(SocketPacket* packet) {
    std::vector<MarqueeNetMsg> notices;
    AnswerReader in(*packet, "MenuManger::RecvNiceUser");
    // Each notice stands on its own: those whole before a cut are shown, the one cut short is not.
    notice_answers::ReadNotices(in, notices);
    for (const MarqueeNetMsg& msg : notices) MarqueeInfoManager::Instance()->AddServerMsg(msg);
}

// ---- the day, the new version, logout ----

void MenuManger::RunUpdateUserInfo() {
    int64_t seconds = 0, micros = 0;
    clock_seam::Wall(&seconds, &micros);
    // The shift moves the turn of the day past midnight: if it were 3600, 00:30 would still count
    // as the day before.
    const int64_t t = seconds - kDayTurnSeconds;
    SGameUserInfo& u = Model().m_userInfo;
    if (u.m_llDailyTime == 0) {
        u.m_llDailyTime = t;  // the first look: today is the day the client started
        return;
    }
    if (QvoTimeUtil::IsCurDay(static_cast<time_t>(u.m_llDailyTime), static_cast<time_t>(t))) return;
    // An answer on its way would be lost with the connection: the day turns once it has come.
    if (IsAwaitingAnswer()) return;
    // Stored before the connection goes, so the next frame finds the same day and does not close
    // it again.
    u.m_llDailyTime = t;
    Model().DeleteLogicClient();  // closes the connection and ends its threads before it is freed
    engine::log("MenuManger::RunUpdateUserInfo: GAME_SAVE_DELETE_CLIENT");
}

void MenuManger::OnButtonEnded(CCTransform* sender) {
    // A null sender is refused by itself, because it would equal an OK button that does not exist.
    if (!m_pNewVersionPanel || !sender || sender != m_pNewVersionPanel->GetOkButton()) return;
    m_pNewVersionPanel->OnMoveOut();
    ExitProcess(kExitOk);
}

// Marks the scene change as a logout through the static flag and leaves m_nTargetScene as it is.
void MenuManger::OnLogoutChangeScene() {
    s_bUnLoginChangeScene = true;
    m_bChangeScene = true;
    Model().m_gameConfig.ResetConfig();
    Model().m_audio.StopMusic();
}
