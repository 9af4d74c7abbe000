/*
 * Builds a panel from the clear types the enemy manager reports, then keeps its labels in step
 * with them. Init decides which labels exist; Run polls the match count, the targets and the
 * times, and writes a label when its value differs. A null label means that its condition doesn't
 * apply or that it could not be made, so updates test the pointer first. The two red flags let
 * each warning start once, until the matching reset or a new Init clears them.
 */
#include "CCBattleWinCondition.h"

#include "battle/StateClearType.h"
#include "battle/StateClearType1.h"
#include "battle/StateClearType2.h"
#include "battle/StateClearType3.h"
#include "battle/StateClearType4.h"
#include "battle/StateClearType5.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyManager.h"
#include "engine/Director.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "ui/CCSpriteManager.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/numbers/CCLabelAtlasTNM.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const char kGroup[] = "BattleUI";
const char kUnlimited[] = "BattleUnlimited.png";
constexpr float kChildY = 0.17f;
// The X and Y values are fractions of the panel's size, which Place multiplies by its width and
// height.
constexpr float kAX = -0.4f, kBX = -0.38f, kCX = -0.2f, kDX = -0.16f, kEX = 0.12f;
constexpr float kMaxNumberX = 0.195f, kMaxUnlimitedX = 0.22f;
constexpr float kSurviveUnlimitedDx = 0.04f;  // of the window width
constexpr int kChildZ = 10;
constexpr int kPanelZ = -1000;
constexpr int kTargetDigits = 4;
constexpr int kMatchDigits = 5;

SLabelAtlasInfo LabelInfo() {
    SLabelAtlasInfo info;
    info.strMapFile = "BagTagNum";
    info.itemWidth = 20;
    info.itemHeight = 30;
    info.startChar = '/';
    info.alignment = kAlignLeftEnd;
    return info;
}

// A label or picture as a keyed child of the panel at a local point in panel units.
template <class Node>
Node* Place(CCAnimeEx* panel, const char* key, Node* node, float x, float y) {
    if (!node) return nullptr;
    // A node the panel refuses has no owner, so it is deleted here and the caller gets null, as
    // for a node that was never created.
    if (!panel->AddChildTransform(key, node)) {
        delete node;
        return nullptr;
    }
    node->SetLocalPos(x * panel->GetWidth(), y * panel->GetHeight());
    node->SetLocalZOrder(kChildZ);
    return node;
}
}  // namespace

CCBattleWinCondition::~CCBattleWinCondition() {
    UnInit();
}

void CCBattleWinCondition::UnInit() {
    // Deleting the panel frees the labels as well, so their pointers must be cleared along with
    // it: the run and reset methods test them before use.
    delete m_pPanel;  // the labels are its children
    m_pPanel = nullptr;
    m_pT0Num = m_pT1Num = m_pT2Num = nullptr;
    m_pTypeTag = m_pUnlimited = nullptr;
    m_pT3Time = m_pT4Time = m_pUnusedTime = nullptr;
    m_pDispelNumber = m_pDispelNumberMaxLabel = nullptr;
    m_pDispelNumberMax = nullptr;
}

void CCBattleWinCondition::Init(CCGameLayer* layer, EnemyManager* enemyManager) {
    m_bTimeRed = m_bNumberRed = false;
    // The old panel goes before a new one is built, which lets Init be called again for another
    // battle.
    UnInit();
    m_pEnemyManager = enemyManager;
    // 10 is the first count with two digits, the point at which the maximum has to make room.
    m_nNextPower = 10;
    m_nMoveCount = 0;
    m_pPanel = CCAnimeEx::Create(kGroup, "BattleFrameCondition.png", layer);
    // Without a panel no label is built, and Run returns at once.
    if (!m_pPanel) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Half the panel's height below the window's top: a window 640 high and a panel 60 high give
    // 610.
    m_pPanel->SetPosition(win.width / 2, win.height - m_pPanel->GetHeight() / 2);
    m_pPanel->SetZOrder(kPanelZ);
    const SLabelAtlasInfo info = LabelInfo();
    EnemyManager* em = enemyManager;
    // Clear type 4 takes over the target part: the three counters below are skipped, and the
    // unlimited picture stands at kDX in their place.
    const bool survive = em && em->GetClearType4();
    const char* target = nullptr;
    auto twoNumbers = [&](const char* key, int left, int right) {
        CCLabelAtlasNDM* label =
            Place(m_pPanel, key, CCLabelAtlasNDM::create(info, "/", layer, kTargetDigits), kDX, kChildY);
        if (label) {
            label->SetShowZero(false, false);
            label->SetValue(left, right);
            label->OnShow();
        }
        return label;
    };
    // The conditions aren't exclusive. Each one present gets its counter, but the target picture
    // is that of the last match, so clear type 2 replaces the enemy picture with the boss one.
    if (em && !survive) {
        if (em->GetClearType()) {
            m_pT0Num = twoNumbers("m_pT0_Num", 0, em->GetTotalCount());
            target = "BattleTargetEnemy.png";
        }
        if (StateClearType1* t1 = em->GetClearType1()) {
            m_pT1Num = twoNumbers("m_pT1_Num", 0, t1->GetTargetNumMax());
            target = "BattleTargetEnemy.png";
        }
        if (StateClearType2* t2 = em->GetClearType2()) {
            m_pT2Num = twoNumbers("m_pT2_Num", 0, t2->GetTargetSize());
            target = "BattleTargetBoss.png";
        }
    }
    auto timeLabel = [&](const char* key, int seconds) {
        CCLabelAtlasTNM* label =
            Place(m_pPanel, key, CCLabelAtlasTNM::create(info, ":", layer), kAX, kChildY);
        if (label) {
            label->SetSecond(seconds);
            label->OnShow();
        }
        return label;
    };
    StateClearType3* t3 = em ? em->GetClearType3() : nullptr;
    if (t3) {
        m_pT3Time = timeLabel("m_pT3Time", t3->GetSecond());
        // Kept because GetSecond is the running time later on; ReSetTimeInfo needs the full limit.
        m_fStartSeconds = static_cast<float>(t3->GetSecond());
    }
    if (survive) {
        m_pT4Time = timeLabel("m_pT4Time", em->GetClearType4()->GetSecond());
        m_pUnlimited =
            Place(m_pPanel, "m_pUnlimited", CCAnimeEx::Create(kGroup, kUnlimited, layer), kDX, kChildY);
        if (m_pUnlimited) m_pUnlimited->MoveX(kSurviveUnlimitedDx * win.width);
        target = "BattleTargetDefense.png";
    }
    // With no time to show, the unlimited picture takes the time's side of the panel.
    if (!t3 && !survive)
        m_pUnlimited =
            Place(m_pPanel, "m_pUnlimited", CCAnimeEx::Create(kGroup, kUnlimited, layer), kBX, kChildY);
    if (target)
        m_pTypeTag = Place(m_pPanel, "m_pTypeTag", CCAnimeEx::Create(kGroup, target, layer), kCX, kChildY);

    m_pDispelNumber = Place(m_pPanel, "m_pDispelNumber",
                            CCLabelAtlasNumber::create(info, layer, kMatchDigits, false), kEX, kChildY);
    if (m_pDispelNumber) {
        m_pDispelNumber->SetUnit("/");
        m_pDispelNumber->SetValue(0);
        m_pDispelNumber->OnShow();
    }
    // With a match limit both maximum pointers name the same number label. Without one
    // m_pDispelNumberMaxLabel stays null, and that is how ReSetNumberInfo tells the two cases
    // apart.
    if (StateClearType5* t5 = em ? em->GetClearType5() : nullptr) {
        m_pDispelNumberMaxLabel =
            Place(m_pPanel, "m_pDispelNumberMax",
                  CCLabelAtlasNumber::create(info, layer, kMatchDigits, false), kMaxNumberX, kChildY);
        if (m_pDispelNumberMaxLabel) {
            m_pDispelNumberMaxLabel->SetValue(t5->GetTargetNumMax());
            m_pDispelNumberMaxLabel->OnShow();
        }
        m_pDispelNumberMax = m_pDispelNumberMaxLabel;
    } else {
        m_pDispelNumberMax = Place(m_pPanel, "m_pDispelNumberMax",
                                   CCAnimeEx::Create(kGroup, kUnlimited, layer), kMaxUnlimitedX, kChildY);
    }
    // Read before any shift, since RunDispelNumber computes each new position from this start and
    // the reset returns to it.
    m_fMaxStartX = m_pDispelNumberMax ? m_pDispelNumberMax->GetLocalPositionX() : 0;
}

void CCBattleWinCondition::Run() {
    if (!m_pPanel) return;
    RunDispelNumber();
    RunTargets();
    RunTimes();
}

void CCBattleWinCondition::RunDispelNumber() {
    const DispelManager* board = DispelManager::s_pDispelManager;
    if (!board || !m_pDispelNumber) return;
    const int n = board->GetDispelCount();
    if (n != m_pDispelNumber->GetValue()) {
        // One more digit: the maximum after the "/" moves one character to the right.
        if (n == m_nNextPower) {
            // With digits 20 wide, a count of 10 puts the maximum 20 to the right of its start and
            // sets the next step to 100; at 100 it stands 40 from the start. Multiplying from the
            // start keeps the shifts from adding up.
            m_nNextPower *= 10;
            ++m_nMoveCount;
            if (m_pDispelNumberMax)
                m_pDispelNumberMax->SetLocalPosX(m_fMaxStartX + static_cast<float>(m_nMoveCount) *
                                                                    m_pDispelNumber->GetInfo().itemWidth);
        }
        m_pDispelNumber->SetValue(n);
    }
    StateClearType5* t5 = m_pEnemyManager ? m_pEnemyManager->GetClearType5() : nullptr;
    if (!t5) return;
    // The condition receives its match count from this call, so it is passed on in every run and
    // not just when the label changes.
    t5->SetTargetNum(n);
    // With a maximum of 30 the warning starts at 25 matches, when 5 are left. The flag keeps later
    // runs from starting the blink action again on top of the first.
    if (!m_bNumberRed && t5->GetTargetNumMax() - n <= kMatchWarnLeft) {
        m_bNumberRed = true;
        NumberSlashRed(m_pDispelNumber);
        NumberSlashRed(m_pDispelNumberMaxLabel);
    }
}

void CCBattleWinCondition::RunTargets() {
    if (!m_pEnemyManager) return;
    if (m_pT0Num && m_pEnemyManager->GetClearType()) {
        const int count = m_pEnemyManager->GetClearType()->GetTargetNum();
        if (count != m_pT0Num->GetLeftValue()) m_pT0Num->SetLeftValue(count);
    }
    if (m_pT1Num && m_pEnemyManager->GetClearType1()) {
        const int count = m_pEnemyManager->GetClearType1()->GetTargetNum();
        if (count != m_pT1Num->GetLeftValue()) m_pT1Num->SetLeftValue(count);
    }
    if (m_pT2Num && m_pEnemyManager->GetClearType2()) {
        StateClearType2* t2 = m_pEnemyManager->GetClearType2();
        // A target size that was still 0 at Init is filled in here. It has to come before the
        // comparison below, which holds back any count above the right value.
        if (m_pT2Num->GetRightValue() == 0) m_pT2Num->SetRightValue(t2->GetTargetSize());
        const int count = t2->GetTargetNum();
        if (count != m_pT2Num->GetLeftValue() && count <= m_pT2Num->GetRightValue())
            m_pT2Num->SetLeftValue(count);
    }
}

void CCBattleWinCondition::RunTimes() {
    if (!m_pEnemyManager) return;
    if (m_pT3Time && m_pEnemyManager->GetClearType3()) {
        const int seconds = m_pEnemyManager->GetClearType3()->GetSecond();
        if (seconds != m_pT3Time->GetSecond()) m_pT3Time->SetSecond(seconds);
        // At 15 seconds or less the blink starts once; ReSetTimeInfo clears the flag so that it
        // can start again.
        if (!m_bTimeRed && seconds <= kTimeWarnSeconds) {
            m_bTimeRed = true;
            NumberSlashRed(m_pT3Time);
        }
    }
    // This time is just kept current; unlike the limit above, it gets no red warning.
    if (m_pT4Time && m_pEnemyManager->GetClearType4()) {
        const int seconds = m_pEnemyManager->GetClearType4()->GetSecond();
        if (seconds != m_pT4Time->GetSecond()) m_pT4Time->SetSecond(seconds);
    }
}

void CCBattleWinCondition::NumberSlashRed(CCLabelAtlasEx* label) {
    if (!label) return;
    label->SetColor(engine::Color3B(255, 0, 0), true);
    // The colour set above applies at once, while the action goes on tinting the inner label until
    // NumberSlashOff stops it.
    if (label->GetLabel()) label->GetLabel()->runAction(CCSpriteManager::CreateTintRed(kBlinkSeconds));
}

void CCBattleWinCondition::NumberSlashOff(CCLabelAtlasEx* label) {
    if (!label) return;
    // The blink is stopped before white is set, because a running tint would colour the label
    // again.
    if (label->GetLabel()) label->GetLabel()->stopAllActions();
    label->SetColor(engine::Color3B(255, 255, 255), true);
}

void CCBattleWinCondition::ReSetTimeInfo() {
    StateClearType3* t3 = m_pEnemyManager ? m_pEnemyManager->GetClearType3() : nullptr;
    if (!m_pT3Time || !t3) return;
    // The condition counts in ticks, so the seconds are multiplied by the frame rate: 60 seconds
    // at 30 frames per second make 1800 ticks.
    t3->SetTickF(static_cast<float>(CCAnimeEx::s_fps) * m_fStartSeconds);
    m_bTimeRed = false;
    NumberSlashOff(m_pT3Time);
    // Written here as well, so the label shows the full time without waiting for the next Run.
    m_pT3Time->SetSecond(static_cast<int>(m_fStartSeconds));
}

void CCBattleWinCondition::ReSetNumberInfo() {
    // Without a match limit there is no maximum label and nothing to reset.
    if (!m_pDispelNumber || !m_pDispelNumberMaxLabel) return;
    m_bNumberRed = false;
    // No shifts, a next step of 10 and the start position belong together: they describe a count
    // of one digit.
    m_nMoveCount = 0;
    m_nNextPower = 10;
    m_pDispelNumberMaxLabel->SetLocalPosX(m_fMaxStartX);
    NumberSlashOff(m_pDispelNumber);
    NumberSlashOff(m_pDispelNumberMaxLabel);
}
