/*
 * Picks the record class that has the fields a type number needs. The readers then cast by the
 * stored type, so class and number must stay in step.
 */
#include "korvath/QzMovieClipElementInfo.h"

namespace korvath {

QzMovieClipElementInfo* NewElementInfoForType(int type) {
    QzMovieClipElementInfo* info = nullptr;
    switch (type) {
        // Five numbers share one class; the stored number is what still tells them apart.
        case element_type::kMovieClip:
        case element_type::kMovieClipAlt:
        case element_type::kStaticSymbol:
        case element_type::kSymbol7:
        case element_type::kSymbol8:
            info = new QzMovieClipSymbolElementInfo();
            break;
        case element_type::kBitmap:
            info = new QzMovieClipBitmapElementInfo();
            break;
        case element_type::kScale9Bitmap:
            info = new QzMovieClipScale9BitmapElementInfo();
            break;
        case element_type::kShape:
            info = new QzMovieClipShapeElementInfo();
            break;
        case element_type::kText:
            info = new QzMovieClipTextElementInfo();
            break;
        case element_type::kNumberText:
            info = new QzMovieClipNumberTextElementInfo();
            break;
        case element_type::kInputText:
            info = new QzMovieClipInputTextElementInfo();
            break;
        case element_type::kParticle:
            info = new QzMovieClipParticleElementInfo();
            break;
        // The same plain record as the default case, but 12 is kept as its type.
        case element_type::kPlain12:
            info = new QzMovieClipElementInfo();
            break;
        default:
            info = new QzMovieClipElementInfo();
            // Overwrites the argument, so 14, for example, is stored as 0 by the assignment below.
            type = element_type::kNone;
            break;
    }
    info->type = type;
    return info;
}

}  // namespace korvath
