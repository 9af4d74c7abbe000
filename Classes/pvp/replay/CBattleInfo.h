// A team panel of the duel replay: up to five general names with their star icons and the team's power.
// Defeated generals' names turn grey from the top.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {
class LabelTTF;
}

class CBattleInfo : public engine::Node {
public:
    static constexpr int kMaxRows = 5;
    static const engine::Color3B COL_ALIVE;  // (255, 255, 0)
    static const engine::Color3B COL_DEAD;   // (166, 166, 166)

    // n generals (rows for at most five of them) and the power text. Null when it cannot be initialised.
    static CBattleInfo* create(int n, const std::string& power);
    bool init(int n, const std::string& power);

    void SetInfo(int index, const std::string& name, int star);  // a star outside 0..6 keeps the icon
    void DoStart();                                              // everyone alive again
    void Die();                                                  // one more defeated
    void DoEnd(int defeated);                                    // the first `defeated` names grey

    const engine::Size& getSize() const { return m_size; }
    int getAlive() const { return m_nAlive; }
    static std::string getStarResName(int star);
    static int getStarTagFromIndex(int index);  // index + 8 for 0..4, else -1
    static int getNameTagFromIndex(int index);  // index + 2 for 0..4, else -1
    engine::LabelTTF* getName(int index) const;

private:
    CBattleInfo() = default;
    void Grey(int count);

    int m_nCount = 0;
    int m_nAlive = 0;
    int m_nRows = 0;
    engine::Size m_size;
};
