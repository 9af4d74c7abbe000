/*
 * Builds the player card and fills it from the user model. initWithMenu creates the backdrop, the
 * panel and the parts once, hides them, and records each label in m_mapLabel under the key it has
 * on the panel. OnMoveIn shows the card and calls updateInfo, which matches its values to the
 * labels through those same keys. Both buttons report to OnButtonEnded, which tells them apart by
 * the sender and hides the card in either case.
 */
#include "menu/social/other/CCPlayerInfoPopUp.h"

#include <cstdio>

#include "engine/Director.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/other/CCChangeNameMenu.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

using popup_parts::Keep;

namespace {
// Positions are fractions of the panel's size, handed to SetLocalPos: on a panel 1000 high the
// close button gets y = -380.
constexpr float kRenameX = 0.35f, kRenameY = 0.31f;  // of the panel's size
constexpr float kCloseY = -0.38f;
constexpr float kHeadX = -0.34f, kHeadY = 0.312f;
constexpr float kLabelWidth = 0.7f;  // of the panel's width
constexpr float kNameSize = 32, kValueSize = 24;
constexpr float kLabelX = 0.1f;                   // of the panel's width
constexpr float kNameY = 0.31f, kLevelY = 0.22f;  // of the panel's height
// Ten values start at 0.13 and go down by 0.05 each, so the last stands at 0.13 - 9 * 0.05 =
// -0.32, still above the close button at -0.38. An eleventh would land at -0.37, almost on the
// button.
constexpr float kFirstValueY = 0.13f, kValueStep = 0.05f;
constexpr int kLevelDigits = 3;
constexpr int kAlignLeft = 0;
const engine::Color3B kWhite(255, 255, 255);
const char kNameKey[] = "InfoPopUp_PlayerName";
// The value labels, top to bottom.
const char* const kValueKeys[] = {"InfoPopUp_PlayerExp",          "InfoPopUp_PlayerBattle",
                                  "InfoPopUp_PlayerJade",         "InfoPopUp_PlayerGold",
                                  "InfoPopUp_PlayerLotteryPoint", "InfoPopUp_PlayerSoul",
                                  "InfoPopUp_PlayerDanpractice",  "InfoPopUp_PlayerRecruitmentOrderCount",
                                  "InfoPopUp_CleanOutCard",       "InfoPopUp_RefreshCard"};

// The cast drops the fraction, so 12.9 gives "12". The value has to lie within the range of int.
std::string Whole(double value) {
    return Itos(static_cast<int>(value));
}
}  // namespace

CCPlayerInfoPopUp* CCPlayerInfoPopUp::create(CCGameLayer* layer, MenuManger* manager) {
    auto* card = new CCPlayerInfoPopUp();
    card->initWithMenu(layer, manager);
    return card;
}

// The rename, close, head, level and label pointers are children of the panel and go with it;
// deleting them here as well would free them twice. After an early return from initWithMenu the
// pointers not yet set are null, which delete accepts.
CCPlayerInfoPopUp::~CCPlayerInfoPopUp() {
    delete m_pPanel;
    delete m_pBackdrop;
}

// Runs once per card. Without a layer or a panel it stops early, and m_mapLabel stays empty.
void CCPlayerInfoPopUp::initWithMenu(CCGameLayer* layer, MenuManger* manager) {
    m_pLayer = layer;
    m_pManager = manager;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = popup_parts::MakeBackdrop(layer);
    m_pPanel = CCMenuAnime::create("MainUI", "MainPlayerPanel.png", layer, true);
    if (!m_pPanel) return;
    m_pPanel->SetPosition(win.width / 2, win.height / 2);
    m_pPanel->SetZOrder(1);
    const float w = m_pPanel->GetWidth(), h = m_pPanel->GetHeight();
    // Keep puts the part on the panel under the given key and returns it. The result can be null,
    // so each part is tested before it is placed.
    m_pRename = Keep(m_pPanel, "ChangeName_button",
                     CCButtonClickCB::create("MainUI", "MainPlayerPanelName.png", layer));
    if (m_pRename) {
        m_pRename->SetLocalPos(kRenameX * w, kRenameY * h);
        m_pRename->SetCallFuncO(this, &CCPlayerInfoPopUp::OnButtonEnded);
    }
    m_pClose = Keep(m_pPanel, "Close_RewardButton",
                    CCButtonClickCB::create("MainUI", "MainPlayerPanelNameOK.png", layer));
    if (m_pClose) {
        m_pClose->SetLocalPos(0, kCloseY * h);
        m_pClose->SetCallFuncO(this, &CCPlayerInfoPopUp::OnButtonEnded);
    }
    m_pHead = Keep(m_pPanel, "InfoPopUp_PlayerHead",
                   CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait));
    if (m_pHead) m_pHead->SetLocalPos(kHeadX * w, kHeadY * h);
    // Stand-in texts until updateInfo fills the values.
    CCFontShadowEx* name = Keep(
        m_pPanel, kNameKey,
        popup_parts::MakeLabel("Name", kNameSize, engine::Size(kLabelWidth * w, kNameSize), kWhite, layer));
    if (name) {
        name->SetHorizontalAlignment(kAlignLeft);
        name->SetLocalPos(kLabelX * w, kNameY * h);
        m_mapLabel[kNameKey] = name;
    }
    SLabelAtlasInfo info;
    info.strMapFile = "LotteryQuantityNum";
    info.itemWidth = 28;
    info.itemHeight = 28;
    info.startChar = '0';
    m_pLevel =
        Keep(m_pPanel, "InfoPopUp_PlayerLev", CCLabelAtlasNumber::create(info, layer, kLevelDigits, false));
    if (m_pLevel) m_pLevel->SetLocalPos(kLabelX * w, kLevelY * h);
    // y is a fraction of the panel's height and becomes a position only when multiplied by h.
    float y = kFirstValueY;
    for (const char* key : kValueKeys) {
        CCFontShadowEx* label =
            Keep(m_pPanel, key,
                 popup_parts::MakeLabel("0", kValueSize, engine::Size(kLabelWidth * w, kValueSize), kWhite,
                                        layer));
        if (label) {
            label->SetHorizontalAlignment(kAlignLeft);
            label->SetLocalPos(kLabelX * w, y * h);
            m_mapLabel[key] = label;
        }
        // The step is taken even when a label could not be made, so the labels after it keep their
        // rows.
        y -= kValueStep;
    }
    // The card starts hidden, in line with m_bShow, which is false until OnMoveIn.
    Show(false);
}

// Returns null for a key that has no label, whether it is unknown or its label could not be made.
CCFontShadowEx* CCPlayerInfoPopUp::GetLabel(const std::string& key) const {
    auto it = m_mapLabel.find(key);
    return it == m_mapLabel.end() ? nullptr : it->second;
}

// Entries that are null or have no general are skipped, and an empty bag gives 0. Generals of type
// 1 with 100 and 30 and one of type 2 with 50 add up to 130.
int CCPlayerInfoPopUp::FightPower(const SGameUserInfo& user) {
    int power = 0;
    for (const SUserBagGeneralInfo* entry : user.m_vecBag) {
        if (entry && entry->m_pGeneral && entry->m_pGeneral->m_nType == 1)
            power += entry->m_pGeneral->GetFightPower();
    }
    return power;
}

// Copies the model's present values into the parts. Nothing here follows later changes:
// FixedUpdate is empty, so an open card keeps its values until this is called again.
void CCPlayerInfoPopUp::updateInfo() {
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    if (m_pHead) m_pHead->SetHeadInfo(user.GetNowGeneralBoard1());
    if (m_pLevel) m_pLevel->SetValue(static_cast<int>(user.m_dLevel));
    // The table is searched by the level as text, its fraction dropped. A level without a row
    // shows 0 as the needed experience, for example "250/0".
    const auto* row = FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel,
                                                  Itos(static_cast<int>(user.m_dLevel)));
    // Two 32-bit ints of at most 11 characters, the slash and the closing zero need 24 bytes, so
    // 48 leaves room.
    char exp[48];
    std::snprintf(exp, sizeof exp, "%d/%d", user.m_nExp, row ? row->m_nUserUpExp : 0);
    const std::map<std::string, std::string> values = {
        {kNameKey, user.m_strUserName},
        {"InfoPopUp_PlayerExp", exp},
        {"InfoPopUp_PlayerBattle", Itos(FightPower(user))},
        {"InfoPopUp_PlayerJade", Whole(user.m_dPremium)},
        {"InfoPopUp_PlayerGold", Whole(user.m_dMoney)},
        {"InfoPopUp_PlayerLotteryPoint", Whole(user.m_dLotteryPoints)},
        {"InfoPopUp_PlayerSoul", Whole(user.m_dRebirth)},
        {"InfoPopUp_PlayerDanpractice", Whole(user.m_dPractice)},
        {"InfoPopUp_PlayerRecruitmentOrderCount", Whole(user.m_dDuelPoints)},
        {"InfoPopUp_CleanOutCard", Whole(user.m_dBattleClear)},
        {"InfoPopUp_RefreshCard", Whole(user.m_dShopRefresh)}};
    for (const auto& value : values) {
        if (CCFontShadowEx* label = GetLabel(value.first)) label->SetString(value.second);
    }
}

// Switches each part with its own call. A label in m_mapLabel is covered by the loop, but a new
// part of another kind needs a line here to be switched with the rest.
void CCPlayerInfoPopUp::Show(bool show) {
    popup_parts::Show(m_pBackdrop, show);
    popup_parts::Show(m_pPanel, show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pHead), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pRename), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pClose), show);
    popup_parts::Show(m_pLevel, show);
    for (const auto& label : m_mapLabel) popup_parts::Show(label.second, show);
}

void CCPlayerInfoPopUp::OnMoveIn() {
    m_bShow = true;
    Show(true);
    updateInfo();
}

void CCPlayerInfoPopUp::OnMoveOut() {
    m_bShow = false;
    Show(false);
}

void CCPlayerInfoPopUp::OnButtonEnded(void* sender) {
    if (!sender) return;
    if (sender == m_pRename) {
        // The card is hidden before the manager changes the screen. The id that OnChangeMenu
        // returns becomes the current menu id; without a manager the card just closes.
        OnMoveOut();
        if (m_pManager) m_pManager->SetCurMenuId(m_pManager->OnChangeMenu("", CCChangeNameMenu::kMenuId));
    } else if (sender == m_pClose) {
        OnMoveOut();
    }
}
