// A click button whose completed press calls a stored member function of a stored object (never once the
// object, when it is a live object, is gone).
#pragma once
#include <functional>

#include "foundation/CCLiveObject.h"
#include "CCMenuClickButton.h"

class CCButtonClickCB : public CCMenuClickButton {
public:
    // The button, even when its picture list is empty (it then shows nothing).
    static CCButtonClickCB* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);
    bool Init(const std::string& atlas, const std::string& frames, CCGameLayer* layer);

    template <class T, class Arg>
    void SetCallFuncO(T* target, void (T::*fn)(Arg*)) {
        m_pTarget = target;
        const CCLiveObject::Token token = live_object::TokenOf(target);
        m_fnRelease = (target && fn)
                          ? std::function<void(CCButtonClickCB*)>([target, fn, token](CCButtonClickCB* b) {
                                if (!live_object::IsAlive(target, token)) return;
                                Arg* arg = b;
                                (target->*fn)(arg);
                            })
                          : nullptr;
    }
    void OnEnded() override;

private:
    void* m_pTarget = nullptr;
    std::function<void(CCButtonClickCB*)> m_fnRelease;
};
