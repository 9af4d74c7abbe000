// An elapsed-time char-map label: the largest whole unit since (at least 1) with its unit glyphs.
#pragma once
#include "CCLabelAtlasEx.h"

class CCLabelFriendLLT : public CCLabelAtlasEx {
public:
    static const int DAY = 86400;
    static const int HOUR = 3600;
    static const int MINUTE = 60;
    static CCLabelFriendLLT* create(const SLabelAtlasInfo& info, CCGameLayer* layer);

    void SetSecond(long seconds);
    void UpdateNum();
    void SetPrefixOn(bool on) { m_bPrefixOn = on; }
    void OnShow() override;
    void OnHide() override;

private:
    bool m_bPrefixOn = true;
    std::string m_strPrefix, m_strDay, m_strHour, m_strMinute, m_strSuffix;
    long m_nSeconds = 0;
    std::string m_strLast;
};
