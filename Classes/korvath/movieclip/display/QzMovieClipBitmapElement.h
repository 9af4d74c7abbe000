// A picture element: a sprite of the record's sprite frame.
#pragma once
#include <string>

#include "korvath/movieclip/display/QzMovieClipElement.h"

namespace engine {
class Sprite;
}

namespace korvath {

class QzMovieClipBitmapElement : public QzMovieClipElement {
public:
    using CreateBitmapFunc = engine::Sprite* (*)(const std::string& name, bool flag);
    static CreateBitmapFunc createBitmapFunc;  // installed by the factory's init

    bool createSelf() override;
    void updateByInfo() override;
    // Gives the sprite its sprite frame from the frame cache again and re-applies the record.
    void reCreateSelf();
    engine::Sprite* getSprite() const;
};

}  // namespace korvath
