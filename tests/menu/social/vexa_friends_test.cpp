// The social-platform friends: the "FRIEND_VEXA" list (empty as the game leaves it, and as its fillers
// build it, with photos fetched into the picture cache), the user card with its distance text, the friends
// hub as the model's binding receiver, and the unshown card of the hero-stage ranking board.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "menu/MenuHarness.h"
#include "battle/hud/boxes/CCConnectFrame.h"
#include "engine/HttpClient.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Texture.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/MenuRegistry.h"
#include "menu/popups/CCGameRankHeroBattle.h"
#include "menu/social/friends/CCFriendMenu.h"
#include "menu/social/friends/VEXAUserInfoPopUp.h"
#include "menu/social/friends/VeXaFriendList.h"
#include "menu/social/friends/VeXaUserInfo.h"
#include "model/GameInfo.h"
#include "model/HttpResManager.h"
#include "model/HttpResSprite.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

// Uses lstat, which does not follow links, so a link counts as existing even if its target is
// gone.
bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Fills the fields a row shows. Sex "0" gives the boy's picture and "1" the girl's. Age, distance,
// city and the rest stay unset, which the card test relies on for its dashes.
VeXaUserInfo User(const std::string& id, const std::string& url, const std::string& sex = "0") {
    VeXaUserInfo u;
    u.m_strPhotoUrl = url;
    u.m_strNickName = "nick " + id;
    u.m_strSex = sex;
    u.m_strUserId = id;
    return u;
}

// Fixture with a local photo server, the friends hub and the list. Downloads are real requests, so
// tests wait for them with Drain before they look at pictures.
class VexaFriendsTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        HttpResManager::Destory();  // the cache folder follows this test's writable folder
        // A fatal failure here keeps the test body from running, so no test waits for photos from
        // a server that did not start.
        ASSERT_TRUE(m_http.ok());
        // 50 wide, while the default picture is 80, so the width of a texture tells which of the
        // two a head shows.
        m_png = testenv::MakePng(50, 20);
        m_http.setRoute("/photo.png", {200, m_png, 0, false});
        AddAtlas("MainFriend", {{"TitleFriend.png", 200, 50}});
        AddAtlas("MainOther", {{"FrameOtherPaper.png", 500, 100},
                               {"FrameNamePaper.png", 500, 120},
                               {"VexaInfoPaperCheck.png", 60, 40},
                               {"DefaultPhoto.png", 80, 80}});
        AddAtlas("FrameStage", {{"MainPanelGray.png", 64, 64},
                                {"VexaInfoPanel.png", 500, 400},
                                {"VexaInfoPanelBoy.png", 40, 40},
                                {"VexaInfoPanelGirl.png", 40, 40},
                                {"VexaInfoPanelClose.png", 50, 50},
                                {"StageWordRank.png", 600, 800}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        AddAtlas("MainUI", {{"MainFrameTop.png", 640, 120},
                            {"MainTitlePanel.png", 400, 60},
                            {"MainFrameBottom.png", 640, 112},
                            {"MainFrameBottomRoll.png", 640, 40},
                            {"MainFrameTopAdd.png", 40, 40},
                            {"MainFrameTopVipGray.png", 60, 60},
                            {"MainButtonBack.png", 80, 40}});
        // Comes after the MainUI sheet is added, as the title panel and the other shared parts
        // take their frames from it.
        Manager()->InitMenuBack();
        // The list's back button and its failure warning both lead to the hub, so the hub has to
        // be registered too.
        m_pHub = Register<CCFriendMenu>(CCFriendMenu::kMenuId);
        m_pList = VeXaFriendList::create(Manager());
        AddMenu(VeXaFriendList::kMenuId, m_pList);
    }
    void TearDown() override {
        // The photo manager and the HTTP client stop before the textures and the menus go, so that
        // no late download meets parts of a test that is over.
        HttpResManager::Destory();
        engine::HttpClient::getInstance().shutdown();
        engine::TextureCache::getInstance().removeAllTextures();
        MenuHarness::TearDown();
    }
    // Frames until every photo download has been answered.
    bool Drain() {
        // Zero pending means answered, not shown: the rows take their photos later, in the list's
        // own per-frame work.
        return PumpUntil([] { return engine::HttpClient::getInstance().pendingCount() == 0; });
    }
    // Gives null when the row has no head or the head no sprite, which lets callers check with one
    // ASSERT_NE.
    static engine::Texture2D* HeadTexture(CCPaperStageButton* row) {
        auto* head = dynamic_cast<CCMenuAnime*>(row->GetChild("UserHead"));
        return head && head->GetSprite() ? head->GetSprite()->getTexture() : nullptr;
    }
    // The head still shows the default picture: a frame of the row's own sheet, as the look button is.
    static bool ShowsDefaultPhoto(CCPaperStageButton* row) {
        auto* look = dynamic_cast<CCMenuAnime*>(row->GetChild("LookBtton"));
        // The first test matters: without it a row lacking both textures would compare null with
        // null and pass as showing the default.
        return HeadTexture(row) && look && look->GetSprite() &&
               HeadTexture(row) == look->GetSprite()->getTexture();
    }
    // The width scale of the head. The pictures are brought to 100 points wide, so this is 100
    // divided by the picture's width.
    static float HeadScale(CCPaperStageButton* row) {
        return dynamic_cast<CCMenuAnime*>(row->GetChild("UserHead"))->GetSpriteScale().width;
    }
    // An empty string for a part that is missing or is no picture, which matches neither the boy's
    // nor the girl's frame.
    static std::string SexFrame(CCTransform* part) {
        auto* picture = dynamic_cast<CCMenuAnime*>(part);
        return picture ? picture->GetRes().m_strFrame : "";
    }

    testenv::LoopbackHttpServer m_http;
    std::string m_png;
    CCFriendMenu* m_pHub = nullptr;
    VeXaFriendList* m_pList = nullptr;
};

TEST_F(VexaFriendsTest, EnteringShowsAnEmptyListUnderItsTitleAndBackReturnsToTheHub) {
    // The hub is shown first so that its entries fill the shared list; the check further down is
    // worth something only if there was something to hide.
    Show(CCFriendMenu::kMenuId);
    Show(VeXaFriendList::kMenuId);
    ASSERT_EQ(Manager()->GetCurMenuId(), VeXaFriendList::kMenuId);
    EXPECT_TRUE(m_pList->IsOnScreen());
    ASSERT_NE(m_pList->GetTitle(), nullptr);
    ASSERT_NE(m_pList->GetBackButton(), nullptr);
    EXPECT_TRUE(m_pList->GetTitle()->IsShown());
    EXPECT_TRUE(m_pList->GetBackButton()->IsShown());
    // The button hangs on the shared title panel under this key, not on the list menu itself.
    EXPECT_EQ(Manager()->GetTitlePanel()->GetChild("FriendMenuVEXA_Return"), m_pList->GetBackButton());
    EXPECT_TRUE(m_pList->GetListButtons().empty());
    // Nothing in the shared list shows: the hub's entries went with the hub.
    for (CCListButton* row : Manager()->GetMenuList()->GetRows()) EXPECT_FALSE(row->IsShown());
    EXPECT_FALSE(m_pList->GetUserInfo()->IsShow());
    EXPECT_FALSE(m_pList->GetConnectFrame()->IsShow());
    for (int i = 0; i < 30; ++i) Frame();  // per-frame work over an empty list changes nothing

    // Called on the button itself rather than through the menu's OnEnded, so the button's own link
    // to the hub is tested.
    m_pList->GetBackButton()->OnEnded();
    EXPECT_EQ(Manager()->GetCurMenuId(), CCFriendMenu::kMenuId);
    EXPECT_FALSE(m_pList->IsOnScreen());
    EXPECT_FALSE(m_pList->GetTitle()->IsShown());
    EXPECT_FALSE(m_pList->GetBackButton()->IsShown());
}

TEST_F(VexaFriendsTest, TheRegistryMakesTheListUnderItsId) {
    const menu_registry::Entry* entry = nullptr;
    // Ids are compared by content, not by address, as equal literals in two places need not be the
    // same pointer.
    for (const menu_registry::Entry& e : menu_registry::CreationOrder())
        if (std::string(e.id) == VeXaFriendList::kMenuId) entry = &e;
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    // Made directly and not handed to the manager, so the test holds the reference and has to
    // release it.
    CCGameMenu* made = entry->create(Manager());
    EXPECT_NE(dynamic_cast<VeXaFriendList*>(made), nullptr);
    made->release();
}

TEST_F(VexaFriendsTest, TheFailureWarningLeadsBackToTheHub) {
    // The hub has not been on screen in this test, so arriving there comes from the warning's OK
    // and not from going back to an earlier menu.
    Show(VeXaFriendList::kMenuId);
    m_pList->GetWarnings().Show(VeXaFriendList::kFetchFailed);
    ASSERT_TRUE(m_pList->GetWarnings().IsOpen());
    m_pList->OnEnded(m_pList->GetWarnings().GetBox(false)->GetOkButton(), "");
    EXPECT_FALSE(m_pList->GetWarnings().IsOpen());
    EXPECT_EQ(Manager()->GetCurMenuId(), CCFriendMenu::kMenuId);
}

TEST_F(VexaFriendsTest, FilledRowsShowTheirUsersAndTakeTheirPhotosOnceTheListStands) {
    Show(VeXaFriendList::kMenuId);
    const std::string url = m_http.url("/photo.png");
    VeXaUserInfo boy = User("7001", url, "0"), girl = User("7002", url, "1");
    // A new row is complete but hidden: its texts and pictures are set at once, while showing it
    // is left to onShow.
    CCPaperStageButton* first = m_pList->newListItem(&boy);
    CCPaperStageButton* second = m_pList->newListItem(&girl);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetOwnerId(), VeXaFriendList::kMenuId);
    EXPECT_EQ(first->GetTargetId(), "7001");
    EXPECT_FALSE(first->IsChange());
    EXPECT_EQ(first->GetZOrder(), -1900);
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(dynamic_cast<CCFontShadowEx*>(first->GetChild("nickName"))->GetString(), "nick 7001");
    EXPECT_EQ(SexFrame(first->GetChild("UserSex")), VEXAUserInfoPopUp::kBoy);
    EXPECT_EQ(SexFrame(second->GetChild("UserSex")), VEXAUserInfoPopUp::kGirl);
    // The default picture is 80 wide, so the scale is 100 / 80 = 1.25.
    EXPECT_FLOAT_EQ(HeadScale(first), 100.0f / 80);  // the default picture, 100 points wide
    EXPECT_EQ(m_pList->FindRow("7002"), second);

    // The downloads finish before the list is built: the rows wait.
    ASSERT_TRUE(Drain());
    // Both photos are in, yet a few frames must not apply them, because the list has not been
    // built.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(m_pList->GetWaitingCount(), 2u);

    m_pList->onShow();
    EXPECT_TRUE(m_pList->IsListBuilt());
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(dynamic_cast<CCMenuAnime*>(first->GetChild("LookBtton"))->IsShown());
    EXPECT_EQ(Manager()->GetMenuList()->GetRows().size(), 2u);
    // onShow builds the list but leaves the heads alone; the photos change in the frame that
    // follows.
    EXPECT_TRUE(ShowsDefaultPhoto(first));
    Frame();
    EXPECT_EQ(m_pList->GetWaitingCount(), 0u);
    for (CCPaperStageButton* row : {first, second}) {
        EXPECT_FALSE(ShowsDefaultPhoto(row));
        engine::Texture2D* texture = HeadTexture(row);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSize().width, 50);
        EXPECT_FALSE(texture->isPlaceholder());
        EXPECT_FLOAT_EQ(HeadScale(row), 2.0f);  // 50 points scaled to 100
    }
    // The cache file is named after the user id, not after the address, and the two users here
    // share one address.
    EXPECT_TRUE(Exists(HttpResManager::getInstance()->getCacheFilePath("7001")));

    // A record rewrites a row; the look button names the row's user and opens nothing.
    VeXaUserInfo renamed = User("7003", url, "1");
    m_pList->resetListItemInfo(&renamed, first);
    EXPECT_EQ(first->GetTargetId(), "7003");
    EXPECT_EQ(dynamic_cast<CCFontShadowEx*>(first->GetChild("nickName"))->GetString(), "nick 7003");
    EXPECT_EQ(SexFrame(first->GetChild("UserSex")), VEXAUserInfoPopUp::kGirl);
    m_pList->OnEnded(first->GetChild("LookBtton"), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), VeXaFriendList::kMenuId);
    EXPECT_FALSE(m_pList->GetUserInfo()->IsShow());

    // Leaving hides every row's parts and un-builds the list.
    Show(CCFriendMenu::kMenuId);
    EXPECT_FALSE(m_pList->IsListBuilt());
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(dynamic_cast<CCFontShadowEx*>(first->GetChild("nickName"))->IsShown());
}

TEST_F(VexaFriendsTest, RowsTakeNoPhotoWhileTheListIsDragged) {
    // One photo, already in before the list is built; eleven more rows (without an address, so they wait
    // for ever) make the list long enough to drag.
    Show(VeXaFriendList::kMenuId);
    VeXaUserInfo photographed = User("7400", m_http.url("/photo.png"));
    CCPaperStageButton* row = m_pList->newListItem(&photographed);
    ASSERT_NE(row, nullptr);
    // Together with the first row this makes twelve waiting. An empty address starts no download,
    // so just one of them can ever get a photo.
    for (int i = 1; i < 12; ++i) {
        VeXaUserInfo u = User(std::to_string(7400 + i), "");
        ASSERT_NE(m_pList->newListItem(&u), nullptr);
    }
    ASSERT_TRUE(Drain());
    m_pList->onShow();
    // Engine frames only, so that the rows slide in without the menu's per-frame work.
    CCMenuButtonList* list = Manager()->GetMenuList();
    // Frame would also run the list's per-frame work and take the photo before the drag begins.
    // The limit of 600 keeps a list that does not settle from hanging the test.
    for (int i = 0; i < 600 && !list->CheckAllSlideStop(); ++i) testenv::StepFrames(1);
    ASSERT_TRUE(list->CheckAllSlideStop());
    const float x = list->GetRenderPositionX(), y = list->GetRenderPositionY();
    engine::Touch finger(0, engine::Point(x, y));
    list->TouchBegan(&finger, nullptr);
    // Four moves of 12 points, 48 in all, with the finger still down, so the list counts as
    // moving.
    for (int step = 1; step <= 4; ++step) {
        finger.moveTo(engine::Point(x, y + 12.0f * step));
        list->TouchMoved(&finger, nullptr);
    }
    // Without this the checks below would prove nothing: the photo has to stay away because of the
    // drag.
    ASSERT_TRUE(list->IsMove());
    Frame();
    EXPECT_EQ(m_pList->GetWaitingCount(), 12u);
    EXPECT_TRUE(ShowsDefaultPhoto(row));
    // Ending the touch is enough. The next frame takes the one photo that is ready, and 12 - 1 =
    // 11 rows go on waiting.
    list->TouchCancelled(&finger, nullptr);
    Frame();
    EXPECT_EQ(m_pList->GetWaitingCount(), 11u);
    EXPECT_FALSE(ShowsDefaultPhoto(row));
}

TEST_F(VexaFriendsTest, AddListItemsForgetsTheRowsWaitingForPhotos) {
    const std::string url = m_http.url("/photo.png");
    VeXaUserInfo a = User("7101", url), b = User("7102", url);
    CCPaperStageButton* row = m_pList->newListItem(&a);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(m_pList->GetWaitingCount(), 1u);
    // Clears both the waiting rows and the lookup by user id. The row made before it still exists
    // and can be checked, but its finished download no longer reaches it.
    m_pList->addListItems();
    EXPECT_EQ(m_pList->GetWaitingCount(), 0u);
    EXPECT_EQ(m_pList->FindRow("7101"), nullptr);
    // This test does not show the menu through the manager, so it calls the build and the
    // per-frame step by hand.
    m_pList->onShow();
    m_pList->FixedUpdate();
    EXPECT_TRUE(ShowsDefaultPhoto(row));
    // A row made after the reset still gets its photo.
    CCPaperStageButton* later = m_pList->newListItem(&b);
    ASSERT_TRUE(Drain());
    m_pList->onShow();
    m_pList->FixedUpdate();
    ASSERT_NE(HeadTexture(later), nullptr);
    EXPECT_EQ(HeadTexture(later)->getContentSize().width, 50);
}

TEST_F(VexaFriendsTest, UserIdsAndAddressesFromARecordNeverReachTheDiskUnchecked) {
    const std::string url = m_http.url("/photo.png");
    // The first three ids would act as paths if used as cache file names; the last two records
    // have plain ids but addresses that are not HTTP. All of them still get a row.
    const struct {
        const char* name;
        std::string id, url;
    } cases[] = {
        {"a parent step", "../escape", url},
        {"a path", "sub/escape", url},
        {"dot dot", "..", url},
        {"a file address", "7201", "file:///etc/hostname"},
        {"an ftp address", "7202", "ftp://127.0.0.1/photo.png"},
    };
    Show(VeXaFriendList::kMenuId);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VeXaUserInfo u = User(c.id, c.url);
        CCPaperStageButton* row = m_pList->newListItem(&u);
        ASSERT_NE(row, nullptr);
        // Checked right after each row is made, before a quick download could finish and hide that
        // it was started.
        EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);  // refused before any fetch
    }
    m_pList->onShow();
    Frame();
    // A refused row is not kept waiting, unlike a row with an empty address, which stays in the
    // count.
    EXPECT_EQ(m_pList->GetWaitingCount(), 0u);
    for (CCListButton* row : m_pList->GetListButtons())
        EXPECT_TRUE(ShowsDefaultPhoto(static_cast<CCPaperStageButton*>(row)));
    EXPECT_EQ(m_http.hits("/photo.png"), 0);
    EXPECT_FALSE(Exists(m_writable.path() + "escape"));
    EXPECT_FALSE(Exists(HttpResManager::getInstance()->getCacheFilePath("7201")));
}

TEST_F(VexaFriendsTest, CardShowsARecordWithDistancesInKilometresAndDashesForGaps) {
    VEXAUserInfoPopUp* card = m_pList->GetUserInfo();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetPanel(), nullptr);
    // Metres are divided by 1000 and shown with two decimals, without their sign: -1500 gives 1.50
    // and 2345 gives 2.35. An empty text gives a dash, but a text that is no number counts as 0.
    const struct {
        const char* metres;
        const char* shown;
    } distances[] = {{"-1500", "1.50km"}, {"", "-"},          {"2345", "2.35km"},
                     {"0", "0.00km"},     {"12.5", "0.01km"}, {"abc", "0.00km"}};
    for (const auto& d : distances) {
        SCOPED_TRACE(d.metres);
        EXPECT_EQ(VEXAUserInfoPopUp::FormatDistance(d.metres), d.shown);
    }

    // Zodiac and city are left empty on purpose, so the card has to fill those two labels with
    // dashes.
    VeXaUserInfo u = User("7301", m_http.url("/photo.png"), "1");
    u.m_strDistance = "-1500";
    u.m_strAge = "23";
    u.m_strSignature = "hello";
    card->SetVEXAUserInfo(&u);
    EXPECT_EQ(card->GetNickName()->GetString(), "nick 7301");
    EXPECT_EQ(card->GetDistance()->GetString(), "1.50km");
    EXPECT_EQ(card->GetAge()->GetString(), "23");
    EXPECT_EQ(card->GetSignature()->GetString(), "hello");
    EXPECT_EQ(card->GetZodiac()->GetString(), "-");
    EXPECT_EQ(card->GetCity()->GetString(), "-");
    EXPECT_EQ(card->GetSex()->GetRes().m_strFrame, VEXAUserInfoPopUp::kGirl);
    EXPECT_EQ(card->GetPanel()->GetChild("Xinzuo"), card->GetZodiac());
    ASSERT_TRUE(Drain());
    HttpResSprite* photo = card->GetPhoto();
    // The card's photo loads by itself once the download is answered; it does not wait for a list
    // to be built as the rows do.
    ASSERT_TRUE(photo->IsDone());
    EXPECT_EQ(photo->GetFileName(), "7301");
    EXPECT_EQ(photo->GetSprite()->getTexture()->getContentSize().width, 50);
    EXPECT_FLOAT_EQ(photo->GetSprite()->getScale(), 2.0f);

    // Filling the card does not show it; OnMoveIn does. The photo is a sprite with its own
    // visibility, so it is checked apart from the labels, both here and after closing.
    card->OnMoveIn();
    EXPECT_TRUE(card->IsShow());
    EXPECT_TRUE(card->GetDistance()->IsShown());
    EXPECT_TRUE(photo->isVisible());
    card->OnEnded(card->GetCloseButton());
    EXPECT_FALSE(card->IsShow());
    EXPECT_FALSE(card->GetPanel()->IsShown());
    EXPECT_FALSE(photo->isVisible());
}

TEST_F(VexaFriendsTest, TheHubIsTheModelsBindingReceiverWhileItLives) {
    GameInfo& gi = GameInfo::s_gameInfo;
    // The hub made in SetUp has put itself in as receiver. The cast compares the pointers as the
    // receiver base, the type the model stores.
    ASSERT_EQ(gi.m_pBindingTarget, static_cast<CCBindingReceiver*>(m_pHub));
    ASSERT_NE(gi.m_pBindingCallBack, nullptr);
    for (const uint8_t flag : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(int(flag));
        gi.m_byBinding = flag;
        (gi.m_pBindingTarget->*gi.m_pBindingCallBack)();
        ASSERT_TRUE(m_pHub->GetWarnings().IsOpen());
        EXPECT_EQ(m_pHub->GetWarnings().GetTitleKey(), flag ? "MainPanelVexaSuccess" : "MainPanelVexaFailed");
    }
    gi.m_byBinding = 0;
    // Making a second hub is enough to take over the model's pointer, even without adding it to
    // the manager.
    auto* other = CCFriendMenu::create(Manager());
    EXPECT_EQ(gi.m_pBindingTarget, static_cast<CCBindingReceiver*>(other));
    // The destructor clears both pointers, so the model cannot call into a dead hub. They are not
    // handed back to the first hub, although it is still alive.
    delete other;
    EXPECT_EQ(gi.m_pBindingTarget, nullptr);
    EXPECT_EQ(gi.m_pBindingCallBack, nullptr);
}

TEST_F(VexaFriendsTest, TheHeroRankingBoardHoldsAnUnshownCardAndFrame) {
    auto* owner = Register<menutest::RecordingMenu>("BATTLE_HERO_BIG");
    CCGameRankHeroBattle* board = CCGameRankHeroBattle::create(owner);
    ASSERT_NE(board->GetUserInfo(), nullptr);
    ASSERT_NE(board->GetConnectFrame(), nullptr);
    // Moving the board in must leave the card and the connect frame it carries hidden.
    board->OnMoveIn();
    EXPECT_FALSE(board->GetUserInfo()->IsShow());
    EXPECT_FALSE(board->GetUserInfo()->GetPanel()->IsShown());
    EXPECT_FALSE(board->GetConnectFrame()->IsShow());
    // The board was made directly and not given to the manager, so the test deletes it.
    delete board;
}

}  // namespace
