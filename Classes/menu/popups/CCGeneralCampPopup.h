// The general camp's card. It keeps the lock and unlock pictures, though no control of the card changes a
// general's lock.
#pragma once
#include "foundation/tables/SMenuResources.h"
#include "menu/popups/CCGeneralInfoPopup.h"

class CCGeneralCampPopup : public CCGeneralInfoPopup {
public:
    static CCGeneralCampPopup* create(CCGameMenu* owner, bool select, bool bond, bool soldier,
                                      bool strengthen, bool rebirth, bool practice) {
        return Make<CCGeneralCampPopup>(owner, select, bond, soldier, strengthen, rebirth, practice);
    }
    CCGeneralCampPopup();
    // True without a general, else while its level is below its maximum.
    bool IsCanStrengthen() const;
    void OnGuide() {}
    const SMenuResources& GetLockRes() const { return m_resLock; }
    const SMenuResources& GetUnlockRes() const { return m_resUnlock; }

private:
    SMenuResources m_resLock, m_resUnlock;
};
