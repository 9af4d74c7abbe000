/*
 * Drives a battle from one file-wide millisecond count that both fake clocks read, so battle time
 * passes only as a test steps or stalls. The constructor puts the clocks, seed, tables, statics
 * and team in a known state before a scene opens, and the destructor takes them back. The Open
 * methods store the stage id first, then hand a scene to RunScene and step frames until the battle
 * layer is there. Extra stage waves and the recorded steps sit at file scope and outlive a
 * harness; the folder that holds packs and pictures belongs to one harness.
 */
#include "BattleHarness.h"

#include <json/json.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/BattleSence.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCFrameEx.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CGeneralTable.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoTimeUtil.h"
#include "model/GameInfo.h"
#include "scenes/CTipScene.h"
#include "scenes/LoadChangeScene.h"
#include "scenes/LoginManager.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"
#include "support/SampleTables.h"

namespace battletest {

namespace {
double g_nowMs = 0;
// Frame times such as 1000 / 30 ms add up with rounding errors; a hair over them keeps whole milliseconds
// whole.
constexpr double kRoundingSlack = 1e-6;
// Three frames at 60 fps from 1000000 may sum to a hair under 1000050; the slack makes that read
// 1000050, not 1000049. The cast through 64 bits lets a large time wrap, since a double too large
// for 32 bits has no defined direct conversion.
uint32_t FakeTick() {
    return static_cast<uint32_t>(static_cast<uint64_t>(g_nowMs + kRoundingSlack));
}
// Splits the same count into seconds and microseconds, so the two clocks cannot drift apart:
// 1000016 ms gives 1700001000 s and 16000 us.
void FakeWall(int64_t* s, int64_t* us) {
    const int64_t ms = static_cast<int64_t>(g_nowMs + kRoundingSlack);
    *s = 1700000000 + ms / 1000;
    *us = (ms % 1000) * 1000;
}
// At file scope so that the free function RecordStep can reach it. A new harness does not empty
// it; RecordSteps and ClearSteps do.
std::vector<std::string> g_steps;
void RecordStep(const char* step) {
    g_steps.emplace_back(step);
}
constexpr double kStartMs = 1000000;              // far from 0, so that "0 = none" tick values never collide
std::map<std::string, std::string> g_extraWaves;  // file name -> text, for the rest of the program

// The team of every harness battle: one general of a row without passive skills, with HP enough that no
// battle of a test is lost by accident (a test of a death sets the HP itself).
constexpr float kTeamHp = 1000000;
const char kTeamGeneralRow[] =
    "ID,SmallHead,BodyID,FaceID,FaceName,SkillID,Power,MainGeneralSkillID,FaceTime\n"
    "HarnessLead,SmallHead10001,Body10001,Face10001,GeneralName_1,Skill1,10|2,,90\n";
// The team slots hold this object's address, so it has to outlive every harness; RemoveTeam takes
// the address out again.
SUserGeneralInfo g_teamGeneral;

// Loads the General row once per program and keeps the outcome, so a failed load is reported by
// each later harness too. The general's fields are set again each time, because a test may have
// changed its HP.
void InstallTeam() {
    static const bool loaded = [] {
        std::string text = kTeamGeneralRow;
        // The table loader takes its text encrypted, as AddStageRows does for its rows.
        QvoFileUtil::Encryption(text);
        CGeneralTable& generals = CGameTable::s_gameTable.m_General;
        return generals.Load(generals.GetFileName(), &text);
    }();
    EXPECT_TRUE(loaded) << "the harness's General row did not load";
    g_teamGeneral.m_strGeneralId = "HarnessLead";
    g_teamGeneral.m_fLevelHp = kTeamHp;
    SUserGeneralInfo** team = GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral;
    for (int slot = 0; slot < SGameUserInfo::kTeamGenerals; ++slot) team[slot] = nullptr;
    team[0] = &g_teamGeneral;
}

void RemoveTeam() {
    SUserGeneralInfo** team = GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral;
    // Clears just the slots that still point at the harness's general, so a team the test put
    // there itself is left alone.
    for (int slot = 0; slot < SGameUserInfo::kTeamGenerals; ++slot)
        if (team[slot] == &g_teamGeneral) team[slot] = nullptr;
}
}  // namespace

BattleHarness::BattleHarness() {
    // Set before the clocks are installed, so their first reading is already the start time.
    g_nowMs = kStartMs;
    clock_seam::SetTick(FakeTick);
    clock_seam::SetWall(FakeWall);
    BattleRandom::SetFixedSeed(kDefaultSeed);
    testenv::UseWindow(kWinW, kWinH);
    EXPECT_TRUE(testenv::LoadSampleTablesOnce()) << "the sample tables did not load";
    BattleManager::ResetStatics();
    BattleManager::s_stageID.clear();
    BattleSence::SetLeaveScene(&LoadChangeScene::SceneAfterBattle);
    LoginManager::s_cChangeScene = 0;
    GameInfo& model = GameInfo::s_gameInfo;
    // A check left by an earlier battle is freed here; the pointer is nulled at once so that the
    // destructor does not free it twice.
    delete model.m_pBattleCheck;
    model.m_pBattleCheck = nullptr;
    model.m_sBattleResult = 0;
    model.m_strBattleStageId.clear();
    CCAnimeEx::s_tickCount = static_cast<float>(CCAnimeEx::s_fps);
    InstallTeam();
    // Waves added by earlier tests were packed into the folder of their own harness, so this one
    // has to write them into its own.
    if (!g_extraWaves.empty()) {
        EXPECT_TRUE(WriteStagePack());
    }
}

BattleHarness::~BattleHarness() {
    battle_seam::SetTrace(nullptr);
    // The director is reset while the manager's statics, the model's objects and the fake clocks
    // are still in place; these are given up below.
    engine::Director::getInstance().reset();
    CCGameLayer::InitSence(nullptr);
    BattleManager::ResetStatics();
    BattleManager::s_stageID.clear();
    BattleSence::SetLeaveScene(nullptr);
    BattleRandom::ClearFixedSeed();
    BattleRandom::SetDraw(nullptr);
    GameInfo& model = GameInfo::s_gameInfo;
    model.DeleteLogicClient();
    delete model.m_pBattleCheck;
    model.m_pBattleCheck = nullptr;
    model.m_strBattleStageId.clear();
    RemoveTeam();
    clock_seam::SetTick(nullptr);
    clock_seam::SetWall(nullptr);
    // The index text is empty unless AddPictures added to it, so a harness without pictures leaves
    // the caches alone.
    if (!m_strIndex.empty()) {
        // Later tests of the program see no picture again.
        CCFrameEx::destory();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
    }
    delete m_pRoot;
}

// Makes the folder and registers it ahead of the sample data on the first call. Callers append
// file names directly, so the path has to end with a separator.
const std::string& BattleHarness::Root() {
    if (!m_pRoot) {
        m_pRoot = new testenv::TempDir();
        engine::FileUtils::getInstance().setResourceRoots({m_pRoot->path(), GAME_TEST_RESOURCES});
    }
    return m_pRoot->path();
}

void BattleHarness::AddPictures(const std::string& atlas, const std::vector<uitest::FrameDef>& frames) {
    ASSERT_TRUE(uitest::WriteAtlas(Root(), atlas, frames, m_strIndex));
    // The index is rewritten whole with the entries of all atlases added so far. No comma is put
    // between the group and the entries, so their text has to bring its own.
    ASSERT_TRUE(testenv::WriteFile(Root() + "asset.json", "{\"group\": [\"\"]" + m_strIndex + "}"));
    ASSERT_TRUE(CCFrameEx::getInstance()->initLocalRes(Root() + "asset.json"));
}

bool BattleHarness::AddStageWaves(const std::string& stageId, const std::string& text) {
    // A second text for the same stage id replaces the first.
    g_extraWaves[stageId + ".csv"] = text;
    return WriteStagePack();
}

// Starts from the sample's pack on each call and appends all extra waves, so repeated calls do not
// pile up old copies. Returns false when a file cannot be read, parsed or written.
bool BattleHarness::WriteStagePack() {
    const std::string sample = std::string(GAME_TEST_RESOURCES) + "/Table/";
    std::string index, contents;
    if (!QvoFileUtil::loadFile(sample + "stageConfig.zpk", index) ||
        !QvoFileUtil::loadFile(sample + "stageFile.zpk", contents))
        return false;
    QvoFileUtil::Decryption(index);
    Json::Value files;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(index);
    if (!Json::parseFromStream(reader, in, &files, &errors) || !files.isObject()) return false;
    for (const auto& wave : g_extraWaves) {
        std::string bytes = wave.second;
        QvoFileUtil::Encryption(bytes);
        Json::Value entry(Json::objectValue);
        // The position is the length before the bytes are appended, and the size is that of the
        // encrypted text. With 5000 bytes of contents, a wave of 120 bytes gets "5000" and "120",
        // and the next one starts at 5120.
        entry["pos"] = std::to_string(contents.size());
        entry["size"] = std::to_string(bytes.size());
        files[wave.first] = entry;
        contents += bytes;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    std::string packed = Json::writeString(writer, files);
    QvoFileUtil::Encryption(packed);
    const std::string folder = Root() + "Table/";
    std::error_code ec;
    // The error code keeps a failure from throwing; it then shows as a failed write below.
    std::filesystem::create_directories(folder, ec);
    if (!testenv::WriteFile(folder + "stageConfig.zpk", packed) ||
        !testenv::WriteFile(folder + "stageFile.zpk", contents))
        return false;
    return true;
}

bool BattleHarness::AddStageRows(const std::string& rows) {
    std::string text =
        "ID,StageMap,StageMusic,ClearTarget,StarTarget,StageArray,GeneralID,Dialogue,FinishRule,StageType,"
        "StageGuide,ReliveJump,AutoAttackSpeed\n" +
        rows;
    QvoFileUtil::Encryption(text);
    CStageTable& stages = CGameTable::s_gameTable.m_Stage;
    return stages.Load(stages.GetFileName(), &text);
}

void BattleHarness::SetSeed(uint64_t seed) {
    BattleRandom::SetFixedSeed(seed);
}

void BattleHarness::RunScene(engine::Scene* scene) {
    engine::Director& director = engine::Director::getInstance();
    if (!director.getRunningScene()) {
        director.runWithScene(scene);
        return;
    }
    // The scene takes over at once, as the first one of a program does, so that every battle starts on the
    // same frame of its clock: a frame of no time without updates makes the switch.
    director.replaceScene(scene);
    director.pause();
    // Calls the main loop directly, not through Step, so neither the fake time nor the frame count
    // moves.
    director.mainLoop(0);
    director.resume();
}

BattleSence* BattleHarness::Open(const std::string& stageId, bool tutorial) {
    if (tutorial) {
        BattleManager::s_stageID = stageId;
    } else {
        GameInfo::s_gameInfo.m_strBattleStageId = stageId;
    }
    // The stage id has to be stored before the scene is created. The one frame stepped after it
    // counts in Frames().
    RunScene(BattleSence::scene());
    Step(1);
    return Sence();
}

BattleSence* BattleHarness::OpenThroughTransition(const std::string& stageId) {
    GameInfo::s_gameInfo.m_strBattleStageId = stageId;
    LoginManager::s_cChangeScene = LoginManager::kSceneBattle;
    RunScene(LoadChangeScene::scene());
    StepUntil([this] { return Sence() != nullptr; }, 60);
    return Sence();
}

BattleSence* BattleHarness::OpenThroughTip() {
    RunScene(CTipScene::create());
    // Two pictures of two seconds each.
    StepUntil([this] { return Sence() != nullptr; }, static_cast<int>(m_fFps * 6));
    return Sence();
}

void BattleHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the main loop runs, so the frame already sees its own time. The
        // clock counts milliseconds, the loop's argument seconds.
        g_nowMs += 1000.0 / m_fFps;
        engine::Director::getInstance().mainLoop(1.0f / m_fFps);
        ++m_nFrames;
    }
}

// Asks after a frame, not before the first, so one frame passes even when the condition holds
// already.
bool BattleHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step(1);
        if (done()) return true;
    }
    return false;
}

bool BattleHarness::TapUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Touch(0, kWinW / 2, kWinH / 2);
        Touch(2, kWinW / 2, kWinH / 2);
        Step(1);
        if (done()) return true;
    }
    return false;
}

void BattleHarness::Stall(double ms) {
    // The next frame still gets the usual frame time as its argument; just the clocks show the
    // gap.
    g_nowMs += ms;
}

void BattleHarness::Touch(int phase, float x, float y, int id) {
    // GL coordinates count y from the bottom and the dispatch from the top, so y 0 becomes 1136.
    engine::Director::getInstance().handleTouch(phase, id, x, kWinH - y);
}

void BattleHarness::KillEnemies() {
    BattleManager* manager = Manager();
    if (!manager) return;
    for (EnemyInfo* enemy : manager->GetStageManager()->GetEnemyManager()->GetVecEnemy())
        if (enemy->IsOnField()) enemy->SetHP(0);
}

BattleSence* BattleHarness::Sence() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    // Looks at the scene's direct children and not deeper; during the transition or tip scene this
    // gives null, which the Open methods wait on.
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<BattleSence*>(child)) return layer;
    return nullptr;
}

BattleManager* BattleHarness::Manager() const {
    return BattleManager::s_pBattleManager;
}

std::string BattleHarness::RunningSceneName() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? scene->getName() : std::string();
}

uint64_t BattleHarness::NowMs() const {
    return FakeTick();
}

void BattleHarness::RecordSteps() {
    g_steps.clear();
    battle_seam::SetTrace(RecordStep);
}

// A reference to the live list: it grows with later frames, so copy it to compare two moments.
const std::vector<std::string>& BattleHarness::Steps() const {
    return g_steps;
}

void BattleHarness::ClearSteps() {
    g_steps.clear();
}

TouchProbe::TouchProbe(CCGameLayer* layer, float x, float y) : m_layer(layer) {
    SetOriginalSize(engine::Size(100, 100));
    SetPosition(x, y);
    layer->AddTouchTransform(this);
}

TouchProbe::~TouchProbe() {
    // The layer may have gone with its scene before the probe does, so the stored pointer is used
    // only after the check.
    if (CCGameLayer::IsLive(m_layer)) m_layer->DelTouchTransform(this);
}

void BattleTest::SetUp() {
    EngineTest::SetUp();
    m_pHarness = new BattleHarness();
}

void BattleTest::TearDown() {
    // The harness's destructor still uses the engine, so it goes before the base fixture's
    // teardown.
    delete m_pHarness;
    m_pHarness = nullptr;
    EngineTest::TearDown();
}

}  // namespace battletest
