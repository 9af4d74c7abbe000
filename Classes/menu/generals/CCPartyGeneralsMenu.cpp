/*
 * Edits the model's current team in place while the editor is open, and sends the teams to the
 * server only when the player leaves with changes. OnMoveIn copies the teams as a snapshot; a slot
 * touch stores the slot index and opens the picker, ChangeGeneral writes the chosen bag id into
 * that slot, and UpdateInfo rebuilds the heads, power, HP and locks from the model. GoOut then
 * sends the changed teams and stays here until the answer, which RecvChangeTeam stores before it
 * switches menus. m_bChanged ties these steps together: while it is set, the model holds unsent
 * edits, and leaving for anywhere but the picker restores the snapshot.
 */
#include "menu/generals/CCPartyGeneralsMenu.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Layer.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/ResourceManager.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/guide/CLockLayer_1.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/popups/CCGeneralDischargePopup.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCEmptyButtonBegineCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

using popup_parts::Show;

namespace {
const char kTroopSheet[] = "FrameTroop";
const char kLockFrame[] = "FrameTroopAvatarLock.png";
const char* const kUnlockFrame[CCPartyGeneralsMenu::kLockPictures] = {"FrameTroopAvatarLockP4.png",
                                                                      "FrameTroopAvatarLockP5.png"};
// Offsets from the window's centre as fractions of its width: -0.4 puts the first slot at 0.5 -
// 0.4 = 0.1 of the width. The last two entries also place the locks.
const float kSlotX[CCPartyGeneralsMenu::kSlots] = {-0.4f, -0.2f, 0, 0.2f, 0.4f};
constexpr float kSlotY = -0.1f;
constexpr int kSlotZ = 5;
constexpr int kPanelZ = 21;
constexpr int kLockTouchZ = 100;
constexpr int kUnlockZ = 200;
// Multiplier that packs two list positions into one map key; keys stay distinct while fewer than
// 10000 generals are compared.
constexpr int kBondPairBase = 10000;
// The bond effect whose value raises the team's HP; bonds with other effects add nothing to the
// totals here.
constexpr int kHpBondType = 2;
constexpr int kPowerDigits = 6;
constexpr int kAlignLeft = 0;
}  // namespace

CCPartyGeneralsMenu* CCPartyGeneralsMenu::create(MenuManger* manager) {
    auto* menu = new CCPartyGeneralsMenu();
    menu->InitMenu(manager);
    return menu;
}

// Deletes the parents only. The lock touches and the two number labels belong to the pictures they
// were attached to, so deleting them here too would free them twice.
CCPartyGeneralsMenu::~CCPartyGeneralsMenu() {
    for (auto*& h : m_pHead) delete h;
    for (auto*& l : m_pLock) delete l;  // with its touch area
    for (auto*& u : m_pUnlock) delete u;
    delete m_pSave;
    delete m_pPartner;
    delete m_pHpBack;     // with the HP text
    delete m_pFightBack;  // with the power number
    delete m_pLeader;
    delete m_pWarning;
    delete m_pRemoveBox;
}

// Builds the parts once and leaves them hidden. Without a layer the pictures, slots and buttons
// stay null, which is why later code tests them before use; the warning is created in either case.
void CCPartyGeneralsMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* top = manager ? manager->GetLayer(EPRIORITY_UI_10) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool tall = IsIphone5(win.width, win.height);
    // Turns centre-relative fractions into window coordinates, so the layout follows the window
    // size.
    const auto at = [&win](CCTransform* node, float x, float y) {
        node->SetPosition(win.width * (0.5f + x), win.height * (0.5f + y));
    };
    if (layer) {
        if (CCMenuAnime* title = CCTeamRules::MakeTitle(manager, kTroopSheet, "TitleChooseGeneral.png", 0)) {
            m_pTitle = title;
            AddChild("PartyGeneralsMenu_Title", title);
        }
        for (int i = 0; i < kSlots; ++i) {
            m_pHead[i] = CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadTeamSlot);
            if (!m_pHead[i]) continue;
            m_pHead[i]->OnInit(this, "");
            m_pHead[i]->SetLeader(i == 0);
            at(m_pHead[i], kSlotX[i], kSlotY);
            m_pHead[i]->SetZOrder(kSlotZ);
            AddChild("CCPartyGeneralsMenu_GeneralHead" + std::to_string(i), m_pHead[i]);
        }
        for (int i = 0; i < kLockPictures; ++i) {
            m_pLock[i] = CCMenuAnime::create(kTroopSheet, kLockFrame, layer, false);
            if (!m_pLock[i]) continue;
            // Lock 0 lies over the fourth slot and lock 1 over the fifth, at the same height as
            // the heads.
            at(m_pLock[i], kSlotX[3 + i], kSlotY);
            m_pLock[i]->SetZOrder(kPanelZ);
            AddChild("CCPartyGeneralsMenu_FrameAvatarLock" + std::to_string(i), m_pLock[i]);
            auto* touch = CCEmptyButtonBegineCB::create(layer, m_pLock[i]->GetOrginalSize());
            // The lock picture takes ownership of the touch only when attaching succeeds.
            // Otherwise the touch is deleted here and m_pLockTouch stays null.
            if (touch && m_pLock[i]->AddChildTransform("EmptyCmd" + std::to_string(i), touch)) {
                touch->SetLocalZOrder(kLockTouchZ);
                touch->setCallBack(this, &CCPartyGeneralsMenu::beginCallBack,
                                   &CCPartyGeneralsMenu::endCallBack);
                m_pLockTouch[i] = touch;
            } else {
                delete touch;
            }
            // The unlock condition stands above its lock, over the editor's layer.
            m_pUnlock[i] = CCMenuAnime::create(kTroopSheet, kUnlockFrame[i], top ? top : layer, false);
            if (m_pUnlock[i]) {
                // The condition picture is no child of the lock, as it may live in another layer,
                // so its place is computed from the lock's rendered position: centred on the
                // lock's upper edge.
                m_pUnlock[i]->SetPosition(m_pLock[i]->GetRenderPositionX(),
                                          m_pLock[i]->GetRenderPositionY() + m_pLock[i]->GetHeight() / 2);
                m_pUnlock[i]->SetZOrder(kUnlockZ);
            }
        }
        m_pSave = CCTeamRules::MakeReturn(manager, this, "MainUI", "FrameConfirmSave.png", "");
        if (m_pSave) {
            m_pSave->SetZOrder(1);
            AddChild("PartyGeneralsMenu_return", m_pSave);
        }
        m_pPartner = CCMenuOnEndedButton::create("", "FrameTroopButtonLittleGays.png", layer);
        if (m_pPartner) {
            m_pPartner->OnInit(this, "");
            at(m_pPartner, 0.35f, tall ? 0.05f : 0.125f);
            m_pPartner->SetZOrder(2);
            AddChild("CCPartyGeneralsMenu_GotoMenu", m_pPartner);
        }
        m_pFightBack = CCMenuAnime::create(kTroopSheet, "FrameBattlePoint.png", layer, false);
        if (m_pFightBack) {
            at(m_pFightBack, 0.3f, tall ? -0.15f : 0);
            m_pFightBack->SetZOrder(kPanelZ);
            AddChild("CCPartyGeneralsMenu_FightBack", m_pFightBack);
            SLabelAtlasInfo info;
            info.strMapFile = "FrameBattlePointNum";
            info.itemWidth = 18;
            info.itemHeight = 21;
            info.startChar = '0';
            m_pPowerLabel = CCLabelAtlasNumber::create(info, layer, kPowerDigits, false);
            // Same ownership rule as for the lock touches: a label that could not be attached is
            // deleted and its pointer cleared, so UpdateInfo skips it.
            if (m_pPowerLabel && m_pFightBack->AddChildTransform("m_pFightNum", m_pPowerLabel)) {
                m_pPowerLabel->SetLocalPos(0, -0.05f * m_pFightBack->GetHeight());
            } else {
                delete m_pPowerLabel;
                m_pPowerLabel = nullptr;
            }
        }
        m_pLeader = CCMenuAnime::create(kTroopSheet, "FrameTroopAvatarLeader.png", layer, false);
        if (m_pLeader) {
            at(m_pLeader, -0.425f, tall ? -0.25f : -0.15f);
            m_pLeader->SetZOrder(kPanelZ);
            AddChild("CCPartyGeneralsMenu_Leader", m_pLeader);
        }
        m_pHpBack = CCMenuAnime::create(kTroopSheet, "FrameBattleHp.png", layer, false);
        if (m_pHpBack) {
            at(m_pHpBack, -0.4f, tall ? -0.15f : -0.04f);
            m_pHpBack->SetZOrder(kPanelZ);
            AddChild("CCPartyGeneralsMenu_TotalHpBack", m_pHpBack);
            const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
            // The text is only a placeholder; UpdateInfo writes the real total before OnMoveIn
            // shows the label.
            m_pHpLabel = CCFontShadowEx::create("12345", font, 30, engine::Size(150, 30), layer);
            if (m_pHpLabel && m_pHpBack->AddChildTransform("m_pTotalHpNum", m_pHpLabel)) {
                // Stands to the right of its panel and is aligned left, so a longer number grows
                // away from the panel.
                m_pHpLabel->SetLocalPos(1.2f * m_pHpBack->GetWidth(), 0);
                m_pHpLabel->SetHorizontalAlignment(kAlignLeft);
                m_pHpLabel->SetVerticalAlignment(CCFontEx::kAlignCentre);
                m_pHpLabel->SetShadow(engine::Color3B(0, 0, 0), 2, 1.5f);
            } else {
                delete m_pHpLabel;
                m_pHpLabel = nullptr;
            }
        }
    }
    m_pWarning = CCWarnInfoPopup::create(this, false);
    m_pWarning->SetTitle("MainPanelSameGeneralCant");
    m_pWarning->SetInfo("SpecializationWarning_0115");
    m_pRemoveBox = CCGeneralDischargePopup::create(this, true, true, true, false, false, false);
    if (m_pRemoveBox) AddChild("GeneralCheckPopup", m_pRemoveBox);
    OnHide();
}

// Returns the model's own vector, not a copy: writing through it edits the team at once. Null when
// the current index is past the last team. Don't keep the pointer across a change to the list of
// teams, which may move them.
std::vector<unsigned int>* CCPartyGeneralsMenu::CurrentTeam() const {
    SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    return t.m_byCurrent < t.m_vecBoard.size() ? &t.m_vecBoard[t.m_byCurrent] : nullptr;
}

void CCPartyGeneralsMenu::FixedUpdate() {
    if (m_pWarning) m_pWarning->FixedUpdate();
    if (m_pRemoveBox) m_pRemoveBox->FixedUpdate();
}

// Prepares a fresh visit or a return. The selection is cleared here, so a picked general must be
// handed to ChangeGeneral before the editor moves in; afterwards no slot is selected and the pick
// would not be placed.
void CCPartyGeneralsMenu::OnMoveIn() {
    m_nSelectIndex = -1;
    m_bReturnPartner = false;
    // On a return the snapshot and m_bChanged are kept, so edits made before the picker was opened
    // can still be undone. Taking a new snapshot here would make unsent edits the state to go back
    // to.
    if (!m_bReturning) {
        m_bChanged = false;
        InitInfo();
    }
    m_bGotoPicker = false;
    m_bReturning = false;
    // A refusal by ChangeGeneral is only recorded there; the player sees the warning when the
    // editor comes back.
    if (m_bRefused) {
        if (m_pWarning) m_pWarning->OnMoveIn();
        m_bRefused = false;
    }
    UpdateInfo();
    OnShow();
    CCTeamRules::SlideTitlePanelIn(m_pMenuManger);
}

void CCPartyGeneralsMenu::OnMoveOut() {
    if (engine::Scene* scene = CCGameLayer::GetScene())
        if (auto* second = dynamic_cast<CLockLayer*>(scene->getChildByTag(CLockLayer_1::kSceneTag)))
            second->SetEnable(false);
    // The trip to the picker keeps pending edits. After a successful send m_bChanged is already
    // false, so the answered teams are not rolled back.
    if (!m_bGotoPicker && m_bChanged) GoBack();
    if (m_pWarning && m_pWarning->IsShown()) m_pWarning->OnMoveOut();
    if (m_pRemoveBox && m_pRemoveBox->IsShown()) m_pRemoveBox->OnHide();
    CCTeamRules::HideTitlePanel(m_pMenuManger);
    // Hides the slots before the loop below releases their portraits. That loop uses
    // m_unSlotBagId, which still names the generals last shown, because GoBack alters only the
    // model.
    OnHide();
    // The slots' portraits are full pictures: their atlases go until the editor is shown again.
    for (unsigned int bagId : m_unSlotBagId)
        if (const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId))
            popup_parts::ReleasePicture(g->m_resImage.m_strFrame);
}

// Covers the parts whose visibility doesn't depend on the team. Slots and locks are left to
// UpdateLockGird. The two labels are switched separately from the panels that own them.
void CCPartyGeneralsMenu::ShowParts(bool shown) {
    for (CCMenuAnime* part : std::initializer_list<CCMenuAnime*>{
             m_pSave, m_pPartner, m_pHpBack, m_pFightBack, m_pLeader, static_cast<CCMenuAnime*>(m_pTitle)})
        Show(part, shown);
    Show(m_pHpLabel, shown);
    Show(m_pPowerLabel, shown);
}

void CCPartyGeneralsMenu::OnShow() {
    ShowParts(true);
    UpdateLockGird();
}

void CCPartyGeneralsMenu::OnHide() {
    ShowParts(false);
    for (auto* h : m_pHead) Show(h, false);
    ShowLocks(0);
}

// Copies the current index and at most the first five ids of each team, the part this editor can
// change.
void CCPartyGeneralsMenu::InitInfo() {
    const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    m_bySnapCurrent = t.m_byCurrent;
    m_vecSnapTeams.clear();
    for (const auto& team : t.m_vecBoard)
        m_vecSnapTeams.emplace_back(team.begin(), team.begin() + std::min<size_t>(team.size(), kSlots));
}

// Writes the snapshot back without resizing a team: only positions present in both are copied.
// With five saved ids and a team of six, the first five are restored and the sixth stays as it is.
void CCPartyGeneralsMenu::GoBack() {
    SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    t.m_byCurrent = m_bySnapCurrent;
    for (size_t i = 0; i < m_vecSnapTeams.size() && i < t.m_vecBoard.size(); ++i) {
        const auto& snap = m_vecSnapTeams[i];
        auto& team = t.m_vecBoard[i];
        std::copy(snap.begin(), snap.begin() + std::min(snap.size(), team.size()), team.begin());
    }
    m_bChanged = false;
    engine::log("CCPartyGeneralsMenu::GoBack");
}

// Recomputes everything shown from the model and keeps no running totals, so it can be called
// after any edit. Call it whenever the team's ids change.
void CCPartyGeneralsMenu::UpdateInfo() {
    const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    // The bonds over team 0 and the partners, each pair of generals counted once.
    std::vector<const SUserGeneralInfo*> bonded;
    if (!t.m_vecBoard.empty())
        for (unsigned int id : t.m_vecBoard[0])
            if (const SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) bonded.push_back(g);
    // Ids that match no general, such as those of empty places, are left out of the list, so the
    // indices below are list positions and not slot numbers.
    for (int id : t.m_vecPartner)
        if (const SUserGeneralInfo* g = CCTeamRules::FindGeneral(id)) bonded.push_back(g);
    std::map<int, const SGeneralBond*> pairs;
    const int n = static_cast<int>(bonded.size());
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
            if (j == k) continue;
            // The smaller index comes first, so both orders of a pair give one key: positions 2
            // and 5 give 2 + 10000 * 5 = 50002 either way.
            const int key = std::min(j, k) + kBondPairBase * std::max(j, k);
            if (pairs.count(key)) continue;
            // A bond may be listed on one side only, so both orders are tried. The general later
            // in the list is searched first, and the first match settles the pair, even if the
            // other side lists a bond too.
            for (const SGeneralBond& b : bonded[k]->m_vecBond) {
                if (b.m_nPartner != bonded[j]->m_nPvpId) continue;
                pairs[key] = &b;
                break;
            }
        }
    }
    // The values are summed as fractions: two HP bonds of 0.1 and 0.15 give a bonus of about 0.25.
    m_fHpBonus = 0;
    for (const auto& p : pairs)
        if (p.second->m_nEffect == kHpBondType) m_fHpBonus += p.second->m_fValue;

    float hp = 0;
    int power = 0;
    std::fill(std::begin(m_unSlotBagId), std::end(m_unSlotBagId), 0u);
    const std::vector<unsigned int>* team = CurrentTeam();
    for (int i = 0; i < kSlots; ++i) {
        // A slot past the team's end and an id without a general both give null: the slot is shown
        // empty, its stored id stays 0 and it adds nothing to the totals.
        SUserGeneralInfo* g =
            team && i < static_cast<int>(team->size()) ? CCTeamRules::FindGeneral((*team)[i]) : nullptr;
        if (g) {
            hp += static_cast<float>(g->GetHp());
            power += g->GetFightPower();
            m_unSlotBagId[i] = (*team)[i];
        }
        if (m_pHead[i]) m_pHead[i]->SetHeadInfo(g);  // null empties the slot
    }
    m_nFightPower = power;
    // The bonus applies to the sum and the result is cut to a whole number: 1001 HP with a bonus
    // of 0.25 gives 1251.25, shown as 1251. The fight power takes no bond bonus here.
    m_nHpTotal = static_cast<int>(hp * (1 + m_fHpBonus));
    if (m_pPowerLabel) m_pPowerLabel->SetValue(m_nFightPower);
    if (m_pHpLabel) m_pHpLabel->SetString(std::to_string(m_nHpTotal));
    UpdateLockGird();
}

// Derives the locks from the length of team 0, and only while that team is current; other teams
// have none. Three places give two locks, four give one and five give none.
void CCPartyGeneralsMenu::UpdateLockGird() {
    const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    m_nLockCount = 0;
    if (t.m_byCurrent == 0 && !t.m_vecBoard.empty())
        m_nLockCount = std::max(0, kSlots - static_cast<int>(t.m_vecBoard[0].size()));
    // Only the fourth and fifth slots have lock pictures: a shorter team 0 leaves the first three open.
    m_nLockCount = std::min(m_nLockCount, kLockPictures);
    const bool shown = CurrentTeam() != nullptr;
    for (int i = 0; i < kSlots; ++i) {
        // Open slots fill from the left: with one lock, slots 0 to 3 are open and slot 4 is
        // closed. Without a current team no slot is open. IsSlotOpen answers from this array.
        m_bSlotShown[i] = shown && i < kSlots - m_nLockCount;
        Show(m_pHead[i], m_bSlotShown[i]);
    }
    ShowLocks(shown ? m_nLockCount : 0);
}

// Shows the given number of locks counted from the right: 1 shows only the fifth slot's lock, 2
// shows both, 0 hides both.
void CCPartyGeneralsMenu::ShowLocks(int locked) {
    for (int i = 0; i < kLockPictures; ++i) {
        m_bLockShown[i] = i >= kLockPictures - locked;
        Show(m_pLock[i], m_bLockShown[i]);
        // The touch area is switched with its lock, so an open slot isn't left with the lock's
        // touch on it.
        if (m_pLockTouch[i]) m_bLockShown[i] ? m_pLockTouch[i]->OnShow() : m_pLockTouch[i]->OnHide();
        // The condition picture is hidden on each refresh; only a press on the lock brings it up.
        Show(m_pUnlock[i], false);
    }
}

// Puts a general into the selected slot, or empties the slot when bagId is 0. A general already in
// the team trades places with the selected one; a newcomer must not share its PvP id with a
// partner or another member. Without a current team or a valid selection the team stays as it is.
void CCPartyGeneralsMenu::ChangeGeneral(unsigned int bagId) {
    std::vector<unsigned int>* team = CurrentTeam();
    if (!team) return;
    std::vector<unsigned int>& T = *team;
    const int selected = m_nSelectIndex;
    const bool selectedInside = selected >= 0 && selected < static_cast<int>(T.size());
    bool changed = false;
    // Zero is not searched for: it would match an empty place and turn a removal into a swap.
    const auto found = bagId != 0 ? std::find(T.begin(), T.end(), bagId) : T.end();
    if (found != T.end()) {
        if (selectedInside) {
            *found = T[selected];
            // Completes the swap: with ids 11, 12, 13, slot 0 selected and 13 chosen, the team
            // becomes 13, 12, 11. The members stay the same, so no duplicate check is needed.
            T[selected] = bagId;
            changed = true;
        }
    } else {
        if (bagId != 0) {
            const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
            if (!g) return;
            const std::vector<int>& partners = GameInfo::s_gameInfo.m_userInfo.m_teamInfo.m_vecPartner;
            // Position of the selected slot in a list that holds the partners before the team:
            // with six partners, slot 2 is entry 8. It marks the general about to be replaced; -1
            // means there is none.
            const int replaced = selectedInside ? static_cast<int>(partners.size()) + selected : -1;
            if (CCTeamRules::HasSamePvpId(CCTeamRules::PartnersThenTeam(partners, T), g->m_nPvpId,
                                          replaced)) {
                engine::log("CCPartyGeneralsMenu::ChangeGeneral: PvP_ID %d stands already", g->m_nPvpId);
                m_bRefused = true;
            }
        }
        if (!m_bRefused && selectedInside) {
            T[selected] = bagId;
            changed = true;
        }
    }
    if (changed) {
        m_bChanged = true;
        UpdateInfo();
    }
}

// Sends the teams in full, not just the edited one: the current index as a byte, the number of
// teams, then for each team its length and ids. RecvChangeTeam reads the same layout, so change
// both together.
void CCPartyGeneralsMenu::SendChangeTeam() {
    const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    auto* p = new SocketPacket();
    p->SetCommand(kChangeTeamCommand);
    PutByte(*p, t.m_byCurrent);
    *p << static_cast<unsigned int>(t.m_vecBoard.size());
    for (const auto& team : t.m_vecBoard) {
        *p << static_cast<unsigned int>(team.size());
        for (unsigned int id : team) *p << id;
    }
    // Only a successful send clears the flag. After a failed one the edits still count as unsent,
    // so the next attempt to leave sends them again.
    if (SendPacket(p, true) == ESendResult::kSent) {
        engine::log("CCPartyGeneralsMenu::SendChangeTeam");
        m_bChanged = false;
    }
}

// Reads the answer twice: first a trial pass that only checks that it is complete, then the real
// update of the model.
void CCPartyGeneralsMenu::RecvChangeTeam(SocketPacket* packet) {
    const uint32_t start = packet->rpos();
    AnswerReader in(*packet, "CCPartyGeneralsMenu::RecvChangeTeam");
    // The whole section first, so that a short answer leaves the model's teams as they are.
    uint8_t current = 0;
    in >> current;
    const uint32_t teams = in.Count(4);
    for (uint32_t i = 0; i < teams && in; ++i) {
        const uint32_t ids = in.Count(4);
        for (uint32_t j = 0; j < ids && in; ++j) {
            uint32_t id = 0;
            in >> id;
        }
    }
    // A short answer shows the error and keeps the editor open, with no menu change.
    if (!in) {
        m_warnings.ShowError();
        return;
    }
    // Back to where the trial pass began, since the model's reader needs the section from its
    // start.
    packet->rpos(start);
    GameInfo::s_gameInfo.m_userInfo.UpdateGeneralTeamInfo(packet);
    // The target given to GoOut when leaving isn't stored while the answer is awaited, so
    // m_bReturnPartner decides where to go.
    GoOut(m_bReturnPartner ? "MENU_PARTNER" : "PARTY", kAnswered);
}

void CCPartyGeneralsMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kChangeTeamCommand) RecvChangeTeam(packet);
}

// The single way out to another menu. An answered change leaves at once, a trip to the picker
// keeps the edits pending, and an ordinary leave first sends what has changed.
void CCPartyGeneralsMenu::GoOut(const std::string& target, int state) {
    switch (state) {
        case kAnswered:
            ChangeToMenu(target);
            m_bChanged = false;
            break;
        case kToPicker:
            // Must be set before the menu change, because OnMoveOut reads it and would otherwise
            // undo the pending edits.
            m_bGotoPicker = true;
            ChangeToMenu(target);
            break;
        default:
            // No menu change here: it follows when the answer arrives. If sending fails, the
            // player stays in the editor with the edits kept.
            if (m_bChanged && CurrentTeam()) {
                SendChangeTeam();
            } else {
                // Changed but without a current team, so nothing is sent and the snapshot is put
                // back before leaving.
                if (m_bChanged) GoBack();
                ChangeToMenu(target);
            }
            break;
    }
}

// Zero is refused explicitly, so an empty first place doesn't count as the main general.
bool CCPartyGeneralsMenu::IsMainGeneral(unsigned int bagId) const {
    const std::vector<unsigned int>* team = CurrentTeam();
    return team && !team->empty() && bagId != 0 && (*team)[0] == bagId;
}

// Reads the model and not the shown slots. Zero stands for no selection, a slot past the team's
// end or an empty place.
unsigned int CCPartyGeneralsMenu::GetSelectedBagId() const {
    const std::vector<unsigned int>* team = CurrentTeam();
    if (!team || m_nSelectIndex < 0 || m_nSelectIndex >= static_cast<int>(team->size())) return 0;
    return (*team)[m_nSelectIndex];
}

// The id as last shown, which is 0 also when the team holds an id that matches no general.
unsigned int CCPartyGeneralsMenu::GetSlotBagId(int slot) const {
    return slot >= 0 && slot < kSlots ? m_unSlotBagId[slot] : 0;
}

// Accepts an index out of range, so the -1 from SlotOf can be passed straight in and counts as
// closed.
bool CCPartyGeneralsMenu::IsSlotOpen(int slot) const {
    return slot >= 0 && slot < kSlots && m_bSlotShown[slot];
}

bool CCPartyGeneralsMenu::IsLockShown(int lock) const {
    return lock >= 0 && lock < kLockPictures && m_bLockShown[lock];
}

CCGeneralHeadButton* CCPartyGeneralsMenu::GetHead(int slot) const {
    return slot >= 0 && slot < kSlots ? m_pHead[slot] : nullptr;
}

CCEmptyButtonBegineCB* CCPartyGeneralsMenu::GetLockTouch(int lock) const {
    return lock >= 0 && lock < kLockPictures ? m_pLockTouch[lock] : nullptr;
}

bool CCPartyGeneralsMenu::IsUnlockShown(int lock) const {
    return lock >= 0 && lock < kLockPictures && m_pUnlock[lock] && m_pUnlock[lock]->IsShown();
}

// Returns -1 for a sender that is no head. The null test matters because a head that could not be
// created is null too and would match a null sender.
int CCPartyGeneralsMenu::SlotOf(const void* sender) const {
    for (int i = 0; i < kSlots; ++i)
        if (sender && m_pHead[i] == sender) return i;
    return -1;
}

// A touch on a closed slot or on something else leaves the earlier selection untouched.
bool CCPartyGeneralsMenu::FindGenerals(void* sender) {
    const int slot = SlotOf(sender);
    if (!IsSlotOpen(slot)) return false;
    m_nSelectIndex = slot;
    return true;
}

void CCPartyGeneralsMenu::OnSelect(void* sender) {
    if (FindGenerals(sender)) GoOut("GENERAL_TEAM", kToPicker);
}

// Holding an open, filled slot shows its general's card. The slot becomes the selected one, which
// is what OnRemoveSelected later empties.
void CCPartyGeneralsMenu::OnLongEnded(void* sender, std::string) {
    engine::log("CCPartyGeneralsMenu::OnLongEnded");
    const int slot = SlotOf(sender);
    if (!IsSlotOpen(slot) || m_unSlotBagId[slot] == 0 || !m_pRemoveBox) return;
    SUserGeneralInfo* g = CCTeamRules::FindGeneral(m_unSlotBagId[slot]);
    if (!g) return;
    m_nSelectIndex = slot;
    m_pRemoveBox->SetGeneralInfo(g);
    m_pRemoveBox->OnMoveIn();
}

void CCPartyGeneralsMenu::OnRemoveSelected() {
    ChangeGeneral(0);
    // The shown slot is cleared directly as well, because ChangeGeneral refreshes the slots only
    // when it has changed the team.
    if (m_nSelectIndex >= 0 && m_nSelectIndex < kSlots) {
        m_unSlotBagId[m_nSelectIndex] = 0;
        if (m_pHead[m_nSelectIndex]) m_pHead[m_nSelectIndex]->SetHeadInfo(nullptr);
    }
    if (m_pRemoveBox && m_pRemoveBox->IsShown()) m_pRemoveBox->OnHide();
}

void CCPartyGeneralsMenu::OnPartner() {
    // Set before GoOut: if the teams have to be sent first, the answer reads this flag to find the
    // partners' menu.
    m_bReturnPartner = true;
    GoOut("MENU_PARTNER", kLeave);
}

// Routes a finished touch, with the warnings first. Slots are dropped early so that a tap isn't
// handled twice, and senders not known here go to the base menu.
void CCPartyGeneralsMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    if (SlotOf(sender) >= 0) return;  // a slot's touch was OnSelect's
    if (m_pWarning && m_pWarning->IsOkButton(sender)) {
        m_pWarning->OnMoveOut();
        // ChangeGeneral places nothing while this is set, so closing the warning also lifts the
        // block.
        m_bRefused = false;
    } else if (m_pRemoveBox && sender && sender == m_pRemoveBox->GetButton(CCGeneralInfoPopup::kSelect)) {
        OnRemoveSelected();
    } else if (sender && sender == m_pSave) {
        OnSave();
    } else if (sender && sender == m_pPartner) {
        OnPartner();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

// Shows the unlock condition for as long as the lock is held; endCallBack takes it away.
void CCPartyGeneralsMenu::beginCallBack(void* sender) {
    engine::log("----CCPartyGeneralsMenu::beginCallBack----");
    for (int i = 0; i < kLockPictures; ++i)
        if (sender && sender == m_pLockTouch[i]) Show(m_pUnlock[i], true);
}

// Hides both conditions without looking at the sender, so none stays up whichever lock was
// released.
void CCPartyGeneralsMenu::endCallBack(void*) {
    engine::log("----end----");
    for (auto* u : m_pUnlock) Show(u, false);
}

// Picks a text key for n from 1 to 4; other values, 0 and negative ones included, fall back to the
// default key.
const char* CCPartyGeneralsMenu::GetLockLev(int n) {
    switch (n) {
        case 1:
            return "MainUnlock10";
        case 2:
            return "MainUnlock25";
        case 3:
            return "MainUnlock40";
        case 4:
            return "MainUnlock60";
        default:
            return "MainUnlock15";
    }
}
