/*
 * Counts references and deletes an object when its count falls to zero. autorelease passes the
 * caller's reference to the pool, which gives it up by one release in drain.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/Log.h"

namespace engine {

Object::~Object() = default;

void Object::retain() {
    ++m_refCount;
}

void Object::release() {
    assert(m_refCount > 0);
    if (--m_refCount == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

// Takes no reference of its own; an object added twice is released twice and needs two references
// to give.
void AutoreleasePool::add(Object* obj) {
    m_objects.push_back(obj);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease further objects; those wait for the next drain.
    std::vector<Object*> objects;
    objects.swap(m_objects);
    for (Object* obj : objects) obj->release();
}

bool AutoreleasePool::contains(const Object* obj) const {
    return std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end();
}

}  // namespace engine
