/*
 * Turns pairs of style and text into number labels that rise one after another. runEffect builds
 * every label at once and gives each a sequence of wait, rise and removal, so the staggering comes
 * from the delays alone. The last label's sequence also calls effectEnd, which takes the node out
 * of its parent.
 */
#include "OtherEffectNode.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace {
const char kPicturePrefix[] = "StrengthenNumberType";
const char kStyleA[] = "A";
// The first character fixes which tile a digit uses: '0' is tile 8 counting from '(' and tile 7
// counting from ')'.
constexpr unsigned kFirstCharA = '(';
constexpr unsigned kFirstCharOther = ')';
}  // namespace

OtherEffectNode* OtherEffectNode::create() {
    return engine::CreateInitialised<OtherEffectNode>();
}

void OtherEffectNode::runEffect(const std::vector<std::string>& pairs) {
    if (pairs.size() % 2 != 0)
        engine::log("--OtherEffectNode::runEffect: %u texts are not whole pairs, the last one ignored",
                    static_cast<unsigned>(pairs.size()));
    // Integer division drops an odd last entry: 5 texts give 2 labels.
    const size_t count = pairs.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        const std::string& style = pairs[2 * i];
        const std::string& text = pairs[2 * i + 1];
        engine::LabelAtlas* label =
            engine::LabelAtlas::create(text, kPicturePrefix + style + ".png", kGlyphSize, kGlyphSize,
                                       style == kStyleA ? kFirstCharA : kFirstCharOther);
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // Labels still waiting for their turn stay invisible until their fade-in.
        label->setOpacity(0);
        addChild(label);
        // Label 2 waits 0.6 seconds and then rises for 1.5, so it ends at 2.1. The longest wait
        // belongs to the last label, which is why that one may end the node.
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(kStagger * static_cast<float>(i)),
            engine::Spawn::createWith(engine::FadeIn::create(kFadeInSeconds),
                                      engine::MoveTo::create(kRiseSeconds, engine::Point(0, kRise)))};
        // The removal stops the label's actions, so the last label ends the node in the same step.
        if (i + 1 == count)
            steps.push_back(engine::CallFunc::create([this, label] {
                label->removeFromParentAndCleanup(true);
                effectEnd();
            }));
        else
            steps.push_back(engine::RemoveSelf::create(true));
        label->runAction(engine::Sequence::create(steps));
    }
}

void OtherEffectNode::effectEnd() {
    removeFromParent();
}
