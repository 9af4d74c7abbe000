// Reference-counted base object and the autorelease pool drained after each frame.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    void release();  // deletes the object when the last reference goes
    Object* autorelease();
    unsigned retainCount() const { return m_refCount; }

private:
    unsigned m_refCount = 1;
};

// Objects handed to the pool lose one reference when the director drains it at the end of a frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Object* obj);
    void drain();
    bool contains(const Object* obj) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Object*> m_objects;
};

template <typename T>
inline void SafeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

// The end of a create(): the new object handed to the autorelease pool when its initialisation succeeded
// (`ok`), else deleted and null.
template <typename T>
T* AutoreleasedIf(T* obj, bool ok) {
    if (!ok) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// A new T whose init() succeeded, autoreleased; null when init() fails.
template <typename T>
T* CreateInitialised() {
    T* obj = new T();
    return AutoreleasedIf(obj, obj->init());
}

}  // namespace engine
