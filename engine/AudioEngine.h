// The audio engine: there is no sound device, so it keeps what plays, loops and stops for tests to see.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    struct Event {
        std::string action;  // "playMusic", "stopMusic", "playEffect", "stopEffect", ...
        std::string file;
        unsigned id;
        bool loop;
    };

    static AudioEngine& getInstance();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }
    const std::string& currentMusic() const { return m_music; }

    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false);  // answers the effect id (never 0)
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(unsigned id) const;
    size_t loopingEffectCount() const;

    void setBackgroundMusicVolume(float v) { m_musicVolume = v; }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setEffectsVolume(float v) { m_effectsVolume = v; }
    float getEffectsVolume() const { return m_effectsVolume; }

    const std::vector<Event>& events() const { return m_events; }
    void reset();

private:
    struct Effect {
        std::string file;
        bool loop;
        bool paused;
    };
    std::vector<Event> m_events;
    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_musicLoop = false;
    std::map<unsigned, Effect> m_effects;  // looping effects until stopped; single ones are not kept
    unsigned m_nextId = 1;
    float m_musicVolume = 1, m_effectsVolume = 1;
};

}  // namespace engine
