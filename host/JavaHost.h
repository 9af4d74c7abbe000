// The Java side of the host: the static methods the library calls through its Java VM.
#pragma once
#include <string>

#include "engine/Jni.h"

class JavaHost {
public:
    static constexpr const char* kLoginClass = "com/marrowdune/vorlt/zj/QuenxAndroid";
    static constexpr const char* kBridgeClass = "com/marrowdune/quenx/QuenxAndroid";

    explicit JavaHost(std::string uid) : m_uid(std::move(uid)) {}
    JavaVM* vm() { return &m_vm; }
    int loginCalls() const { return m_loginCalls; }

private:
    static JavaMethodId Find(void* host, const char* classPath, const char* name, const char* signature);
    static std::string Call(void* host, JavaMethodId method, const std::vector<std::string>& args);

    std::string m_uid;  // empty: no platform account, GetUid answers "LoginFailed"
    bool m_loggedIn = false;
    int m_loginCalls = 0;
    static const JavaHostTable s_table;
    JavaVM m_vm{&s_table, this};
};
