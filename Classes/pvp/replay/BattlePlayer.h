// The duel replay's sequencer: a numbered list of steps, each a list of calls bound on the replay's layers.
// A call either starts actions that hold the step (each takes a token from `hold` and reports it to `next`
// when it ends), reports at once, or neither. A step ends when every held action of it has reported; the
// next step then runs. Reports carry their step's token, so a late report of an earlier step (after a skip,
// a stop or a replay) or a report made while the step's own calls are still being made never advances twice.
#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class BattlePlayer : public engine::Object {
public:
    using Operation = std::function<void()>;

    static BattlePlayer* Instance();
    static void Release();  // deletes the singleton
    static bool Exists() { return s_pInstance != nullptr; }

    void initPlayer();  // reset, drops every bound call, then stopped
    void bindAction(int step, engine::Object* target, Operation op);
    template <class T>
    void bindAction(int step, T* target, void (T::*op)()) {
        bindAction(step, static_cast<engine::Object*>(target), [target, op] { (target->*op)(); });
    }

    void reset();  // step 1, nothing pending
    void run();    // makes the current step's calls in bind order
    // A held action of the current step starts: one more report to wait for. Answers the step's token.
    int hold();
    // The same, as the action that reports the token when it runs (the last action of a held sequence).
    engine::FiniteTimeAction* holdAction();
    void next(int token);  // a held action ended; reports of another step than the current one are ignored
    void next();           // a call that reports at once
    void doNext();         // the following step
    void play();           // from step 1 (stopping first when playing)
    void stop();           // stopped; every action and schedule of the running scene's tree stops
    void skip();           // straight to the last step
    void setSpeed(float factor);
    // The tree that stop cleans up (the replay scene, which releases the player when it goes); the running
    // scene when none is set.
    void setScene(engine::Node* scene) { m_pScene = scene; }
    engine::Node* getScene() const { return m_pScene; }

    int getCurrentStep() const { return m_nStep; }
    int getPending() const { return m_nPending; }
    int getStepCount() const { return static_cast<int>(m_mapSteps.size()); }
    // The bound targets of a step, in bind order.
    std::vector<engine::Object*> getTargets(int step) const;

private:
    struct Call {
        engine::Object* target;
        Operation op;
    };
    BattlePlayer() = default;

    static BattlePlayer* s_pInstance;

    std::map<int, std::vector<Call>> m_mapSteps;
    engine::Node* m_pScene = nullptr;
    int m_nStep = -1;
    int m_nPending = 0;
    int m_nToken = 0;       // changes whenever a step starts or the player stops
    bool m_bInRun = false;  // the current step's calls are being made
};
