/*
 * Flies a ball from a matched piece to the blood bar, or to the HUD's number position when there
 * is no bar. Init draws the timings and the landing offset, creates the particle and works out the
 * rise; Run then takes it through wait, rise and fall, one call per frame, and returns true once
 * the ball is down at the bar's height. Battle randomness is used here, so changing the number or
 * order of the draws changes the replay of everything after them.
 */
#include "DispelBall.h"

#include <cmath>
#include <cstdlib>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/hud/BattleUIManager.h"
#include "engine/Director.h"
#include "ui/effects/CCAnimeParticle.h"
#include "ui/pictures/CCMaskAnime.h"

namespace {
constexpr int kRiseSpread = 15, kRiseMin = 10;  // rise time 10 to 24 nominal frames
constexpr int kFallSpread = 10, kFallMin = 20;  // fall time 20 to 29
constexpr float kPowerSpread = 0.3f;            // of the window width: a power ball's landing spread
constexpr float kHealSpread = 0.1f;             // of the bar's width: a heal ball's
constexpr float kWideArc = 10;                  // ball widths: a nearer landing takes the wide arc
constexpr int kHealZOrder = 100;
constexpr float kPi = 3.14159265358979f;

// A draw below n, or 0 when n is below 1 (a zero spread lands every ball on one point).
float Spread(int n) {
    // A zero spread also takes no draw from the generator.
    return n >= 1 ? static_cast<float>(BattleRandom::Instance().Below(n)) : 0;
}

float Signed(float offset) {
    // Takes a draw of its own, after the one for the size: even goes left, odd goes right.
    return BattleRandom::Instance().Draw() % 2 == 0 ? -offset : offset;
}
}  // namespace

DispelBall::~DispelBall() {
    delete m_pParticle;
}

float DispelBall::BarX() const {
    return m_pBar ? m_pBar->GetPositionX() : m_barPoint.x;
}

float DispelBall::BarY() const {
    return m_pBar ? m_pBar->GetPositionY() : m_barPoint.y;
}

float DispelBall::BarHalfWidth() const {
    // The scale is read at each call, so the target shifts when the bar's front changes width.
    return m_fBarWidth * 0.5f * (m_pBar ? m_pBar->GetFrontScaleW() : 1.0f);
}

engine::Point DispelBall::GetTarget() const {
    // With a bar 200 wide at scale 1, a heal ball's built-in offset of 100 cancels the half width
    // and it lands around BarX; a power ball has no such offset and lands around BarX - 100. At
    // scale 0.5 the heal ball lands around BarX + 50.
    return engine::Point(BarX() + m_fOffsetX - BarHalfWidth(), BarY());
}

void DispelBall::Init(int16_t type, float value, const engine::Point& start, const std::string&,
                      const std::vector<std::string>&, CCGameLayer* layer, BattleUIManager* hud) {
    m_sType = type;
    m_fValue = value;
    m_pBar = hud ? hud->GetBloodBar() : nullptr;
    m_barPoint = hud ? hud->GetDispelNumberPos() : engine::Point();
    m_fBarWidth = m_pBar ? m_pBar->GetWidth() : 0;
    BattleRandom& random = BattleRandom::Instance();
    const long r = random.Draw();
    // One draw sets both times: 37 gives a rise of 7 + 10 = 17 frames and a fall of 7 + 20 = 27.
    m_fRiseTime = static_cast<float>(r % kRiseSpread + kRiseMin);
    m_fFallTime = static_cast<float>(r % kFallSpread + kFallMin);
    m_fWaitTime = kWaitFrames;
    m_sPhase = kPhaseWait;

    // A second Init on the same ball must drop the old particle first.
    delete m_pParticle;
    m_pParticle = nullptr;
    if (type == kHeal) {
        m_fOffsetX = Signed(Spread(static_cast<int>(kHealSpread * m_fBarWidth))) + m_fBarWidth * 0.5f;
        CCGameLayer* barLayer = m_pBar && m_pBar->GetLayer() ? m_pBar->GetLayer() : layer;
        m_pParticle = CCAnimeParticle::Create(kHealTexture, kHealParticle, barLayer);
        if (m_pParticle) m_pParticle->SetZOrder(kHealZOrder);
    } else {
        const float w = engine::Director::getInstance().getWinSize().width;
        m_fOffsetX = Signed(Spread(static_cast<int>(kPowerSpread * w)));
        m_pParticle = CCAnimeParticle::Create(kPowerTexture, kPowerParticle, layer);
    }
    const float ballW = m_pParticle ? m_pParticle->GetWidth() : 0;
    const float ballH = m_pParticle ? m_pParticle->GetHeight() : 0;

    // The ball starts two ball heights above the piece and peaks at four, or at six on the wide
    // arc.
    m_position = engine::Point(start.x, start.y + 2 * ballH);
    m_fApexY = start.y + 4 * ballH;
    const float l = GetTarget().x - m_position.x;
    // A near landing would make the ball rise almost straight up, so it swings out as if the
    // target were ten ball widths away. For a ball 20 wide, a landing 50 to the right and a rise
    // of 20 frames, the step is 10 instead of 2.5. Without a particle the width is 0 and the
    // direct path is taken.
    if (std::fabs(l) < kWideArc * ballW) {
        m_bWideArc = true;
        m_fStepX = (l <= 0 ? -kWideArc * ballW : kWideArc * ballW) / m_fRiseTime;
        m_fApexY += 2 * ballH;
    } else {
        m_bWideArc = false;
        m_fStepX = l / m_fRiseTime;
    }
    m_fStepY = (m_fApexY - m_position.y) / m_fRiseTime;
    // Moves nothing, but puts the new particle at the start position.
    MoveBy(0, 0);
}

void DispelBall::MoveBy(float dx, float dy) {
    m_position.x += dx;
    m_position.y += dy;
    if (m_pParticle) m_pParticle->SetPosition(m_position.x, m_position.y);
}

bool DispelBall::Run() {
    const float factor = BattleManager::GetSpeedOfRateFPS(1);
    switch (m_sPhase) {
        case kPhaseWait:
            m_fWaitTime -= factor;
            if (m_fWaitTime <= 0) m_sPhase = kPhaseRise;
            break;
        case kPhaseRise: {
            // The angle turns from nearly upright to sideways as the rise runs out.
            const float degrees = m_fRiseTime > 0 ? 90.0f / m_fRiseTime : 0;
            // With 15 frames left the angle is 6 degrees, nearly all height; with 2 left it is 45,
            // an even mix of both steps.
            const float c = degrees * kPi / 180.0f;
            MoveBy(BattleManager::GetSpeedOfRateFPS(std::sin(c) * m_fStepX),
                   BattleManager::GetSpeedOfRateFPS(std::cos(c) * m_fStepY));
            m_fRiseTime -= factor;
            if (m_fRiseTime <= 0) {
                m_sPhase = kPhaseFall;
                // The fall is aimed from where the rise really ended, since the turning angle does
                // not cover the planned distance exactly.
                m_fStepY = (BarY() - m_position.y) / m_fFallTime;
                // The rise time is now zero or slightly negative, so the overshoot comes off the
                // horizontal time: -0.5 and 20 leave 19.5 frames.
                const float frames = m_fRiseTime + m_fFallTime;
                m_fStepX = (GetTarget().x - m_position.x) / (frames > 0 ? frames : m_fFallTime);
            }
            break;
        }
        default:
            // The steps stay as set at the end of the rise, so the ball does not follow a bar that
            // changes during the fall.
            MoveBy(BattleManager::GetSpeedOfRateFPS(m_fStepX), BattleManager::GetSpeedOfRateFPS(m_fStepY));
            break;
    }
    // The height is tested in each phase, so a ball that is not above the bar counts as arrived
    // even while it waits.
    return m_position.y <= BarY();
}
