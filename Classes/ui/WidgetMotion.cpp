/*
 * Runs the move-in on a widget's own engine node and hands it down to the widgets in its child
 * dictionary. The running action is held with a reference in a slot owned by the caller, and a
 * filled slot is what marks a move-in as stoppable. Once a move ends, the place the node reached
 * is written back to the widget and its children follow.
 */
#include "WidgetMotion.h"

#include <utility>

#include "CCSpriteManager.h"
#include "CCTransform.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace widget_motion {

void Hold(engine::Action*& slot, engine::Action* action) {
    // Retained before the slot is cleared, so passing the action that the slot already holds can't
    // free it.
    if (action) action->retain();
    Clear(slot);
    slot = action;
}

void Clear(engine::Action*& slot) {
    engine::SafeRelease(slot);
}

// In a window 960 wide, a widget 100 wide starts at 1060 for side 0 and at -100 for side 1.
float MoveInStartX(int side, float width) {
    return side < 1 ? engine::Director::getInstance().getWinSize().width + width : -width;
}

void RunElasticMove(engine::Node* node, engine::Action*& slot, float t, float dx,
                    std::function<void()> onDone) {
    engine::ActionInterval* move = CCSpriteManager::CreateElasticMoveInX(t, dx, kElasticPeriod);
    engine::Action* run = move;
    if (onDone) run = engine::Sequence::createWith(move, engine::CallFunc::create(std::move(onDone)));
    node->runAction(run);
    Hold(slot, run);
}

bool ElasticMoveWithChildren(CCTransform* widget, engine::Node* node, engine::Action*& slot, float t,
                             float dx, std::function<void()> onDone) {
    if (node) RunElasticMove(node, slot, t, dx, std::move(onDone));
    ElasticMoveChildren(widget, t, dx);
    return node != nullptr;
}

bool StopMoveInWithChildren(CCTransform* widget, engine::Node* node, engine::Action*& slot) {
    if (!slot) return false;
    // The slot's reference must last until the node has stopped the action, so Clear comes at the
    // end.
    if (node) node->stopAction(slot);
    StopMoveInChildren(widget);
    widget->RestoreAllChildPos();
    Clear(slot);
    return true;
}

void ElasticMoveChildren(CCTransform* parent, float t, float dx) {
    for (const auto& kv : parent->GetChildDic()) kv.second->ElasticMoveInX(t, dx);
}

void StopMoveInChildren(CCTransform* parent) {
    for (const auto& kv : parent->GetChildDic()) kv.second->StopMoveInAction();
}

void RestoreChildren(CCTransform* parent, const engine::Point* own, bool buttonRules) {
    for (const auto& kv : parent->GetChildDic()) kv.second->FollowMoveIn(own, buttonRules);
}

void RestoreFromNode(CCTransform* widget, const engine::Node* node, bool buttonRules) {
    if (!node) {
        RestoreChildren(widget, nullptr, buttonRules);
        return;
    }
    const engine::Point p = node->getPosition();
    // The node's position includes the local offset: a node at x 300 with local x 20 gives the
    // widget x 280.
    widget->SetPos(p.x - widget->GetLocalPositionX(), p.y - widget->GetLocalPositionY());
    RestoreChildren(widget, &p, buttonRules);
}

}  // namespace widget_motion
