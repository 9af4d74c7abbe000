/*
 * Plays the victory sequence as a state machine stepped by Run. Init prepares the flag, the
 * victory panel and the timings; once the stage is passed, the first Run grades the clear and
 * starts the music, and each Run then steps the fireworks, the panel and the flag. The flag falls,
 * shrinks, grows and settles; after that the OK button is made and a timer triggers it. The star
 * missions are checked separately, and their result feeds the grade and the number of full stars.
 */
#include "battle/hud/frames/CCBattleWinFrame.h"

#include <cstdlib>

#include "battle/hud/frames/CCBattleWinOK.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/StageManager.h"
#include "battle/StateClearType3.h"
#include "battle/StateClearType5.h"
#include "battle/StateClearTypeMax.h"
#include "battle/board/DispelManager.h"
#include "battle/board/GridTypeInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/LanguageFormat.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace {
const char kFlagGroup[] = "Victory";
constexpr float kFireLeft = 0.1f, kFireRange = 0.9f;
constexpr float kFireIntervalSeconds = 0.5f;
constexpr float kUnusedSeconds = 2.8f;
constexpr float kFallSpeed = 0.05f;  // of the window height per frame
// Scale changes per step before the speed factor. At factor 1 the flag needs about 4 steps from 1
// down to 0.8, 7 up to 1.5 and 3 back to 1.
constexpr float kShrinkStep = 0.05f, kShrinkTo = 0.8f;
constexpr float kGrowStep = 0.1f, kGrowTo = 1.5f;
constexpr float kSettleStep = 0.2f;
constexpr float kFireworkScale = 2;
constexpr float kOKBelowFlag = 1.8f;
// Added to the OK button's x, this puts it far outside the window, where the timer can still call
// its DoTouched.
constexpr float kHidden = 10000;
constexpr int kPanelBelowFlag = 10;
constexpr int kOKAboveFlag = 10;
// Full health in the units of the star targets: 10000 stands for 100 percent.
constexpr int kHpShareScale = 10000;

// Star pulse: down to 0.7, up to 1.8, back to 1.
constexpr float kStarShrink = 0.05f, kStarLow = 0.7f;
// At speed factor 1 a star takes about 6 steps down, 10 up and 5 back.
constexpr float kStarGrow = 0.12f, kStarHigh = 1.8f;
constexpr float kStarSettle = 0.2f;
constexpr float kMissionSlide = 0.1f;                           // of the window width per frame
constexpr float kMissionWidth = 0.62f, kMissionHeight = 0.25f;  // of the flag's size
constexpr int kMissionAboveFlag = 5;
const engine::Color3B kMissionMet(192, 96, 3);
const engine::Color3B kMissionMissed(80, 80, 80);

// Leaves out null entries, so callers can use each pointer without a test; empty when there is no
// player.
std::vector<BattleGeneralInfo*> BattleGenerals() {
    std::vector<BattleGeneralInfo*> out;
    if (BattleManager::s_pPlayerInfo)
        for (BattleGeneralInfo* g : BattleManager::s_pPlayerInfo->GetVecGeneralInfo())
            if (g) out.push_back(g);
    return out;
}

EnemyManager* Enemies() {
    BattleManager* battle = BattleManager::s_pBattleManager;
    return battle ? battle->GetStageManager()->GetEnemyManager() : nullptr;
}

// The soldier kind (soldier type / 100) to the number of its "SoldierName_" text; 0 for none.
int SoldierNameNumber(int kind) {
    // The last two entries are not in plain order: type 400 is kind 4 and gives 6, type 500 is
    // kind 5 and gives 5.
    static const int kNumbers[] = {1, 2, 3, 4, 6, 5};
    return kind >= 0 && kind < static_cast<int>(sizeof kNumbers / sizeof kNumbers[0]) ? kNumbers[kind] : 0;
}

// Accepts a text only when strtol consumes all of it: "12" gives 12, while "12a" and an empty text
// give false and leave out unchanged.
bool WholeNumber(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

// Frees what this class creates outside the node list; m_pPanel is left to the base destructor,
// and deleting it here as well would free it twice.
CCBattleWinFrame::~CCBattleWinFrame() {
    delete m_pOK;
    delete m_pFlag;
    delete m_pVictoryPanel;
    for (CCAnimeEx* f : m_vecFireworks) delete f;
    for (CCAnimeEx* star : m_pStar) delete star;
}

void CCBattleWinFrame::Init(CCGameLayer* layer, CCBattleWinFrame*, CCGameLayer* flagLayer,
                            const std::string& fireworksGroup,
                            const std::vector<std::string>& fireworksFrames, const CStageTable* stageRow) {
    // The base class registers the list's touches on m_pLayer, while the flag, victory panel,
    // fireworks and OK button are made on the flag layer.
    m_pLayer = layer;
    m_pFlagLayer = flagLayer;
    const engine::Size win = WindowSize();
    const int fps = CCAnimeEx::s_fps;
    // Fireworks appear at the lower bound plus a random part of the range: in a window 1000 wide,
    // x runs from about 100 to 999.
    m_nFireLeft = static_cast<int>(kFireLeft * win.width);
    m_nFireRangeX = static_cast<int>(kFireRange * win.width);
    m_nFireBottom = static_cast<int>(kFireLeft * win.height);
    m_nFireRangeY = static_cast<int>(kFireRange * win.height);
    // Seconds become frame counts here, as the clocks are advanced per frame: half a second at 60
    // frames per second is 30.
    m_fFireInterval = kFireIntervalSeconds * static_cast<float>(fps);
    m_fUnused = kUnusedSeconds * static_cast<float>(fps);
    m_fFallSpeed = kFallSpeed * win.height;
    if (const auto* audio = FindRow<CAudioTable>(CGameTable::s_gameTable.m_Audio, "BattleWin"))
        m_strMusic = audio->m_strSoundFile;
    delete m_pFlag;
    m_pFlag = CCAnimeEx::Create(kFlagGroup, "BattleVictoryFlag.png", flagLayer);
    if (m_pFlag) {
        m_pFlag->StopAnime();
        // The flag waits one flag height beyond the window's height. With a window 600 high and a
        // flag 200 high it starts at 800 and falls 30 per step, reaching the middle at 300 after
        // 17 steps at speed factor 1.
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
            // Tied to the flag's z order: with the flag at -1 the panel gets -11.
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
    // The gray picture itself serves as the panel here, so InitPanel is not used. It is the only
    // entry of the node list, which means that SetDisplay and SetHide reach nothing else of the
    // victory scene.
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
    // Kept as a pointer and read again when the clear is graded, so the row has to stay alive
    // until then.
    m_pStageRow = stageRow;
    m_vecMission = stageRow && !stageRow->m_strStarTarget.empty()
                       ? CCAnimeEx::SplitStr(stageRow->m_strStarTarget, "|")
                       : std::vector<std::string>();
}

void CCBattleWinFrame::Display() {
    // While m_bShown is set a repeated call does nothing, so the panel is not registered for
    // touches again.
    if (m_bShown) return;
    SetDisplay();
    m_bShown = true;
    BattleManager::s_statePause = BattleManager::kPauseAll;
    BattleManager::AnimesPause();
}

void CCBattleWinFrame::Run() {
    // Nothing moves before the stage is passed, and nothing more once a scene change is requested,
    // which also keeps the timer from asking for a second one.
    if (!StageManager::s_bStagePass || BattleManager::s_bChangeScene) return;
    RunFireworks();
    // A negative marker means that the sequence has not begun. Setting it to 0 below makes the
    // grading and the music start happen once, not on every frame.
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

// Runs one state per call. The scaling states leave the switch by break so that the new scale is
// applied at the end; the others return. The current scale is read back from the flag each time,
// so the sprite itself carries the progress between calls.
void CCBattleWinFrame::RunFlag() {
    const float speed = BattleManager::GetSpeedOfRateFPS(1);
    const float half = WindowSize().height / 2;
    float scale = m_pFlag ? m_pFlag->GetSpriteScale().width : 1;
    switch (m_sFrameState) {
        case kStateFalling:
            if (m_pFlag) m_pFlag->SetPositionY(m_pFlag->GetPositionY() - m_fFallSpeed * speed);
            if (!m_pFlag || m_pFlag->GetPositionY() <= half) {
                // The last step can go past the middle, for example from 320 to 290 with the
                // middle at 300, so the flag is set back to it.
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
            // Steps of 0.2 rarely hit 1 exactly (1.1 goes to 0.9), so the flag is set to its
            // normal size before the state ends.
            if (scale < 1) {
                scale = 1;
                m_sFrameState = kStateShowOK;
            }
            break;
        // The star's index is the distance from kStateStar1 and the next state is found by adding
        // 1, so the three star states have to keep consecutive values.
        case kStateStar1:
        case kStateStar2:
        case kStateStar3: {
            // The stars stand in a row under the flag, the middle one at its x.
            const int i = m_sFrameState - kStateStar1;
            const float x = m_pFlag ? m_pFlag->GetPositionX() : WindowSize().width / 2;
            const float y = m_pFlag ? m_pFlag->GetPositionY() - m_pFlag->GetHeight() / 2 : half;
            const float w = m_pFlag ? m_pFlag->GetWidth() / 3 : WindowSize().width / 6;
            // The offset is -w, 0 or +w: with the flag at x = 500 and w = 100 the stars stand at
            // 400, 500 and 600. The state moves on only when RunStar reports its star as finished.
            if (RunStar(m_pStar[i], engine::Point(x + (i - 1) * w, y)))
                m_sFrameState = m_sFrameState == kStateStar3 ? kStateShowOK : m_sFrameState + 1;
            return;
        }
        // Lasts a single call: the button is made once, and from the next call on only the leave
        // timer runs.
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
    // A value of 0 or more sets the leave timer going; RunAutoChangeScene treats a negative one as
    // stopped.
    m_fAutoLeave = 1;
}

void CCBattleWinFrame::RunAutoChangeScene() {
    if (m_fAutoLeave < 0) return;
    m_fAutoLeave += BattleManager::GetSpeedOfRateFPS(1);
    if (m_fAutoLeave < kAutoLeaveSeconds * static_cast<float>(CCAnimeEx::s_fps)) return;
    // Stopped before the button is triggered, so the timer fires once.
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
    // Without firework frames the clock just runs on and nothing is created.
    if (m_fFireClock >= m_fFireInterval && !m_vecFireFrames.empty()) {
        m_fFireClock = 0;
        BattleRandom& random = BattleRandom::Instance();
        if (CCAnimeEx* f = CCAnimeEx::Create(m_strFireGroup, m_vecFireFrames, m_pFlagLayer, 1)) {
            const auto draw = [&random](int range) {
                // The remainder gives 0 to range - 1; the test keeps a range of 0, as from a tiny
                // window, from dividing by zero.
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
    // A true result from LoopAnimeRun ends a firework. The iterator then comes from erase, since
    // the old one is no longer valid, and is advanced only for a firework that stays.
    for (auto it = m_vecFireworks.begin(); it != m_vecFireworks.end();) {
        if ((*it)->LoopAnimeRun()) {
            delete *it;
            it = m_vecFireworks.erase(it);
        } else {
            ++it;
        }
    }
}

// Turns the first mission, "kind;a;b;c", into a grade of 1 plus 0 to 3 stars; the missions after
// it are ignored. The thresholds are tried from a to c, so they are expected in falling order:
// with 8000, 5000 and 2000 a share of 6000 misses the first, meets the second and gives 2 stars,
// grade 3. An empty, malformed or differently typed target gives grade 1.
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
    // Without a player or any maximum health the share stays 0, which also avoids dividing by
    // zero.
    if (player && player->GetMaxHp() > 0)
        share = static_cast<int>(player->GetHp() / player->GetMaxHp() * kHpShareScale);
    m_nStageGrade = GradeOf(m_pStageRow ? m_pStageRow->m_strStarTarget.str() : std::string(), share);
    GameInfo::s_gameInfo.m_battleClearInfo.m_byGrade = static_cast<uint8_t>(m_nStageGrade);
}

// ---- the star missions ----

void CCBattleWinFrame::CheckMission() {
    // With fewer missions than stars nothing is checked and the grade keeps its value.
    if (m_vecMission.size() < static_cast<size_t>(kStars)) return;
    int met = 0;
    for (int i = 0; i < kStars; ++i) {
        CheckMission(m_strMissionText[i], m_bMission[i], m_vecMission[i]);
        if (m_bMission[i]) ++met;
    }
    // Two missions met give grade 3 and two full stars. RunStar uses up m_nStarsLeft from the
    // first star on, so full stars come before empty ones, whichever missions were met.
    m_nStageGrade = 1 + met;
    m_nStarsLeft = met;
    GameInfo::s_gameInfo.m_battleClearInfo.m_byGrade = static_cast<uint8_t>(m_nStageGrade);
}

// Checks one mission of the form "kind;argument;..." and writes both its result and its display
// text. The defaults set first, not met and "null", are what remains for an unknown kind or a
// wrong number of arguments.
void CCBattleWinFrame::CheckMission(std::string& text, bool& met, const std::string& mission) {
    met = false;
    text = "null";
    const std::vector<std::string> parts = CCAnimeEx::SplitStr(mission, ";");
    if (parts.empty()) return;
    const std::string& kind = parts[0];
    const std::string key = "StageWord_" + kind;
    const PlayerInfo* player = BattleManager::s_pPlayerInfo;
    const float maxHp = player ? player->GetMaxHp() : 0;
    if (kind == "1" || kind == "9" || kind == "10") {
        int n = 0, quality = 0;
        if (parts.size() != 3 || !WholeNumber(parts[1], n) || !WholeNumber(parts[2], quality)) return;
        int count = 0;
        for (const BattleGeneralInfo* g : BattleGenerals()) {
            const int star = g->GetStar();
            // Kind 1 counts generals with exactly the given star, kind 9 those at or above it,
            // kind 10 those at or below it: "9;2;4" asks for two generals of star 4 or more.
            if (kind == "1" ? star == quality : kind == "9" ? star >= quality : star <= quality) ++count;
        }
        met = count >= n;
        text = LanguageFormat::FormatKey(key, {parts[1], parts[2]});
    } else if (kind == "2") {
        const BattleManager* battle = BattleManager::s_pBattleManager;
        met = battle && battle->GetReliveCount() == 0;
        text = CGameTable::s_gameTable.FindLanguage(key);
    } else if (kind == "3" || kind == "5") {
        if (parts.size() != 2) return;
        const EnemyManager* enemies = Enemies();
        StateClearType* limit = nullptr;
        const StateClearTypeMax* none = nullptr;
        if (enemies && kind == "3") {
            limit = enemies->GetClearType3();
            none = enemies->GetClearType3Max();
        } else if (enemies) {
            limit = enemies->GetClearType5();
            none = enemies->GetClearType5Max();
        }
        text = LanguageFormat::FormatKey(key, {parts[1]});
        // With only the limit object present, the mission is met as long as the limit is not
        // clear. With only the other one it is met outright and that object supplies the text.
        // Both or neither leave it unmet with the formatted text.
        if (limit && !none) {
            met = !limit->IsClear();
        } else if (none && !limit) {
            met = true;
            text = none->GetLanguage();
        }
    } else if (kind == "4" || kind == "8") {
        if (parts.size() < 2) return;
        met = kind == "4" ? CheckSoldier(parts) : CheckGeneral(parts);
        text = LanguageFormat::FormatKey(key,
                                         {kind == "4" ? GetSoldierNameStr(parts) : GetGeneralNameStr(parts)});
    } else if (kind == "6" || kind == "7") {
        if (parts.size() != 2) return;
        const double bound = std::strtod(parts[1].c_str(), nullptr);
        // Kind 6 sets an upper bound on the player's maximum health, kind 7 a lower one; the
        // current health plays no part.
        met = kind == "6" ? maxHp <= bound : maxHp >= bound;
        text = LanguageFormat::FormatKey(key, {parts[1]});
    } else if (kind == "11") {
        int share = 0;
        if (parts.size() != 2 || !WholeNumber(parts[1], share)) return;
        // Current health on the scale of 10000: 150 of 200 gives 7500, which meets a target of
        // 7500 or less.
        const int hpShare =
            player && maxHp > 0 ? static_cast<int>(player->GetHp() / maxHp * kHpShareScale) : 0;
        met = hpShare >= share;
        // The text shows whole percents, so a target of 5050 reads as 50.
        const int percent = static_cast<int>(share / static_cast<double>(kHpShareScale) * 100);
        text = LanguageFormat::FormatKey(key, {std::to_string(percent)});
    }
}

// Each id after the kind has to be among the player's generals; the first one missing fails the
// check, and so does a mission without ids.
bool CCBattleWinFrame::CheckGeneral(const std::vector<std::string>& parts) {
    const std::vector<BattleGeneralInfo*> generals = BattleGenerals();
    for (size_t i = 1; i < parts.size(); ++i) {
        bool found = false;
        for (const BattleGeneralInfo* g : generals) found = found || g->GetGeneralID() == parts[i];
        if (!found) return false;
    }
    return parts.size() > 1;
}

// Soldier types are compared by their hundreds, so a required 301 is matched by a 305 on the
// board. Each listed type needs a match, and an entry that is not a number fails the check.
bool CCBattleWinFrame::CheckSoldier(const std::vector<std::string>& parts) {
    const DispelManager* board = DispelManager::s_pDispelManager;
    if (!board) return false;
    for (size_t i = 1; i < parts.size(); ++i) {
        int type = 0;
        if (!WholeNumber(parts[i], type)) return false;
        bool found = false;
        for (const GridTypeInfo* t : board->GetVecGridTypeInfo())
            found = found || (t && t->m_nType / 100 == type / 100);
        if (!found) return false;
    }
    return parts.size() > 1;
}

std::string CCBattleWinFrame::GetGeneralNameStr(const std::vector<std::string>& parts) {
    std::string names;
    // Entry 0 is the mission kind, so the names start at 1.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (i > 1) names += ",";
        names += CGameTable::s_gameTable.FindLanguage("GeneralName_" + parts[i]);
    }
    return names;
}

std::string CCBattleWinFrame::GetSoldierNameStr(const std::vector<std::string>& parts) {
    std::string names;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (i > 1) names += ",";
        int type = 0;
        const int number = WholeNumber(parts[i], type) ? SoldierNameNumber(type / 100) : 0;
        char key[32];
        // Type 400 has kind 4 and number 6, which gives the key "SoldierName_006"; an unreadable
        // or unknown type gives "SoldierName_000".
        std::snprintf(key, sizeof key, "SoldierName_%03d", number);
        names += CGameTable::s_gameTable.FindLanguage(key);
    }
    return names;
}

// Steps one star and returns true when it is finished. The first argument is the caller's slot:
// while it is null the star is created, and the same call already makes its first step.
bool CCBattleWinFrame::RunStar(CCAnimeEx*& star, const engine::Point& point) {
    const float speed = BattleManager::GetSpeedOfRateFPS(1);
    if (!star) {
        const bool full = m_nStarsLeft > 0;
        if (full) --m_nStarsLeft;
        star = CCAnimeEx::Create(kFlagGroup, full ? "BattleVictoryStar.png" : "BattleVictoryStarEmpty.png",
                                 m_pFlagLayer);
        GameInfo::s_gameInfo.m_audio.PlaySound("but005", false);
        // Step and scale are shared by all the stars, so they start afresh here, and one star has
        // to finish before the next begins.
        m_usStarStep = 0;
        m_fStarScale = 1;
        // A star that cannot be made counts as finished, so the sequence does not wait for it.
        if (!star) return true;
        star->SetPosition(point.x, point.y);
        star->SetZOrder((m_pFlag ? m_pFlag->GetZOrder() : 0) + kMissionAboveFlag);
    }
    switch (m_usStarStep) {
        case 0:
            m_fStarScale -= kStarShrink * speed;
            if (m_fStarScale <= kStarLow) m_usStarStep = 1;
            break;
        case 1:
            m_fStarScale += kStarGrow * speed;
            if (m_fStarScale >= kStarHigh) m_usStarStep = 2;
            break;
        case 2:
            m_fStarScale -= kStarSettle * speed;
            if (m_fStarScale <= 1) {
                m_fStarScale = 1;
                m_usStarStep = 3;
            }
            break;
        default:
            break;
    }
    star->SetScale(m_fStarScale);
    return m_usStarStep == 3;
}

bool CCBattleWinFrame::RunLeftMoveMission(CCFontShadowEx*& label, const engine::Point& point,
                                          const std::string& text, bool met) {
    return RunMoveMission(label, point, text, met, -1);
}

bool CCBattleWinFrame::RunRightMoveMission(CCFontShadowEx*& label, const engine::Point& point,
                                           const std::string& text, bool met) {
    return RunMoveMission(label, point, text, met, 1);
}

// Slides a label in from the left (side -1) or the right (side 1) and returns true on arrival. It
// starts one window width away and moves a tenth of that per call: with a width of 1000, a target
// x of 500 and side -1 it starts at -500 and arrives on the tenth call, the creating one included.
bool CCBattleWinFrame::RunMoveMission(CCFontShadowEx*& label, const engine::Point& point,
                                      const std::string& text, bool met, float side) {
    const float width = WindowSize().width;
    if (!label) {
        const engine::Size flag =
            m_pFlag ? engine::Size(m_pFlag->GetWidth(), m_pFlag->GetHeight()) : engine::Size(width, width);
        label = CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, kMissionFontSize,
                                       engine::Size(flag.width * kMissionWidth, flag.height * kMissionHeight),
                                       m_pFlagLayer);
        // Reported as arrived, so a caller does not wait for a label that cannot be made.
        if (!label) return true;
        label->SetColor(met ? kMissionMet : kMissionMissed);
        label->SetZOrder((m_pFlag ? m_pFlag->GetZOrder() : 0) + kMissionAboveFlag);
        label->SetPosition(point.x + side * width, point.y);
    }
    const float x = label->GetPositionX();
    const float step = kMissionSlide * width;
    // Tests the position after the coming step, so the label is put exactly on the target instead
    // of passing it.
    const bool arrived = side < 0 ? x + step >= point.x : x - step <= point.x;
    label->SetPositionX(arrived ? point.x : x - side * step);
    return arrived;
}
