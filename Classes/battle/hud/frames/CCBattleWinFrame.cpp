#include "battle/hud/frames/CCBattleWinFrame.h"

#include <cstdlib>

#include "battle/hud/frames/CCBattleWinOK.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/player/PlayerInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace {
const char kFlagGroup[] = "Victory";
constexpr float kFireLeft = 0.1f, kFireRange = 0.9f;
constexpr float kFireIntervalSeconds = 0.5f;
constexpr float kUnusedSeconds = 2.8f;
constexpr float kFallSpeed = 0.05f;  // of the window height per frame
constexpr float kShrinkStep = 0.05f, kShrinkTo = 0.8f;
constexpr float kGrowStep = 0.1f, kGrowTo = 1.5f;
constexpr float kSettleStep = 0.2f;
constexpr float kFireworkScale = 2;
constexpr float kOKBelowFlag = 1.8f;
constexpr float kHidden = 10000;
constexpr int kPanelBelowFlag = 10;
constexpr int kOKAboveFlag = 10;
constexpr int kHpShareScale = 10000;

bool WholeNumber(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

CCBattleWinFrame::~CCBattleWinFrame() {
    delete m_pOK;
    delete m_pFlag;
    delete m_pVictoryPanel;
    for (CCAnimeEx* f : m_vecFireworks) delete f;
}

void CCBattleWinFrame::Init(CCGameLayer* layer, CCBattleWinFrame*, CCGameLayer* flagLayer,
                            const std::string& fireworksGroup,
                            const std::vector<std::string>& fireworksFrames, const CStageTable* stageRow) {
    m_pLayer = layer;
    m_pFlagLayer = flagLayer;
    const engine::Size win = WindowSize();
    const int fps = CCAnimeEx::s_fps;
    m_nFireLeft = static_cast<int>(kFireLeft * win.width);
    m_nFireRangeX = static_cast<int>(kFireRange * win.width);
    m_nFireBottom = static_cast<int>(kFireLeft * win.height);
    m_nFireRangeY = static_cast<int>(kFireRange * win.height);
    m_fFireInterval = kFireIntervalSeconds * static_cast<float>(fps);
    m_fUnused = kUnusedSeconds * static_cast<float>(fps);
    m_fFallSpeed = kFallSpeed * win.height;
    if (const auto* audio = FindRow<CAudioTable>(CGameTable::s_gameTable.m_Audio, "BattleWin"))
        m_strMusic = audio->m_strSoundFile;
    delete m_pFlag;
    m_pFlag = CCAnimeEx::Create(kFlagGroup, "BattleVictoryFlag.png", flagLayer);
    if (m_pFlag) {
        m_pFlag->StopAnime();
        m_pFlag->SetPosition(win.width / 2, win.height + m_pFlag->GetHeight());
        m_pFlag->SetZOrder(-1);
        m_pFlag->SetScale(1);
    }
    delete m_pVictoryPanel;
    m_pVictoryPanel = nullptr;
    if (const auto* row =
            FindRow<CAnimationTable>(CGameTable::s_gameTable.m_Animation, "BattleVictoryPanel")) {
        m_pVictoryPanel = CCAnimeEx::Create(row->m_strFileName, AnalyseAnimes(*row), flagLayer, 1);
        if (m_pVictoryPanel) {
            m_pVictoryPanel->StopAnime();
            m_pVictoryPanel->SetZOrder((m_pFlag ? m_pFlag->GetZOrder() : 0) - kPanelBelowFlag);
            m_pVictoryPanel->SetPosition(win.width / 2, win.height / 2);
        }
    } else {
        engine::log(
            "--CCBattleWinFrame::Init: no Animation row \"BattleVictoryPanel\", the victory plays without "
            "it");
    }
    delete m_pPanel;
    m_vecAnimes.clear();
    m_pPanel =
        CCAnimeTouch::Create(kGrayGroup, {"BattlePanelGray.png"}, layer, 1, &CCBattlePauseFrame::Touched,
                             &CCBattlePauseFrame::Touched, &CCBattlePauseFrame::Touched);
    if (m_pPanel) {
        m_pPanel->SetOriginalSize(win);
        m_pPanel->SetScale(kGrayScale);
        m_vecAnimes.push_back(m_pPanel);
    }
    m_strFireGroup = fireworksGroup;
    m_vecFireFrames = fireworksFrames;
    m_pStageRow = stageRow;
    m_vecMission = stageRow && !stageRow->m_strStarTarget.empty()
                       ? CCAnimeEx::SplitStr(stageRow->m_strStarTarget, "|")
                       : std::vector<std::string>();
}

void CCBattleWinFrame::Display() {
    if (m_bShown) return;
    SetDisplay();
    m_bShown = true;
    BattleManager::s_statePause = BattleManager::kPauseAll;
    BattleManager::AnimesPause();
}

void CCBattleWinFrame::Run() {
    if (!StageManager::s_bStagePass || BattleManager::s_bChangeScene) return;
    RunFireworks();
    if (m_fStartMarker < 0) {
        CheckMissionNew();
        if (!m_strMusic.empty()) GameInfo::s_gameInfo.m_audio.PlayMusic(m_strMusic, false);
        if (m_pVictoryPanel) m_pVictoryPanel->RunAnime();
        if (m_pFlag) m_pFlag->RunAnime();
        m_fStartMarker = 0;
    }
    if (m_pVictoryPanel) m_pVictoryPanel->LoopAnimeRun();
    RunFlag();
}

void CCBattleWinFrame::RunFlag() {
    const float speed = BattleManager::GetSpeedOfRateFPS(1);
    const float half = WindowSize().height / 2;
    float scale = m_pFlag ? m_pFlag->GetSpriteScale().width : 1;
    switch (m_sFrameState) {
        case kStateFalling:
            if (m_pFlag) m_pFlag->SetPositionY(m_pFlag->GetPositionY() - m_fFallSpeed * speed);
            if (!m_pFlag || m_pFlag->GetPositionY() <= half) {
                if (m_pFlag) m_pFlag->SetPositionY(half);
                m_sFrameState = kStateShrink;
            }
            return;
        case kStateShrink:
            scale -= kShrinkStep * speed;
            if (scale <= kShrinkTo) m_sFrameState = kStateGrow;
            break;
        case kStateGrow:
            scale += kGrowStep * speed;
            if (scale >= kGrowTo) m_sFrameState = kStateSettle;
            break;
        case kStateSettle:
            scale -= kSettleStep * speed;
            if (scale < 1) {
                scale = 1;
                m_sFrameState = kStateShowOK;
            }
            break;
        case kStateShowOK:
            DisplayWinOK();
            m_sFrameState = kStateLeaving;
            return;
        case kStateLeaving:
            RunAutoChangeScene();
            return;
        default:
            return;
    }
    if (m_pFlag) m_pFlag->SetScale(scale);
}

void CCBattleWinFrame::DisplayWinOK() {
    delete m_pOK;
    m_pOK = CCBattleWinOK::Create(kGroup, "BattlePanelButtonOK", m_pFlagLayer, this);
    if (m_pOK) {
        const float x = m_pFlag ? m_pFlag->GetPositionX() : WindowSize().width / 2;
        const float y = m_pFlag ? m_pFlag->GetPositionY() - kOKBelowFlag * m_pFlag->GetHeight() : 0;
        m_pOK->SetZOrder((m_pFlag ? m_pFlag->GetZOrder() : 0) + kOKAboveFlag);
        m_pOK->SetPosition(x + kHidden, y);
    }
    m_fAutoLeave = 1;
}

void CCBattleWinFrame::RunAutoChangeScene() {
    if (m_fAutoLeave < 0) return;
    m_fAutoLeave += BattleManager::GetSpeedOfRateFPS(1);
    if (m_fAutoLeave < kAutoLeaveSeconds * static_cast<float>(CCAnimeEx::s_fps)) return;
    m_fAutoLeave = -1;
    if (m_pOK) {
        m_pOK->DoTouched();
    } else {
        // Without its button the frame still leaves the battle the way the button would.
        GameInfo::s_gameInfo.m_sBattleResult = BattleManager::s_stageID.empty()
                                                   ? CCBattleButton::kEntryBattleResult
                                                   : CCBattleButton::kEntryNone;
        BattleManager::s_bSuccessStage = true;
        Hide();
        BattleManager::s_bChangeScene = true;
    }
}

void CCBattleWinFrame::RunFireworks() {
    m_fFireClock += BattleManager::GetSpeedOfRateFPS(1);
    if (m_fFireClock >= m_fFireInterval && !m_vecFireFrames.empty()) {
        m_fFireClock = 0;
        BattleRandom& random = BattleRandom::Instance();
        if (CCAnimeEx* f = CCAnimeEx::Create(m_strFireGroup, m_vecFireFrames, m_pFlagLayer, 1)) {
            const auto draw = [&random](int range) {
                return range > 0 ? static_cast<int>(random.Draw() % range) : 0;
            };
            f->SetPosition(static_cast<float>(draw(m_nFireRangeX) + m_nFireLeft),
                           static_cast<float>(draw(m_nFireRangeY) + m_nFireBottom));
            f->SetScale(kFireworkScale);
            f->SetColor(engine::Color3B(draw(255), draw(255), draw(255)));
            // The frame steps its fireworks itself, also while the battle's layers are paused.
            f->PauseAnime();
            m_vecFireworks.push_back(f);
        }
    }
    for (auto it = m_vecFireworks.begin(); it != m_vecFireworks.end();) {
        if ((*it)->LoopAnimeRun()) {
            delete *it;
            it = m_vecFireworks.erase(it);
        } else {
            ++it;
        }
    }
}

int CCBattleWinFrame::GradeOf(const std::string& starTarget, int hpShare) {
    if (starTarget.empty()) return 1;
    const std::vector<std::string> missions = CCAnimeEx::SplitStr(starTarget, "|");
    if (missions.empty()) return 1;
    const std::vector<std::string> parts = CCAnimeEx::SplitStr(missions[0], ";");
    int kind = 0, a = 0, b = 0, c = 0;
    if (parts.size() != 4 || !WholeNumber(parts[0], kind) || kind != kGradeMissionKind ||
        !WholeNumber(parts[1], a) || !WholeNumber(parts[2], b) || !WholeNumber(parts[3], c))
        return 1;
    const int stars = hpShare >= a ? 3 : hpShare >= b ? 2 : hpShare >= c ? 1 : 0;
    return 1 + stars;
}

void CCBattleWinFrame::CheckMissionNew() {
    const PlayerInfo* player = BattleManager::s_pPlayerInfo;
    int share = 0;
    if (player && player->GetMaxHp() > 0)
        share = static_cast<int>(player->GetHp() / player->GetMaxHp() * kHpShareScale);
    m_nStageGrade = GradeOf(m_pStageRow ? m_pStageRow->m_strStarTarget : std::string(), share);
    GameInfo::s_gameInfo.m_battleClearInfo.m_byGrade = static_cast<uint8_t>(m_nStageGrade);
}
