// What the tutorial asks of a popup that a step points into (the general card): whether it is open and
// has finished fading in, so the step's cut-out can be drawn over it.
#pragma once

class CCGuideParent {
public:
    virtual ~CCGuideParent() = default;
    virtual bool IsGuideOpen() const = 0;
};
