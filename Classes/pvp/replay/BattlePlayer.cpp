#include "pvp/replay/BattlePlayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

BattlePlayer* BattlePlayer::s_pInstance = nullptr;

BattlePlayer* BattlePlayer::Instance() {
    if (!s_pInstance) s_pInstance = new BattlePlayer();
    return s_pInstance;
}

void BattlePlayer::Release() {
    if (!s_pInstance) return;
    s_pInstance->release();
    s_pInstance = nullptr;
}

void BattlePlayer::initPlayer() {
    reset();
    m_mapSteps.clear();
    m_nStep = -1;
    m_nPending = 0;
    ++m_nToken;
}

void BattlePlayer::bindAction(int step, engine::Object* target, Operation op) {
    m_mapSteps[step].push_back(Call{target, std::move(op)});
}

void BattlePlayer::reset() {
    m_nStep = 1;
    m_nPending = 0;
    ++m_nToken;
}

void BattlePlayer::run() {
    const auto it = m_mapSteps.find(m_nStep);
    if (it == m_mapSteps.end()) return;
    const int token = ++m_nToken;
    m_nPending = 0;
    // A copy: a call may stop the player or start it again, which must not disturb this loop.
    const std::vector<Call> calls = it->second;
    const bool outer = m_bInRun;
    m_bInRun = true;
    for (const Call& call : calls) {
        call.op();
        if (m_nToken != token) break;  // the call left this step (the end, a skip, a replay)
    }
    m_bInRun = outer;
    // Every call has been made: the step ends now unless some held action is still running.
    if (m_nToken == token && m_nPending <= 0) doNext();
}

int BattlePlayer::hold() {
    ++m_nPending;
    return m_nToken;
}

engine::FiniteTimeAction* BattlePlayer::holdAction() {
    const int token = hold();
    return engine::CallFunc::create([token] {
        if (s_pInstance) s_pInstance->next(token);
    });
}

void BattlePlayer::next(int token) {
    if (token != m_nToken || m_nStep < 0) return;
    --m_nPending;
    // While the step's calls are still being made, run decides once they are all made.
    if (m_nPending <= 0 && !m_bInRun) doNext();
}

void BattlePlayer::next() {
    // Inside run a call that reports at once adds nothing to wait for; outside it, it ends one held action.
    if (!m_bInRun) next(m_nToken);
}

void BattlePlayer::doNext() {
    if (m_nStep < 0) return;
    ++m_nStep;
    m_nPending = 0;
    ++m_nToken;
    run();
}

void BattlePlayer::play() {
    if (m_nStep > 0) stop();
    reset();
    run();
}

void BattlePlayer::stop() {
    m_nStep = -1;
    m_nPending = 0;
    ++m_nToken;
    engine::Node* tree = m_pScene ? m_pScene : engine::Director::getInstance().getRunningScene();
    if (tree) tree->cleanup();
}

void BattlePlayer::skip() {
    if (m_mapSteps.empty()) return;
    m_nStep = m_mapSteps.rbegin()->first;
    m_nPending = 0;
    ++m_nToken;
    run();
}

void BattlePlayer::setSpeed(float factor) {
    engine::Director::getInstance().getScheduler()->setTimeScale(factor);
}

std::vector<engine::Object*> BattlePlayer::getTargets(int step) const {
    std::vector<engine::Object*> out;
    const auto it = m_mapSteps.find(step);
    if (it != m_mapSteps.end())
        for (const Call& call : it->second) out.push_back(call.target);
    return out;
}
