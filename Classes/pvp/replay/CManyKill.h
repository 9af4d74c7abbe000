// A kill-count effect: the one-kill word, or the many-kill word followed by its number popping up. It holds
// the sequencer's step while it plays.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {
class Sprite;
}

class CManyKill : public engine::Node {
public:
    enum Tag { kTagNumber = 0, kTagWord = 1 };
    static constexpr int kManyWordFrames = 7;

    static CManyKill* create();
    bool init() override;
    void play(const std::string& count);
    void aniEnd(const std::string& count);

    engine::Sprite* getWord() const { return m_pWord; }
    engine::Sprite* getNumber() const { return m_pNumber; }

private:
    CManyKill() = default;
    engine::Sprite* m_pWord = nullptr;
    engine::Sprite* m_pNumber = nullptr;
    int m_nToken = 0;
};
