/*
 * Moves a damage number through a rise, a fall and a short wait, one step per Run, and reports it
 * finished in state 3. Timers count down by the speed factor, so their length is in nominal
 * frames. SetInfo has to come before the first Run, because the steps start at zero and the fall
 * derives its own from those of the rise.
 */
#include "EnemyNumberAttacked.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kDegree = 3.14159265f / 180.0f;
}

EnemyNumberAttacked* EnemyNumberAttacked::Create(const std::string& atlas, const std::string& atlas2,
                                                 CCGameLayer* layer, const engine::Point& p,
                                                 const engine::Size& box) {
    return CreateEnemyNumber<EnemyNumberAttacked>(atlas, atlas2, layer, p, box, 1);
}

EnemyNumberAttacked::EnemyNumberAttacked() {
    // One draw sets both values, so the timer starts 5 below the frame count: a remainder of 3
    // gives 18 frames and a timer of 13.
    const long r = BattleRandom::Instance().Draw();
    m_nFrames = 15 + static_cast<int32_t>(r % 5);
    m_fTimer = static_cast<float>(10 + r % 5);
}

void EnemyNumberAttacked::SetInfo(float dx, float dy) {
    m_fStepX = dx / static_cast<float>(m_nFrames);
    m_fStepY = dy / static_cast<float>(m_nFrames);
}

bool EnemyNumberAttacked::Run() {
    const float factor = BattleManager::GetSpeedOfRateFPS(1);
    const float frames = static_cast<float>(m_nFrames);
    switch (m_sState) {
        case 0:
            if (m_fTimer > 0) {
                // With 18 frames and a timer of 13 the arc starts at 5 / 18 x 100, about 28
                // degrees. Growing angles shift the motion from upward to sideways.
                const float angle = (frames - m_fTimer) / frames * kRiseDegrees * kDegree;
                m_fTimer -= factor;
                MoveScaled(std::sin(angle) * m_fStepX, std::cos(angle) * m_fStepY);
            } else {
                BattleRandom& random = BattleRandom::Instance();
                // The travel is rebuilt with the old frame count before a new one is drawn. A step
                // of 2 over 18 frames gives 36; over 27 new frames that is 1.33, then stretched at
                // least twofold.
                const float totalX = m_fStepX * frames, totalY = m_fStepY * frames;
                m_nFrames = 25 + static_cast<int32_t>(random.Draw() % 5);
                m_fStepX = totalX / static_cast<float>(m_nFrames);
                m_fStepY = totalY / static_cast<float>(m_nFrames);
                m_fStepX *= 2.0f + static_cast<float>(random.Draw() % 200) * 0.01f;
                m_fStepY *= 2.0f + static_cast<float>(random.Draw() % 150) * 0.01f;
                m_fTimer = static_cast<float>(15 + random.Draw() % 15);
                m_sState = 1;
            }
            break;
        case 1: {
            // The timer may start above the frame count: 29 against 25 gives -9.6 degrees, so the
            // number keeps rising briefly before it falls.
            const float angle = (frames - m_fTimer) / frames * kFallDegrees * kDegree;
            MoveScaled(std::cos(angle) * m_fStepX, -std::sin(angle) * m_fStepY);
            m_fTimer -= factor;
            // The timer stays under the limit for the rest of the fall, so the flag keeps the fade
            // from restarting each frame.
            if (m_fTimer <= kFadeAt && !m_sFade) {
                m_sFade = 1;
                FadeOutNumber(kFadeSeconds);
            }
            if (m_fTimer <= 0) {
                m_sState = 2;
                m_fTimer = static_cast<float>(CCAnimeEx::s_fps) * kEndSeconds;
            }
            break;
        }
        case 2:
            m_fTimer -= factor;
            if (m_fTimer <= 0) m_sState = 3;
            break;
        default:
            break;
    }
    return m_sState >= 3;
}
