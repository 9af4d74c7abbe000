// The match-3 board on a 7 x 7 grid: one full board step (swaps, rising, the match search, groups and the
// refill) while auto-play keeps the board busy, and the legal-move search over a settled board that has no
// move at all (the whole grid is scanned).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/board/DispelManager.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CSoidierTable.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieclipInitFromJson.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {

const char* const kTypes[] = {"Infantry0", "Cavalry0", "Archer0", "Magician0", "Nurse0"};
const char* const kMovies[] = {"pMove", "pIdle", "pDispel", "pAttack"};

// An empty four-frame clip for every movie of every piece type, so that each piece plays real clips.
std::string Symbols() {
    std::string json = "{\"libItemDict\":{";
    bool first = true;
    for (const char* t : kTypes)
        for (const char* m : kMovies) {
            json += std::string(first ? "" : ",") + "\"" + t + "_" + m +
                    "\":{\"frameCount\":4,\"frameRate\":60,\"layerCount\":1,\"layerDict\":{\"0\":{"
                    "\"frameCount\":4,"
                    "\"keyFrameCount\":1,\"keyFrameDict\":{\"0\":{\"startFrame\":0,\"elementNum\":0,"
                    "\"elementDict\":{}}}}}}";
            first = false;
        }
    return json + "}}";
}

// The pictures the board looks up report missing frames on standard output: kept away from the results.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        m_saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(m_saved, 1);
        close(m_saved);
    }

private:
    int m_saved;
};

bool LoadPlain(CResTable& table, const std::string& plain) {
    std::string text = plain;
    QvoFileUtil::Encryption(text);
    return table.Load("bench.csv", &text);
}

// A running scene, the two tables a piece is built from, and a 7 x 7 board of five piece types.
struct Board {
    CSoidierTable soldiers;
    CAnimationTable animations;
    DispelManager* board = nullptr;

    Board() {
        engine::SetLogSink([](const std::string&) {});
        BattleManager::ResetStatics();  // no layer of an earlier run is handed out again
        BattleRandom::Instance().Seed(7);
        engine::Director& d = engine::Director::getInstance();
        d.reset();
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(640, 1136);
        d.setOpenGLView(view);
        engine::Scene* scene = engine::Scene::create();
        korvath::QzMovieClipInfoLib::resetInstance();
        const std::string symbols = Symbols();
        korvath::QzMovieclipInitFromJson::acceptOneBuffer(symbols.data(), symbols.size(), "board.json",
                                                          korvath::QzMovieClipInfoLib::instance());
        korvath::QzMovieClipFactory::init();
        d.runWithScene(scene);
        d.mainLoop(1.0f / 60);
        CCGameLayer::InitSence(scene);
        CCAnimeEx::s_tickCount = static_cast<float>(CCAnimeEx::s_fps);

        std::string soldierCsv = "ID,MoveID,IdleID,DispelID,AttReadyID,AttackID,GoneID,AttType\n";
        std::string animationCsv = "ID,ScriptName,FileName,Animation,SoundFile\n";
        for (const char* t : kTypes) {
            const std::string n = t;
            soldierCsv +=
                n + "," + n + "_Move," + n + "_Idle," + n + "_Dispel,," + n + "_Attack," + n + "_Gone,0\n";
            const char* const parts[] = {"_Move", "_Idle", "_Dispel", "_Attack"};
            for (int i = 0; i < 4; ++i) animationCsv += n + parts[i] + "," + kMovies[i] + "," + n + ",4,\n";
            animationCsv += n + "_Gone,gone," + n + ",0,\n";
        }
        LoadPlain(soldiers, soldierCsv);
        LoadPlain(animations, animationCsv);

        DispelManager::InitMatrixInfo(7, 7, 5);
        board = new DispelManager();
        board->SetSoldierTable(&soldiers);
        board->SetAnimationTable(&animations);
        board->Init(nullptr, nullptr);
        for (int i = 0; i < 5; ++i) {
            auto* t = new GridTypeInfo();
            t->m_strName = kTypes[i];
            t->m_nType = i * DispelManager::kClassStep;
            t->m_soldierInfo.m_nCombo = 1;
            board->AddGridTypeInfo(t);
        }
        board->InitSoldiers();
    }
    ~Board() {
        delete board;
        BattleManager::ResetStatics();
        CCGameLayer::InitSence(nullptr);
        engine::Director::getInstance().reset();
        korvath::QzMovieClipInfoLib::resetInstance();
        engine::SetLogSink(nullptr);
    }
    void Frame() {
        board->Run();
        engine::Director::getInstance().mainLoop(1.0f / 60);
    }
};

// One board step on a busy 7 x 7 board (swaps, rising, the match search, groups, the refill), timed alone.
void BM_BoardStep(benchmark::State& state) {
    QuietStdout quiet;
    Board b;
    // A swap every 12 frames keeps pieces swapping, matching, leaving and rising in every step.
    b.board->InitSkillType42(1e9f, 12, 0);
    for (int i = 0; i < 120; ++i) b.Frame();
    // Only the board's step is timed; the engine's frame between two steps advances the clips.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.board->Run();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        engine::Director::getInstance().mainLoop(1.0f / 60);
    }
    state.counters["matches"] = b.board->GetDispelCount();
}
BENCHMARK(BM_BoardStep)->UseManualTime();

// The legal-move search over a settled board without any move, so the whole grid is tried.
void BM_LegalMoveSearch(benchmark::State& state) {
    QuietStdout quiet;
    Board b;
    // Rows of five types shifted by two: no line and no move, so every cell and neighbour is tried.
    const char rows[][8] = {"ABCDEAB", "CDEABCD", "EABCDEA", "BCDEABC", "DEABCDE", "ABCDEAB", "CDEABCD"};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            DispelActor* a = b.board->ProductActorCheck((rows[r][c] - 'A') * DispelManager::kClassStep);
            b.board->SetActor(r, c, a);
        }
    if (b.board->CheckAllSuggestIJ(0)) state.SkipWithError("the benchmark board has a move");
    for (auto _ : state) benchmark::DoNotOptimize(b.board->CheckAllSuggestIJ());
}
BENCHMARK(BM_LegalMoveSearch);

}  // namespace

BENCHMARK_MAIN();
