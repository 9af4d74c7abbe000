// Starts, ends, restarts and leaves the duel replay, and carries the current round and attack that the
// replay's layers read.
#pragma once
#include "engine/Object.h"

class CPVPScene;

class PVPManager : public engine::Object {
public:
    static constexpr int kSceneEntryDuel = 7;  // the main-menu scene then opens the duel menu first

    static PVPManager* Instance();
    static void Release();
    static bool Exists() { return s_pInstance != nullptr; }

    void start(CPVPScene* scene);  // from the first round; the end state at once when a side has no general
    void replay();                 // start again on the same scene
    void nextRound();
    void nextAttack() { ++m_nAttack; }
    void doEnd();  // everything stops; the banner plays; replay and exit are offered
    // Leaves for the main-menu scene. The scene's children are removed on the next frame, not from inside
    // the button's own handling; a second press before then changes nothing.
    void quit();

    int getRound() const { return m_nRound; }
    int getAttack() const { return m_nAttack; }
    bool isLeaving() const { return m_bLeaving; }
    CPVPScene* getScene() const { return m_pScene; }

private:
    PVPManager() = default;
    void Leave();

    static PVPManager* s_pInstance;

    CPVPScene* m_pScene = nullptr;  // the scene releases the manager when it goes
    int m_nRound = 0;
    int m_nAttack = 0;
    bool m_bLeaving = false;
};
