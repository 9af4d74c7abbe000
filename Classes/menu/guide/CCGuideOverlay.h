// What a message box asks of the tutorial overlay of its scene, which it finds by the overlay's scene tag:
// to stop answering touches while the box is open, and to answer again once it has closed. Boxes nest.
#pragma once

class CCGuideOverlay {
public:
    static constexpr int kSceneTag = 12321;

    virtual ~CCGuideOverlay() = default;
    virtual void SetCallFunUnable() = 0;  // a box opened over the step
    virtual void SetCallFunEnabel() = 0;  // a box over the step closed
};
