/*
 * Plays a portrait in three steps, each advanced by one Run call per frame until Run returns true.
 * Init must come first: it places the portrait and sets the state. When the portrait can't be
 * made, m_pAnime stays null and Run reports the end at once. m_fSpeed is horizontal during the
 * slide and vertical during the rise, and m_fTimer counts up in the hold and down in the leave.
 */
#include "PerfectDispelSoldier.h"

#include "battle/BattleManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "foundation/ResourceManager.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kTallScreen = 0.84507f;
constexpr float kPortraitY = 0.52f;   // of the effective height
constexpr float kSlideSpeed = 0.05f;  // of the window width per frame
constexpr float kStopX = 0.83f;       // of the window width
constexpr float kHoldSeconds = 2;
constexpr float kRiseSpeed = 0.002f;  // of the effective height per frame
constexpr float kLeaveSeconds = 0.2f;
constexpr int kFireZ = -100;

// If IsIphone5 holds for a window 1136 high, the result is about 960, so heights are taken as on
// the shorter screen.
float EffectiveHeight(const engine::Size& win) {
    return IsIphone5(win.width, win.height) ? win.height * kTallScreen : win.height;
}
}  // namespace

PerfectDispelSoldier::~PerfectDispelSoldier() {
    delete m_pAnime;  // with the fire animation, its child
}

void PerfectDispelSoldier::Init(const std::string& sheet, const std::string& picture,
                                const std::string& fireSheet, const std::vector<std::string>& fireFrames,
                                CCGameLayer* layer) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pAnime = CCAnimeEx::Create(sheet, picture, layer);
    if (!m_pAnime) return;
    if (!fireFrames.empty()) {
        if (CCAnimeEx* fire = CCAnimeEx::Create(fireSheet, fireFrames, layer, 0)) {
            if (m_pAnime->AddChildTransform("pFire", fire)) {
                fire->SetLocalZOrder(kFireZ);
                fire->SetLocalPosX(-m_pAnime->GetWidth() / 2);
            } else {
                // A fire that was not accepted as a child has no other owner, so it is deleted
                // here.
                delete fire;
            }
        }
    }
    m_fY = kPortraitY * EffectiveHeight(win);
    m_fSpeed = win.width * kSlideSpeed;
    m_fStopX = kStopX * win.width;
    // With a window 640 wide and a portrait 200 wide, x starts at 740, drops by 32 per call and
    // reaches the stop at 531.2 on the seventh call.
    m_pAnime->SetPosition(win.width + m_pAnime->GetWidth() / 2, m_fY);
    m_sState = kSlideIn;
}

void PerfectDispelSoldier::ResetPos() {
    if (!m_pAnime) return;
    // The new height is kept in m_fY because the later steps place the portrait from it.
    m_fY += m_pAnime->GetHeight();
    m_pAnime->SetPositionY(m_fY);
}

bool PerfectDispelSoldier::Run() {
    if (!m_pAnime) return true;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    switch (m_sState) {
        case kSlideIn: {
            const float x = m_pAnime->GetPositionX() - m_fSpeed;
            if (x <= m_fStopX) {
                m_pAnime->SetPosition(m_fStopX, m_fY);
                m_sState = kHold;
            } else {
                m_pAnime->SetPositionX(x);
            }
            return false;
        }
        case kHold:
            m_pAnime->SetPositionY(m_fY);
            m_fTimer += BattleManager::GetSpeedOfRateFPS(1);
            if (m_fTimer < static_cast<float>(CCAnimeEx::s_fps) * kHoldSeconds) return false;
            m_fSpeed = kRiseSpeed * EffectiveHeight(win);
            // The timer is loaded with the length of the fade, so Run returns true about when the
            // sprite has faded out.
            m_fTimer = static_cast<float>(CCAnimeEx::s_fps) * kLeaveSeconds;
            if (engine::Sprite* s = m_pAnime->GetSprite())
                s->runAction(engine::FadeOut::create(kLeaveSeconds));
            m_sState = kLeave;
            return false;
        default:
            m_fY += m_fSpeed;
            m_pAnime->SetPositionY(m_fY);
            m_fTimer -= BattleManager::GetSpeedOfRateFPS(1);
            return m_fTimer <= 0;
    }
}
