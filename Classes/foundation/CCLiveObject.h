// A base for objects that others call back (menus, popups, the menu manager): a caller that keeps a
// pointer to one keeps its token too and asks it before each call, so a callback whose object is gone is
// dropped instead of running on freed memory.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>

class CCLiveObject {
public:
    using Token = std::weak_ptr<const void>;

    CCLiveObject() = default;
    CCLiveObject(const CCLiveObject&) : CCLiveObject() {}  // a copy is another object with its own token
    CCLiveObject& operator=(const CCLiveObject&) { return *this; }
    virtual ~CCLiveObject() = default;

    // Expires when the object is destroyed.
    Token GetLiveToken() const { return m_token; }

private:
    std::shared_ptr<const void> m_token = std::make_shared<int>(0);
};

namespace live_object {

// The token of a live object, or an empty one for a type without tokens (always taken as alive).
template <class T>
CCLiveObject::Token TokenOf(const T* object) {
    if constexpr (std::is_base_of_v<CCLiveObject, T>) {
        return object ? object->GetLiveToken() : CCLiveObject::Token();
    } else {
        return CCLiveObject::Token();
    }
}

// Whether an object whose token was taken is still alive: a live object's token must not have expired.
template <class T>
bool IsAlive(const T* object, const CCLiveObject::Token& token) {
    if (!object) return false;
    if constexpr (std::is_base_of_v<CCLiveObject, T>) {
        return !token.expired();
    } else {
        return true;
    }
}

// A call of a member function that does nothing once the object is gone.
template <class T, class... Args>
std::function<void(Args...)> Bind(T* object, void (T::*fn)(Args...)) {
    if (!object || !fn) return nullptr;
    const CCLiveObject::Token token = TokenOf(object);
    return [object, fn, token](Args... args) {
        if (IsAlive(object, token)) (object->*fn)(args...);
    };
}

}  // namespace live_object
