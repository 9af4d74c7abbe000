/*
 * Ties an engine object to one of its member functions for a later call. The three calling
 * delegates work alike: the constructor retains the target through Keep, doCallback invokes the
 * member, and the destructor releases the target, which therefore lives at least as long as the
 * delegate. The script delegate only stores two numbers.
 */
#include "korvath/base/core/CallbackDelegate.h"

#include "engine/Log.h"

namespace korvath {

namespace {
// Returns the target with one added reference, which the delegate's destructor gives back; null is
// logged and passed on, and doCallback then does nothing.
engine::Object* Keep(engine::Object* target, const char* assertion) {
    if (!target) {
        engine::log("%s", assertion);
        return nullptr;
    }
    target->retain();
    return target;
}
}  // namespace

FuncCallFuncNDelegate::FuncCallFuncNDelegate(engine::Object* target, SEL_CallFuncN member)
    : m_target(Keep(target, "FuncCallFuncNDelegate dont accept m_target is NULL")), m_member(member) {}

FuncCallFuncNDelegate::~FuncCallFuncNDelegate() {
    engine::SafeRelease(m_target);
}

void FuncCallFuncNDelegate::doCallback(engine::Node* node) {
    // The target must really be of the class the member was taken from, since the selector was
    // cast to a base-class member type.
    if (m_target && m_member) (m_target->*m_member)(node);
}

FuncCallFuncDelegate::FuncCallFuncDelegate(engine::Object* target, SEL_CallFunc member)
    : m_target(Keep(target, "FuncCallFuncDelegate dont accept m_target is NULL")), m_member(member) {}

FuncCallFuncDelegate::~FuncCallFuncDelegate() {
    engine::SafeRelease(m_target);
}

void FuncCallFuncDelegate::doCallback() {
    if (m_target && m_member) (m_target->*m_member)();
}

FuncCallFuncODelegate::FuncCallFuncODelegate(engine::Object* target, SEL_CallFuncO member)
    : m_target(Keep(target, "FuncCallFuncODelegate dont accept m_target is NULL")), m_member(member) {}

FuncCallFuncODelegate::~FuncCallFuncODelegate() {
    engine::SafeRelease(m_target);
}

void FuncCallFuncODelegate::doCallback(engine::Object* object) {
    if (m_target && m_member) (m_target->*m_member)(object);
}

QzLuaFunctionDelegate* QzLuaFunctionDelegate::create(int handler, int extra) {
    auto* d = new QzLuaFunctionDelegate(handler, extra);
    d->autorelease();
    return d;
}

QzLuaFunctionDelegate::~QzLuaFunctionDelegate() {
    m_handler = kDestroyed;
    m_extra = kDestroyed;
}

}  // namespace korvath
