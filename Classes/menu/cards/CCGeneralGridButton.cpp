/*
 * Adds marks for use, choice, lock and assist to a general's head and recognises a tap on it.
 * Binding a general, or emptying the button, is deferred while it is hidden: only the data and
 * flags change, and OnShow builds the look before showing anything. This keeps filling a long list
 * cheap. The mark flags are the lasting state, so a mark set on a hidden button appears with the
 * next OnShow. Touches are also passed to the parent list, and a touch that moved or became a long
 * press does not count as a tap.
 */
#include "menu/cards/CCGeneralGridButton.h"

#include "menu/lists/CCMenuButtonList.h"
#include "model/SUserGeneralInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kIconSheet[] = "BagIcon";
constexpr int kBagTypeExp = 2;
constexpr int kBagTypeGold = 4;
}  // namespace

CCGeneralGridButton* CCGeneralGridButton::create(CCGameLayer* layer) {
    auto* button = new CCGeneralGridButton();
    if (!button->Init(layer)) {
        delete button;
        return nullptr;
    }
    return button;
}

bool CCGeneralGridButton::Init(CCGameLayer* layer) {
    if (!CCGeneralHeadButton::Init(0, layer, kHeadPortrait)) return false;
    m_mapAssist = {{kBagTypeExp, "MainBagExp.png"}, {kBagTypeGold, "MainBagGold.png"}};
    const float w = GetWidth(), h = GetHeight();
    // Tick, choice and assist marks exist only with the bottom picture; without it their pointers
    // stay null.
    if (m_pUseBottom) {
        const float fw = m_pUseBottom->GetWidth(), fh = m_pUseBottom->GetHeight();
        m_pTickOff = CCMenuAnime::create(kIconSheet, "MainBagUsing.png", GetLayer(), false);
        if (m_pTickOff && m_pUseBottom->AddChildTransform("TickOff", m_pTickOff)) {
            m_pTickOff->SetLocalPos(0, fh * -0.1f);
            m_pTickOff->SetLocalZOrder(3);
        }
        m_pChooseIcon = CCMenuAnime::create(kIconSheet, "MainBagChoose.png", GetLayer(), false);
        if (m_pChooseIcon && m_pUseBottom->AddChildTransform("Choose", m_pChooseIcon)) {
            // Towards the upper right of the bottom picture: with 100 by 100 and an icon of 20 by
            // 20 the mark sits at (64, 40).
            m_pChooseIcon->SetLocalPos((fw - m_pChooseIcon->GetWidth()) * 0.8f,
                                       (fh - m_pChooseIcon->GetHeight()) * 0.5f);
            m_pChooseIcon->SetLocalZOrder(3);
        }
        m_pAssistIcon = CCMenuAnime::create(kIconSheet, "MainBagExp.png", GetLayer(), false);
        AddPart("AssistIcon", m_pAssistIcon, 0, fh * -0.1f, 3);
    }
    m_pLockIcon = CCMenuAnime::create(kIconSheet, "MainBagLock.png", GetLayer(), false);
    if (m_pLockIcon) {
        // The lock overhangs the corner: for a head of 100 by 100 and a lock of 20 by 20 its place
        // is (45, 50).
        AddPart("LockIcon", m_pLockIcon, (w * 1.1f - m_pLockIcon->GetWidth()) * 0.5f,
                (h * 1.2f - m_pLockIcon->GetHeight()) * 0.5f, 6);
    }
    // Called directly because OnEmpty on a hidden button would only note the look as pending.
    EmptyLook();
    return true;
}

void CCGeneralGridButton::SetGeneral(SUserGeneralInfo* general) {
    if (!general) {
        OnEmpty();
        return;
    }
    // Hidden and its labels made: the data now, the look (head frame, labels, name) when it is next shown.
    if (!IsShown() && HasHeadLabels()) {
        m_pGeneral = general;
        m_bEmpty = false;
        // A new general starts without marks. Those set after this call, still hidden, are kept by
        // BuildLook.
        m_bSelected = m_bUse = m_bChoose = m_bAssist = false;
        m_bLookPending = true;
        return;
    }
    // The look is built right now, so one still pending from an earlier call is out of date.
    m_bLookPending = false;
    GeneralLook(general);
}

// Clears the mark flags along with the pictures, which is why BuildLook has to save them.
void CCGeneralGridButton::GeneralLook(SUserGeneralInfo* general) {
    SetHeadInfo(general);
    OnLock();
    OnUnselect();
    m_bUse = m_bChoose = m_bAssist = false;
    ShowPart(m_pTickOff, false);
    ShowPart(m_pChooseIcon, false);
    ShowPart(m_pAssistIcon, false);
}

// Selects first, since the tick hangs on the bottom picture that OnShow brings up for a selected
// button. When hidden only the flag remembers the tick.
void CCGeneralGridButton::OnUse() {
    OnSelect();
    if (IsShown()) ShowPart(m_pTickOff, true);
    m_bUse = true;
}

void CCGeneralGridButton::OnNonuse() {
    OnUnselect();
    ShowPart(m_pTickOff, false);
    m_bUse = false;
}

void CCGeneralGridButton::OnChoose(bool chosen) {
    if (chosen) {
        OnSelect();
        if (IsShown()) ShowPart(m_pChooseIcon, true);
    } else {
        OnUnselect();
        ShowPart(m_pChooseIcon, false);
    }
    m_bChoose = chosen;
}

// Reads the general's lock flag at the time of the call, so it has to be called again after that
// flag changes on a shown button.
void CCGeneralGridButton::OnLock() {
    ShowPart(m_pLockIcon, m_pGeneral && m_pGeneral->m_bLock && IsShown());
}

// Only types 2 and 4 have a picture. For another type nothing changes, and an assist mark already
// there stays.
void CCGeneralGridButton::OnAssist(int bagType) {
    auto it = m_mapAssist.find(bagType);
    if (it == m_mapAssist.end() || !m_pAssistIcon) return;
    m_pAssistIcon->ChangeSpriteFrame(kIconSheet, it->second);
    if (IsShown()) ShowPart(m_pAssistIcon, true);
    m_bAssist = true;
}

void CCGeneralGridButton::OnFightNum(int n) {
    // A negative number is ignored and the old one kept; 0 is accepted.
    if (n >= 0) m_nFightNum = n;
}

void CCGeneralGridButton::OnEmpty() {
    // The same deferral as in SetGeneral: OnShow finds no general and builds the empty look.
    if (!IsShown()) {
        m_bSelected = m_bUse = m_bChoose = m_bAssist = false;
        m_pGeneral = nullptr;
        m_bEmpty = true;
        m_bLookPending = true;
        return;
    }
    m_bLookPending = false;
    EmptyLook();
}

void CCGeneralGridButton::EmptyLook() {
    ShowPart(m_pUseBottom, false);
    ShowPart(m_pTickOff, false);
    ShowPart(m_pChooseIcon, false);
    ShowPart(m_pLockIcon, false);
    ShowPart(m_pAssistIcon, false);
    // With m_bNoIndex set the level part is left as it is, and the empty frame is 1 instead of 0.
    if (!m_bNoIndex) ShowPart(m_pLev, false);
    ShowPart(m_pPlus, false);
    SetFrame(m_bNoIndex ? 1 : 0);
    m_bSelected = m_bUse = m_bChoose = m_bAssist = false;
    if (m_pName) m_pName->SetString("");
    m_pGeneral = nullptr;
    m_bEmpty = true;
}

void CCGeneralGridButton::BuildLook() {
    m_bLookPending = false;
    if (!m_pGeneral) {
        EmptyLook();
        return;
    }
    // The marks are the flags' (kept while hidden); the look is the one binding it while hidden gives.
    const bool selected = m_bSelected, use = m_bUse, choose = m_bChoose, assist = m_bAssist;
    // Resets the four flags, so they are put back from the copies; OnShow then shows their marks.
    GeneralLook(m_pGeneral);
    m_bSelected = selected, m_bUse = use, m_bChoose = choose, m_bAssist = assist;
}

void CCGeneralGridButton::OnShow() {
    // Comes first, because building the look hides marks and would undo what is shown below.
    if (m_bLookPending) BuildLook();
    // Parts are about to be shown, so the next OnHide has to do its full pass.
    m_bPartsHidden = false;
    CCGeneralHeadButton::OnShow();
    if (m_bSelected) {
        ShowPart(m_pUseBottom, true);
        if (m_bUse) ShowPart(m_pTickOff, true);
        if (m_bChoose) ShowPart(m_pChooseIcon, true);
    }
    // OnLock hides the lock while the button is not shown, so a look built just now still needs it
    // brought up here.
    if (m_pGeneral && m_pGeneral->m_bLock) ShowPart(m_pLockIcon, true);
    if (m_bAssist) ShowPart(m_pAssistIcon, true);
}

void CCGeneralGridButton::OnHide() {
    // Hidden again: it shows a part only while shown, so every part is still hidden. A long list closing
    // so hides only the buttons it showed.
    if (m_bPartsHidden && !IsShown()) {
        // A press may have begun since the last hide, so its timer is stopped on this short path
        // too.
        StopLongPress();
        return;
    }
    ShowPart(m_pTickOff, false);
    ShowPart(m_pChooseIcon, false);
    ShowPart(m_pLockIcon, false);
    ShowPart(m_pAssistIcon, false);
    CCGeneralHeadButton::OnHide();
    // Set only after the full pass; until then OnHide may not skip the parts.
    m_bPartsHidden = true;
}

void CCGeneralGridButton::TouchBegan(engine::Touch* touch, void* param) {
    m_bMove = false;
    m_bMoved = false;
    // The list gets the touch as well, so a drag that starts on a button can still reach it.
    if (m_pParentList) m_pParentList->TouchBegan(touch, param);
    m_bPressed = true;
    m_bLongPressed = false;
    StartLongPress();
}

void CCGeneralGridButton::TouchMoved(engine::Touch* touch, void* param) {
    // A single move is enough to rule out a tap for this touch, however short it is, and it also
    // ends the wait for a long press.
    m_bMoved = true;
    if (m_pParentList) m_pParentList->TouchMoved(touch, param);
    StopLongPress();
}

void CCGeneralGridButton::TouchEnded(engine::Touch* touch, void* param) {
    if (m_pParentList) m_pParentList->TouchEnded(touch, param);
    StopLongPress();
    // The state is copied and cleared before OnEnded runs, so its handler finds the button
    // released. A tap needs a press that began here, did not turn into a long press, did not move
    // and ends inside the button.
    const bool pressed = m_bPressed;
    m_bPressed = false;
    if (pressed && !m_bLongPressed && !IsMoving() && !m_bMoved && ContainsTouchLocation(touch)) OnEnded();
}

// Clears the press without calling OnEnded, so a cancelled touch selects nothing.
void CCGeneralGridButton::TouchCancelled(engine::Touch* touch, void* param) {
    if (m_pParentList) m_pParentList->TouchCancelled(touch, param);
    m_bPressed = false;
    StopLongPress();
}
