/*
 * Builds the nested symbol's node from the record's libName and restarts a nested clip on doRest.
 * Success is reported even when the symbol's init fails, because an empty node then takes its
 * place.
 */
#include "korvath/movieclip/display/QzMovieClipSymbolElement.h"

#include "engine/Node.h"
#include "korvath/QzMovieClipElementInfo.h"
#include "korvath/movieclip/QzMovieClip.h"
#include "korvath/movieclip/display/QzSimpleSprite.h"

namespace korvath {

bool QzMovieClipSymbolElement::createSelf() {
    if (!m_info) return false;
    QzSimpleSprite* symbol = nullptr;
    if (m_info->type == element_type::kStaticSymbol) {
        symbol = new QzSimpleSprite(m_info->libName);
    } else {
        symbol = new QzMovieClip(m_info->libName);
    }
    // m_symbol stays null on failure, so doRest finds no clip to restart.
    if (symbol->init()) {
        m_symbol = symbol;
        setNode(symbol);
    } else {
        engine::Node* empty = new engine::Node();
        setNode(empty);
        empty->release();
    }
    symbol->release();  // kept by setNode when built
    updateByInfo();
    return true;
}

void QzMovieClipSymbolElement::doRest() {
    auto* clip = dynamic_cast<QzMovieClip*>(m_symbol);  // a static symbol node is never reset
    if (!clip) return;
    // A clip with fewer than two frames has nothing to play, so it just rests on frame 0.
    if (clip->getFrameLength() < 2) {
        clip->gotoAndStop(0);
    } else {
        clip->gotoAndPlay(0);
    }
}

}  // namespace korvath
