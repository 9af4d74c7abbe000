// The platform account as the game uses it, and the channel platform classes (none is ever constructed).
#pragma once
#include <string>

class SocketPacket;

// The purchase being confirmed.
class SProductInfoBase {
public:
    virtual ~SProductInfoBase() = default;
    std::string m_strProductId;
};

class CCPlatformBase {
public:
    virtual ~CCPlatformBase() = default;
    virtual std::string GetPlatformAccount() = 0;
    virtual void RecvBuyInfo(SocketPacket* packet, SProductInfoBase* product) {}
};

class CCPlatformDruv : public CCPlatformBase {
public:
    std::string GetPlatformAccount() override { return std::string(); }
};
class CCPlatformKor : public CCPlatformBase {
public:
    std::string GetPlatformAccount() override { return std::string(); }
};
class CCPlatformQiv : public CCPlatformBase {
public:
    std::string GetPlatformAccount() override { return std::string(); }
};

class CCPlatformManager {
public:
    CCPlatformManager() { Init(); }
    virtual ~CCPlatformManager() { delete m_pPlatform; }
    CCPlatformManager(const CCPlatformManager&) = delete;
    CCPlatformManager& operator=(const CCPlatformManager&) = delete;

    void Init() {}
    // The cached account; an empty or "(null)" cache first takes the user id the controller last stored.
    std::string GetPlatformAccount();
    std::string ReGetPlatformAccount();
    void RecvBuyInfo(SocketPacket* packet, SProductInfoBase* product);

    std::string m_strAccount;
    CCPlatformBase* m_pPlatform = nullptr;  // owned
};

// Device texts sent with user creation; no device data is collected, every key reads "nil".
class DerviceInfo {
public:
    static const std::string s_strMacAddress;
    static const std::string s_strPhoneNumber;
    static const std::string s_strDerviceModel;
    static const std::string s_strDerviceVersion;
    static const std::string s_strEmail;
    static const std::string s_strSource;

    static DerviceInfo* getInstance();
    std::string getInfoWithKey(const std::string& key) const;

    std::string m_strInfo;

private:
    static DerviceInfo* m_pInstance;
};
