// A shape element: an empty node that only carries the placement.
#pragma once
#include "korvath/movieclip/display/QzMovieClipElement.h"

namespace korvath {

class QzMovieClipShapeElement : public QzMovieClipElement {
public:
    bool createSelf() override;
};

}  // namespace korvath
