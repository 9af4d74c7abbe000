// The move-in effect that image buttons and labels pass on to their child widgets, and a holder for the
// engine actions a widget keeps running on its engine node.
#pragma once
#include <functional>

#include "engine/Geometry.h"

class CCTransform;
namespace engine {
class Action;
class Node;
}  // namespace engine

namespace widget_motion {

// Keeps a reference to the action in the slot (released when replaced or cleared).
void Hold(engine::Action*& slot, engine::Action* action);
void Clear(engine::Action*& slot);

constexpr float kElasticPeriod = 0.85f;  // of every widget's elastic move-in

// Where a move-in of a widget `width` wide starts: just past the right edge of the window for a side below 1,
// else just past the left edge.
float MoveInStartX(int side, float width);

// Runs the elastic move-in by dx over t seconds on `node`, then `onDone` when given; the action is held in
// `slot`.
void RunElasticMove(engine::Node* node, engine::Action*& slot, float t, float dx,
                    std::function<void()> onDone = nullptr);

// Runs the elastic move-in on the widget's engine node (when it has one; then `onDone`) and passes it on to
// the widget's children; true when the node runs it.
bool ElasticMoveWithChildren(CCTransform* widget, engine::Node* node, engine::Action*& slot, float t,
                             float dx, std::function<void()> onDone = nullptr);
// Stops the move-in held in `slot`: on the node, on the children; the widget takes its place again and the
// action is let go. False, and nothing done, when no move-in is held.
bool StopMoveInWithChildren(CCTransform* widget, engine::Node* node, engine::Action*& slot);

// Every child runs its own elastic move by dx over t seconds (CCTransform::ElasticMoveInX).
void ElasticMoveChildren(CCTransform* parent, float t, float dx);
// Every child stops its move-in.
void StopMoveInChildren(CCTransform* parent);
// Every child follows the end of the move-in (CCTransform::FollowMoveIn).
void RestoreChildren(CCTransform* parent, const engine::Point* own, bool buttonRules);
// The widget takes the place its engine node reached (when it has one), then its children as above.
void RestoreFromNode(CCTransform* widget, const engine::Node* node, bool buttonRules);

}  // namespace widget_motion
