// Starts the channel's platform login on the host and polls the host for the logged-in user id.
#pragma once
#include <cstdint>
#include <string>

class PlatformController {
public:
    static constexpr const char* kHostClass = "com/marrowdune/vorlt/zj/QuenxAndroid";
    static constexpr uint32_t kPollIntervalMs = 800;
    static constexpr uint32_t kLoginLimitMs = 29999;
    static constexpr int kChannelId = 8;

    static PlatformController* getInstance();
    static void destory();

    virtual ~PlatformController() = default;
    virtual void login();
    // The host's user id, at most once every 800 ms (an empty text in between). Only a real id is stored: an
    // empty answer or the host's failure text leaves no user id.
    virtual std::string getUID();
    bool IsLoginTimeOut() const;

    const std::string& GetStoredUid() const { return m_strUid; }

    int m_nLoginState = 0;  // 1 once login was called
    int m_nChannelId = kChannelId;
    int m_nChannelFlag = 0;
    std::string m_strUid;
    std::string m_strChannelName = "pelloq";
    std::string m_strChannelCode = "123";
    uint32_t m_unLastPoll = 0;
    uint32_t m_unLoginStart = 0;
    bool m_bPolled = false;  // the first call always asks the host
    int m_nBound = 0;
    int m_nConfirm = 0;

private:
    static PlatformController* m_pInstance;
};
