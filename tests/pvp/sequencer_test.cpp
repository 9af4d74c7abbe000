// The duel replay's sequencer on its own: steps of bound calls, held actions reported with their step's
// token, reports made while a step's calls are still being made, and late reports after a skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "pvp/replay/BattlePlayer.h"
#include "support/TestEnv.h"

namespace {

// A storyboard target that records its calls and keeps the tokens of the actions it holds.
class Probe : public engine::Object {
public:
    explicit Probe(std::vector<std::string>* log) : m_log(log) {}
    void Hold() {
        m_log->push_back("hold");
        m_tokens.push_back(BattlePlayer::Instance()->hold());
    }
    void HoldTwice() {
        Hold();
        Hold();
    }
    void AtOnce() {
        m_log->push_back("at once");
        BattlePlayer::Instance()->next();
    }
    void Mark() { m_log->push_back("mark " + std::to_string(BattlePlayer::Instance()->getCurrentStep())); }
    std::vector<int> m_tokens;

private:
    std::vector<std::string>* m_log;
};

class Sequencer : public testenv::EngineTest {
protected:
    void TearDown() override {
        BattlePlayer::Release();
        EngineTest::TearDown();
    }
    BattlePlayer* P() { return BattlePlayer::Instance(); }
    std::vector<std::string> log;
    Probe probe{&log};
};

TEST_F(Sequencer, AReportMadeDuringAStepsCallsWaitsForTheRestOfThem) {
    P()->initPlayer();
    P()->bindAction(1, &probe, &Probe::AtOnce);
    P()->bindAction(1, &probe, &Probe::Mark);
    P()->bindAction(2, &probe, &Probe::Mark);
    P()->bindAction(2, &probe, &Probe::Hold);
    P()->bindAction(3, &probe, &Probe::Mark);
    P()->play();
    EXPECT_EQ(log, (std::vector<std::string>{"at once", "mark 1", "mark 2", "hold"}));
    EXPECT_EQ(P()->getCurrentStep(), 2);
    EXPECT_EQ(P()->getPending(), 1);
    P()->next(probe.m_tokens.at(0));
    EXPECT_EQ(log.back(), "mark 3");
    EXPECT_EQ(P()->getCurrentStep(), 4);  // a step without calls: nothing more to run
}

TEST_F(Sequencer, AStepEndsOnceAllItsHeldActionsHaveReportedAndOnlyOnce) {
    P()->initPlayer();
    P()->bindAction(1, &probe, &Probe::HoldTwice);
    P()->bindAction(1, &probe, &Probe::AtOnce);
    P()->bindAction(2, &probe, &Probe::Hold);
    P()->bindAction(3, &probe, &Probe::Mark);
    P()->play();
    ASSERT_EQ(probe.m_tokens.size(), 2u);
    EXPECT_EQ(P()->getCurrentStep(), 1);  // the report at once does not end a step that holds actions
    P()->next(probe.m_tokens[0]);
    EXPECT_EQ(P()->getCurrentStep(), 1);
    P()->next(probe.m_tokens[1]);
    EXPECT_EQ(P()->getCurrentStep(), 2);
    // A repeated report of step 1 does not end step 2.
    P()->next(probe.m_tokens[1]);
    EXPECT_EQ(P()->getCurrentStep(), 2);
    EXPECT_EQ(P()->getPending(), 1);
    P()->next(probe.m_tokens[2]);
    EXPECT_EQ(log.back(), "mark 3");
}

TEST_F(Sequencer, SkipRunsTheLastStepAndLateReportsChangeNothing) {
    P()->initPlayer();
    P()->bindAction(1, &probe, &Probe::Hold);
    P()->bindAction(2, &probe, &Probe::Hold);
    P()->bindAction(3, &probe, &Probe::Hold);
    P()->play();
    P()->skip();
    EXPECT_EQ(P()->getCurrentStep(), 3);
    ASSERT_EQ(probe.m_tokens.size(), 2u);
    P()->next(probe.m_tokens[0]);  // the action of step 1 ends after the skip
    EXPECT_EQ(P()->getCurrentStep(), 3);
    EXPECT_EQ(P()->getPending(), 1);
    P()->stop();
    P()->next(probe.m_tokens[1]);
    EXPECT_EQ(P()->getCurrentStep(), -1);
    // Play starts again from step 1.
    P()->play();
    EXPECT_EQ(P()->getCurrentStep(), 1);
    EXPECT_EQ(probe.m_tokens.size(), 3u);
}

}  // namespace
