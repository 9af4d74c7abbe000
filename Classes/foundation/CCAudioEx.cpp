/*
 * Plays music and effects through the engine's audio engine, gated by two switches that are
 * written to the settings whenever they are set. Logical names become .ogg files at play time.
 * Engine ids of looped effects are kept by name, which is how StopSound and switching sound off
 * find them. Queued requests take a second path: Push stores them under the lock, and
 * RunAudioLogicThread runs them on its calling thread, where they come back to the shared object's
 * play methods.
 */
#include "CCAudioEx.h"

#include <unistd.h>

#include "CCGameConfig.h"
#include "ResourceManager.h"
#include "engine/AudioEngine.h"

namespace {
const char kAudioExtension[] = ".ogg";
// This spelling is the key used in the settings file; a different one would no longer match values
// already saved.
const char kMusicKey[] = "muisc";
const char kSoundKey[] = "sound";
constexpr useconds_t kRequestPauseUs = 1;

void SaveSwitch(const char* key, bool on) {
    CCGameConfig& config = CCGameConfig::Shared();
    config.SetValue(key, on ? "1" : "0");
    config.SaveConfig();
}
}  // namespace

void MusicInfo::Run() {
    CCAudioEx::Shared().PlayMusic(m_strName, m_bLoop);
}

void SoundInfo::Run() {
    CCAudioEx::Shared().PlaySound(m_strName, m_bLoop);
}

CCAudioEx& CCAudioEx::Shared() {
    // A function-local static is constructed on the first call, and only once even if several
    // threads arrive together.
    static CCAudioEx audio;
    return audio;
}

CCAudioEx::~CCAudioEx() {
    UnInit();
    // Requests still waiting belong to the queue, so they are deleted here without being played.
    for (AudioInfo* info : m_queue) delete info;
}

void CCAudioEx::PlayMusic(const std::string& name, bool loop, bool) {
    // An empty name leaves the remembered music alone, and lets SetMusicOn run before any music
    // has been asked for.
    if (name.empty()) return;
    // The loop flag goes with the name, so that music asked for while off loops once switched on.
    m_strMusic = name;
    m_bMusicLoop = loop;
    const std::string file = ResourceManager::GetResourceNameExtend(name, kAudioExtension);
    if (file.empty() || !m_bMusicOn) return;
    engine::AudioEngine::getInstance().playBackgroundMusic(file, loop);
}

void CCAudioEx::PlaySound(const std::string& name, bool loop, bool) {
    if (name.empty()) return;
    const std::string file = ResourceManager::GetResourceNameExtend(name, kAudioExtension);
    // Unlike music, an effect asked for while sound is off is not remembered, so switching sound
    // on replays nothing.
    if (file.empty() || !m_bSoundOn) return;
    const uint32_t id = engine::AudioEngine::getInstance().playEffect(file, loop);
    // Every looped play is kept, so that a second loop of the same name still stops by name.
    if (loop) m_mapLoopSound[name].push_back(id);
}

void CCAudioEx::StopSound(const std::string& name) {
    auto it = m_mapLoopSound.find(name);
    if (it == m_mapLoopSound.end()) return;
    for (uint32_t id : it->second) engine::AudioEngine::getInstance().stopEffect(id);
    m_mapLoopSound.erase(it);
}

void CCAudioEx::StopAllSound() {
    engine::AudioEngine::getInstance().stopAllEffects();
    m_mapLoopSound.clear();
}

void CCAudioEx::StopMusic() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
}

void CCAudioEx::SetMusic(bool on) {
    if (on)
        SetMusicOn();
    else
        SetMusicOff();
}

void CCAudioEx::SetMusicOn() {
    // Must be set before PlayMusic, which returns without playing while the switch is off.
    m_bMusicOn = true;
    PlayMusic(m_strMusic, m_bMusicLoop);
    SaveSwitch(kMusicKey, true);
}

void CCAudioEx::SetMusicOff() {
    m_bMusicOn = false;
    StopMusic();
    SaveSwitch(kMusicKey, false);
}

void CCAudioEx::SetSound(bool on) {
    if (on)
        SetSoundOn();
    else
        SetSoundOff();
}

void CCAudioEx::SetSoundOn() {
    m_bSoundOn = true;
    SaveSwitch(kSoundKey, true);
}

void CCAudioEx::SetSoundOff() {
    m_bSoundOn = false;
    // A looping effect would otherwise play on for good once sound is off.
    for (const auto& entry : m_mapLoopSound)
        for (uint32_t id : entry.second) engine::AudioEngine::getInstance().stopEffect(id);
    // Ids that were stopped are forgotten so that a later StopSound does not use them again.
    // One-shot effects are not in this map and are left to finish.
    m_mapLoopSound.clear();
    SaveSwitch(kSoundKey, false);
}

void CCAudioEx::Push(AudioInfo* info) {
    m_lock.Lock();
    m_queue.push_back(info);
    m_lock.UnLock();
    // Posted after the request is in the queue and the lock is free, so a woken worker finds it
    // and can take the lock at once.
    m_semaphore.Post();
}

// A static function with the signature of a POSIX thread entry; the argument must point to a
// CCAudioEx.
void* CCAudioEx::AudioWorkThread(void* audio) {
    static_cast<CCAudioEx*>(audio)->Run();
    return nullptr;
}

void CCAudioEx::Run() {
    for (;;) {
        m_semaphore.Wait();
        if (!m_bRunning) return;
        // One wake empties the queue, so surplus posts are harmless: after three quick pushes the
        // first wake may run all three requests and the next two find nothing.
        RunAudioLogicThread();
    }
}

void CCAudioEx::RunAudioLogicThread() {
    for (;;) {
        m_lock.Lock();
        AudioInfo* info = nullptr;
        if (!m_queue.empty()) {
            info = m_queue.front();
            m_queue.pop_front();
        }
        // Released before the request runs, so Push need not wait for a playback call to return.
        m_lock.UnLock();
        if (!info) return;
        info->Run();
        usleep(kRequestPauseUs);
        // Push handed over ownership, so the request is deleted once it has run.
        delete info;
    }
}
