/*
 * Drives the game's audio object and checks two things it leaves behind: the list of actions
 * recorded by the audio engine and the settings saved in the configuration file. Music and looped
 * effects are started, stopped and switched off, with attention to what is remembered and to
 * repeated stops. The last test goes through the request queue of the global game model instead of
 * calling the play methods directly.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "foundation/CCAudioEx.h"
#include "foundation/QvoFileUtil.h"
#include "model/GameInfo.h"
#include "support/TestEnv.h"

namespace {

class AudioTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameInfo::s_gameInfo.m_gameConfig.Init();
        GameInfo::s_gameInfo.m_gameConfig.InitConfig();
    }
    static engine::AudioEngine& Engine() { return engine::AudioEngine::getInstance(); }
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        // Flattens each event to one line, such as "playMusic battle.ogg loop", so a whole
        // sequence can be compared at once.
        for (const auto& e : Engine().events())
            out.push_back(e.action + " " + e.file + (e.loop ? " loop" : ""));
        return out;
    }
    // Reads the file afresh and parses it as JSON, so a value seen here was really saved and not
    // just changed in memory.
    std::string Setting(const char* key) {
        std::string text;
        QvoFileUtil::loadFile(m_writable.path() + "config.ini", text);
        Json::Value root;
        Json::Reader().parse(text, root);
        return root[key].asString();
    }
};

}  // namespace

TEST_F(AudioTest, MusicSwitchRemembersTheMusicWhileOffAndPlaysItWhenOn) {
    CCAudioEx audio;
    // An empty name must play nothing; the list of events below starts with the title music.
    audio.PlayMusic("", true);
    audio.PlayMusic("title", false);
    audio.SetMusic(false);
    EXPECT_FALSE(audio.IsMusicOn());
    EXPECT_EQ(Setting("muisc"), "0");
    const size_t offSize = [] {
        std::string t;
        QvoFileUtil::loadFile(GameInfo::s_gameInfo.m_gameConfig.GetConfigName(), t);
        return t.size();
    }();
    audio.PlayMusic("battle", true);  // remembered, not played
    audio.SetMusic(true);
    EXPECT_EQ(Setting("muisc"), "1");
    std::string text;
    QvoFileUtil::loadFile(GameInfo::s_gameInfo.m_gameConfig.GetConfigName(), text);
    // "0" and "1" are equally long, so a different size would mean that the new text was appended
    // to the old.
    EXPECT_EQ(text.size(), offSize);  // one document of the same length
    EXPECT_EQ(Events(), (std::vector<std::string>{"playMusic title.ogg", "stopMusic title.ogg",
                                                  "playMusic battle.ogg loop"}));
    audio.StopMusic();
    audio.StopMusic();  // nothing plays any more: no second stop
    // Three events from before plus one stop make four; the second StopMusic adds none.
    EXPECT_EQ(Events().size(), 4u);
}

TEST_F(AudioTest, LoopedEffectsStopByNameAndWhenSoundIsSwitchedOff) {
    CCAudioEx audio;
    audio.PlaySound("");
    EXPECT_TRUE(Engine().events().empty());
    audio.PlaySound("hit");
    audio.PlaySound("rain", true);
    audio.PlaySound("rain", true);  // a second loop of the same name
    EXPECT_EQ(Engine().loopingEffectCount(), 2u);
    // One call has to stop both loops of this name, not just the latest.
    audio.StopSound("rain");
    EXPECT_EQ(Engine().loopingEffectCount(), 0u);
    audio.StopSound("rain");  // nothing left to stop
    audio.StopSound("never");

    audio.PlaySound("wind", true);
    audio.PlaySound("fire", true);
    // Switching sound off stops loops of different names without naming them.
    audio.SetSound(false);
    EXPECT_EQ(Engine().loopingEffectCount(), 0u);
    EXPECT_EQ(Setting("sound"), "0");
    // Earlier events stay in the list, so the check compares its length instead of expecting it to
    // be empty.
    const size_t before = Engine().events().size();
    audio.PlaySound("hit");
    EXPECT_EQ(Engine().events().size(), before);  // sound off plays nothing
    audio.SetSound(true);
    EXPECT_TRUE(audio.IsSoundOn());
    EXPECT_EQ(Setting("sound"), "1");
    audio.PlaySound("wind", true);
    audio.StopSound("wind");  // a loop started after a stop is still stoppable
    EXPECT_EQ(Engine().loopingEffectCount(), 0u);
}

TEST_F(AudioTest, QueuedRequestsRunOnTheModelsAudioInOrder) {
    CCAudioEx& audio = GameInfo::s_gameInfo.m_audio;
    MusicInfo* music = new MusicInfo();
    music->Init("theme", true);
    SoundInfo* sound = new SoundInfo();
    sound->Init("click", false);
    audio.Push(music);
    audio.Push(sound);
    // Called directly, so both requests have been carried out by the time it returns and the
    // events can be checked at once.
    audio.RunAudioLogicThread();
    EXPECT_EQ(Events(), (std::vector<std::string>{"playMusic theme.ogg loop", "playEffect click.ogg"}));
    // This audio object belongs to the global model and outlives the test, so its looping music is
    // stopped here.
    audio.StopMusic();
}
