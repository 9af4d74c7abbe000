/*
 * Builds a battle, advances it frame by frame and carries its revive request to the server and
 * back. Init wires tables and components together in a fixed order and stops at the first step
 * that reports failure. Run delivers packets, checks the revive time-out and samples the frame
 * rate, then lets the intro and pause modes decide which components move. Those modes, the player
 * side, the layers and the rate ring are statics that outlive a manager, so they are reset between
 * battles. A revive goes from SendRelivePack through RunRecvLogic to RecvRelive, or ends in
 * SendTimeOutLogic.
 */
#include "BattleManager.h"

#include <algorithm>
#include <cstdlib>

#include "battle/BattleRandom.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/frames/CCBattleFailedFrameEx.h"
#include "battle/hud/CCBattleWinCondition.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "battle/StateClearType5.h"
#include "battle/StateClearType3.h"
#include "battle/ReviveAnswer.h"
#include "battle/player/PlayerInfo.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoTimeUtil.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"

BattleManager* BattleManager::s_pBattleManager = nullptr;
PlayerInfo* BattleManager::s_pPlayerInfo = nullptr;
uint16_t BattleManager::s_stateAnime = BattleManager::kIntroNotStarted;
int16_t BattleManager::s_statePause = BattleManager::kPauseNone;
bool BattleManager::s_bChangeScene = false;
bool BattleManager::s_bSuccessStage = false;
std::string BattleManager::s_stageID;
std::map<int, CCGameLayer*> BattleManager::s_mapLayer;
int16_t BattleManager::s_newPlayerState = 0;
BattleInfo BattleManager::s_battleInfo;
std::vector<int> BattleManager::s_vecTick;
int BattleManager::s_vecIndex = 0;

namespace {
battle_seam::TraceFn g_trace = nullptr;
void Trace(const char* step) {
    if (g_trace) g_trace(step);
}
const char kEnemyParameter[] = "BattleAttackEnemy";
const char kPlayerParameter[] = "BattleAttackPlayer";
}  // namespace

void battle_seam::SetTrace(TraceFn fn) {
    g_trace = fn;
}

BattleManager::~BattleManager() {
    engine::log("~BattleManager");
    delete m_pWarnPanel;
    m_pWarnPanel = nullptr;
    // Nothing may call into or point at this manager once it is gone.
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    // Both the function and the owner are compared, so a manager destroyed late does not remove
    // the callback that a newer one has registered.
    if (client->GetCallBackFun() == &BattleManager::RunRecvLogic && client->GetPara() == this)
        client->SetCallBack(nullptr, nullptr);
    if (s_pBattleManager == this) s_pBattleManager = nullptr;
}

void BattleManager::ResetStatics() {
    s_pBattleManager = nullptr;
    // Init allocates the player side with new, so it is deleted here, while the manager's pointer
    // above is only cleared.
    delete s_pPlayerInfo;
    s_pPlayerInfo = nullptr;
    s_stateAnime = kIntroNotStarted;
    s_statePause = kPauseNone;
    s_bChangeScene = false;
    s_bSuccessStage = false;
    s_mapLayer.clear();
    s_newPlayerState = 0;
    s_battleInfo.Init();
    StageManager::s_bStagePass = false;
    DispelManager::ResetMatrixInfo();
    ResetRateSampler(static_cast<float>(CCAnimeEx::s_fps));
}

bool BattleManager::Init() {
    // Each trace comes before its step, so after a failed Init the last name traced is the step
    // that failed.
    Trace("InitTable");
    InitTable();
    Trace("InitBattlePara");
    InitBattlePara();

    Trace("ClearBattleCheckCopy");
    // The pointer is nulled right after the delete, so that no reader of the model finds a freed
    // object if a later step makes Init return early.
    delete GameInfo::s_gameInfo.m_pBattleCheck;
    GameInfo::s_gameInfo.m_pBattleCheck = nullptr;

    Trace("ResetStatics");
    m_nReliveCount = 0;
    // These resets repeat much of ResetStatics instead of calling it, because that call would also
    // null s_pBattleManager, which the scene sets before Init.
    s_bSuccessStage = false;
    // A flag or size left over from an earlier battle must not leave or shape this one.
    s_bChangeScene = false;
    s_battleInfo.Init();
    BattleDialogueManager::s_pBattleDialogueManager = &m_battleDialogueManager;
    s_stateAnime = kIntroNotStarted;
    s_statePause = kPauseNone;
    s_mapLayer.clear();
    s_newPlayerState = 0;
    StageManager::s_bStagePass = false;
    DispelManager::ResetMatrixInfo();
    // Seeding comes before the stage, board and player are built, so any number drawn while
    // building already belongs to this battle's sequence.
    BattleRandom::Instance().SeedForBattle();

    Trace("PlayerInfo::Init");
    // The player side of an earlier battle may still exist, since the destructor does not delete
    // it.
    delete s_pPlayerInfo;
    s_pPlayerInfo = new PlayerInfo();
    s_pPlayerInfo->Init(m_stageManager.GetEnemyManager());

    Trace("StageManager::Init");
    m_strStageId = s_stageID.empty() ? GameInfo::s_gameInfo.m_strBattleStageId : s_stageID;
    // The failure returns from here on happen before the callback is registered and the music
    // starts, so an unplayable stage leaves both as they were. The new player side stays in
    // s_pPlayerInfo until the next Init or ResetStatics.
    if (!m_stageManager.Init(m_strStageId, &m_battleUIManager)) {
        engine::log("--BattleManager::Init: stage \"%s\" cannot be played, the battle ends",
                    m_strStageId.c_str());
        return false;
    }
    Trace("DispelManager::Init");
    m_dispelManager.Init(m_stageManager.GetEnemyManager(), &m_battleUIManager);
    Trace("BattleUIManager::Init");
    // The warning panel's pointer is passed by address because this class creates no panel itself.
    // The destructor deletes whatever the pointer then holds.
    if (!m_battleUIManager.Init(&m_stageManager, &m_connectFrame, &m_pWarnPanel)) {
        engine::log("--BattleManager::Init: stage \"%s\" has no display, the battle ends",
                    m_strStageId.c_str());
        return false;
    }
    Trace("BattleDialogueManager::Init");
    m_battleDialogueManager.Init(m_stageManager.GetDialogue());
    Trace("StageManager::InitEnemyManager");
    m_stageManager.InitEnemyManager(&m_battleUIManager);
    Trace("PlayerInfo::InitPlayerInfo");
    s_pPlayerInfo->InitPlayerInfo();
    Trace("DispelManager::InitSoldiersSpecialAttack");
    // The stage's generals (or the team) give the piece types; the main general's passives for listed
    // characters raise their troops' attack; the partner bonds go to the player side.
    m_dispelManager.InitSoldiersSpecialAttack(m_battleUIManager.GetGeneralInfo(),
                                              s_pPlayerInfo->GetCharacterAttackBonuses());
    // Both ends of the range are included and the kinds are consecutive integers, so a new kind
    // has to lie between these two to be carried over.
    for (int kind = PlayerInfo::kBondAttack; kind <= PlayerInfo::kBondDamageReduce; ++kind)
        s_pPlayerInfo->AppendBond(kind, m_dispelManager.GetBondTotal(kind));
    Trace("DispelManager::InitSoldiers");
    if (!m_dispelManager.InitSoldiers()) {
        engine::log("--BattleManager::Init: stage \"%s\" has no board, the battle ends",
                    m_strStageId.c_str());
        return false;
    }
    Trace("DispelManager::PreLoadRes");
    m_dispelManager.PreLoadRes();
    Trace("PlayerInfo::AppendPlayerMaxHpJP");
    s_pPlayerInfo->AppendPlayerMaxHpJP();

    Trace("ResetRateSampler");
    // The window restarts after the loading above. Otherwise the first sample would cover the
    // loading time with hardly any frames in it and pull the measured rate down.
    ResetRateSampler(static_cast<float>(CCAnimeEx::s_fps));
    m_ullFirstReliveTick = 0;
    m_ullSendTick = 0;
    m_nWaiting = 0;

    Trace("SetCallBack");
    // Registered only once the components exist, because a packet handled earlier could reach a
    // half-built battle.
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&BattleManager::RunRecvLogic, this);
    Trace("PlayMusic");
    GameInfo::s_gameInfo.m_audio.PlayMusic(m_stageManager.GetMusic(), true);
    return true;
}

void BattleManager::Run() {
    Trace("RunRecvLogic");
    // Packets are handled before the time-out check, so an answer that arrives in the very frame
    // the time runs out still counts.
    GameInfo::s_gameInfo.GetClient()->RunRecvLogic();
    Trace("SendTimeOutLogic");
    SendTimeOutLogic();
    Trace("RateSampler");
    // The sampler runs in every mode and ahead of the components, so they all scale this frame's
    // timers by the same rate.
    RunRateSampler();

    // Until the intro is over, the early return keeps battle time, stage and board still. Run
    // itself moves the state only from not started to running.
    if (s_stateAnime != kIntroOver) {
        // One pass of dialogues, HUD and player side takes place before the first intro frame. The
        // state change at its end keeps it from repeating.
        if (s_stateAnime == kIntroNotStarted) {
            Trace("BattleDialogueManager::Run");
            m_battleDialogueManager.Run();
            Trace("BattleUIManager::Run");
            m_battleUIManager.Run();
            Trace("PlayerInfo::Run(false)");
            if (s_pPlayerInfo) s_pPlayerInfo->Run(false);
            s_stateAnime = kIntroRunning;
        }
        Trace("BattleUIManager::RunStateAnime");
        m_battleUIManager.RunStateAnime();
        return;
    }

    if (s_statePause == kPauseNone) {
        Trace("BattleTime");
        // At 30 measured frames per second of 60 nominal each frame adds 2, so a second of play
        // still adds 60.
        m_battleCheck.m_fBattleTime += GetSpeedOfRateFPS(1);
        Trace("PlayerInfo::Run(true)");
        if (s_pPlayerInfo) s_pPlayerInfo->Run(true);
        Trace("BattleMainSkillEffectManager::Run");
        if (s_pPlayerInfo) s_pPlayerInfo->GetMainSkillEffectManager()->Run();
        Trace("StageManager::Run");
        m_stageManager.Run();
        Trace("DispelManager::Run");
        m_dispelManager.Run();
    } else if (s_statePause == kPausePlayerOnly) {
        Trace("PlayerInfo::Run(false)");
        if (s_pPlayerInfo) s_pPlayerInfo->Run(false);
    }
    // The pause mode is read again here, so a pause set by the stage or board earlier in this
    // frame already holds back the dialogues or the HUD.
    if (s_statePause != kPauseAll) {
        Trace("BattleDialogueManager::Run");
        m_battleDialogueManager.Run();
    }
    if (s_statePause != kPauseHud) {
        Trace("BattleUIManager::Run");
        m_battleUIManager.Run();
    }
}

void BattleManager::ResetRateSampler(float fps) {
    ResetRateRing(s_vecTick, s_vecIndex, fps);
}

void BattleManager::ResetRateRing(std::vector<int>& ring, int& index, float fps) {
    const float nominal = static_cast<float>(CCAnimeEx::s_fps);
    // The negated comparison also turns a NaN into 1, which a plain fps < 1 would let through.
    const float rate = !(fps >= 1) ? 1.0f : (fps > nominal ? nominal : fps);
    CCAnimeEx::s_tick = 0;
    CCAnimeEx::s_tickCount = rate;
    CCAnimeEx::s_timeTick = static_cast<int64_t>(clock_seam::FrameTick());
    index = 0;
    // Every slot starts at the given rate, so one slow window cannot swing the average: after a
    // reset to 60, a first window of 20 frames gives (7 * 60 + 20) / 8 = 55.
    ring.assign(kRateSamples, static_cast<int>(rate));
}

void BattleManager::RunRateSampler() {
    SampleRate(s_vecTick, s_vecIndex);
}

void BattleManager::SampleRate(std::vector<int>& ring, int& index) {
    // The frame is counted before the window is tested, so the frame that closes a window belongs
    // to it.
    ++CCAnimeEx::s_tick;
    const uint32_t now = clock_seam::FrameTick();
    if (QvoTimeUtil::GetTickMinus(static_cast<uint64_t>(CCAnimeEx::s_timeTick), now) < kRateWindowMs) return;
    // The ring belongs to the caller and may never have been reset; s_vecTick, for one, starts
    // empty. It is sized here before the indexed write below.
    if (ring.size() != static_cast<size_t>(kRateSamples)) ring.assign(kRateSamples, CCAnimeEx::s_fps);
    if (index < 0 || index >= kRateSamples) index = 0;
    // The newest count overwrites the oldest one, so the average covers the last eight windows.
    ring[static_cast<size_t>(index)] = CCAnimeEx::s_tick;
    if (++index >= kRateSamples) index = 0;
    float sum = 0;
    for (int n : ring) sum += static_cast<float>(n);
    float measured = sum / static_cast<float>(kRateSamples);
    const float nominal = static_cast<float>(CCAnimeEx::s_fps);
    // A display faster than nominal counts as nominal, so timers are stretched on slow devices but
    // not slowed below one step per frame on fast ones.
    if (measured > nominal) measured = nominal;
    if (measured <= 0) measured = 1;
    CCAnimeEx::s_tickCount = measured;
    CCAnimeEx::s_tick = 0;
    CCAnimeEx::s_timeTick = static_cast<int64_t>(now);
}

float BattleManager::GetRateFPS() {
    // This is the inverse view of GetSpeedOfRateFPS: 30 measured of 60 gives 0.5 here and a factor
    // of 2 there.
    return CCAnimeEx::s_tickCount / static_cast<float>(CCAnimeEx::s_fps);
}

float BattleManager::GetSpeedOfRateFPS(float x) {
    // The measured rate is kept within 1 .. nominal; read it the same way, so that the factor stays within
    // 1 .. nominal whatever wrote it.
    const float nominal = static_cast<float>(CCAnimeEx::s_fps);
    float measured = CCAnimeEx::s_tickCount;
    if (!(measured >= 1)) measured = 1;
    if (measured > nominal) measured = nominal;
    // With 40 measured of 60 nominal, an x of 2 becomes 3.
    return x * nominal / measured;
}

CCGameLayer* BattleManager::create(int priority, void* scene) {
    const auto it = s_mapLayer.find(priority);
    // The scene matters only on first use: a later call gets the registered layer even if it names
    // another scene.
    if (it != s_mapLayer.end()) return it->second;
    CCGameLayer* layer = CCGameLayer::create(priority, scene);
    // A failed layer is not registered, so the next call for this priority tries again.
    if (!layer) return nullptr;
    s_mapLayer[priority] = layer;
    return layer;
}

void BattleManager::ClearMapLayer() {
    // The layers go first, because the sprites in them still use frames and textures. Sprite
    // frames are then purged before textures, as a cached frame keeps its texture in use.
    for (auto& entry : s_mapLayer) entry.second->removeFromParentAndCleanup(true);
    s_mapLayer.clear();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void BattleManager::AnimesPause() {
    for (auto& entry : s_mapLayer) entry.second->AnimesPause();
}

void BattleManager::AnimesGoOn() {
    for (auto& entry : s_mapLayer) entry.second->AnimesGoOn();
}

void BattleManager::AnimesPauseLayer(CCGameLayer* layer) {
    if (!layer) return;
    // The lookup is by touch priority, so what pauses is the layer registered under that number. A
    // layer whose priority is not registered is left alone.
    const auto it = s_mapLayer.find(layer->GetTouchPriority());
    if (it != s_mapLayer.end()) it->second->AnimesPause();
}

void BattleManager::SendRelivePack() {
    // One request at a time: a second one would move m_ullSendTick and so postpone the time-out of
    // the first.
    if (m_nWaiting != 0) {
        engine::log("a send pack = %d is done, please wait for a moment\n", m_nWaiting);
        return;
    }
    // A repeat after a time-out carries the time of the first attempt.
    if (m_ullFirstReliveTick == 0) m_ullFirstReliveTick = std::max<uint64_t>(1, QvoTimeUtil::GetTickCount());
    // The body is a byte of 1 and the 64-bit tick of the first attempt. The tick is at least 1,
    // because 0 stands for no attempt. The acknowledgement in RecvRelive uses the same command
    // with a byte of 0 and no tick.
    auto* packet = new SocketPacket();
    packet->SetCommand(kCommandRelive);
    const unsigned char request = 1;
    packet->append(&request, 1);
    *packet << static_cast<unsigned long long>(m_ullFirstReliveTick);
    const int sent = GameInfo::s_gameInfo.GetClient()->Send(packet, false);
    if (sent < 0) {
        // The request never left (no connection could be made): say so now instead of after the time-out.
        engine::log("--BattleManager::SendRelivePack: the revive request could not be sent (%d)", sent);
        // m_nWaiting is still 0 on this path, so the player can try again at once, and the first
        // attempt's tick is kept for that repeat.
        ShowWarning("通信失败，请重试!");
        return;
    }
    m_connectFrame.Display();
    // This tick times the current attempt only, so each repeat gets the full waiting time, unlike
    // the first tick sent in the packet.
    m_ullSendTick = QvoTimeUtil::GetTickCount();
    m_nWaiting = 1;
}

void BattleManager::SetAuto(int intervalMs) {
    if (intervalMs < 0) {
        engine::log("--BattleManager::SetAuto: auto-play interval %d ms is below 0, auto-play off",
                    intervalMs);
        intervalMs = 0;
    }
    // The stage manager keeps the interval that IsAuto reports, so it must get the same corrected
    // value as the board.
    m_stageManager.SetAuto(intervalMs);
    // Auto mode swaps at once (its timer starts at its own value) and then every interval; 0 ends it.
    const float ms = static_cast<float>(intervalMs);
    // The middle argument is the interval in nominal frames: 1500 ms gives 1500 * 0.001 * 60 = 90.
    m_dispelManager.InitSkillType42(ms, ms * 0.001f * static_cast<float>(CCAnimeEx::s_fps), ms);
}

void BattleManager::InitTable() {
    // Only the addresses of the global tables are kept, so nothing here owns or frees them.
    CGameTable& tables = CGameTable::s_gameTable;
    m_pAnimationTable = &tables.m_Animation;
    m_pLanguageTable = &tables.m_Language;
    m_pSoldierTable = &tables.m_Soldier;
    m_pStageTable = &tables.m_Stage;
    m_pEnemyTable = &tables.m_Enemy;
    m_pEnemyModelTable = &tables.m_EnemyModel;
    m_pGeneralTable = &tables.m_General;
    m_pSkillTable = &tables.m_Skill;
    m_pStatusTable = &tables.m_Status;
    m_pMainGeneralSkillTable = &tables.m_MainGeneralSkill;

    // The components get their tables before any of them is initialised, which is why Init calls
    // this step first.
    EnemyManager* enemies = m_stageManager.GetEnemyManager();
    enemies->SetAnimationTable(m_pAnimationTable);
    enemies->SetEnemyTable(m_pEnemyTable);
    enemies->SetEnemyModelTable(m_pEnemyModelTable);
    m_dispelManager.SetAnimationTable(m_pAnimationTable);
    m_dispelManager.SetSoldierTable(m_pSoldierTable);
    m_battleUIManager.SetAnimationTable(m_pAnimationTable);
    m_stageManager.SetStageTable(m_pStageTable);
    m_battleUIManager.SetGeneralTable(m_pGeneralTable);
    m_battleUIManager.SetSkillTable(m_pSkillTable);
    m_battleUIManager.SetSkillStatusTable(m_pStatusTable);
    m_battleUIManager.SetMainSkillTable(m_pMainGeneralSkillTable);
}

// Fills all three numbers whatever the row holds and returns true only if it had at least three
// cells. The text "1.5|2" gives 1.5, 2 and 0, and false.
bool BattleManager::ReadParameter(const CGameParameterTable& table, const char* key, BattleParameter& out) {
    std::string text;
    if (!table.GetParameter(key, text)) {
        engine::log("--BattleManager::InitBattlePara: no GameParameter row \"%s\", its values are 0", key);
        out = BattleParameter();
        return false;
    }
    const std::vector<std::string> cells = QvoFileUtil::SplitStr(text, "|");
    if (cells.size() < 3) {
        engine::log(
            "--BattleManager::InitBattlePara: GameParameter \"%s\" has %d of 3 values, the rest are 0", key,
            static_cast<int>(cells.size()));
    }
    float* values[3] = {&out.a, &out.b, &out.c};
    // Text that is no number reads as 0 through strtod, and cells beyond the third are ignored.
    for (size_t i = 0; i < 3; ++i)
        *values[i] = i < cells.size() ? static_cast<float>(std::strtod(cells[i].c_str(), nullptr)) : 0.0f;
    return cells.size() >= 3;
}

void BattleManager::InitBattlePara() {
    const CGameParameterTable& table = CGameTable::s_gameTable.m_GameParameter;
    // The results are not checked: with a missing or short row the battle goes on with zeros, and
    // the log tells of it.
    ReadParameter(table, kEnemyParameter, m_attEnemyPara);
    ReadParameter(table, kPlayerParameter, m_attPlayerPara);
}

void BattleManager::RunRecvLogic(SocketPacket* packet, void* owner) {
    if (!packet) return;
    GameInfo& model = GameInfo::s_gameInfo;
    // The listed commands update the shared model and need no battle, so they work with a null
    // owner too. The rest, the revive answer among them, goes to the manager.
    switch (packet->GetCommand()) {
        case 52:
            model.RecvUpdateOtherReward(packet);
            break;
        case 54:
            model.RecvAddBagGeneral(packet);
            break;
        case 57:
            model.RecvNiceFragment(packet);
            break;
        case 59:
            model.RecvUpdateMailInfo(packet);
            break;
        case 72:
            model.RecvUpdateRmb(packet);
            break;
        case 78:
            model.RecvUpdateMissionInfo(packet);
            break;
        default:
            // The owner is the pointer that Init passed to SetCallBack along with this function,
            // which makes the cast valid.
            if (owner) static_cast<BattleManager*>(owner)->RecvAllPack(packet);
            break;
    }
}

void BattleManager::RecvAllPack(SocketPacket* packet) {
    // Only the revive answer concerns the battle; every other command is dropped.
    if (!packet || packet->GetCommand() != kCommandRelive) return;
    // An answer nobody waits for (late after a time-out, or pushed twice) changes nothing.
    if (m_nWaiting != 1) {
        engine::log("--BattleManager::RecvAllPack: revive answer while none is awaited, ignored");
        return;
    }
    RecvRelive(packet);
}

void BattleManager::RecvRelive(SocketPacket* packet) {
    GameInfo& model = GameInfo::s_gameInfo;
    using revive_answer::SReviveAnswer;
    SReviveAnswer answer;
    AnswerReader in(*packet, "BattleManager::RecvRelive");
    // A revive cut short revives nobody: it fails as any refused one.
    const bool whole = revive_answer::Read(in, answer);
    // The status counts only if the whole answer could be read, since a truncated one may leave
    // fields unfilled.
    if (whole && answer.status == SReviveAnswer::kRevived) {
        // The answer carries the new balance or the new number of revives, not a difference, so
        // the value replaces the old one and nothing is subtracted here.
        if (answer.kind == SReviveAnswer::kPaid)
            model.m_userInfo.m_dPremium = static_cast<double>(answer.premium);
        else
            model.m_userInfo.m_nRevives = answer.revives;
        ++m_nReliveCount;
        EnemyManager* enemies = m_stageManager.GetEnemyManager();
        CCBattleWinCondition* panel = m_battleUIManager.GetBattleWinCondition();
        // Under rule 1 a revive restarts the progress towards the win condition. The two
        // conditions are tested separately, and the counters go back before the panel is told to
        // reset its numbers.
        if (m_stageManager.GetRule() == 1 && enemies) {
            if (enemies->GetClearType5()) {
                enemies->GetClearType5()->SetTargetNum(0);
                m_dispelManager.ReSetDispelCount();
                panel->ReSetNumberInfo();
            }
            if (enemies->GetClearType3()) panel->ReSetTimeInfo();
        }
        // Back at full HP, and three seconds without damage.
        if (s_pPlayerInfo) s_pPlayerInfo->Relive(s_pPlayerInfo->GetMaxHp());
        // This follows Relive, when the player's HP is already restored.
        m_battleUIManager.ResetPlayerBloodPadding();
        if (m_battleUIManager.GetBattleFailedFrame()) m_battleUIManager.GetBattleFailedFrame()->Hide();
        m_connectFrame.Hide();
        m_dispelManager.PushBackReliveEffect();
        // The acknowledgement: its answer is never awaited.
        auto* ack = new SocketPacket();
        // By the time an answer to this packet could be handled m_nWaiting is 0, so RecvAllPack
        // drops it and cannot revive the player twice.
        ack->SetCommand(kCommandRelive);
        const unsigned char zero = 0;
        ack->append(&zero, 1);
        model.GetClient()->Send(ack, false);
    } else {
        m_connectFrame.Hide();
        // The message about missing premium currency needs a complete answer; a truncated one gets
        // the general failure text.
        ShowWarning(whole && answer.status == SReviveAnswer::kNoPremium ? "勾玉不足" : "操作失败");
    }
    // Any answer, granted or refused, ends the request, so the next revive starts with a fresh
    // tick.
    m_ullFirstReliveTick = 0;
    m_nWaiting = 0;
}

void BattleManager::ShowWarning(const char* text) {
    // The panel is null until the HUD has been initialised, and the log then stands in for it.
    if (!m_pWarnPanel) {
        engine::log("--BattleManager: no warning panel for \"%s\"", text);
        return;
    }
    m_pWarnPanel->SetInfo(text);
    m_pWarnPanel->OnShow();
}

void BattleManager::SendTimeOutLogic() {
    if (m_nWaiting != 1) return;
    // The waiting animation is advanced here because Run calls this ahead of the intro and pause
    // checks, so it keeps moving while the battle stands still.
    if (m_connectFrame.GetJump()) m_connectFrame.GetJump()->LoopAnimeRun();
    // The time-out takes effect once 30000 ms have passed, not before.
    if (QvoTimeUtil::GetTickMinus(m_ullSendTick) < static_cast<double>(kReliveTimeOutMs)) return;
    engine::log("--BattleManager::SendTimeOutLogic: no revive answer within %llu ms",
                static_cast<unsigned long long>(kReliveTimeOutMs));
    GameInfo::s_gameInfo.GetClient()->UnConnect();
    m_connectFrame.Hide();
    ShowWarning("通信失败，请重试!");
    // m_ullFirstReliveTick is left as it is, so the next attempt is sent as a repeat of this one,
    // while a late answer is ignored because nothing is awaited any more.
    m_nWaiting = 0;
}
