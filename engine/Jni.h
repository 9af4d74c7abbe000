// The JNI stand-in. The host hands the library a Java VM whose table answers static method look-ups and
// calls; the library reaches the host only through it, as it would reach Java.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

using jint = int32_t;
using jlong = int64_t;
using jboolean = uint8_t;
using jfloat = float;
using jobject = void*;
constexpr jint JNI_VERSION_1_4 = 0x00010004;

struct JniString {
    std::string value;
};
using jstring = JniString*;

// The environment of one native call; strings it makes live as long as it does.
struct JNIEnv {
    jstring NewStringUTF(const char* text) {
        m_strings.push_back(JniString{text ? text : ""});
        return &m_strings.back();
    }
    const char* GetStringUTFChars(jstring s) const { return s ? s->value.c_str() : ""; }

private:
    std::deque<JniString> m_strings;
};

using JavaMethodId = intptr_t;

// What the host offers: a static method found by class path, name and signature (0 when none), and a call
// with string arguments that answers a string (empty for methods returning nothing).
struct JavaHostTable {
    JavaMethodId (*findStaticMethod)(void* host, const char* classPath, const char* name,
                                     const char* signature);
    std::string (*callStaticMethod)(void* host, JavaMethodId method, const std::vector<std::string>& args);
};

struct JavaVM {
    const JavaHostTable* table;
    void* host;
};

namespace engine {

struct JniMethodInfo {
    JavaMethodId methodID = 0;
    std::string classPath, name, signature;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name,
                                    const char* signature);
    static void callStaticVoidMethod(const JniMethodInfo& info, const std::vector<std::string>& args = {});
    static std::string callStaticStringMethod(const JniMethodInfo& info,
                                              const std::vector<std::string>& args = {});
    static std::string jstring2string(jstring s) { return s ? s->value : std::string(); }
};

}  // namespace engine
