/*
 * Names the two lock pictures on one sheet and allows strengthening by level alone: 98 of 99
 * passes, 99 does not.
 */
#include "menu/popups/CCGeneralCampPopup.h"

#include "model/SUserGeneralInfo.h"

CCGeneralCampPopup::CCGeneralCampPopup() {
    m_resLock.m_strPlist = m_resUnlock.m_strPlist = "MainGenerals";
    m_resLock.m_strFrame = "GeneralsButtonLock.png";
    m_resUnlock.m_strFrame = "GeneralsButtonUnlock.png";
}

bool CCGeneralCampPopup::IsCanStrengthen() const {
    return !m_pGeneral || m_pGeneral->m_nLevel < m_pGeneral->m_nMaxLevel;
}
