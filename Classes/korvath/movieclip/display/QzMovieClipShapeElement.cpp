/*
 * Makes an empty node, leaves the element its only reference and applies the record's placement.
 */
#include "korvath/movieclip/display/QzMovieClipShapeElement.h"

#include "engine/Node.h"

namespace korvath {

bool QzMovieClipShapeElement::createSelf() {
    engine::Node* node = new engine::Node();
    setNode(node);
    node->release();
    updateByInfo();
    return true;
}

}  // namespace korvath
