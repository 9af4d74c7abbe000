/*
 * Creates display elements from records and writes rotation, scale, colour, position, blend mode
 * and tag to their nodes. createElementByInfo picks the class, sets the record and then calls
 * createSelf, which depends on that record. Later setPInfo swaps the record while the node stays,
 * and either updateByInfo applies that record or updateByMotionInfo mixes two given ones. The
 * element holds one reference to its node, taken in setNode and dropped in the destructor.
 */
#include "korvath/movieclip/display/QzMovieClipElement.h"

#include <cmath>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Node.h"
#include "korvath/QzMovieClipElementInfo.h"
#include "korvath/movieclip/display/QzMovieClipBitmapElement.h"
#include "korvath/movieclip/display/QzMovieClipParticleElement.h"
#include "korvath/movieclip/display/QzMovieClipShapeElement.h"
#include "korvath/movieclip/display/QzMovieClipSymbolElement.h"

namespace korvath {

namespace {
constexpr double kEpsilon = 1.1920929e-7;
constexpr double kRadPerDegree = 0.017453292;

// Low 8 bits of the truncated value; a value no integer can hold gives 0.
uint8_t LowByte(double v) {
    // The limit lies just below 2^63 (about 9.22e18), so the cast to long long below is defined.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return 0;
    // The value wraps and is not clamped: 255.9 gives 255, 256 gives 0 and -1 gives 255.
    return static_cast<uint8_t>(static_cast<unsigned long long>(static_cast<long long>(v)) & 0xFFu);
}

double Lerp(double a, double b, double s, double t) {
    return a * s + b * t;
}

// Interpolates two angles the shorter way round.
double LerpAngle(double x, double y, double s, double t) {
    // From 170 to -170 the difference is 340, so y becomes 190 and the halfway angle is 180, not
    // 0. The result may lie outside -180 to 180.
    if (x - y > 180) {
        y += 360;
    } else if (x - y < -180) {
        y -= 360;
    }
    return x * s + y * t;
}

engine::Color4F OffsetColour(const engine::Color3B& c) {
    return engine::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0);
}

engine::Color3B LerpColour(const engine::Color3B& a, const engine::Color3B& b, double s, double t) {
    // Channels are cut, not rounded: halfway from 0 to 255 is 127.5 and gives 127.
    return engine::Color3B(LowByte(Lerp(a.r, b.r, s, t)), LowByte(Lerp(a.g, b.g, s, t)),
                           LowByte(Lerp(a.b, b.b, s, t)));
}

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
}  // namespace

QzMovieClipElement* QzMovieClipElement::createElementByInfo(QzMovieClipElementInfo* info) {
    if (!info) return nullptr;
    QzMovieClipElement* element = nullptr;
    switch (info->type) {
        case element_type::kMovieClip:
        case element_type::kMovieClipAlt:
        case element_type::kStaticSymbol:
            element = new QzMovieClipSymbolElement();
            break;
        case element_type::kBitmap:
            element = new QzMovieClipBitmapElement();
            break;
        case element_type::kShape:
            element = new QzMovieClipShapeElement();
            break;
        case element_type::kParticle:
            element = new QzMovieClipParticleElement();
            break;
        default:
            return nullptr;
    }
    element->setPInfo(info);
    // A failed element still has its first reference, so release destroys it, and its destructor
    // drops any node it had kept.
    if (!element->createSelf() || !element->getNode()) {
        element->release();
        return nullptr;
    }
    return element;
}

QzMovieClipElement::~QzMovieClipElement() {
    engine::SafeRelease(m_node);
}

void QzMovieClipElement::setNode(engine::Node* node) {
    // Retaining first keeps the node alive when the node already held is set again.
    if (node) node->retain();
    engine::SafeRelease(m_node);
    m_node = node;
}

void QzMovieClipElement::setPInfo(QzMovieClipElementInfo* info) {
    // A different libName is only logged; the new record is taken all the same.
    if (m_info && info && m_info->libName != info->libName)
        engine::log("QzMovieClipElement: cant convert exist element to different lib symbol !");
    m_info = info;
}

void QzMovieClipElement::updateByInfo() {
    if (!m_node || !m_info) return;
    const QzMovieClipElementInfo& r = *m_info;
    // Skew counts only while rotation is practically zero; otherwise one rotation serves both axes
    // and the skew values are ignored.
    if (std::fabs(r.rotation) < kEpsilon) {
        m_node->setRotation(0);
        m_node->setRotationX(r.skewX);
        m_node->setRotationY(r.skewY);
    } else {
        m_node->setRotation(r.rotation);
    }
    m_node->setScaleX(r.scaleX);
    m_node->setScaleY(r.scaleY);
    m_node->setOpacity(LowByte(double(r.alpha) * 255));
    // The node may still carry the colour of an earlier record, so a record without a tint has to
    // put white back. The colour offset goes back to black for the same reason.
    m_node->setColor(r.tint ? *r.tint : kWhite);
    m_node->setColorOffset(OffsetColour(r.colourOffset ? *r.colourOffset : kBlack));
    engine::Point p = r.position;
    if (usesPositionScale()) p = engine::Point(p.x * positionScaleX, p.y * positionScaleY);
    m_node->setPosition(p);
    m_node->setBlendMode(r.blend);
    m_node->setTag(r.instanceName);
}

void QzMovieClipElement::updateByMotionInfo(const QzMovieClipElementInfo* a, const QzMovieClipElementInfo* b,
                                            int offset, int duration) {
    // A duration of zero or less would make the division below meaningless, so the node keeps its
    // last placement.
    if (!m_node || !a || !b || duration <= 0) return;
    // Offset 3 of 12 gives t = 0.25, so the start record weighs 0.75 and the end record 0.25.
    const double t = double(offset) / double(duration);
    const double s = 1 - t;
    const double r = LerpAngle(a->rotation, b->rotation, s, t);
    if (std::fabs(r) < kEpsilon) {
        m_node->setRotation(0);
        m_node->setRotationX(float(LerpAngle(a->skewX, b->skewX, s, t)));
        m_node->setRotationY(float(LerpAngle(a->skewY, b->skewY, s, t)));
    } else {
        m_node->setRotation(float(r));
    }
    m_node->setScaleX(float(Lerp(a->scaleX, b->scaleX, s, t)));
    m_node->setScaleY(float(Lerp(a->scaleY, b->scaleY, s, t)));
    m_node->setOpacity(LowByte(Lerp(a->alpha, b->alpha, s, t) * 255));
    // One tint is enough to blend, with white standing in for the other. With none, the node's
    // colour is not touched.
    if (a->tint || b->tint)
        m_node->setColor(LerpColour(a->tint ? *a->tint : kWhite, b->tint ? *b->tint : kWhite, s, t));
    if (a->colourOffset || b->colourOffset)
        m_node->setColorOffset(OffsetColour(LerpColour(a->colourOffset ? *a->colourOffset : kBlack,
                                                       b->colourOffset ? *b->colourOffset : kBlack, s, t)));
    double x = 0, y = 0;
    // Without a pivot the positions are mixed directly. With one, the pivot's own position is
    // mixed and the node's position is worked back from it, so the node turns about the pivot.
    if (std::fabs(a->pivot.x) < kEpsilon && std::fabs(a->pivot.y) < kEpsilon) {
        x = Lerp(a->position.x, b->position.x, s, t);
        y = Lerp(a->position.y, b->position.y, s, t);
    } else {
        const double qx = Lerp(a->pivotPosition.x, b->pivotPosition.x, s, t);
        const double qy = Lerp(a->pivotPosition.y, b->pivotPosition.y, s, t);
        // Angles and scales are read back from the node, so they must be set above before this
        // point.
        const double rx = m_node->getRotationX() * kRadPerDegree;
        const double ry = m_node->getRotationY() * kRadPerDegree;
        const double sx = m_node->getScaleX(), sy = m_node->getScaleY();
        const double px = a->pivot.x, py = a->pivot.y;
        // With pivot (10, 0), scale 1 and 90 degrees, cos is 0 and sin is 1, so the node lands at
        // (qx, qy + 10).
        x = qx - sx * px * std::cos(ry) - sy * py * std::sin(rx);
        y = qy + sx * px * std::sin(ry) - sy * py * std::cos(rx);
    }
    if (usesPositionScale()) {
        x *= positionScaleX;
        y *= positionScaleY;
    }
    m_node->setPosition(engine::Point(float(x), float(y)));
    // Blend mode and tag cannot be mixed, so the start record's hold for the whole tween.
    m_node->setBlendMode(a->blend);
    m_node->setTag(a->instanceName);
}

}  // namespace korvath
