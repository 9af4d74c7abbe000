/*
 * Runs the smelt screen from the choice of generals to the answer. Slots are filled by the smelt
 * bag or by GetAutoGeneral, both through SetSelectedGeneralInfo, which changes ids but draws
 * nothing; Update then resolves them with Filled, draws the heads and computes the preview.
 * SendSmeltGeneral sends the resolved ids, and RecvSmeltGeneral either opens a popup or stores the
 * new totals, removes the generals from the bag and empties the slots. The success flash ends in
 * HideAni, which runs Update again to draw the emptied slots.
 */
#include "menu/generals/CCSmeltMenu.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCAudioEx.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCBagChoice.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/views/CItemIcon.h"

namespace {
// Status values RecvSmeltGeneral tells apart; whatever is not listed here ends in the general
// error popup.
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNotTogether = 2;
constexpr uint8_t kStatusLocked = 100;
constexpr int kFightingType = 1;
constexpr float kMarkFade = 1.0f;
constexpr float kFlashWait = 1.0f;
constexpr float kTitleSlide = 0.35f;
const char kSheet[] = "MainSmelt";
// Has to keep the order of EIcon (soul, crystal, medicine, money), because Update writes the
// counts by the same index.
const char* const kIconItem[CCSmeltMenu::kIconCount] = {"4", "8", "5", "1"};

using popup_parts::Shown;
}  // namespace

CCSmeltMenu* CCSmeltMenu::create(MenuManger* manager) {
    auto* menu = new CCSmeltMenu();
    menu->InitMenu(manager);
    return menu;
}

CCSmeltMenu::~CCSmeltMenu() {
    delete m_pReturn;
    delete m_pBack;
    delete m_pShop;
    delete m_pAuto;
    delete m_pSmelt;
    delete m_pFlash;
    for (CItemIcon* icon : m_pIcon) delete icon;
    delete m_pPanel;
    for (int i = 0; i < kSlots; ++i) {
        delete m_pFace[i];
        delete m_pSlotButton[i];
        delete m_pHead[i];
        delete m_pAdd[i];
        delete m_pSlotFlash[i];
    }
    delete m_pStatusPopup;
    delete m_pAutoPopup;
    delete m_pErrorPopup;
}

void CCSmeltMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto at = [&](CCTransform* w, float x, float y) {
        if (w) w->SetPosition(win.width * (0.5f + x), win.height * (0.5f + y));
    };
    auto button = [&](const char* frame, float x, float y) {
        CCMenuClickButton* b = CCMenuClickButton::create(kSheet, frame, layer);
        if (b) b->OnInit(this, "");
        at(b, x, y);
        return b;
    };
    if (layer) {
        m_pTitle = CCMenuAnime::create(kSheet, "TitleSmelt.png", layer, false);
        at(m_pTitle, 0, 0.42f);
        // OnEnded has no branch for this button, so its release falls through to
        // CCGameMenu::OnEnded.
        if (auto* back = CCMenuTopButton::create(kSheet, "MainButtonBack.png", layer)) {
            back->OnInit(this, "PARTY");
            m_pReturn = back;
        }
        at(m_pReturn, -0.4f, 0.42f);
        m_pBack = CCMenuAnime::create(kSheet, "MainSmeltPic.png", layer, false);
        at(m_pBack, 0, 0.05f);
        m_pShop = button("GoToSecretShop.png", 0.35f, 0.3f);
        m_pAuto = button("StrengthenAutoChoose.png", -0.3f, -0.3f);
        m_pSmelt = button("MainSmeltButton.png", 0.3f, -0.3f);
        m_pFlash = CCMenuAnime::create(kSheet, "MainSmeltSuccess.png", layer, false);
        m_pPanel = CCMenuAnime::create(kSheet, "MainSmeltFrame.png", layer, false);
        at(m_pPanel, 0, -0.15f);
        for (int i = 0; i < kIconCount; ++i) {
            // manager needs no check here: layer is non-null only when manager was. The icons
            // stand at x offsets -0.3, -0.1, 0.1 and 0.3.
            m_pIcon[i] = CItemIcon::create(kIconItem[i], layer, manager->GetLayer(EPRIORITY_UI_10));
            at(m_pIcon[i], -0.3f + 0.2f * i, -0.15f);
        }
        // Two rows of two: slots 0 and 1 are the upper left and right, 2 and 3 the lower. Face,
        // button, head, add mark and flash of a slot share one position, and Update chooses
        // between head and add mark.
        const float slotX[kSlots] = {-0.25f, 0.25f, -0.25f, 0.25f};
        const float slotY[kSlots] = {0.2f, 0.2f, -0.0f, -0.0f};
        for (int i = 0; i < kSlots; ++i) {
            m_pFace[i] = CCMenuAnime::create(kSheet, "MainSmeltFace.png", layer, false);
            at(m_pFace[i], slotX[i], slotY[i]);
            if ((m_pSlotButton[i] = CCMenuOnSelectButton::create(kSheet, "MainSmeltFace.png", layer)))
                m_pSlotButton[i]->OnInit(this, "");
            at(m_pSlotButton[i], slotX[i], slotY[i]);
            m_pHead[i] = CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait);
            at(m_pHead[i], slotX[i], slotY[i]);
            m_pAdd[i] = CCMenuAnime::create(kSheet, "MainSmeltAdd.png", layer, false);
            at(m_pAdd[i], slotX[i], slotY[i]);
            m_pSlotFlash[i] = CCAnimeEx::Create("StrengthenFlash", layer);
            at(m_pSlotFlash[i], slotX[i], slotY[i]);
        }
    }
    // The popups do not depend on the layer. The texts of the auto and error popups are set once
    // here, while ShowStatus replaces those of the status popup each time.
    m_pStatusPopup = CCWarnInfoPopup::create(this, false);
    m_pStatusPopup->SetTitle("MainPanelSameGeneralCant");
    m_pStatusPopup->SetInfo("SpecializationWarning_0115");
    m_pAutoPopup = CCWarnInfoPopup::create(this, false);
    m_pAutoPopup->SetTitle("MainPanelTitleCantAutoSell");
    m_pAutoPopup->SetInfo("SpecializationWarning_0114");
    m_pErrorPopup = CCWarnInfoPopup::create(this, false);
    m_pErrorPopup->SetTitle("MainPanelTitleError");
    m_pErrorPopup->SetInfo("SpecializationWarning_0017");
    AddChild("CCSmeltMenu_Title", m_pTitle);
    AddChild("CCSmeltMenu_Return", m_pReturn);
    AddChild("CCSmeltMenu_back", m_pBack);
    AddChild("CCSmeltMenu_GotoMenu", m_pShop);
    AddChild("CCSmeltMenu_button", m_pAuto);
    AddChild("CCSmeltMenu_Button", m_pSmelt);
    AddChild("Flash", m_pFlash);
    AddChild("Panel", m_pPanel);
    for (int i = 0; i < kIconCount; ++i) AddChild("ItemIcon" + std::to_string(i), m_pIcon[i]);
    OnHide();
    // OnHide does not touch the success picture, so it is hidden separately; ShowFlash shows it
    // when needed.
    Shown(m_pFlash, false);
}

CCMenuOnSelectButton* CCSmeltMenu::GetSlotButton(int slot) const {
    return slot >= 0 && slot < kSlots ? m_pSlotButton[slot] : nullptr;
}

CCMenuAnime* CCSmeltMenu::GetAddMark(int slot) const {
    return slot >= 0 && slot < kSlots ? m_pAdd[slot] : nullptr;
}

// Title and text are set before the popup moves in, as one popup serves several statuses and may
// still hold the previous one's words.
void CCSmeltMenu::ShowStatus(const char* title, const char* text) {
    if (!m_pStatusPopup) return;
    m_pStatusPopup->SetTitle(title);
    m_pStatusPopup->SetInfo(text);
    m_pStatusPopup->OnMoveIn();
}

void CCSmeltMenu::FixedUpdate() {
    for (CCWarnInfoPopup* popup : {m_pStatusPopup, m_pAutoPopup, m_pErrorPopup})
        if (popup) popup->FixedUpdate();
}

void CCSmeltMenu::OnShow() {
    // Set before the closing Update, which otherwise returns before it decides what is visible.
    m_bShown = true;
    // The widgets have different types, so they are listed by their common base and cast back. The
    // cast gives null for a null pointer, which also covers widgets that were not created.
    for (CCTransform* w : std::initializer_list<CCTransform*>{m_pReturn, m_pBack, m_pShop, m_pAuto, m_pSmelt})
        if (auto* a = dynamic_cast<CCMenuAnime*>(w)) a->OnShow();
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) title->OnShow();
    Shown(m_pPanel, true);
    for (CItemIcon* icon : m_pIcon) Shown(icon, true);
    for (int i = 0; i < kSlots; ++i) {
        Shown(m_pFace[i], true);
        Shown(m_pSlotButton[i], true);
    }
    // Has the last word on visibility: with no general slotted it hides the panel and icons shown
    // just above, and it brings up the heads or add marks.
    Update();
}

void CCSmeltMenu::OnHide() {
    // Lets a later Update, such as the one at the end of the flash, refresh heads and counts
    // without making anything visible on a hidden screen.
    m_bShown = false;
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) title->OnHide();
    Shown(m_pReturn, false);
    Shown(m_pBack, false);
    Shown(m_pShop, false);
    Shown(m_pAuto, false);
    Shown(m_pSmelt, false);
    Shown(m_pPanel, false);
    for (CItemIcon* icon : m_pIcon) Shown(icon, false);
    for (int i = 0; i < kSlots; ++i) {
        Shown(m_pFace[i], false);
        Shown(m_pSlotButton[i], false);
        Shown(m_pHead[i], false);
        if (m_pAdd[i]) {
            // The fade is stopped before hiding so that it does not go on running on a hidden
            // mark.
            m_pAdd[i]->StopFadeAction();
            m_pAdd[i]->OnHide();
        }
        if (m_pSlotFlash[i]) m_pSlotFlash[i]->StopAnime();
    }
}

void CCSmeltMenu::OnMoveIn() {
    OnShow();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kTitleSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCSmeltMenu::OnMoveOut() {
    OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

// Resolves the ids against the bag and writes the survivors back without gaps, so calling it can
// change m_unSlot. With slots 7, 9, 12, 15 and general 9 gone, the slots become 7, 12, 15, 0 and
// the result holds three generals in the same order.
std::vector<SUserGeneralInfo*> CCSmeltMenu::Filled() {
    std::vector<SUserGeneralInfo*> out;
    unsigned int kept[kSlots] = {};
    for (unsigned int id : m_unSlot) {
        SUserGeneralInfo* g = CCBagChoice::Find(id);
        if (!g) continue;
        // out.size() is read before the push, so it is the index the general is about to take, and
        // id and general stay aligned.
        kept[out.size()] = id;
        out.push_back(g);
    }
    std::copy(std::begin(kept), std::end(kept), std::begin(m_unSlot));
    return out;
}

// Reads the ids as stored, without asking the bag; an id whose general has left can still appear
// until Filled runs next.
std::vector<unsigned int> CCSmeltMenu::GetSlots() const {
    std::vector<unsigned int> out;
    for (unsigned int id : m_unSlot)
        if (id != 0) out.push_back(id);
    return out;
}

void CCSmeltMenu::SetSelectedGeneralInfo(SUserGeneralInfo* general) {
    if (!general) {
        std::fill(std::begin(m_unSlot), std::end(m_unSlot), 0u);
        return;
    }
    const unsigned int id = static_cast<unsigned int>(general->m_nBagId);
    // Id 0 marks an empty slot, so a general with that id could not be told from no general and is
    // refused.
    if (id == 0 || std::find(std::begin(m_unSlot), std::end(m_unSlot), id) != std::end(m_unSlot)) return;
    // When all four slots are taken the loop ends without a change, which lets GetAutoGeneral pass
    // in its whole list.
    for (unsigned int& slot : m_unSlot) {
        if (slot != 0) continue;
        slot = id;
        return;
    }
}

SSmeltYield CCSmeltMenu::Preview(const std::vector<const SUserGeneralInfo*>& generals) {
    SSmeltYield y;
    for (const SUserGeneralInfo* g : generals) {
        if (!g) continue;
        y.soul += g->m_nSmeltSoul;
        y.crystal += g->m_nSmeltCrystal;
        // Levels count from 1 and the table from 0: with five entries, level 5 reads entry 4,
        // while levels 0 and 6 add no medicine.
        const int skill = g->m_nSkillLevel;
        if (skill >= 1 && skill <= static_cast<int>(g->m_vecSmeltMedicine.size()))
            y.medicine += g->m_vecSmeltMedicine[skill - 1];
        // Worked case: two generals with 300 total exp, 1 medicine and 2 soul each. The first
        // gives (100 + 20 + 200) x 0.8 = 256. The second sees totals of 2 and 4 and gives (100 +
        // 40 + 400) x 0.8 = 432, so money is 688, not 512. Soul and medicine therefore have to be
        // added before this line.
        const float gain =
            static_cast<float>(g->GetCurTotalExp() / 3 + y.medicine * 20 + y.soul * 100) * 0.8f;
        // The fraction is cut off after each general, not once at the end.
        y.money = static_cast<int>(static_cast<float>(y.money) + gain);
    }
    return y;
}

// Works in two halves: heads, yield and counts are refreshed in any case, visibility only while
// the screen is shown.
void CCSmeltMenu::Update() {
    const std::vector<SUserGeneralInfo*> filled = Filled();
    for (int i = 0; i < kSlots; ++i) {
        if (!m_pHead[i]) continue;
        // Filled has closed the gaps, so slot i is taken exactly when i is below the number of
        // generals.
        if (i < static_cast<int>(filled.size()))
            m_pHead[i]->SetHeadInfo(filled[i]);
        else
            m_pHead[i]->OnEmpty();
    }
    m_yield = Preview(std::vector<const SUserGeneralInfo*>(filled.begin(), filled.end()));
    // Same order as EIcon and kIconItem; it differs from the order of the totals in the answer.
    const int values[kIconCount] = {m_yield.soul, m_yield.crystal, m_yield.medicine, m_yield.money};
    for (int i = 0; i < kIconCount; ++i)
        if (m_pIcon[i]) m_pIcon[i]->SetCount(values[i]);
    if (!m_bShown) return;
    for (int i = 0; i < kSlots; ++i) {
        const bool filledSlot = i < static_cast<int>(filled.size());
        Shown(m_pHead[i], filledSlot);
        if (m_pAdd[i]) {
            // Stopped in both cases: a filled slot hides its mark, and an empty one starts the
            // fade afresh instead of adding a second one, since Update may run many times while a
            // slot stays empty.
            m_pAdd[i]->StopFadeAction();
            if (filledSlot) {
                m_pAdd[i]->OnHide();
            } else {
                m_pAdd[i]->OnShow();
                m_pAdd[i]->OnButtonFade(kMarkFade, 0);
            }
        }
        if (filled.empty() && m_pSlotFlash[i]) m_pSlotFlash[i]->StopAnime();
    }
    Shown(m_pPanel, !filled.empty());
    for (CItemIcon* icon : m_pIcon) Shown(icon, !filled.empty());
    // Also lifts the grey that OnEnded sets after sending, as soon as Update runs with at least
    // one general slotted.
    if (m_pSmelt) m_pSmelt->OnButtonGray(filled.empty());
}

// Stricter than the smelt bag's filter by the star test, so the automatic choice offers kSmeltStar
// generals only.
bool CCSmeltMenu::IsAutoCandidate(const SUserGeneralInfo* g) {
    return g && g->m_nType == kFightingType && g->m_bSmelt && g->m_byStar == kSmeltStar && !g->m_bLock &&
           !CCBagChoice::IsPartner(g) && !CCBagChoice::IsInTeam(static_cast<unsigned int>(g->m_nBagId));
}

// Reads both pointers unchecked; GetAutoGeneral lets only generals that passed IsAutoCandidate,
// and so are not null, reach the sort.
bool CCSmeltMenu::SortAutoSelected(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return a->GetFightPower() < b->GetFightPower();
}

void CCSmeltMenu::GetAutoGeneral(std::vector<SUserGeneralInfo*>& out) {
    out.clear();
    for (SUserBagGeneralInfo* entry : GameInfo::s_gameInfo.m_userInfo.m_vecBag)
        if (entry && IsAutoCandidate(entry->m_pGeneral)) out.push_back(entry->m_pGeneral);
    // A stable sort keeps generals of equal power in bag order, so the same bag gives the same
    // choice each time.
    std::stable_sort(out.begin(), out.end(), SortAutoSelected);
    // Leaves before the slots are cleared, so a failed automatic choice keeps what was slotted by
    // hand.
    if (out.empty()) {
        if (m_pAutoPopup) m_pAutoPopup->OnMoveIn();
        return;
    }
    SetSelectedGeneralInfo(nullptr);
    // With powers 50, 20, 20, 90 and 35 the slots get 20, 20, 35 and 50, and 90 finds no room. out
    // still holds all five.
    for (SUserGeneralInfo* g : out) SetSelectedGeneralInfo(g);
    Update();
}

// Which slot was touched is not passed on: each opens the same bag, whose OK button refills all
// four slots.
void CCSmeltMenu::OnSelect(void* sender) {
    for (CCMenuOnSelectButton* slot : m_pSlotButton) {
        if (!slot || sender != slot) continue;
        CCAudioEx::Shared().PlaySound(CCMenuClickButton::kClickSound);
        ChangeToMenu("GENERAL_SMELT_BAG");
        return;
    }
}

void CCSmeltMenu::OnEnded(void* sender, std::string targetId) {
    // Popups are asked first, so releasing a popup's OK button only closes it and does not reach
    // the screen's own buttons.
    for (CCWarnInfoPopup* popup : {m_pStatusPopup, m_pAutoPopup, m_pErrorPopup}) {
        if (popup && popup->IsOkButton(sender)) {
            popup->OnMoveOut();
            return;
        }
    }
    if (sender && sender == m_pSmelt) {
        SendSmeltGeneral();
        m_pSmelt->OnButtonGray(true);
    } else if (sender && sender == m_pShop) {
        ChangeToMenu("SECRET_SHOP");
    } else if (sender && sender == m_pAuto) {
        // The list is not used afterwards; the effect wanted is that GetAutoGeneral fills the
        // slots and redraws them.
        std::vector<SUserGeneralInfo*> chosen;
        GetAutoGeneral(chosen);
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCSmeltMenu::SendSmeltGeneral() {
    // Resolved again instead of relying on the last drawing, since a general may have left the bag
    // in the meantime. With none left no packet is built.
    const std::vector<SUserGeneralInfo*> filled = Filled();
    if (filled.empty()) return;
    auto* p = new SocketPacket();
    p->SetCommand(kSmeltCommand);
    *p << static_cast<uint32_t>(filled.size());
    // The ids follow their count: three generals give the number 3 and then three bag ids, in slot
    // order.
    for (const SUserGeneralInfo* g : filled) *p << static_cast<uint32_t>(g->m_nBagId);
    SendWithRefresh(p, kRefreshMask, "PARTY");
}

// Both refusals return before any further field is read, leaving slots, bag and totals unchanged.
void CCSmeltMenu::RecvSmeltGeneral(SocketPacket* packet) {
    AnswerReader in(*packet, "CCSmeltMenu::RecvSmeltGeneral");
    const uint8_t status = in.Status();
    if (status == kStatusNotTogether) {
        ShowStatus("MainPanelSameGeneralCant", "SpecializationWarning_0115");
        return;
    }
    if (status == kStatusLocked) {
        ShowStatus("MainPanelTitleDontUnlock", "SpecializationWarning_0123");
        return;
    }
    std::vector<unsigned int> smelted;
    uint32_t medicine = 0, soul = 0, crystal = 0, money = 0;
    if (status == kStatusOk) {
        // The reading order is fixed by the answer: the smelted ids first, then medicine, soul,
        // crystal and money. Swapping two reads would still run but put totals into the wrong
        // fields.
        smelted.resize(in.Count(4));
        for (unsigned int& id : smelted) in >> id;
        in >> medicine >> soul >> crystal >> money;
    }
    // Catches an unknown status as well as a reader that no longer tests true after an OK status.
    // It stands before the first assignment, so a broken answer changes neither totals nor bag.
    if (status != kStatusOk || !in) {
        // The request failed: say so instead of leaving the button grey without a word.
        if (m_pErrorPopup) m_pErrorPopup->OnMoveIn();
        return;
    }
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    user.m_dPractice = medicine;
    user.m_dRebirth = soul;
    user.m_dSecretShop = crystal;
    user.m_dMoney = money;
    // The ids come from the answer and not from the slots, so the bag loses what was reported as
    // smelted even if the slots have changed since the request.
    if (CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr) bag->DelItems(smelted);
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    // Empties the ids only. The heads are left as drawn until the flash ends and HideAni calls
    // Update.
    SetSelectedGeneralInfo(nullptr);
    ShowFlash();
}

void CCSmeltMenu::ShowFlash() {
    engine::Sprite* sprite = m_pFlash ? m_pFlash->GetSprite() : nullptr;
    // With no picture to animate the closing step runs at once, so the emptied slots are still
    // redrawn.
    if (!sprite) {
        HideAni();
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Placed anew on each run because the MoveBy below leaves the picture raised by kRise.
    m_pFlash->SetPosition(win.width * 0.5f, win.height * 0.5f);
    m_pFlash->OnShow();
    // An earlier run is stopped before opacity and scale are reset; otherwise its remaining steps
    // would work against the new ones.
    sprite->stopAllActions();
    sprite->setOpacity(0);
    sprite->setScale(1);
    // The picture stays transparent for kFlashWait, then the zero-length fade shows it at once
    // before it grows and shrinks back. The spawned steps run together and last as long as the
    // longest of them, at least 0.2 seconds, and only then does the callback redraw the slots.
    sprite->runAction(engine::Sequence::createWith(
        engine::DelayTime::create(kFlashWait), engine::FadeIn::create(0),
        engine::ScaleTo::create(CCMenuFlash::kGrowSeconds, CCMenuFlash::kGrowScale),
        engine::DelayTime::create(CCMenuFlash::kHoldSeconds),
        engine::ScaleTo::create(CCMenuFlash::kBackSeconds, 1),
        engine::DelayTime::create(CCMenuFlash::kWaitSeconds),
        engine::Spawn::createWith(
            engine::FadeOut::create(CCMenuFlash::kFadeSeconds),
            engine::MoveBy::create(CCMenuFlash::kFadeSeconds, engine::Point(0, CCMenuFlash::kRise)),
            engine::DelayTime::create(0.2f)),
        engine::CallFunc::create([this] { HideAni(); })));
}

// Answers to other commands are ignored here.
void CCSmeltMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kSmeltCommand) RecvSmeltGeneral(packet);
}
