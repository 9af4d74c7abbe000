// Background music and sound effects by logical name through the engine's audio engine, with the player's
// music and sound switches kept in the settings file.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "CCLockEx.h"
#include "CCSemaphore.h"

// A play request for the audio queue.
class AudioInfo {
public:
    virtual ~AudioInfo() = default;
    virtual void Run() {}
    void Init(const std::string& name, bool loop) {
        m_strName = name;
        m_bLoop = loop;
    }

protected:
    std::string m_strName;
    bool m_bLoop = false;
};

class MusicInfo : public AudioInfo {
public:
    void Run() override;  // plays the music on the game's audio object
};

class SoundInfo : public AudioInfo {
public:
    void Run() override;  // plays the effect on the game's audio object
};

class CCAudioEx {
public:
    CCAudioEx() = default;
    virtual ~CCAudioEx();
    CCAudioEx(const CCAudioEx&) = delete;
    CCAudioEx& operator=(const CCAudioEx&) = delete;

    // The game's audio object, made on first use and kept for the whole process; the client model holds it
    // as its audio member.
    static CCAudioEx& Shared();

    void Init() {}    // nothing to prepare
    void UnInit() {}  // nothing to release

    // The name is remembered even while music is off, so that switching music on plays it.
    void PlayMusic(const std::string& name, bool loop, bool unused = false);
    // A looped effect is remembered under its name until it is stopped by name.
    void PlaySound(const std::string& name, bool loop = false, bool unused = false);
    void StopSound(const std::string& name);  // every looped effect played under the name
    void StopAllSound();
    void StopMusic();

    void SetMusic(bool on);
    void SetMusicOn();   // replays the remembered music; "muisc" = "1", saved
    void SetMusicOff();  // stops the music; "muisc" = "0", saved
    void SetSound(bool on);
    void SetSoundOn();   // "sound" = "1", saved
    void SetSoundOff();  // stops the looped effects; "sound" = "0", saved
    bool IsMusicOn() const { return m_bMusicOn; }
    bool IsSoundOn() const { return m_bSoundOn; }

    // The request queue for a worker thread. Nothing starts the thread: all playback runs on the caller.
    void Push(AudioInfo* info);  // takes ownership
    static void* AudioWorkThread(void* audio);
    void Run();
    void RunAudioLogicThread();  // runs and deletes every queued request

private:
    std::string m_strMusic;
    bool m_bMusicLoop = false;
    bool m_bSoundOn = true;
    bool m_bMusicOn = true;
    std::map<std::string, std::vector<uint32_t>> m_mapLoopSound;
    CCSemaphore m_semaphore;
    CCLockEx m_lock;
    std::deque<AudioInfo*> m_queue;
    bool m_bRunning = false;
};
