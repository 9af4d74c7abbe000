/*
 * Builds a fixed grid of labels once in initWith; updateInfoPve and updateInfoPvp then write
 * records into it and set the mode. OnShow reads that mode to place the number column and to
 * decide whether the time column is seen, so an update that changes the mode needs an OnShow after
 * it. Rows without a record show dashes. Row labels, headers and the OK button are keyed children
 * of the board and go with it.
 */
#include "menu/popups/CCGameRankHeroBattle.h"

#include <cstdio>
#include <string>

#include "battle/hud/boxes/CCConnectFrame.h"
#include "engine/Director.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/VEXAUserInfoPopUp.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;
using popup_parts::Show;

namespace {
const engine::Color3B kText(132, 68, 30);
const engine::Color3B kHighlight(179, 110, 55);
constexpr float kFontSize = 28;
const char kNone[] = "-";
}  // namespace

CCGameRankHeroBattle* CCGameRankHeroBattle::create(CCGameMenu* owner) {
    auto* board = new CCGameRankHeroBattle();
    board->initWith(owner);
    return board;
}

CCGameRankHeroBattle::~CCGameRankHeroBattle() {
    delete m_pUserInfo;
    if (m_pConnectFrame) m_pConnectFrame->release();
    delete m_pBoard;
    delete m_pBackdrop;
}

bool CCGameRankHeroBattle::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = popup_parts::MakeBackdrop(layer);
    m_pBoard = CCMenuAnime::create("FrameStage", "StageWordRank.png", layer, false);
    if (!m_pBoard) return false;
    m_pBoard->SetPosition(win.width / 2, win.height / 2);
    m_pBoard->SetLocalZOrder(1);
    const float w = m_pBoard->GetWidth(), h = m_pBoard->GetHeight();
    // Makes a label with a dash in it, hangs it on the board under the key and places it. The
    // result can be null, which is why SetRow tests each label.
    auto label = [&](const std::string& key, const engine::Size& box, float x, float y) {
        CCFontShadowEx* l = Keep(m_pBoard, key, popup_parts::MakeLabel(kNone, kFontSize, box, kText, layer));
        if (l) l->SetLocalPos(x, y);
        return l;
    };
    for (int i = 0; i < kRowCount; ++i) {
        const std::string n = std::to_string(i);
        // Offsets are fractions of the board's height: at 600 high, row 0 sits at 162 and row 10
        // at -213.
        const float y = kRowY[i] * h;
        m_row[i].name = label(n + "_Rank_id", engine::Size(420, 56), -0.109f * w, y);
        m_row[i].number = label(n + "_Rank_Power", engine::Size(280, 56), kNumberX * w, y);
        m_row[i].time = label(n + "_Rank_Time", engine::Size(280, 56), 0.31f * w, y);
        m_row[i].info = Keep(m_pBoard, n + "_rankInfo",
                             CCButtonClickCB::create("FrameStage", "VexaInfoPanelButton.png", layer));
        if (m_row[i].info) {
            m_row[i].info->SetLocalPos(-0.2f * w, y);
            m_row[i].info->SetCallFuncO(this, &CCGameRankHeroBattle::CallBackInfo);
        }
    }
    // The y factor equals kRowY[10], so the caption stands in line with the eleventh row.
    m_pCaption = label("Rank_index", engine::Size(280, 56), -0.315f * w, -0.355f * h);
    if (m_pCaption) m_pCaption->SetString("11");
    m_pTimeHeader = Keep(m_pBoard, "Rank_PvePvp",
                         CCMenuAnime::create("FrameStage", "StageWordRankTime.png", layer, false));
    if (m_pTimeHeader) m_pTimeHeader->SetLocalPos(0.31f * w, 0.337f * h);
    m_pNumberHeader = Keep(m_pBoard, "Rand_BattlePowerAnime",
                           CCMenuAnime::create("FrameStage", "StageWordRankPoint.png", layer, false));
    if (m_pNumberHeader) m_pNumberHeader->SetLocalPos(kNumberX * w, 0.337f * h);
    m_pOk = Keep(m_pBoard, "Rank_Button_OK",
                 CCMenuOnEndedButton::create("FrameStage", "StageWordRankOK.png", layer));
    if (m_pOk) {
        m_pOk->OnInit(owner, "");
        m_pOk->SetLocalPos(0, -0.449f * h);
        m_pOk->SetLocalZOrder(10);
    }
    m_pUserInfo = VEXAUserInfoPopUp::create(owner);
    // The connection frame needs a layer from the menu manager; without an owner, a manager or
    // that layer it stays null, which the destructor allows for.
    MenuManger* manager = owner ? owner->GetMenuManger() : nullptr;
    if (CCGameLayer* top = manager ? manager->GetLayer(EPRIORITY_UI_1) : nullptr) {
        m_pConnectFrame = CCConnectFrame::create(top);
        m_pConnectFrame->Hide();
    }
    OnHide();
    return true;
}

// An out-of-range row gives a shared row of null pointers, so the getters return null instead of
// reading past the array.
const CCGameRankHeroBattle::SRow& CCGameRankHeroBattle::Row(int row) const {
    static const SRow kEmpty;
    return row >= 0 && row < kRowCount ? m_row[row] : kEmpty;
}

// Does no range check: row must be 0 to 10, which both callers' loops ensure. The colour is set on
// every call, so a highlight left from an earlier list is cleared.
void CCGameRankHeroBattle::SetRow(int row, const std::string& name, const std::string& number,
                                  const std::string& time, bool highlight) {
    const engine::Color3B colour = highlight ? kHighlight : kText;
    for (CCFontShadowEx* l : {m_row[row].name, m_row[row].number, m_row[row].time})
        if (l) l->SetColor(colour);
    if (m_row[row].name) m_row[row].name->SetString(name);
    if (m_row[row].number) m_row[row].number->SetString(number);
    if (m_row[row].time) m_row[row].time->SetString(time);
}

void CCGameRankHeroBattle::SetCaption(size_t count, unsigned int eleventhRank) {
    if (!m_pCaption) return;
    // With fewer than 11 records the caption reads 11; with a full list whose eleventh record has
    // rank 57 it reads 57.
    m_pCaption->SetString(count < kRowCount ? "11" : std::to_string(eleventhRank));
}

void CCGameRankHeroBattle::updateInfoPve(const std::vector<SRankHeroMapInfo>& records) {
    m_nMode = kHero;
    for (int i = 0; i < kRowCount; ++i) {
        if (static_cast<size_t>(i) >= records.size()) {
            SetRow(i, kNone, kNone, kNone, false);
            continue;
        }
        const SRankHeroMapInfo& r = records[i];
        char time[32];
        // Minutes are not wrapped into hours: 125 seconds gives 02:05 and 6000 gives 100:00.
        std::snprintf(time, sizeof time, "%02u:%02u", r.m_unSeconds / 60, r.m_unSeconds % 60);
        SetRow(i, r.m_strName, std::to_string(r.m_unValue2), time, r.m_byFlag == 1);
    }
    // The size is tested before indexing, as records[10] exists only in a list of 11 or more.
    // Records after the eleventh are not shown.
    SetCaption(records.size(), records.size() >= kRowCount ? records[kRowCount - 1].m_unValue1 : 0);
    if (m_pTimeHeader) m_pTimeHeader->ChangeSpriteFrame("FrameStage", "StageWordRankTime.png");
}

void CCGameRankHeroBattle::updateInfoPvp(const std::vector<SPvpRankShowInfo>& records) {
    m_nMode = kDuel;
    // The argument must not be the vector GetPvpRecords returns, since clearing would empty it
    // before it is read. The copy keeps every record, also those beyond the eleven rows.
    m_vecPvp.clear();
    for (const SPvpRankShowInfo& r : records) {
        SPvpRankShowInfo copy;
        copy.m_strAccount = r.m_strAccount;
        copy.m_strText = r.m_strText;
        copy.m_strName = r.m_strName;
        copy.m_unRank = r.m_unRank;
        copy.m_unPower = r.m_unPower;
        copy.m_unValue = r.m_unValue;
        copy.m_unGeneralId = r.m_unGeneralId;
        copy.m_byGeneralLevel = r.m_byGeneralLevel;
        copy.m_byHighlight = r.m_byHighlight;
        m_vecPvp.push_back(copy);
    }
    for (int i = 0; i < kRowCount; ++i) {
        if (static_cast<size_t>(i) >= records.size()) {
            SetRow(i, kNone, kNone, kNone, false);
            continue;
        }
        const SPvpRankShowInfo& r = records[i];
        // The time column gets a dash that stays unseen, because OnShow hides that column in duel
        // mode.
        SetRow(i, r.m_strName, std::to_string(r.m_unPower), kNone, r.m_byHighlight == 1);
    }
    SetCaption(records.size(), records.size() >= kRowCount ? records[kRowCount - 1].m_unRank : 0);
    if (m_pTimeHeader) m_pTimeHeader->ChangeSpriteFrame("FrameStage", "StageWordRankPoint.png");
}

void CCGameRankHeroBattle::OnShow() {
    const float w = m_pBoard ? m_pBoard->GetWidth() : 0;
    // On a board 1000 wide the numbers stand at 110 in hero mode and at 210 in duel mode, nearer
    // to the hidden time column's place at 310.
    const float x = (m_nMode == kDuel ? kNumberDuelX : kNumberX) * w;
    const bool hero = m_nMode == kHero;
    if (m_pNumberHeader) {
        m_pNumberHeader->OnShow();  // shown first: a hidden picture's x carries the hiding shift
        m_pNumberHeader->SetLocalPosX(x);
    }
    Show(m_pTimeHeader, hero);
    for (SRow& row : m_row) {
        if (row.number) row.number->SetLocalPosX(x);
        Show(row.name, true);
        Show(row.number, true);
        Show(row.time, hero);
    }
    Show(m_pCaption, true);
    Show(m_pBoard, true);
    Show(m_pOk, true);
    Show(m_pBackdrop, true);
}

void CCGameRankHeroBattle::OnHide() {
    Show(m_pNumberHeader, false);
    Show(m_pTimeHeader, false);
    for (SRow& row : m_row) {
        Show(row.name, false);
        Show(row.number, false);
        Show(row.time, false);
    }
    Show(m_pCaption, false);
    Show(m_pBoard, false);
    Show(m_pOk, false);
    Show(m_pBackdrop, false);
}

void CCGameRankHeroBattle::OnMoveIn() {
    // The flag follows OnMoveIn and OnMoveOut alone; calling OnShow or OnHide directly leaves
    // IsShow unchanged.
    m_bShow = true;
    OnShow();
}

void CCGameRankHeroBattle::OnMoveOut() {
    m_bShow = false;
    OnHide();
}
