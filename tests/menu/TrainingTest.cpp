/*
 * Registers the pictures the training screens ask for by name, then offers helpers that read the
 * player record, count rising-text nodes and close a warning box. Most of the helpers work on the
 * one global GameInfo record, so what they change there outlives a test unless it is put back.
 * SoundOn notes the earlier sound setting and TearDown restores it. The timing checks move time on
 * by stepping frames and do not wait on a real clock.
 */
#include "TrainingTest.h"

#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/CCLogicClient.h"
#include "support/TestEnv.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/effects/OtherEffectNode.h"

namespace menutest {

void TrainingTest::SetUp() {
    MenuHarness::SetUp();
    AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                           {"MainPanel.png", 400, 300},
                           {"MainPanelButtonOK.png", 120, 50},
                           {"MainPanelButtonCancel.png", 120, 50}});
    AddAtlas("MainUI", {{"ButtonTitlePanel.png", 400, 60}, {"MainButtonBack.png", 80, 60}});
    AddAtlas("ItemUI", {{"Gold.png", 90, 90}, {"General.png", 90, 90}, {"Medicine.png", 90, 90}});
    std::vector<uitest::FrameDef> tabs = {
        {"MainPracticeSuccess.png", 200, 80},    {"MainPracticeButton.png", 160, 60},
        {"MainPracticeButtonGray.png", 160, 60}, {"MainPracticeFace.png", 101, 101},
        {"MainPracticePic.png", 640, 500},       {"MainPracticePanel.png", 600, 400},
        {"MainPracticeAdd.png", 40, 40},         {"MainPracticeMedicine.png", 80, 40},
        {"MainPracticeSkillWord.png", 80, 40},   {"MainPracticeBigest.png", 80, 40},
        {"MainPracticeArrow.png", 40, 30}};
    // Adds nine frames, three tabs by three endings: "ButtonUpgrade" with "Gray.png" gives
    // "ButtonUpgradeGray.png". They join the list before AddAtlas, so the whole atlas is
    // registered in one call.
    for (const char* tab : {"ButtonUpgrade", "ButtonRebirth", "ButtonPractice"})
        for (const char* ending : {".png", "Gray.png", "Big.png"})
            tabs.push_back({std::string(tab) + ending, 120, 50});
    AddAtlas("MainPractice", tabs);
    AddAtlas("MainRebirth", {{"RebirthButtonSuccess.png", 200, 80},
                             {"RebirthButton.png", 160, 60},
                             {"RebirthButtonGray.png", 160, 60},
                             {"RebirthPanelChoose.png", 101, 101},
                             {"RebirthPanel.png", 600, 700},
                             {"FrameRebirthAdd.png", 40, 40},
                             {"RebirthPanelUnkown.png", 101, 101},
                             {"RebirthArrow.png", 30, 20},
                             {"RebirthPanelEmpty.png", 90, 90},
                             {"RebirthPanelArrowLeft.png", 30, 40},
                             {"RebirthPanelArrowRight.png", 30, 40}});
    AddAtlas("MainTipNum", {{"TipMoneyUnenough.png", 120, 40}});
    AddAtlas("FrameStrengthen", {{"FrameStrengthenNormalSuccess.png", 200, 80},
                                 {"FrameStrengthenBigSuccess.png", 200, 80},
                                 {"FrameStrengthenSuperSuccess.png", 200, 80},
                                 {"FrameStrengthenEmpty.png", 101, 101},
                                 {"FrameStrengthenEmptyAdd.png", 40, 40},
                                 {"FrameButtonStrengthen.png", 160, 60},
                                 {"FrameButtonStrengthenGray.png", 160, 60},
                                 {"StrengthenAutoChoose.png", 120, 60},
                                 {"StrengthenPanelChoose.png", 101, 101},
                                 {"FrameStrengthenPanel.png", 600, 700},
                                 {"FrameStrengthenAdd.png", 40, 40},
                                 {"FrameStrengthenPaddingYellow.png", 300, 20},
                                 {"FrameStrengthenPaddingGreen.png", 300, 20},
                                 {"FrameStrengthenBigest.png", 120, 40},
                                 {"FrameStrengthenArrow.png", 30, 20}});
}

void TrainingTest::TearDown() {
    // Without the flag a test that never called SoundOn would write the default false here and
    // switch the sound off for the tests after it.
    if (m_bSoundSet) GameInfo::s_gameInfo.m_audio.SetSound(m_bSoundWas);
    MenuHarness::TearDown();
}

SGameUserInfo& TrainingTest::User() {
    return GameInfo::s_gameInfo.m_userInfo;
}

SUserGeneralInfo* TrainingTest::Bag(int bagId) {
    SUserBagGeneralInfo* e = User().GetBagGeneralInfo(bagId);
    return e ? e->m_pGeneral : nullptr;
}

void TrainingTest::SoundOn() {
    CCAudioEx& audio = GameInfo::s_gameInfo.m_audio;
    // Only the first call saves the old setting. A second call would find the sound already on and
    // save that in its place.
    if (!m_bSoundSet) m_bSoundWas = audio.IsSoundOn();
    m_bSoundSet = true;
    audio.SetSound(true);
    engine::AudioEngine::getInstance().reset();
}

bool TrainingTest::Played(const char* sound) {
    // Matches on a part of the file name, so a short name can match several sounds. Events with
    // another action do not count.
    for (const auto& e : engine::AudioEngine::getInstance().events())
        if (e.action == "playEffect" && e.file.find(sound) != std::string::npos) return true;
    return false;
}

size_t TrainingTest::RisingNodes() const {
    size_t n = 0;
    // Looks at the direct children of the layer only; a node nested deeper is not counted.
    for (engine::Node* child : Manager()->GetLayer(EPRIORITY_UI_15)->getChildren())
        if (dynamic_cast<OtherEffectNode*>(child)) ++n;
    return n;
}

void TrainingTest::ExpectGainsRiseAfterTheFlash(const std::vector<std::string>& texts) {
    // Turns seconds into frames at 60 a second, dropping any fraction. A flash of 1.5 seconds
    // gives 90, so the checks fall at frames 87 and 93; the three frames either side absorb
    // rounding. Call this as the flash starts.
    const int frames = static_cast<int>(CCMenuFlash::Duration() * 60);
    testenv::StepFrames(frames - 3);
    EXPECT_EQ(RisingNodes(), 0u);
    testenv::StepFrames(6);
    EXPECT_EQ(RisingNodes(), 1u);
    // The list is taken by reference and read after the frames have run, so pass the menu's own
    // list, not a copy made earlier.
    EXPECT_TRUE(texts.empty());
}

void TrainingTest::CloseBox(CCMenuWarnings& warnings) {
    CCWarnInfoPopup* box = warnings.GetBox(false);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !box->IsScaling(); }));
    Tap(box->GetOkButton());
    EXPECT_FALSE(warnings.IsOpen());
}

void TrainingTest::DropClient() {
    GameInfo::s_gameInfo.DeleteLogicClient();
    // Leaves the new client with no receiver until something sets one.
    GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
}

}  // namespace menutest
