// A widget that shows an engine node of its own: every change of its place or z order is passed on to that
// node through Place and Reorder.
#pragma once
#include "CCTransform.h"

class PlacedTransform : public CCTransform {
public:
    void SetPosition(float x, float y) override;
    void SetPositionX(float x) override;
    void SetPositionY(float y) override;
    void SetZOrder(int z) override;
    void SetLocalPos(float x, float y) override;
    void SetLocalPosX(float x) override;
    void SetLocalPosY(float y) override;
    void SetLocalZOrder(int z) override;

protected:
    virtual void Place() = 0;  // the node to the render position
    // Only x or only y of the place changed; by default the whole place is passed on.
    virtual void PlaceX() { Place(); }
    virtual void PlaceY() { Place(); }
    virtual void Reorder() = 0;  // the node to the render z order
};
