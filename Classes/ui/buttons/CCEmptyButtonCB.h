// An invisible touch area that calls a stored member function of a stored object on a click (never once
// the object, when it is a live object, is gone). Hidden, it lies 10000 units above its place and stays in
// the touch set.
#pragma once
#include <functional>

#include "foundation/CCLiveObject.h"
#include "ui/buttons/CCTransformButton.h"

class CCEmptyButtonCB : public CCTransformButton {
public:
    static CCEmptyButtonCB* create(CCGameLayer* layer, const engine::Size& size);

    template <class T, class Arg>
    void SetCallFuncO(T* target, void (T::*release)(Arg*), void (T::*longPress)(Arg*) = nullptr) {
        m_pTarget = target;
        m_fnRelease = Bind(target, release);
        m_fnLong = Bind(target, longPress);
    }
    void OnEnded() override;
    void OnLongEnded() override;  // the long-press function, when one is set

    void OnShow();
    void OnHide();
    bool IsShown() const { return m_bShown; }
    void SetTouchable(bool on) { m_bTouchable = on; }
    bool IsTouchable() const { return m_bTouchable; }

protected:
    using Handler = std::function<void(CCEmptyButtonCB*)>;
    template <class T, class Arg>
    static Handler Bind(T* target, void (T::*fn)(Arg*)) {
        if (!target || !fn) return nullptr;
        const CCLiveObject::Token token = live_object::TokenOf(target);
        return [target, fn, token](CCEmptyButtonCB* area) {
            if (!live_object::IsAlive(target, token)) return;
            Arg* arg = area;
            (target->*fn)(arg);
        };
    }

    void* m_pTarget = nullptr;
    Handler m_fnRelease;
    Handler m_fnLong;
    bool m_bShown = true;
    bool m_bTouchable = true;
};
