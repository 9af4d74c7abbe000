// An invisible touch area that also reports when a press starts and when it ends, wherever it is released.
#pragma once
#include "CCEmptyButtonCB.h"

class CCEmptyButtonBegineCB : public CCEmptyButtonCB {
public:
    static CCEmptyButtonBegineCB* create(CCGameLayer* layer, const engine::Size& size);

    template <class T, class Arg>
    void setCallBack(T* target, void (T::*begin)(Arg*), void (T::*otherEnded)(Arg*)) {
        m_pSecondTarget = target;
        m_fnBegin = Bind(target, begin);
        m_fnOtherEnded = Bind(target, otherEnded);
    }
    void OnBegin() override;
    void OnOtherEnded() override;

private:
    void* m_pSecondTarget = nullptr;
    Handler m_fnBegin;
    Handler m_fnOtherEnded;
};
