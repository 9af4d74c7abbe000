/*
 * Builds the stage info box out of hidden parts laid out around the window's centre, then fills
 * and shows them for one stage at a time. The order is initWith once, UpdateLevInfo with a stage,
 * then OnShow, which reads the drop and soldier lists the update left behind. Hiding keeps that
 * data, while moving out also empties the drops. The box owns its parts but only borrows the owner
 * menu and the stage. Separate helpers turn a stage's condition cells into display text from the
 * language table.
 */
#include "menu/campaign/CCLevWatchPopup.h"

#include <cstdlib>
#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CGeneralInfoTable.h"
#include "menu/cards/CCFlipHeadTransfrom.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/campaign/SSmallMapLevInfo.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
// These names are the keys of m_mapLabel, and their order is the order of the rows from top to
// bottom.
const char* const kLabelNames[] = {"ActionPonit", "BattleCount", "Lev", "Gold", "Exp"};
const engine::Color3B kLabelColour(255, 255, 255);
// Indexed by soldier type, so the order must match the type numbers found in a stage's
// m_vecSoldierType.
const char* const kSoldierPictures[] = {"IconArcher.png",   "IconCavalry.png", "IconInfantry.png",
                                        "IconMagician.png", "IconNurse.png",   "IconSiege.png"};
constexpr float kDropScale = 0.7f;
constexpr float kDropY = -0.12f, kDropStep = 0.17f;  // of the panel's height and width
constexpr float kSoldierStep = 0.1f;                 // of the panel's width
// Fractions of the panel's height from its centre. On a boss panel the icons sit at 0.02, clear of
// the drop cards at -0.12; without drops they take that lower space at -0.1.
constexpr float kBossSoldierY = 0.02f, kPlainSoldierY = -0.1f;

const char kConditionKey[] = "StageWord_";
const char kTimeUpKey[] = "StageWord_12";   // kind 3 without a time limit
const char kNoMovesKey[] = "StageWord_13";  // kind 5 without a move limit
const char kBadCondition[] = "Error Condition!";
// Kind 4 names a soldier kind by its parameter.
const std::pair<const char*, const char*> kConditionSoldiers[] = {
    {"000", "SoldierName_001"}, {"100", "SoldierName_002"}, {"200", "SoldierName_003"},
    {"300", "SoldierName_004"}, {"400", "SoldierName_006"}, {"500", "SoldierName_005"}};

std::string Lang(const std::string& key) {
    return CGameTable::s_gameTable.FindLanguage(key);
}

// The text as a format of one value: its first "%s" or "%d" becomes the value and "%%" a percent sign. The
// table's text is never handed to a formatting function.
std::string FillIn(const std::string& text, const std::string& value) {
    // With the value "50", the text "Keep %d%% HP" becomes "Keep 50% HP". Later placeholders stay
    // as written, because just the first one is filled.
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character the look-ahead is a zero, so a lone trailing percent sign is
        // copied unchanged.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // The doubled sign is tested first and both characters are consumed, so "%%d" gives a
        // literal "%d" rather than a placeholder.
        if (text[i] == '%' && next == '%') {
            out += '%';
            ++i;
        } else if (text[i] == '%' && !filled && (next == 's' || next == 'd')) {
            out += value;
            filled = true;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A cell is a kind number and an optional parameter, split by a semicolon. The kind picks the
// language key and the way the parameter is turned into words.
std::string ConditionText(const std::string& cell) {
    const std::vector<std::string> parts = SplitString(cell, ';', false);
    // Text that is not a number also gives 0, which no case handles, so it ends in the error text.
    const int kind = parts.empty() ? 0 : std::atoi(parts[0].c_str());
    const std::string param = parts.size() > 1 ? parts[1] : "";
    // A missing parameter counts as 0, hence not negative. A cell "3;-1" takes the text for no
    // time limit, while "3;60" puts 60 into the ordinary text of kind 3.
    const bool negative = std::atoi(param.c_str()) < 0;
    const std::string key = kConditionKey + Itos(kind);
    switch (kind) {
        case 1:
        case 6:
        case 7:
            return FillIn(Lang(key), param);
        case 2:
            return Lang(key);
        case 3:
            return negative ? Lang(kTimeUpKey) : FillIn(Lang(key), param);
        case 5:
            return negative ? Lang(kNoMovesKey) : FillIn(Lang(key), param);
        case 4: {
            // Parameters are compared as text, so "0" does not match "000". With no match the name
            // stays empty and the placeholder simply vanishes.
            std::string soldier;
            for (const auto& entry : kConditionSoldiers)
                if (param == entry.first) soldier = Lang(entry.second);
            return FillIn(Lang(key), soldier);
        }
        case 8: {
            const auto* general = FindRow<CGeneralInfoTable>(CGameTable::s_gameTable.m_GeneralInfo, param);
            return FillIn(Lang(key), general ? Lang(general->m_strSurname) : "");
        }
        case 11:
            // The parameter is in ten-thousandths and is shown as a whole percentage: 2500 / 10000
            // * 100 gives 25. The cast drops any fraction.
            return FillIn(Lang(key), Itos(static_cast<int>(std::atof(param.c_str()) / 10000 * 100)));
        default:
            return kBadCondition;
    }
}
}  // namespace

// Gives one text per cell in the same order, so a cell of unknown kind still holds its place with
// the error text.
std::vector<std::string> CCLevWatchPopup::SpliteConditionString(const std::vector<std::string>& cells) {
    std::vector<std::string> texts;
    for (const std::string& cell : cells) texts.push_back(ConditionText(cell));
    return texts;
}

// The empty name for a type out of range is what UpdateLevInfo tests to leave such a type out.
const char* CCLevWatchPopup::SoldierPicture(int type) {
    return type >= 0 && type < kSoldierTypes ? kSoldierPictures[type] : "";
}

using popup_parts::Show;

CCLevWatchPopup* CCLevWatchPopup::create(CCGameMenu* owner) {
    auto* popup = new CCLevWatchPopup();
    popup->initWith(owner);
    return popup;
}

// Parts that could not be created are null, which delete accepts. The owner menu and the stage are
// not deleted here, since they belong to others.
CCLevWatchPopup::~CCLevWatchPopup() {
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pCleanOutIcon}) delete part;
    for (CCMenuOnEndedButton* button : {m_pBattle, m_pClose, m_pSweep}) delete button;
    for (auto& entry : m_mapLabel) delete entry.second;
    delete m_pNoSoldier;
    delete m_pCleanOutCount;
    for (CCFlipHeadTransfrom* card : m_pDrop) delete card;
    for (CCMenuAnime* icon : m_pSoldierIcon) delete icon;
}

bool CCLevWatchPopup::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    m_pLayer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = 0.5f * win.width, cy = 0.5f * win.height;
    m_pBackdrop = popup_parts::MakeBackdrop(m_pLayer);
    m_pPanel = CCMenuAnime::create(kSheet, "StageWordPanel.png", m_pLayer, false);
    if (m_pPanel) {
        m_pPanel->SetPosition(cx, cy);
        m_pPanel->SetZOrder(1);
        AddPopupChild("LevWatchPopupBack", m_pPanel);
    }
    // Everything below is placed in fractions of the panel's size, so when the panel could not be
    // created a share of the window stands in for it.
    const float pw = m_pPanel ? m_pPanel->GetWidth() : win.width * 0.8f;
    const float ph = m_pPanel ? m_pPanel->GetHeight() : win.height * 0.5f;
    // x and y are offsets from the centre as fractions of the panel: 0.45, 0.45 lands near its top
    // right corner.
    auto button = [&](const char* frame, const char* key, float x, float y) {
        CCMenuOnEndedButton* b = CCMenuOnEndedButton::create(kSheet, frame, m_pLayer);
        if (!b) return b;
        b->OnInit(owner, "");
        b->SetZOrder(2);
        b->SetPosition(cx + x * pw, cy + y * ph);
        AddPopupChild(key, b);
        return b;
    };
    m_pBattle = button("StageWordPanelGo.png", "ContinueButton", 0, -0.38f);
    m_pClose = button("StageRewardPanelClose.png", "CloseButton", 0.45f, 0.45f);
    m_pSweep = button("StageWordPanelWipe.png", "wipBattle", -0.21f, -0.38f);
    float y = 0.3f;
    for (const char* name : kLabelNames) {
        CCFontShadowEx* label =
            popup_parts::MakeLabel("", 24, engine::Size(0.4f * pw, 30), kLabelColour, m_pLayer);
        // Skipping before y is lowered means a label that fails leaves no gap. With all five made,
        // the rows sit at 0.3, 0.2, 0.1, 0 and -0.1 of the panel's height.
        if (!label) continue;
        label->SetPosition(cx + 0.15f * pw, cy + y * ph);
        label->SetZOrder(2);
        m_mapLabel[name] = label;
        y -= 0.1f;
    }
    m_pNoSoldier = popup_parts::MakeLabel(CGameTable::s_gameTable.FindLanguage("StageWordPanelWordNoSoldier"),
                                          22, engine::Size(0.6f * pw, 30), kLabelColour, m_pLayer);
    if (m_pNoSoldier) {
        m_pNoSoldier->SetPosition(cx, cy - 0.15f * ph);
        m_pNoSoldier->SetZOrder(2);
        AddPopupChild("LevWatch_noSoldier", m_pNoSoldier);
    }
    m_pCleanOutIcon = CCMenuAnime::create(kSheet, "StageWordPanelIconCleanup.png", m_pLayer, false);
    if (m_pCleanOutIcon) {
        m_pCleanOutIcon->SetPosition(cx - 0.35f * pw, cy - 0.25f * ph);
        m_pCleanOutIcon->SetZOrder(2);
        AddPopupChild("StageWordPanelIconCleanup", m_pCleanOutIcon);
    }
    m_pCleanOutCount = popup_parts::MakeLabel("", 22, engine::Size(0.2f * pw, 30), kLabelColour, m_pLayer);
    if (m_pCleanOutCount) {
        m_pCleanOutCount->SetPosition(cx - 0.22f * pw, cy - 0.25f * ph);
        m_pCleanOutCount->SetZOrder(2);
        AddPopupChild("m_pCleanOutCounts", m_pCleanOutCount);
    }
    for (int i = 0; i < kMaxDrops; ++i) {
        m_pDrop[i] = CCFlipHeadTransfrom::Create(m_pLayer, false);
        if (!m_pDrop[i]) continue;
        // Card 2 is at the centre and its neighbours are 0.17 of the panel's width apart, so card
        // 0 is 0.34 to the left.
        m_pDrop[i]->SetPosition(cx + (i - 2) * kDropStep * pw, cy + kDropY * ph);
        m_pDrop[i]->SetZOrder(2);
        m_pDrop[i]->SetScale(kDropScale);
        AddPopupChild("GeneralHead" + std::to_string(i), m_pDrop[i]);
    }
    // The icons get no position here, because it depends on how many the stage uses and on the
    // kind of panel; PlaceSoldierIcons sets it at each show.
    for (int i = 0; i < kSoldierTypes; ++i) {
        m_pSoldierIcon[i] = CCMenuAnime::create(kSheet, kSoldierPictures[i], m_pLayer, false);
        if (!m_pSoldierIcon[i]) continue;
        m_pSoldierIcon[i]->SetZOrder(2);
        AddPopupChild("SoldierType" + std::to_string(i), m_pSoldierIcon[i]);
    }
    // Leaves the finished box hidden until OnShow.
    OnHide();
    return true;
}

// A name without a label is ignored, so callers need not know which labels were created.
void CCLevWatchPopup::SetLabel(const std::string& name, const std::string& text) {
    auto it = m_mapLabel.find(name);
    if (it != m_mapLabel.end() && it->second) it->second->SetString(text);
}

std::string CCLevWatchPopup::GetLabelText(const std::string& name) const {
    auto it = m_mapLabel.find(name);
    return it != m_mapLabel.end() && it->second ? it->second->GetString() : std::string();
}

// Gives the used and allowed battles, such as "2/5", or an empty text when no record with
// m_byExtra set applies.
std::string CCLevWatchPopup::LimitText() const {
    GameInfo& model = GameInfo::s_gameInfo;
    auto text = [](unsigned used, unsigned allowed) {
        return std::to_string(used) + "/" + std::to_string(allowed);
    };
    const bool hero = m_pOwnerMenu && m_pOwnerMenu->GetMenuId() == kHeroOwner;
    // In the hero menu the selected stage's own record decides and the chapter is not consulted.
    if (hero) {
        const SUserSmallMapInfo* own = model.FindSmallMapInfo(model.m_strSelStage);
        return own && own->m_byExtra ? text(own->m_byUsed, own->m_byAllowed) : std::string();
    }
    // Elsewhere a chapter with its own limit takes precedence; the stage's record is read just
    // when the chapter has none.
    if (const SUserBigMapInfo* chapter = model.FindBigMapInfo(model.m_strSelChapter))
        if (chapter->m_byExtra) return text(chapter->m_byUsed, chapter->m_byAllowed);
    const SUserSmallMapInfo* own = m_pStage ? model.FindSmallMapInfo(m_pStage->m_strId) : nullptr;
    return own && own->m_byExtra ? text(own->m_byUsed, own->m_byAllowed) : std::string();
}

// Keeps the pointer, not a copy, so the stage must outlive its use by OnShow and LimitText. A null
// stage leaves the previous contents in place.
void CCLevWatchPopup::UpdateLevInfo(const SSmallMapLevInfo* stage) {
    if (!stage) return;
    m_pStage = stage;
    SetLabel("ActionPonit", std::to_string(stage->m_nActionPonit));
    SetLabel("Lev", std::to_string(stage->m_nGroup));
    SetLabel("Gold", stage->m_strWinReward[1]);
    SetLabel("Exp", stage->m_strWinReward[0]);
    m_vecDrop.clear();
    // OnShow repeats this test to choose the boss panel; change both together, or drops could be
    // filled for a panel that does not show them.
    if (stage->m_nBossType == 1 || !stage->m_strGetDrop.empty()) {
        for (const std::string& part : SplitString(stage->m_strGetDrop, '|', true)) {
            // The list index is also the index into m_pDrop, so the cap keeps it inside that
            // array. Malformed entries are skipped before being added and do not use up a place.
            if (static_cast<int>(m_vecDrop.size()) >= kMaxDrops) break;
            const std::vector<std::string> cells = SplitString(part, ';', false);
            if (cells.size() < 2) {
                engine::log("---CCLevWatchPopup: stage %s has a drop \"%s\" without an id",
                            stage->m_strId.c_str(), part.c_str());
                continue;
            }
            // The text "1;1001|2;2002" gives the pairs (1, "1001") and (2, "2002"), which become
            // the show type and id of cards 0 and 1.
            m_vecDrop.emplace_back(std::atoi(cells[0].c_str()), cells[1]);
        }
    }
    for (size_t i = 0; i < m_vecDrop.size(); ++i)
        if (m_pDrop[i]) m_pDrop[i]->setShowType(m_vecDrop[i].first, m_vecDrop[i].second, 0, 0);
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    if (m_pCleanOutCount)
        m_pCleanOutCount->SetString("x" + std::to_string(static_cast<long long>(user.m_dBattleClear)));
    m_vecSoldier.clear();
    // Known types are packed together, so icon i belongs to the i-th kept entry and not to type i.
    // Types 2, 9, 0 log the 9 and leave infantry on icon 0 and archer on icon 1, which is why the
    // frames are set again below.
    for (int type : stage->m_vecSoldierType) {
        if (static_cast<int>(m_vecSoldier.size()) >= kSoldierTypes) break;
        if (*SoldierPicture(type) == '\0') {
            engine::log("---CCLevWatchPopup: stage %s has an unknown soldier type %d", stage->m_strId.c_str(),
                        type);
            continue;
        }
        m_vecSoldier.push_back(type);
    }
    for (size_t i = 0; i < m_vecSoldier.size(); ++i)
        if (m_pSoldierIcon[i]) m_pSoldierIcon[i]->ChangeSpriteFrame(kSheet, SoldierPicture(m_vecSoldier[i]));
    // Needs m_pStage to be set already, since LimitText may look up that stage's record.
    SetLabel("BattleCount", LimitText());
    if (m_pSweep) m_pSweep->OnButtonGray(user.m_dLevel < kSweepLevel);
}

bool CCLevWatchPopup::IsNoSoldierShown() const {
    return m_pNoSoldier && m_pNoSoldier->IsShown();
}

std::string CCLevWatchPopup::GetCleanOutText() const {
    return m_pCleanOutCount ? m_pCleanOutCount->GetString() : std::string();
}

// Relies on UpdateLevInfo having filled the lists and texts. It decides visibility and the layout
// that depends on the boss panel and on m_bShowCleanOut.
void CCLevWatchPopup::OnShow() {
    m_bShown = true;
    Show(m_pBackdrop, true);
    const bool boss = m_pStage && (m_pStage->m_nBossType == 1 || !m_pStage->m_strGetDrop.empty());
    if (m_pPanel) {
        m_pPanel->ChangeSpriteFrame(kSheet, boss ? "StageWordPanelBoss.png" : "StageWordPanel.png");
        Show(m_pPanel, true);
    }
    Show(m_pClose, true);
    Show(m_pBattle, true);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float pw = m_pPanel ? m_pPanel->GetWidth() : win.width * 0.8f;
    // Beside the sweep button at -0.21 the battle button moves to 0.21, so the pair is symmetric;
    // alone it returns to the centre. The position is set at every show because the flag may have
    // changed.
    if (m_pBattle) m_pBattle->SetPositionX(0.5f * win.width + (m_bShowCleanOut ? 0.21f * pw : 0));
    Show(m_pSweep, m_bShowCleanOut);
    Show(m_pCleanOutIcon, m_bShowCleanOut);
    Show(m_pCleanOutCount, m_bShowCleanOut);
    for (auto& entry : m_mapLabel) Show(entry.second, true);
    if (boss) {
        for (size_t i = 0; i < m_vecDrop.size(); ++i)
            if (m_pDrop[i]) m_pDrop[i]->OnShow();
        IsBossLev();
    } else {
        NotBossLev();
    }
    // Just the icons in use are shown, and the notice takes their place when the stage lists no
    // known soldier type.
    for (size_t i = 0; i < m_vecSoldier.size(); ++i) Show(m_pSoldierIcon[i], true);
    Show(m_pNoSoldier, m_vecSoldier.empty());
}

void CCLevWatchPopup::PlaceSoldierIcons(float y) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float pw = m_pPanel ? m_pPanel->GetWidth() : win.width * 0.8f;
    const float ph = m_pPanel ? m_pPanel->GetHeight() : win.height * 0.5f;
    // Held as a float so that half steps survive. Three icons sit at -1, 0 and 1 steps from the
    // centre, two at -0.5 and 0.5, each step being 0.1 of the panel's width.
    const float n = static_cast<float>(m_vecSoldier.size());
    for (size_t i = 0; i < m_vecSoldier.size(); ++i)
        if (m_pSoldierIcon[i])
            m_pSoldierIcon[i]->SetPosition(
                0.5f * win.width + (static_cast<float>(i) - (n - 1) / 2) * kSoldierStep * pw,
                0.5f * win.height + y * ph);
}

// The boss panel keeps its lower part for the drops: the soldier icons stand above them.
void CCLevWatchPopup::IsBossLev() {
    PlaceSoldierIcons(kBossSoldierY);
}

void CCLevWatchPopup::NotBossLev() {
    PlaceSoldierIcons(kPlainSoldierY);
}

// Hides every part whatever OnShow chose to display. The stage and both lists stay, so a later
// OnShow can bring the same contents back.
void CCLevWatchPopup::OnHide() {
    m_bShown = false;
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pCleanOutIcon}) Show(part, false);
    for (CCMenuOnEndedButton* button : {m_pBattle, m_pClose, m_pSweep}) Show(button, false);
    for (auto& entry : m_mapLabel) Show(entry.second, false);
    Show(m_pNoSoldier, false);
    Show(m_pCleanOutCount, false);
    for (CCFlipHeadTransfrom* card : m_pDrop)
        if (card) card->OnHide();
    for (CCMenuAnime* icon : m_pSoldierIcon) Show(icon, false);
}

// Goes further than OnHide by dropping the drop list and clearing the cards, so UpdateLevInfo must
// run again before drops can appear.
void CCLevWatchPopup::OnMoveOut() {
    OnHide();
    m_vecDrop.clear();
    for (CCFlipHeadTransfrom* card : m_pDrop)
        if (card) card->Clear();
}
