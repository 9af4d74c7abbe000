/*
 * Makes a particle system through the installed hook and ties it to the element's time on stage:
 * doRest restarts it and removeFromStage stops it. Both act on the system kept in m_node and do
 * nothing without one.
 */
#include "korvath/movieclip/display/QzMovieClipParticleElement.h"

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "korvath/QzMovieClipElementInfo.h"

namespace korvath {

QzMovieClipParticleElement::CreateParticleFunc QzMovieClipParticleElement::createParticleFunc = nullptr;

bool QzMovieClipParticleElement::createSelf() {
    // The type test is what makes the static_cast below valid.
    if (!m_info || m_info->type != element_type::kParticle) return false;
    // Returning false makes createElementByInfo release this element and give null.
    if (!createParticleFunc) {
        engine::log("QzMovieClipParticleElement::createParticleFunc is NULL!");
        return false;
    }
    const auto* info = static_cast<const QzMovieClipParticleElementInfo*>(m_info);
    engine::ParticleSystem* system = createParticleFunc(info->particleName, info->particleType);
    if (!system) return false;
    setNode(system);
    updateByInfo();
    return true;
}

void QzMovieClipParticleElement::doRest() {
    if (engine::ParticleSystem* system = getSystem()) system->resetSystem();
}

void QzMovieClipParticleElement::removeFromStage() {
    if (engine::ParticleSystem* system = getSystem()) system->stopSystem();
}

engine::ParticleSystem* QzMovieClipParticleElement::getSystem() const {
    return static_cast<engine::ParticleSystem*>(m_node);
}

}  // namespace korvath
