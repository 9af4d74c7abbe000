// A display element: owns one display node and places it from an element record, directly or tweened
// between the records of two key frames.
#pragma once
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace korvath {

class QzMovieClipElementInfo;

class QzMovieClipElement : public engine::Object {
public:
    // The element for the record's type (1, 5, 6 symbol; 2 bitmap; 3 shape; 11 particle), its record set and
    // its node made; null for other types and for an element whose node cannot be made. The caller owns the
    // one reference.
    static QzMovieClipElement* createElementByInfo(QzMovieClipElementInfo* info);

    ~QzMovieClipElement() override;

    virtual void updateByInfo();
    virtual void updateByMotionInfo(const QzMovieClipElementInfo* a, const QzMovieClipElementInfo* b,
                                    int offset, int duration);
    virtual bool createSelf() = 0;
    virtual void setPInfo(QzMovieClipElementInfo* info);
    virtual void doRest() {}
    virtual void removeFromStage() {}

    engine::Node* getNode() const { return m_node; }
    const QzMovieClipElementInfo* getInfo() const { return m_info; }

    float positionScaleX = 1.0f, positionScaleY = 1.0f;

protected:
    void setNode(engine::Node* node);  // retained
    bool usesPositionScale() const { return positionScaleX != 1.0f || positionScaleY != 1.0f; }

    QzMovieClipElementInfo* m_info = nullptr;  // not owned
    engine::Node* m_node = nullptr;
};

}  // namespace korvath
