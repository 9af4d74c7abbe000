// Callback delegates: a retained target object and one of its member functions.
#pragma once
#include "engine/Node.h"
#include "engine/Object.h"

namespace korvath {

using SEL_CallFuncN = void (engine::Object::*)(engine::Node*);
using SEL_CallFunc = void (engine::Object::*)();
using SEL_CallFuncO = void (engine::Object::*)(engine::Object*);

// Turn a member function of a target class into the delegate's member type.
template <typename T>
SEL_CallFuncN CallFuncNSelector(void (T::*member)(engine::Node*)) {
    return static_cast<SEL_CallFuncN>(member);
}
template <typename T>
SEL_CallFunc CallFuncSelector(void (T::*member)()) {
    return static_cast<SEL_CallFunc>(member);
}
template <typename T>
SEL_CallFuncO CallFuncOSelector(void (T::*member)(engine::Object*)) {
    return static_cast<SEL_CallFuncO>(member);
}

class CallFuncNDelegateOb : public engine::Object {
public:
    virtual void doCallback(engine::Node* node) {}
};

// Calls target->member(node). A null target is a programming error: logged, and the delegate does nothing.
class FuncCallFuncNDelegate : public CallFuncNDelegateOb {
public:
    FuncCallFuncNDelegate(engine::Object* target, SEL_CallFuncN member);
    ~FuncCallFuncNDelegate() override;
    void doCallback(engine::Node* node) override;
    engine::Object* getTarget() const { return m_target; }

private:
    engine::Object* m_target = nullptr;
    SEL_CallFuncN m_member = nullptr;
};

class FuncCallFuncDelegate : public engine::Object {
public:
    FuncCallFuncDelegate(engine::Object* target, SEL_CallFunc member);
    ~FuncCallFuncDelegate() override;
    void doCallback();

private:
    engine::Object* m_target = nullptr;
    SEL_CallFunc m_member = nullptr;
};

class FuncCallFuncODelegate : public engine::Object {
public:
    FuncCallFuncODelegate(engine::Object* target, SEL_CallFuncO member);
    ~FuncCallFuncODelegate() override;
    void doCallback(engine::Object* object);

private:
    engine::Object* m_target = nullptr;
    SEL_CallFuncO m_member = nullptr;
};

// A script handler registered on a frame; nothing runs it.
class QzLuaFunctionDelegate : public engine::Object {
public:
    static constexpr int kDestroyed = -1000;
    static QzLuaFunctionDelegate* create(int handler, int extra);  // autoreleased
    QzLuaFunctionDelegate(int handler, int extra) : m_handler(handler), m_extra(extra) {}
    ~QzLuaFunctionDelegate() override;
    int getHandler() const { return m_handler; }
    int getExtra() const { return m_extra; }

private:
    int m_handler;
    int m_extra;
};

class QzFuncCallManager {};

}  // namespace korvath
