// The banner that opens and closes a battle: a panel that fades in and two side pictures that slide in from
// outside the screen. The begin banner fades out once it has played; the victory and lose banners stay.
// An engine node, reference counted: create builds, initialises and autoreleases it.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {
class Sprite;
}

class CBattleVeil : public engine::Node {
public:
    enum STATE { kBegin = 1, kVictory = 2, kLose = 3 };
    enum Tag { kTagPanel = 0, kTagLeft = 1, kTagRight = 2 };
    static constexpr float kPanelFadeIn = 0.5f;
    static constexpr float kPanelHold = 0.5f;
    static constexpr float kSideSlide = 0.2f;
    static constexpr float kSideHold = 0.7f;
    static constexpr float kFadeOut = 0.5f;
    static constexpr float kSideStartBeyond = 100;  // how far outside the half window the sides start

    static const char* const VictoryPanel;
    static const char* const BattleVictoryLeft;
    static const char* const BattleVictoryRightBegin;
    static const char* const BattleVictoryRightVictory;
    static const char* const LosePanel;
    static const char* const BattleLoseLeft;
    static const char* const BattleLoseRightLose;
    static const char* const kPack;  // the duel picture pack holding the banners

    // Null when the node cannot be initialised.
    static CBattleVeil* create(int kind);

    bool init(const std::string& panel, const std::string& left, const std::string& right, bool fadeOut);
    // Plays the banner; the playing flag stays set until every part has ended. A banner without pictures
    // has nothing to wait for and ends at once.
    void play();
    void callFun();

    bool m_bPlaying = false;

private:
    engine::Sprite* AddPart(const std::string& frame, int tag);

    bool m_bFadeOut = false;
    int m_nWaiting = 0;
};
