// A nested symbol: a movie clip (types 1 and 5) or a static symbol node (type 6). A nested symbol whose
// initialisation fails stays an empty node and is neither played nor reset.
#pragma once
#include "korvath/movieclip/display/QzMovieClipElement.h"

namespace korvath {

class QzSimpleSprite;

class QzMovieClipSymbolElement : public QzMovieClipElement {
public:
    bool createSelf() override;
    void doRest() override;
    QzSimpleSprite* getSymbolNode() const { return m_symbol; }

private:
    QzSimpleSprite* m_symbol = nullptr;  // the node, when it was built
};

}  // namespace korvath
