/*
 * Makes each position or z-order setter of the base also run a placement or reorder hook. The base
 * goes first, so the hooks run after the stored values are updated and the children have been
 * told.
 */
#include "PlacedTransform.h"

void PlacedTransform::SetPosition(float x, float y) {
    CCTransform::SetPosition(x, y);
    Place();
}

void PlacedTransform::SetPositionX(float x) {
    CCTransform::SetPositionX(x);
    // A change of x alone runs only the x hook, as the base passes on x alone.
    PlaceX();
}

void PlacedTransform::SetPositionY(float y) {
    CCTransform::SetPositionY(y);
    PlaceY();
}

void PlacedTransform::SetZOrder(int z) {
    CCTransform::SetZOrder(z);
    Reorder();
}

void PlacedTransform::SetLocalPos(float x, float y) {
    CCTransform::SetLocalPos(x, y);
    Place();
}

void PlacedTransform::SetLocalPosX(float x) {
    CCTransform::SetLocalPosX(x);
    PlaceX();
}

void PlacedTransform::SetLocalPosY(float y) {
    CCTransform::SetLocalPosY(y);
    PlaceY();
}

void PlacedTransform::SetLocalZOrder(int z) {
    CCTransform::SetLocalZOrder(z);
    Reorder();
}
