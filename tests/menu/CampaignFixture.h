// A harness for the campaign screens: the menu harness with the pictures of the stage and result screens and
// their reward cards, a tick clock a test can move ahead (the answer clock reads it), and the local server's
// log read back by request.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/QvoTimeUtil.h"
#include "menu/MenuHarness.h"

namespace menutest {

// Runs campaign screens under two clocks a test can move: a tick count that follows the steady
// clock plus s_tickOffset, and a wall time kept in m_wall and handed to SetWallMs. SetUp installs
// the tick source and registers picture sizes; a test then starts the server, pumps frames with
// Until, and calls PassAnswerTime when a wait has to run out. ServerLines and ServerSaw search the
// log as it stands at the call, so they need StartServer first and enough frames pumped for the
// request to arrive.
class CampaignFixture : public MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // The offset is static and outlives the fixture, so it is zeroed before OffsetTick goes
        // in; otherwise a test would start with the jumps of the one before.
        s_tickOffset = 0;
        clock_seam::SetTick(OffsetTick);
        AddAtlas("FrameStage", {{"FrameStagePaper.png", 500, 120},
                                {"FrameStageSmallPaper.png", 500, 120},
                                {"FrameStageBigPaper.png", 500, 160},
                                {"FrameStagePaperNew.png", 60, 40},
                                {"FrameStagePaperClear.png", 66, 68},
                                {"FrameStagePaperLock.png", 500, 120},
                                {"StageRewardPanelRank.png", 60, 60},
                                {"ButtonBigStage.png", 150, 60},
                                {"ButtonHeroStage.png", 150, 60},
                                {"ButtonEventStage.png", 150, 60},
                                {"StageWordPanel.png", 500, 600},
                                {"StageWordPanelBoss.png", 500, 600},
                                {"StageWordPanelGo.png", 150, 60},
                                {"StageWordPanelWipe.png", 150, 60},
                                {"StageRewardPanelClose.png", 50, 50},
                                {"StageWordPanelIconCleanup.png", 40, 40},
                                {"IconArcher.png", 40, 40},
                                {"IconCavalry.png", 40, 40},
                                {"IconInfantry.png", 40, 40},
                                {"IconMagician.png", 40, 40},
                                {"IconNurse.png", 40, 40},
                                {"IconSiege.png", 40, 40},
                                {"SmallStageClearPanel.png", 400, 300},
                                {"SmallStageClear1.png", 300, 300},
                                {"SmallStageClear2.png", 300, 300},
                                {"StageWordRank.png", 600, 900},
                                {"StageWordRankTime.png", 80, 30},
                                {"StageWordRankPoint.png", 80, 30},
                                {"StageWordRankOK.png", 120, 50},
                                {"VexaInfoPanelButton.png", 40, 40}});
        AddAtlas("MainUI", {{"ButtonTitlePanel.png", 600, 80}, {"MainButtonBack.png", 80, 50}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50},
                               {"ClearLevelUp1.png", 200, 100}});
        AddAtlas("MainClear", {{"TitleClearingBattle.png", 300, 60},
                               {"ClearingBattlePanel.png", 500, 300},
                               {"ClearingBattlePanelGold.png", 300, 40},
                               {"ClearingBattlePanelGetExp.png", 300, 40},
                               {"ClearWordGetGenerals.png", 500, 150},
                               {"ClearingBattlePanelDouble.png", 60, 40},
                               {"FlashStageStar.png", 60, 60},
                               {"FlashStageStarEmpty.png", 60, 60}});
        AddAtlas("ClearTip", {{"FlashStageStar.png", 60, 60}, {"ClearingFirstBlood.png", 120, 60}});
        AddAtlas("FrameAvatarQun", {{"FrameAvatarQun.png", 100, 100}});
        AddAtlas("FrameAvatarPic", {{"FrameAvatarPic.png", 100, 100}});
        AddAtlas("BagIcon", {{"IconFragmentTag.png", 30, 30}});
        AddAtlas("FrameLottery", {{"LotteryResultLight.png", 120, 120}});
        AddAtlas("HeadUI", {{"Head10001.png", 100, 100}, {"Head10003.png", 100, 100}});
        AddAtlas("FragmentUI", {{"Frag10001.png", 100, 100}});
        AddAtlas("ItemUI", {{"Gold.png", 90, 90}, {"Jade.png", 90, 90}, {"Exp.png", 90, 90}});
    }
    void TearDown() override {
        MenuHarness::TearDown();
        // The tick source goes last, so the manager and client are torn down under the clock they
        // ran with.
        clock_seam::SetTick(nullptr);
    }
    // Moves the tick clock past the answer clock's bound.
    void PassAnswerTime() {
        // 31000 ms is one second more than the 30 s answer clock. No frame runs here, so the test
        // has to pump afterwards for the menus to notice.
        s_tickOffset += 31000;
        SetWallMs(m_wall += 31000);
    }
    // Frames until the condition holds, the wall clock (which the rolling numbers read) moving on with them.
    bool Until(const std::function<bool()>& done) {
        // The condition is asked before each frame, so the wall moves 20 ms per check: false three
        // times and then true costs three frames and 80 ms. PumpUntil's own limit runs on the
        // steady clock, which this does not touch.
        return PumpUntil([&] {
            SetWallMs(m_wall += 20);
            return done();
        });
    }
    size_t ServerLines(const std::string& part) const {
        const std::string log = Server()->log();
        size_t n = 0;
        // Stepping on by one character counts overlapping matches too: "aa" is found twice in
        // "aaa".
        for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
        return n;
    }
    // A request of the command whose body starts with the hex text.
    bool ServerSaw(int command, const std::string& hexBody) const {
        const std::string log = Server()->log();
        // The comma closes the number, so command 6 does not match a line for "request 66,".
        const std::string needle = "request " + std::to_string(command) + ",";
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
            const size_t body = log.find("bytes, body ", at);
            const size_t end = log.find('\n', at);
            // A body mark past the line's end belongs to a later request and is refused; on a last
            // line without a newline, end is npos and the mark still counts. 12 is the length of
            // "bytes, body ". Only the start of the body is compared, so an empty hexBody accepts
            // any body.
            if (body != std::string::npos && body < end &&
                log.compare(body + 12, hexBody.size(), hexBody) == 0)
                return true;
        }
        return false;
    }

    int64_t m_wall = 1700000000000;

private:
    // The start is fixed at the first call, which therefore reads 100000 plus the offset. Two
    // seconds later, after one PassAnswerTime, it reads 2000 + 100000 + 31000 = 133000.
    static uint32_t OffsetTick() {
        static const auto start = std::chrono::steady_clock::now();
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        return static_cast<uint32_t>(ms) + 100000 + s_tickOffset.load();
    }
    // Static because the tick source is a plain function with no fixture to reach.
    static inline std::atomic<uint32_t> s_tickOffset{0};
};

}  // namespace menutest
