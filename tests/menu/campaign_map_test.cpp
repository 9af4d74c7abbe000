// The chapter map's star-reward box and its claim (command 58), the event icon and countdown of a chapter,
// and the map tabs.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/MenuHarness.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCBigStageReward.h"
#include "model/GameInfo.h"
#include "net/ByteBuffer.h"
#include "ui/labels/CCLabelAtlasRT.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

// The anonymous namespace gives this file its own tick, in milliseconds, apart from any variable
// of the same name in other tests.
std::atomic<uint32_t> g_tick{500000};
uint32_t FixedTick() {
    return g_tick.load();
}

// Copies a buffer's content into the byte vector that Inject takes; an empty buffer gives an empty
// vector.
std::vector<unsigned char> Bytes(const ByteBuffer& b) {
    return {b.contents(), b.contents() + b.size()};
}

// The player's record of a chapter: the stars won go in m_byState, and a nonzero m_byReward means
// the star reward was taken.
SUserBigMapInfo Chapter(const std::string& id, uint8_t stars, uint8_t taken) {
    SUserBigMapInfo c;
    c.m_strId = id;
    c.m_byState = stars;
    c.m_byReward = taken;
    return c;
}

// A claim answer: status, the chapter id, the chapter records, no bag, one gold reward.
ByteBuffer RewardAnswer(uint8_t status, const std::vector<SUserBigMapInfo>& chapters, uint32_t gold) {
    // The fields must be written in the order the client reads them. The two counts before the
    // reward say that no bag entries and one reward follow.
    ByteBuffer b(0);
    PutByte(b, status);
    b << std::string("StageBig1") << static_cast<unsigned int>(chapters.size());
    // The records stand between the chapter id and the rewards, so an answer cut inside them never
    // reaches its gold.
    for (SUserBigMapInfo c : chapters) c.WriteBuf(b);
    b << 0u << 1u;
    PutByte(b, 1);
    b << 1u << gold;
    return b;
}

// Fixture for the chapter map with a fixed clock and one graded stage. It leaves the chapter
// records empty, so each test adds the stars it needs before it creates the map.
class CampaignMapTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // Event ends are computed from this tick, so a value left by another test would shift
        // them.
        g_tick = 500000;
        clock_seam::SetTick(FixedTick);
        AddAtlas("FrameStage", {{"FrameStageBigPaper.png", 500, 160},
                                {"FrameStagePaperNew.png", 60, 40},
                                {"FrameStagePaperStar.png", 40, 40},
                                {"FrameStagePaperLock.png", 500, 160},
                                {"FrameStagePaper2Exp.png", 40, 40},
                                {"FrameStagePaper2Power.png", 40, 40},
                                {"FrameStagePaper2Gold.png", 40, 40},
                                {"StageRewardPanelBox.png", 60, 60},
                                {"StageRewardPanelBoxEmpty.png", 60, 60},
                                {"StageRewardPanelBoxJump1.png", 60, 60},
                                {"StageRewardPanelBoxJump2.png", 60, 60},
                                {"StageRewardPanel.png", 500, 300},
                                {"StageRewardPanelClose.png", 50, 50},
                                {"ButtonBigStage.png", 150, 50},
                                {"ButtonHeroStage.png", 150, 50},
                                {"ButtonEventStage.png", 150, 50}});
        AddAtlas("MainUI", {{"ButtonTitlePanel.png", 560, 60}});
        AddAtlas("MainBag", {{"MainBagPaper.png", 200, 50}});
        AddAtlas("GameReward", {{"RewardPanelFlashGot.png", 300, 200}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        GameInfo& model = GameInfo::s_gameInfo;
        SGameUserInfo& u = model.m_userInfo;
        // Progress, level and gold get fixed values because GameInfo is static and would otherwise
        // carry over what an earlier test changed.
        u.m_dStageProgress = 5;
        u.m_dLevel = 5;
        u.m_dMoney = 100;
        u.m_mapInfo.m_vecSmall.clear();
        // One stage with grade 4 is the player's whole stage record here.
        SUserSmallMapInfo own;
        own.m_usNumber = 1;
        own.m_strId = "StageSmall1";
        own.m_byGrade = 4;
        u.m_mapInfo.m_vecSmall.push_back(own);
        u.m_mapInfo.m_vecBig.clear();
        u.m_vecEventStage.clear();
        model.m_strCurMapMenu.clear();
    }
    void TearDown() override {
        MenuHarness::TearDown();
        // The real clock returns after the harness teardown, so the menus are taken down under the
        // fixed one.
        clock_seam::SetTick(nullptr);
    }
    // Registers and shows the map, for tests that need the manager to know it. Tests that build
    // several maps in a row create them directly and call OnMoveIn themselves.
    CCBattleBigMenu* Map() {
        auto* big = CCBattleBigMenu::create(Manager());
        AddMenu(CCBattleBigMenu::kMenuId, big);
        Show(CCBattleBigMenu::kMenuId);
        return big;
    }
    // Finds a child of StageBig1's card by key, or null when there is no such card.
    static CCTransform* Part(CCBattleBigMenu* big, const char* key) {
        CCPaperStageButton* card = big->FindStageButton("StageBig1");
        return card ? card->GetChild(key) : nullptr;
    }
    // A part can be a picture or a label, and each class has its own IsShown, so both casts are
    // tried. A missing part also gives false, so an EXPECT_FALSE on this passes both for a hidden
    // part and for one that was never made.
    static bool Shown(CCBattleBigMenu* big, const char* key) {
        CCTransform* part = Part(big, key);
        if (auto* anime = dynamic_cast<CCMenuAnime*>(part)) return anime->IsShown();
        if (auto* label = dynamic_cast<CCLabelAtlasEx*>(part)) return label->IsShown();
        return false;
    }
    // The frame name tells which picture a part shows now, which is how the tests see a box or
    // icon change.
    static std::string Frame(CCBattleBigMenu* big, const char* key) {
        auto* anime = dynamic_cast<CCMenuAnime*>(Part(big, key));
        return anime ? anime->GetRes().m_strFrame : "";
    }
    // Opens the reward card as a release of the chapter's box does.
    static void OpenBox(CCBattleBigMenu* big) { big->OnEnded(Part(big, "LookButton_Default"), ""); }
    // The map's own info of the chapter, which holds its event fields. The event test keeps this
    // pointer while the map is left and entered again.
    SBigMapLevInfo* First(CCBattleBigMenu* big) { return big->FindMapInfo("StageBig1"); }
};

// Box and claim button follow from two values, the stars and the taken flag. Just one pair, 9
// stars and not taken, lets the player claim.
TEST_F(CampaignMapTest, TheBoxJumpsWhileEveryStarIsWonAndTheRewardNotTakenAndTheCardOffersTheClaim) {
    struct Case {
        const char* name;
        bool record;
        uint8_t stars, taken;
        int box, claim;
        const char* text;
    } cases[] = {
        {"no record", false, 0, 0, CCBattleBigMenu::kBoxShut, CRewardPaper::kClaimGray, "0/9"},
        {"stars missing", true, 5, 0, CCBattleBigMenu::kBoxShut, CRewardPaper::kClaimGray, "5/9"},
        {"all stars", true, 9, 0, CCBattleBigMenu::kBoxJump, CRewardPaper::kClaimActive, "9/9"},
        {"taken", true, 9, 1, CCBattleBigMenu::kBoxEmpty, CRewardPaper::kClaimGray, "9/9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are replaced before the map is created; without a record the chapter counts
        // as one with no stars.
        auto& big = GameInfo::s_gameInfo.m_userInfo.m_mapInfo.m_vecBig;
        big.clear();
        if (c.record) big.push_back(Chapter("StageBig1", c.stars, c.taken));
        // Made without AddMenu, so the test moves it in and out itself and gives up its reference
        // at the end of the round.
        CCBattleBigMenu* map = CCBattleBigMenu::create(Manager());
        map->OnMoveIn();
        EXPECT_EQ(map->GetBoxState(First(map)), c.box);
        // The empty box has a frame of its own, while a shut box and a jumping one begin with the
        // same frame.
        EXPECT_EQ(Frame(map, "LookButton"), c.box == CCBattleBigMenu::kBoxEmpty
                                                ? "StageRewardPanelBoxEmpty.png"
                                                : "StageRewardPanelBox.png");
        EXPECT_TRUE(Shown(map, "LookButton"));
        auto* box = dynamic_cast<CCMenuAnime*>(Part(map, "LookButton"));
        ASSERT_TRUE(box && box->GetSprite());
        // The jump is an action running on the sprite, so the number of running actions tells a
        // jumping box from a shut one.
        EXPECT_EQ(box->GetSprite()->numberOfRunningActions() > 0, c.box == CCBattleBigMenu::kBoxJump);
        OpenBox(map);
        CCBigStageReward* card = map->GetRewardPopup();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->GetPaper()->IsShown());
        // The claim button is gray for two different reasons, stars missing or reward taken. The
        // card itself opens in all four cases.
        EXPECT_EQ(card->GetPaper()->GetState(), c.claim);
        EXPECT_EQ(card->GetPaper()->GetIconCount(), 1);  // the chapter's one star reward
        map->OnEnded(card->GetCloseButton(), "");
        EXPECT_FALSE(card->GetPaper()->IsShown());
        // The map is moved out before its last reference goes, so it is no longer the entered menu
        // when it is released.
        map->OnMoveOut();
        map->release();
    }
}

// The server drops command 58, which leaves the claim waiting: first the request and its refresh
// settings are checked, then the answer is injected.
TEST_F(CampaignMapTest, AClaimAppliesTheRewardAndTheChapterRecordsAndEmptiesTheBox) {
    ASSERT_TRUE(StartServer({"--dump-requests", "--on", "58 drop"}));
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_userInfo.m_mapInfo.m_vecBig = {Chapter("StageBig1", 9, 0)};
    // Read after the server start, so the gain of 1000 is measured from whatever gold the player
    // holds at that point.
    const double gold = model.m_userInfo.m_dMoney;
    CCBattleBigMenu* map = Map();
    OpenBox(map);
    // The claim runs through OnSelect, while the box and the close button act through OnEnded.
    map->OnSelect(map->GetRewardPopup()->GetPaper()->GetClaimButton());
    // The card closes when the claim is sent, not when it is answered.
    EXPECT_FALSE(map->GetRewardPopup()->GetPaper()->IsShown());
    EXPECT_EQ(map->GetRewardId(), "StageBig1");
    ASSERT_TRUE(PumpUntil([&] { return Server()->log().find("request 58,") != std::string::npos; }));
    // The body is the chapter id as a string: a four-byte length of 9, then the nine characters of
    // StageBig1.
    EXPECT_NE(Server()->log().find("body 00000009537461676542696731"), std::string::npos) << Server()->log();
    // A lost answer refreshes the base, bag and map sections and comes back to the map.
    EXPECT_EQ(Manager()->GetRefreshMask(), CCBattleBigMenu::kRewardRefreshMask);
    EXPECT_EQ(Manager()->GetRefreshTarget(), CCBattleBigMenu::kMenuId);

    // The answer carries two chapters although the model holds one, so a client that only updated
    // known records would end with one.
    Inject(CCBattleBigMenu::kCmdBigMapReward,
           Bytes(RewardAnswer(1, {Chapter("StageBig1", 9, 1), Chapter("StageBig2", 3, 0)}, 1000)));
    EXPECT_DOUBLE_EQ(model.m_userInfo.m_dMoney, gold + 1000);
    ASSERT_EQ(model.m_userInfo.m_mapInfo.m_vecBig.size(), 2u);  // replaced whole
    EXPECT_EQ(model.m_userInfo.m_mapInfo.m_vecBig[0].m_byReward, 1);
    // The new record says taken, so the box goes from jumping to empty with the map still open.
    EXPECT_EQ(map->GetBoxState(First(map)), CCBattleBigMenu::kBoxEmpty);
    EXPECT_EQ(Frame(map, "LookButton"), "StageRewardPanelBoxEmpty.png");
    ASSERT_NE(map->GetFlash(), nullptr);
    EXPECT_TRUE(map->GetFlash()->IsShown());
    EXPECT_FALSE(map->Warnings().IsOpen());
}

// The answers are injected without a claim or a server. After each one the gold, the record and
// the box must be as before, so the player can claim again.
TEST_F(CampaignMapTest, ARefusedOrBrokenClaimShowsItsWarningAndChangesNothing) {
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_userInfo.m_mapInfo.m_vecBig = {Chapter("StageBig1", 9, 0)};
    ByteBuffer cut = RewardAnswer(1, {Chapter("StageBig1", 9, 1)}, 1000);
    std::vector<unsigned char> shortRecords = Bytes(cut);
    // The sizes are status 1, id length 4, the nine characters of StageBig1, record count 4, then
    // 6 bytes of the record: its id length and two of the nine characters. That makes 24 bytes
    // with a good status in front, so the status alone must not be enough to take the reward.
    shortRecords.resize(1 + 4 + 9 + 4 + 6);  // the chapter record stops inside its id
    // Status 2 and 3 have their own warnings; another status, a broken body and a body without
    // even a status share the error title.
    struct Case {
        const char* name;
        std::vector<unsigned char> body;
        const char* title;
    } cases[] = {
        {"stars not enough", {2}, "MainPanelStageStarNotEnough"},
        {"already taken", {3}, "MainPanelBigStageReward"},
        {"other status", {4}, "MainPanelTitleError"},
        {"records cut short", shortRecords, "MainPanelTitleError"},
        {"empty", {}, "MainPanelTitleError"},
    };
    CCBattleBigMenu* map = Map();
    // One starting value serves all cases, because none of them may change it.
    const double gold = model.m_userInfo.m_dMoney;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inject(CCBattleBigMenu::kCmdBigMapReward, c.body);
        EXPECT_TRUE(map->Warnings().IsOpen());
        EXPECT_EQ(map->Warnings().GetTitleKey(), c.title);
        EXPECT_DOUBLE_EQ(model.m_userInfo.m_dMoney, gold);
        ASSERT_EQ(model.m_userInfo.m_mapInfo.m_vecBig.size(), 1u);
        EXPECT_EQ(model.m_userInfo.m_mapInfo.m_vecBig[0].m_byReward, 0);
        // Still jumping: the 9 stars are there and the reward is not marked as taken.
        EXPECT_EQ(map->GetBoxState(First(map)), CCBattleBigMenu::kBoxJump);
        // The box is closed after each case, so the next IsOpen check cannot pass on the warning
        // before it.
        map->OnEnded(map->Warnings().GetBox(false)->GetOkButton(), "");
        EXPECT_FALSE(map->Warnings().IsOpen());
    }
}

// The seconds left are worked out when the map is entered, so the test moves the tick and enters
// again.
TEST_F(CampaignMapTest, AnEventOnAChapterShowsItsIconAndCountdownUntilItsTimeRunsOut) {
    GameInfo& model = GameInfo::s_gameInfo;
    // Both ids are the chapter's own, which is what the chapter map asks of an event. Kind 1 picks
    // the power icon.
    model.m_userInfo.m_vecEventStage = {SEventBigMapInfo{"StageBig1", "StageBig1", 1, 7200}};
    CCBattleBigMenu* map = Map();
    SBigMapLevInfo* chapter = First(map);
    EXPECT_EQ(chapter->m_strEventId, "StageBig1");
    EXPECT_EQ(chapter->m_nEventKind, 1);
    EXPECT_EQ(chapter->m_nSecondsLeft, 7200);
    EXPECT_EQ(Frame(map, "EventIcon"), "FrameStagePaper2Power.png");
    EXPECT_TRUE(Shown(map, "EventIcon"));
    EXPECT_TRUE(Shown(map, "LeftTime"));
    EXPECT_TRUE(dynamic_cast<CCLabelAtlasRT*>(Part(map, "LeftTime"))->IsCounting());

    // 3600.5 seconds have passed, so 3599.5 of the 7200 are left. The expected 3599 shows that the
    // half second is dropped, not rounded up.
    g_tick = 500000 + 3600 * 1000 + 500;
    map->OnMoveOut();
    map->OnMoveIn();
    EXPECT_EQ(chapter->m_nSecondsLeft, 3599);
    model.m_userInfo.m_vecEventStage.clear();  // a running event is timed by the chapter alone
    // Exactly the end tick, 500000 plus 7200000. No time is left, so the event is over at this
    // tick and not one later.
    g_tick = 500000 + 7200 * 1000;
    map->OnMoveOut();
    map->OnMoveIn();
    // Kind, id and end are cleared together, and with them the icon and the countdown disappear.
    EXPECT_EQ(chapter->m_nEventKind, CCBattleBigMenu::kNoEvent);
    EXPECT_TRUE(chapter->m_strEventId.empty());
    EXPECT_EQ(chapter->m_ullEventEnd, 0u);
    EXPECT_FALSE(Shown(map, "EventIcon"));
    EXPECT_FALSE(Shown(map, "LeftTime"));
}

// The chapter map is stricter than the event map, which lists E1 on StageEvent1 although the two
// ids differ.
TEST_F(CampaignMapTest, AnEventThatDoesNotNameItsChapterOrHasAnUnknownKindShowsNoIcon) {
    GameInfo& model = GameInfo::s_gameInfo;
    const std::vector<SEventBigMapInfo> cases[] = {
        {SEventBigMapInfo{"StageBig1", "StageBig2", 1, 7200}},  // its chapter id is another chapter
        {SEventBigMapInfo{"Event1", "StageBig1", 1, 7200}},     // its event id is not the chapter id
        {SEventBigMapInfo{"StageBig1", "StageBig1", 7, 7200}},  // no icon of that kind
    };
    // Each case gets a new map, so no event state of the round before can hide a wrong result.
    for (const auto& events : cases) {
        SCOPED_TRACE(events[0].m_strId + "/" + events[0].m_strChapterId);
        model.m_userInfo.m_vecEventStage = events;
        CCBattleBigMenu* map = CCBattleBigMenu::create(Manager());
        map->OnMoveIn();
        // An unknown kind leaves the chapter without any event, not with an event that merely
        // lacks its picture.
        EXPECT_EQ(First(map)->m_nEventKind, CCBattleBigMenu::kNoEvent);
        EXPECT_FALSE(Shown(map, "EventIcon"));
        EXPECT_FALSE(Shown(map, "LeftTime"));
        map->OnMoveOut();
        map->release();
    }
}

// The two target menus are recording menus, registered before the tabs are pressed so that the
// change has somewhere to go.
TEST_F(CampaignMapTest, TheTabsLeadToTheOtherMapsAndTheCountShowsTheListedChapters) {
    auto* hero = Register<menutest::RecordingMenu>("BATTLE_HERO_BIG");
    auto* event = Register<menutest::RecordingMenu>("EVENT_BATTLE_BIG");
    CCBattleBigMenu* map = Map();
    ASSERT_NE(map->GetStageCount(), nullptr);
    // Both sides of the count are 1, as this setup lists a single chapter.
    EXPECT_EQ(map->GetStageCount()->GetLeftValue(), 1);
    EXPECT_EQ(map->GetStageCount()->GetRightValue(), 1);
    ASSERT_NE(map->GetTable(), nullptr);
    EXPECT_TRUE(map->GetTable()->IsShown());
    // Tutorial and lock paths reach the tab strip and the bag panel with its count.
    EXPECT_EQ(GuideManager::GetChildNode(map, "UITable"), map->GetTable());
    // The semicolon parts the steps of a path: the panel is found first, then the count inside it.
    // Renaming either key would break the paths that use them.
    EXPECT_EQ(GuideManager::GetChildNode(map, "CCBattleBigMenu_Paper;StageCount"), map->GetStageCount());
    map->OnEnded(map->GetTable()->GetCmd(UITable::kMiddle), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "BATTLE_HERO_BIG");
    // The tab strip goes away with the map, so it does not stay on top of the next menu.
    EXPECT_FALSE(map->GetTable()->IsShown());
    // Checked first because back() on an empty list is undefined; a fatal check stops the test
    // before that.
    ASSERT_FALSE(hero->calls.empty());
    EXPECT_EQ(hero->calls.back(), "OnMoveIn");
    // The map must be current again, with its strip shown, before the right tab is pressed.
    Show(CCBattleBigMenu::kMenuId);
    map->OnEnded(map->GetTable()->GetCmd(UITable::kRight), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "EVENT_BATTLE_BIG");
    ASSERT_FALSE(event->calls.empty());
    EXPECT_EQ(event->calls.back(), "OnMoveIn");
}

}  // namespace
