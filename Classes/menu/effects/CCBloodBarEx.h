// A gauge of a looping frame animation that shows and hides: hidden, its animation lies 10000 units down
// and stops; shown, it runs. The strengthening screen uses it.
#pragma once
#include <string>

#include "ui/views/CCBloodBar.h"

class CCBloodBarEx : public CCBloodBar {
public:
    // Frames separated by ";", placed at (0, 0), looping for ever; null when they cannot be set up.
    static CCBloodBarEx* create(const std::string& sheet, const std::string& frames, CCGameLayer* layer);
    void OnShow();
    void OnHide();
    bool IsShown() const { return m_bShown; }

private:
    bool m_bShown = true;
};
