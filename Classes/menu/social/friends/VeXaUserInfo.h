// One social-platform user as the friend list and the user card show it: ten texts, in the platform's
// order.
#pragma once
#include <string>

struct VeXaUserInfo {
    std::string m_strPhotoUrl;
    std::string m_strCity;
    std::string m_strZodiac;
    std::string m_strDistance;  // metres, a decimal number as text
    std::string m_strNickName;
    std::string m_strSignature;
    std::string m_strSex;    // "0" male, anything else female
    std::string m_strText7;  // not shown
    std::string m_strAge;
    std::string m_strUserId;  // also the cache file name of the photo
};
