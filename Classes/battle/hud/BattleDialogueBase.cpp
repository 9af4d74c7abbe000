/*
 * Plays a list of speech panels over a paused battle. SetCreateState puts up the touch backdrop,
 * pauses and moves the state from waiting to advance; without that call Run does nothing. Each tap
 * shifts the panels along one place, from next to shown to deleted, and Run builds the following
 * one ahead. Finish resumes the battle once no panel is left.
 */
#include "BattleDialogueBase.h"

#include "BattleUIManager.h"
#include "CCBattleDialogue.h"
#include "battle/BattleManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace {
const char kBackdropAtlas[] = "BattlePanelGray";
const char kBackdropFrame[] = "BattlePanelGray.png";
}  // namespace

BattleDialogueBase::~BattleDialogueBase() {
    delete m_pShow;
    delete m_pNext;
    delete m_pDelete;
    delete m_pBackdrop;
}

void BattleDialogueBase::SetCreateState() {
    // A second start would build another backdrop over the owned pointer, so only a waiting
    // dialogue may start.
    if (m_sState != kStateWaiting) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop =
        CCAnimeTouch::Create(kBackdropAtlas, {kBackdropFrame}, m_pLayer, 1, &BattleUIManager::DoNotTouch,
                             &BattleUIManager::DoNotTouch, &BattleUIManager::DoNotTouch);
    if (m_pBackdrop) {
        m_pBackdrop->SetOriginalSize(engine::Size(win.width * kBackdropScale, win.height * kBackdropScale));
        m_pBackdrop->SetZOrder(kBackdropZ);
        m_pBackdrop->SetPosition(win.width / 2, win.height / 2);
        m_pBackdrop->RunAnime();
        // It takes touches by its hit rectangle; its picture is not seen.
        if (engine::Sprite* sprite = m_pBackdrop->GetSprite()) sprite->setVisible(false);
    }
    BattleManager::s_statePause = BattleManager::kPauseHud;
    BattleManager::AnimesPause();
    m_sState = kStateAdvance;
}

CCBattleDialogue* BattleDialogueBase::BuildNext() {
    if (m_unIndex >= m_vecDiaID.size()) return nullptr;
    // The panel gets the address of m_sState, the variable in which Run looks for kStateTapped.
    return CCBattleDialogue::Create(m_vecDiaID[m_unIndex++], m_pLayer, &m_sState);
}

bool BattleDialogueBase::Run() {
    if (m_sState == kStateTapped) {
        delete m_pDelete;
        m_pDelete = m_pShow;
        m_pShow = m_pNext;
        m_pNext = nullptr;
        m_sState = kStateAdvance;
    }
    // Not an else: a tap noted above advances in the same call. With ids A, B and C the first pass
    // shows A and builds B; the tap on A shows B and builds C.
    if (m_sState == kStateAdvance) {
        if (m_bFirstPass) {
            m_bFirstPass = false;
            m_pShow = BuildNext();
        }
        // A missing row ends the dialogue where it stands: nothing after it is shown.
        if (m_pShow) m_pNext = BuildNext();
        if (!m_pShow) {
            Finish();
        } else {
            m_sState = kStateShown;
            m_pShow->ShowAll();
        }
        // The tapped panel goes only after its successor is shown.
        delete m_pDelete;
        m_pDelete = nullptr;
    }
    return m_sState == kStateFinished;
}

void BattleDialogueBase::Finish() {
    m_sState = kStateFinished;
    delete m_pNext;
    m_pNext = nullptr;
    BattleManager::s_statePause = BattleManager::kPauseNone;
    BattleManager::AnimesGoOn();
}
