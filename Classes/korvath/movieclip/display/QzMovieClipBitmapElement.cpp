/*
 * Builds the sprite for a bitmap record and keeps its anchor point in step with that record.
 * createSelf makes the sprite once. Later records arrive through updateByInfo, which lets the base
 * class place the node before the anchor is set. reCreateSelf changes the picture on the same
 * sprite.
 */
#include "korvath/movieclip/display/QzMovieClipBitmapElement.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "korvath/QzMovieClipElementInfo.h"
#include "korvath/factory/QzMovieClipFactory.h"

namespace korvath {

QzMovieClipBitmapElement::CreateBitmapFunc QzMovieClipBitmapElement::createBitmapFunc = nullptr;

namespace {
// Tests the type before the cast, so a null record or one of another type gives null and the
// callers skip their bitmap work.
const QzMovieClipBitmapElementInfo* BitmapInfo(const QzMovieClipElementInfo* info) {
    return info && (info->type == element_type::kBitmap || info->type == element_type::kScale9Bitmap)
               ? static_cast<const QzMovieClipBitmapElementInfo*>(info)
               : nullptr;
}
}  // namespace

bool QzMovieClipBitmapElement::createSelf() {
    const QzMovieClipBitmapElementInfo* info = BitmapInfo(m_info);
    if (!info) return false;
    if (!createBitmapFunc) engine::log("QzMovieClipBitmapElement::createBitmapFunc is NULL!");
    engine::Sprite* sprite = QzMovieClipFactory::getBitmapByName(info->sourceName, true);
    if (!sprite) return false;
    setNode(sprite);
    sprite->setAnchorPoint(info->anchorPoint);
    updateByInfo();
    return true;
}

void QzMovieClipBitmapElement::updateByInfo() {
    QzMovieClipElement::updateByInfo();
    if (const QzMovieClipBitmapElementInfo* info = BitmapInfo(m_info))
        if (m_node) m_node->setAnchorPoint(info->anchorPoint);
}

void QzMovieClipBitmapElement::reCreateSelf() {
    const QzMovieClipBitmapElementInfo* info = BitmapInfo(m_info);
    engine::Sprite* sprite = getSprite();
    if (!info || !sprite) return;
    // A name the cache does not hold leaves the current picture in place; the record is still
    // applied below.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().spriteFrameByName(info->sourceName))
        sprite->setDisplayFrame(frame);
    updateByInfo();
}

// The cast holds because createSelf puts nothing but a sprite in m_node; before that the result is
// null.
engine::Sprite* QzMovieClipBitmapElement::getSprite() const {
    return static_cast<engine::Sprite*>(m_node);
}

}  // namespace korvath
