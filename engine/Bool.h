// A boolean value as an engine object, for call-backs that hand over an object.
#pragma once
#include "engine/Object.h"

namespace engine {

class Bool : public Object {
public:
    explicit Bool(bool value) : m_value(value) {}
    static Bool* create(bool value) {  // autoreleased
        auto* b = new Bool(value);
        b->autorelease();
        return b;
    }
    bool getValue() const { return m_value; }

private:
    bool m_value;
};

}  // namespace engine
