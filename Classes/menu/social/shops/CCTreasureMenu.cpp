/*
 * Drives the treasure box screen: it builds the picture with its numbers and buttons, asks the
 * server to open a box and applies the answer. A press goes through OnEnded to SendOpen, and
 * nothing changes locally until OnRecvPacket hands the answer to RecvGetBox. That method writes
 * the new count and keys into GameInfo's user info, fills the reward card and calls Update, which
 * redraws from the same user info. OnMoveIn must run before Update can show a real price, because
 * it sets the daily limit that Update compares with.
 */
#include "menu/social/shops/CCTreasureMenu.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/ResourceManager.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CTreasureTable.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/MenuManger.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "menu/social/shops/ShopAnswers.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kSheet[] = "MainTreasure";
// The menu id that OnEnded passes to ChangeToMenu when the key shop button is pressed.
const char kKeyShopId[] = "JADE";

// The three numbers share this look and differ only in digits: 3 for boxes left and keys needed, 5
// for keys held.
CCLabelAtlasNumber* Number(CCGameLayer* layer, int digits) {
    SLabelAtlasInfo info;
    info.strMapFile = "LotteryBoutNum";
    info.itemWidth = 28;
    info.itemHeight = 28;
    info.startChar = '0';
    info.alignment = 2;
    return CCLabelAtlasNumber::create(info, layer, digits, false);
}
}  // namespace

// The menu is returned even when InitMenu stops early for want of a layer. Its widget pointers are
// then still null, which is why the other methods test them before use.
CCTreasureMenu* CCTreasureMenu::create(MenuManger* manager) {
    auto* menu = new CCTreasureMenu();
    menu->InitMenu(manager);
    return menu;
}

// The numbers, captions, open button and key shop button are not deleted here, because they belong
// to m_pPicture and go with it. m_pTitle is inherited, so it is nulled to leave the base
// destructor no dangling pointer.
CCTreasureMenu::~CCTreasureMenu() {
    delete m_pPicture;
    delete m_pBack;
    delete m_pFlash;
    delete m_pReward;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CCTreasureMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* top = manager ? manager->GetLayer(EPRIORITY_UI_10) : nullptr;
    if (!shell || !top) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const CCTransform* panel = manager->GetMenuBack();
    // Without a panel, or with one of zero height, the window's size stands in, so the offsets
    // below still give a usable layout.
    const float ph = panel && panel->GetHeight() > 0 ? panel->GetHeight() : win.height;
    const float px = panel ? panel->GetPositionX() : win.width * 0.5f;
    const float py = panel ? panel->GetPositionY() : win.height * 0.5f;
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, "MainTreasureTitle.png", shell, false)) {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
        m_pTitle = title;
        AddChild("CCTreasureMenu_Title", title);
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
        back->OnInit(this, "PARTY");
        const CCMenuAnime* bar = manager->GetTitlePanel();
        // GetTitlePanelX is the x that OnMoveIn gives to the panel's slide, so the button's place
        // does not depend on how far a slide has got. With a bar 600 wide the button sits 240 to
        // the left of that x.
        back->SetPosition(bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f,
                          bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f);
        m_pBack = back;
        AddChild("CCTreasureMenu_Return", back);
    }
    m_pPicture = CCMenuAnime::create(kSheet, "MainTreasurePic.png", shell, false);
    if (m_pPicture) {
        // The offset is a share of the panel height: for a panel 800 high it is +80 when IsIphone5
        // holds, else -16.
        m_pPicture->SetPosition(px, py + ph * (IsIphone5(win.width, win.height) ? 0.1f : -0.02f));
        AddChild("CCTreasureMenu_back", m_pPicture);
        const float w = m_pPicture->GetWidth(), h = m_pPicture->GetHeight();
        const char* captions[3] = {"MainTreasurePicWordToday.png", "MainTreasurePicWordHave.png",
                                   "MainTreasurePicWordNeed.png"};
        const float ys[3] = {-0.14f, -0.19f, -0.24f};
        // These arrays run in parallel with captions and ys, so index i must mean the same row in
        // all of them. Row 1, for example, is the "Have" caption at -0.19 of the picture's height
        // with m_pHave and 5 digits. The pointers to the members let the loop fill the fields
        // themselves.
        CCLabelAtlasNumber** numbers[3] = {&m_pLeft, &m_pHave, &m_pNeed};
        const char* keys[3] = {"m_pLeft", "m_pHave", "m_pNeed"};
        const int digits[3] = {3, 5, 3};
        for (int i = 0; i < 3; ++i) {
            m_pCaption[i] = CCMenuAnime::create(kSheet, captions[i], shell, false);
            if (m_pCaption[i]) {
                m_pCaption[i]->SetLocalPos(-0.1f * w, ys[i] * h);
                m_pPicture->AddChildTransform(std::string("Caption_") + keys[i], m_pCaption[i]);
            }
            *numbers[i] = Number(shell, digits[i]);
            if (*numbers[i]) {
                (*numbers[i])->SetLocalPos(0.15f * w, ys[i] * h);
                m_pPicture->AddChildTransform(keys[i], *numbers[i]);
            }
        }
        m_pOpen = CCMenuOnEndedButton::create(kSheet, "TreasureOpen.png", shell);
        if (m_pOpen) {
            m_pOpen->OnInit(this, "");
            m_pOpen->SetLocalPos(0, -0.36f * h);
            m_pPicture->AddChildTransform("CCTreasureMenu_Button", m_pOpen);
            // The button hangs on the picture for its position and is also registered with the
            // menu under the same name.
            AddChild("CCTreasureMenu_Button", m_pOpen);
        }
        m_pKeyShop = CCMenuOnEndedButton::create(kSheet, "MainQuestGoBuyKey.png", shell);
        if (m_pKeyShop) {
            m_pKeyShop->OnInit(this, "");
            m_pKeyShop->SetLocalPos(0.36f * w, 0.365f * h);
            m_pPicture->AddChildTransform("CCTreasureMenu_GotoMenu", m_pKeyShop);
            AddChild("CCTreasureMenu_GotoMenu", m_pKeyShop);
        }
    }
    // The flash and the reward card use the UI_10 layer, while the rest of the screen uses UI_15.
    m_pFlash = CCMenuAnime::create("GameReward", "RewardPanelFlashGot.png", top, false);
    m_pReward = CRewardPaper::create(this, "GameReward", "RewardPanelTypeEvent.png", top);
    if (m_pReward) {
        m_pReward->SetTitle(CGameTable::s_gameTable.FindLanguage("MainPanelTitleItemBox"));
        m_pReward->SetCloseShown(true);
        m_pReward->SetPosition(win.width * 0.5f, win.height * 0.5f);
    }
    // The screen starts hidden, and OnMoveIn shows it.
    ShowAll(false);
}

// Showing leaves the flash and the reward card alone, since they appear only after a box has been
// opened. Hiding covers them too, so neither stays behind when the player leaves.
void CCTreasureMenu::ShowAll(bool show) {
    auto set = [show](CCMenuAnime* node) {
        if (node) show ? node->OnShow() : node->OnHide();
    };
    set(static_cast<CCMenuAnime*>(m_pTitle));
    set(m_pBack);
    set(m_pPicture);
    set(m_pOpen);
    set(m_pKeyShop);
    for (CCMenuAnime* caption : m_pCaption) set(caption);
    for (CCLabelAtlasNumber* n : {m_pLeft, m_pHave, m_pNeed})
        if (n) show ? n->OnShow() : n->OnHide();
    if (!show) {
        if (m_pFlash) m_pFlash->OnHide();
        if (m_pReward) m_pReward->OnHide();
    }
}

void CCTreasureMenu::OnMoveIn() {
    // One table row stands for one box, so the row count is the day's limit. It must be set before
    // the Update call at the end, because with the initial 0 Update would treat all boxes as
    // opened.
    m_nLimit = static_cast<int>(CGameTable::s_gameTable.m_TreasureTable.GetStrData().size());
    ShowAll(true);
    if (m_pReward) {
        // The icons of the last opened box are dropped, so a new visit does not begin with an old
        // reward card.
        m_pReward->ClearIcon();
        m_pReward->OnHide();
    }
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
    Update();
}

void CCTreasureMenu::OnMoveOut() {
    m_warnings.Close();
    ShowAll(false);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        // The slide started by OnMoveIn may still be running, so it is stopped before the shared
        // title panel is hidden.
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

// Works out the numbers from the stored user info alone, so it can be called again after any
// change to it. With 10 rows and 3 boxes opened, row "4" gives the price and 7 boxes are left.
void CCTreasureMenu::Update() {
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const int opened = u.m_nTreasureCount;
    engine::log("CCTreasureMenu::Update treasureCount = %d", opened);
    engine::log("CCTreasureMenu::Update maxOpenCOunt = %d", m_nLimit);
    // The keys held are refreshed before the early returns, so this number is current even when no
    // further box can be opened.
    m_nHave = static_cast<int>(u.m_dMoneyKey);
    if (m_pHave) m_pHave->SetValue(m_nHave);
    if (opened >= m_nLimit) {
        // Every box of the day is open (a count past the table counts as all of them).
        m_nLeft = m_nNeed = 0;
        if (m_pLeft) m_pLeft->SetValue(0);
        if (m_pNeed) m_pNeed->SetValue(0);
        if (m_pOpen) m_pOpen->OnButtonGray(true);
        return;
    }
    const auto* row =
        FindRow<CTreasureTable>(CGameTable::s_gameTable.m_TreasureTable, std::to_string(opened + 1));
    // Without a row there is no price, so the boxes left, the keys needed and the button keep
    // their previous state.
    if (!row) return;
    engine::log("Table id=%s,  keyNum=%d", row->m_strID.c_str(), row->m_nKeysNum);
    m_nLeft = m_nLimit - opened;
    m_nNeed = row->m_nKeysNum;
    if (m_pLeft) m_pLeft->SetValue(m_nLeft);
    if (m_pNeed) m_pNeed->SetValue(m_nNeed);
    // Holding exactly the price is enough: with a price of 5 the button is gray at 4 keys and
    // normal at 5.
    if (m_pOpen) m_pOpen->OnButtonGray(row->m_nKeysNum > m_nHave);
}

void CCTreasureMenu::SendOpen() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdOpen);
    PutByte(*p, 1);
    SendPacket(p, true);
}

void CCTreasureMenu::OnEnded(void* sender, std::string targetId) {
    // This test must come first: a null sender would compare equal to a button that was never
    // created, and so could send an open request.
    if (!sender) return;
    // An open warning gets the press first, and a press it handles goes no further.
    if (m_warnings.OnEnded(sender)) return;
    if (sender == m_pOpen) {
        SendOpen();
    } else if (sender == m_pKeyShop) {
        ChangeToMenu(kKeyShopId);
    } else if (m_pReward && sender == m_pReward->GetCloseButton()) {
        m_pReward->ClearIcon();
        m_pReward->OnHide();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCTreasureMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdOpen) RecvGetBox(packet);
}

// Reads the whole answer, then applies it in order: new totals, reward card, gains, generals,
// redraw. A refusal or a cut-off answer only shows a warning and leaves the user info as it was.
void CCTreasureMenu::RecvGetBox(SocketPacket* packet) {
    AnswerReader in(*packet, "CCTreasureMenu::RecvGetBox");
    // The whole answer is read before anything is applied: the gains, then the generals that follow.
    shop_answers::SOpenBoxAnswer answer;
    const bool whole = shop_answers::ReadOpenBox(in, answer);
    const uint8_t status = answer.status;
    engine::log("RecvGetBox state = %d", status);
    if (status != 1) {
        // Status 2 means too few keys and 3 means all boxes are opened. Other refusals, such as 0
        // or 7, show the weak network warning.
        if (status == kNoKey.status) {
            m_warnings.Show(kNoKey);
        } else if (status == kAllOpened.status) {
            m_warnings.Show(kAllOpened);
        } else {
            m_warnings.Show(kWeak);
        }
        return;
    }
    // The status can be 1 while later bytes are missing. Stopping here keeps a partial list of
    // gains from being applied.
    if (!whole) {
        m_warnings.Show(kWeak);
        return;
    }
    const uint8_t opened = answer.opened;
    const uint32_t keys = answer.keys;
    const std::vector<SDropRewardItem>& items = answer.items;
    engine::log("RecvGetBox treasureCount = %d", opened);
    engine::log("RecvGetBox moneyKey = %d", static_cast<int>(keys));
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // Both values are totals from the server and replace the old ones, so the price must not be
    // subtracted here as well.
    u.m_nTreasureCount = opened;
    u.m_dMoneyKey = keys;
    if (m_pReward) m_pReward->ClearIcon();
    for (const SDropRewardItem& item : items) {
        engine::log("itemId = %d, itemType = %d, itemCount = %d ", static_cast<int>(item.m_unId),
                    item.m_byType, static_cast<int>(item.m_unCount));
        if (!m_pReward) continue;
        // The icon text depends on the type: a general passes its id, a fragment passes id and
        // count, such as "12*5", and other types pass the count alone.
        if (item.m_byType == RewardClaimAnswer::kTypeGeneral) {
            m_pReward->AddIcon(item.m_byType, std::to_string(item.m_unId));
        } else if (item.m_byType == CRewardPaper::kTypeFragment) {
            m_pReward->AddIcon(item.m_byType,
                               std::to_string(item.m_unId) + "*" + std::to_string(item.m_unCount));
        } else {
            m_pReward->AddIcon(item.m_byType, std::to_string(item.m_unCount));
        }
    }
    if (m_pReward) m_pReward->OnShow();
    for (const SDropRewardItem& item : items)
        if (item.m_byType != RewardClaimAnswer::kTypeGeneral)
            GameInfo::GetRewardBase(&u, item.m_byType, static_cast<int>(item.m_unId),
                                    static_cast<int>(item.m_unCount));
    // The generals come only through the list that follows.
    for (std::unique_ptr<SUserBagGeneralInfo>& entry : answer.generals)
        GameInfo::s_gameInfo.AddGeneralToBag(entry.release());
    // The menu manager's numbers are refreshed only now, after the keys, gains and generals are
    // all in place.
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    SucceFlash();
    Update();
}

void CCTreasureMenu::SucceFlash() {
    GameInfo::s_gameInfo.m_audio.PlaySound("but31", false, false);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The flash runs at the window's centre, the same point where InitMenu put the reward card.
    CCMenuFlash::Run(m_pFlash, win.width * 0.5f, win.height * 0.5f);
}
