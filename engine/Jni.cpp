/*
 * Reaches the host's static methods through the table of the VM stored by setJavaVM.
 * getStaticMethodInfo resolves a method into a JniMethodInfo, and the call functions then pass its
 * id and string arguments to the host. The VM is kept as a bare pointer, so it must outlive every
 * call made here.
 */
#include "engine/Jni.h"

#include "engine/Log.h"

namespace engine {

namespace {
JavaVM* g_vm = nullptr;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}
JavaVM* JniHelper::getJavaVM() {
    return g_vm;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name,
                                    const char* signature) {
    // Cleared first, so a failed look-up leaves id 0, and a call made with that info returns an
    // empty string without reaching the host.
    info = JniMethodInfo();
    if (!g_vm || !g_vm->table || !g_vm->table->findStaticMethod) {
        log("-- JniHelper::getStaticMethodInfo: no Java VM");
        return false;
    }
    const JavaMethodId id = g_vm->table->findStaticMethod(g_vm->host, classPath, name, signature);
    if (!id) {
        log("-- JniHelper::getStaticMethodInfo: no method %s.%s%s", classPath, name, signature);
        return false;
    }
    info.methodID = id;
    info.classPath = classPath;
    info.name = name;
    info.signature = signature;
    return true;
}

void JniHelper::callStaticVoidMethod(const JniMethodInfo& info, const std::vector<std::string>& args) {
    // Void methods take the same route; the string that comes back is dropped.
    callStaticStringMethod(info, args);
}

std::string JniHelper::callStaticStringMethod(const JniMethodInfo& info,
                                              const std::vector<std::string>& args) {
    if (!g_vm || !info.methodID || !g_vm->table->callStaticMethod) return std::string();
    return g_vm->table->callStaticMethod(g_vm->host, info.methodID, args);
}

}  // namespace engine
