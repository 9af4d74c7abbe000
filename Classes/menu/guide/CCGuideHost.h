// What the tutorial and the feature locks ask of the scene's menus: which menu is current and which was
// moved in last, the menu registered under an id, and the scene's two overlays. The menu manager answers;
// the steps reach nothing else of it, so the manager can call them (the tutorial answer, the named roots)
// without the two depending on each other.
#pragma once
#include <string>

class CCGameMenu;
class CGuideLayer;
class CLockLayer;

class CCGuideHost {
public:
    virtual ~CCGuideHost() = default;

    virtual const std::string& GetCurMenuId() const = 0;
    // The menu that received its move-in last; while a switch runs it is already the target, while the
    // current id still names the menu before it.
    virtual const std::string& GetLastMoveInId() const = 0;
    virtual CCGameMenu* GetGameMenu(const std::string& id) const = 0;  // null when not registered
    virtual CGuideLayer* GetGuideLayer() const = 0;                    // null before it is made
    virtual CLockLayer* GetLockLayer() const = 0;
};
