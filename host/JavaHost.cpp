/*
 * Answers the library's Java calls in two steps: Find turns a class path, method name and
 * signature into a small id, and Call runs the method of that id on the JavaHost passed as host.
 * Login sets the m_loggedIn flag that GetUid reads, so GetUid answers "LoginFailed" until a Login
 * with a non-empty uid has run.
 */
#include "JavaHost.h"

#include <cstdio>
#include <cstring>

namespace {
// Ids start at 1 because Find returns 0 when nothing matches.
enum Method : JavaMethodId { kLogin = 1, kGetUid = 2, kToVeltrun = 3 };
}

const JavaHostTable JavaHost::s_table = {&JavaHost::Find, &JavaHost::Call};

JavaMethodId JavaHost::Find(void*, const char* classPath, const char* name, const char* signature) {
    if (std::strcmp(classPath, kLoginClass) == 0) {
        if (std::strcmp(name, "Login") == 0 && std::strcmp(signature, "()V") == 0) return kLogin;
        if (std::strcmp(name, "GetUid") == 0 && std::strcmp(signature, "()Ljava/lang/String;") == 0)
            return kGetUid;
    }
    if (std::strcmp(classPath, kBridgeClass) == 0 && std::strcmp(name, "toVeltrun") == 0 &&
        std::strcmp(signature, "(Ljava/lang/String;)Ljava/lang/String;") == 0)
        return kToVeltrun;
    return 0;
}

std::string JavaHost::Call(void* host, JavaMethodId method, const std::vector<std::string>& args) {
    auto* self = static_cast<JavaHost*>(host);
    switch (method) {
        case kLogin:
            ++self->m_loginCalls;
            self->m_loggedIn = !self->m_uid.empty();
            std::printf("[host] platform login %s\n", self->m_loggedIn ? "succeeded" : "failed");
            return std::string();
        case kGetUid:
            return self->m_loggedIn ? self->m_uid : std::string("LoginFailed");
        case kToVeltrun:
            return args.empty() ? std::string() : args[0];
        default:
            return std::string();
    }
}
