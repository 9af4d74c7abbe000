/*
 * Swells a number while it rises, shakes it, pauses, holds and fades it, with m_sState running
 * from 0 to 9 and 9 meaning finished. SetInfo has to come before the first Run, as it sets the
 * steps of the rise. The same step fields and timer are reused by later states, so each state
 * loads what the next one needs before it hands over.
 */
#include "EnemyNumberCritical.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "engine/Director.h"
#include "ui/CCTransform.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kDegree = 3.14159265f / 180.0f;
constexpr float kBodyUnit = 0.121875f;  // of the window width
constexpr float kQuarter = 90;
constexpr float kShakeEndTimer = 10;
}  // namespace

EnemyNumberCritical* EnemyNumberCritical::Create(const std::string& atlas, const std::string& atlas2,
                                                 CCGameLayer* layer, const engine::Point& p,
                                                 const engine::Size& box) {
    return CreateEnemyNumber<EnemyNumberCritical>(atlas, atlas2, layer, p, box, 1);
}

void EnemyNumberCritical::SetInfo(float dx, float dy) {
    m_fScale = kStartScale;
    if (m_pNumber) m_pNumber->SetScale(m_fScale);
    m_fTotalY = dy;
    // The travel is spread over the 8 rise frames: a dy of 80 gives a step of 10.
    m_fStepY = dy / static_cast<float>(m_nFrames);
    m_fStepX = dx / static_cast<float>(m_nFrames);
}

bool EnemyNumberCritical::Run() {
    const float factor = BattleManager::GetSpeedOfRateFPS(1);
    // Copied before the switch, so the shake steps stored at the end of state 0 are first used by
    // the next call.
    const float dx = m_fStepX, dy = m_fStepY;
    switch (m_sState) {
        case 0:
            if (m_fTimer > 0) {
                // Growth ignores the speed factor while the timer follows it. At factor 1 eight
                // steps take the scale from 0.8 to 1.4; at factor 2 only four run and it ends at
                // 1.1.
                m_fScale += kScaleStep;
                if (m_pNumber) m_pNumber->SetScale(m_fScale);
                m_fTimer -= factor;
                const float frames = static_cast<float>(m_nFrames);
                // The timer has already been lowered, so at factor 1 the angle runs from 11.25 to
                // 90 degrees.
                const float angle = (frames - m_fTimer) / frames * kQuarter * kDegree;
                if (m_pTransform)
                    m_pTransform->Move(BattleManager::GetSpeedOfRateFPS(std::sin(angle) * dx),
                                       dy + BattleManager::GetSpeedOfRateFPS(std::cos(angle) * dy));
            } else {
                m_sState = 1;
                // Replaces the rise steps with one equal shake distance for both axes: a window
                // width of 640 gives 640 x 0.121875 x 0.05 = 3.9.
                m_fStepX = m_fStepY =
                    engine::Director::getInstance().getWinSize().width * kBodyUnit * kShakeShare;
            }
            break;
        // The shake: one step per rendered frame, ending where it started.
        case 1:
            // In units of the shake distance, the offsets from the start are (-1, 1), (1, -1),
            // (-1, -1), (1, 1) and (0, 0). Changing one move means adjusting another, or the
            // number ends displaced.
            if (m_pTransform) m_pTransform->Move(-dx, dy);
            m_sState = 2;
            break;
        case 2:
            if (m_pTransform) m_pTransform->Move(2 * dx, -2 * dy);
            m_sState = 3;
            break;
        case 3:
            if (m_pTransform) m_pTransform->MoveX(-2 * dx);
            m_sState = 4;
            break;
        case 4:
            if (m_pTransform) m_pTransform->Move(2 * dx, 2 * dy);
            m_sState = 5;
            break;
        case 5:
            if (m_pTransform) m_pTransform->Move(-dx, -dy);
            m_fTimer = kShakeEndTimer;
            m_sState = 6;
            break;
        case 6:
            m_fTimer -= factor;
            if (m_fTimer <= 0) {
                m_sState = 7;
                m_fTimer = static_cast<float>(CCAnimeEx::s_fps) * kHoldSeconds;
            }
            break;
        case 7:
            m_fTimer -= factor;
            if (m_fTimer <= 0) {
                m_sState = 8;
                // Waits one second's worth of frames, longer than the 0.7 second fade at factor 1,
                // so the label can vanish before the pop-up is deleted.
                m_fTimer = static_cast<float>(CCAnimeEx::s_fps);
                FadeOutNumber(kFadeSeconds);
            }
            break;
        case 8:
            m_fTimer -= factor;
            if (m_fTimer <= 0) m_sState = 9;
            break;
        default:
            break;
    }
    return m_sState >= 9;
}
