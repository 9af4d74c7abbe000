// The two functions the host side can call: the host's native string method and the exported toVeltrun.
#include "engine/Jni.h"
#include "engine/Log.h"

namespace {
constexpr const char* kBridgeClass = "com/marrowdune/quenx/QuenxAndroid";
}

// JNI finds this function by its name, which spells package, class and method, so renaming one
// side breaks the link.
extern "C" jstring Java_com_marrowdune_quenx_QuenxAndroid_stringMethod(JNIEnv* env, jobject, jstring text) {
    engine::trace("Java_com_marrowdune_quenx_QuenxAndroid_stringMethod BEGIN");
    const std::string copy = env ? env->GetStringUTFChars(text) : "";
    engine::trace("Java_com_marrowdune_quenx_QuenxAndroid_stringMethod END");
    return env ? env->NewStringUTF(copy.c_str()) : nullptr;
}

// C linkage and default visibility keep the plain name exported. The result says whether the host
// method was found; the text that method returns is dropped.
extern "C" __attribute__((visibility("default"))) const char* toVeltrun(const char* text) {
    engine::trace("toVeltrun BEGIN");
    engine::JniMethodInfo info;
    if (engine::JniHelper::getStaticMethodInfo(info, kBridgeClass, "toVeltrun",
                                               "(Ljava/lang/String;)Ljava/lang/String;")) {
        // A null text reaches the host as an empty string.
        engine::JniHelper::callStaticStringMethod(info, {text ? text : ""});
        engine::trace("toVeltrun END");
        return "ok";
    }
    engine::trace("toVeltrun END");
    return "fail";
}
