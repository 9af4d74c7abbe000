// A particle element: a quad particle system made through the factory's hook. An element whose system
// cannot be made is not created, so the frame skips it.
#pragma once
#include <string>

#include "korvath/movieclip/display/QzMovieClipElement.h"

namespace engine {
class ParticleSystem;
}

namespace korvath {

class QzMovieClipParticleElement : public QzMovieClipElement {
public:
    using CreateParticleFunc = engine::ParticleSystem* (*)(const std::string& name, int particleType);
    static CreateParticleFunc createParticleFunc;  // installed by the factory's init

    bool createSelf() override;
    void doRest() override;           // restarts the system
    void removeFromStage() override;  // stops emitting
    engine::ParticleSystem* getSystem() const;
};

}  // namespace korvath
