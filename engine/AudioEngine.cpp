/*
 * Simulates playback as plain state plus a growing event log: starting, stopping, pausing,
 * resuming and preloading each append one event, whether or not the state changed. Music has a
 * single slot, while effects are kept by id only when they loop, so a one-shot leaves nothing but
 * its event.
 */
#include "engine/AudioEngine.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine* audio = new AudioEngine();
    return *audio;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    m_events.push_back({"preloadMusic", file, 0, false});
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    m_music = file;
    m_musicPlaying = true;
    m_musicPaused = false;
    m_musicLoop = loop;
    m_events.push_back({"playMusic", file, 0, loop});
}

void AudioEngine::stopBackgroundMusic(bool) {
    m_musicPlaying = false;
    m_musicPaused = false;
    // m_music outlives the stop, so this event and currentMusic() still name the last track.
    m_events.push_back({"stopMusic", m_music, 0, false});
}

void AudioEngine::pauseBackgroundMusic() {
    if (m_musicPlaying) m_musicPaused = true;
    m_events.push_back({"pauseMusic", m_music, 0, false});
}

void AudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    m_events.push_back({"resumeMusic", m_music, 0, false});
}

void AudioEngine::preloadEffect(const std::string& file) {
    m_events.push_back({"preloadEffect", file, 0, false});
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    const unsigned id = m_nextId++;
    // Unsigned arithmetic wraps to 0 after the largest id; skipping to 1 keeps 0 from being handed
    // out.
    if (m_nextId == 0) m_nextId = 1;
    if (loop) m_effects[id] = Effect{file, true, false};
    m_events.push_back({"playEffect", file, id, loop});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto it = m_effects.find(id);
    // The name is copied before the erase destroys it; a one-shot or unknown id logs an empty
    // name.
    const std::string file = it == m_effects.end() ? std::string() : it->second.file;
    if (it != m_effects.end()) m_effects.erase(it);
    m_events.push_back({"stopEffect", file, id, false});
}

void AudioEngine::stopAllEffects() {
    m_effects.clear();
    m_events.push_back({"stopAllEffects", "", 0, false});
}

void AudioEngine::pauseAllEffects() {
    for (auto& kv : m_effects) kv.second.paused = true;
    m_events.push_back({"pauseAllEffects", "", 0, false});
}

void AudioEngine::resumeAllEffects() {
    for (auto& kv : m_effects) kv.second.paused = false;
    m_events.push_back({"resumeAllEffects", "", 0, false});
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    auto it = m_effects.find(id);
    return it != m_effects.end() && !it->second.paused;
}

size_t AudioEngine::loopingEffectCount() const {
    return m_effects.size();
}

// Assigning a fresh object restores the member defaults in place, so references from getInstance()
// stay valid and ids start again at 1.
void AudioEngine::reset() {
    *this = AudioEngine();
}

}  // namespace engine
