// One node waiting for a downloaded picture: its target (held while it waits) and the target's callback.
#pragma once
#include "engine/Object.h"

namespace engine {
class Node;
}

// A member of the target taking (node, result object); the result is an engine::Bool.
using SEL_HttpResCallback = void (engine::Object::*)(engine::Node*, engine::Object*);

class HttpResComplete : public engine::Object {
public:
    static HttpResComplete* Create(engine::Object* target, SEL_HttpResCallback callback);  // autoreleased
    ~HttpResComplete() override;

    // Calls the callback with (no node, result) and lets the target go; a second call does nothing.
    void Complete(engine::Object* result);
    // Lets the target go without calling it.
    void Drop();
    engine::Object* GetTarget() const { return m_pTarget; }

private:
    HttpResComplete(engine::Object* target, SEL_HttpResCallback callback);
    engine::Object* m_pTarget;
    SEL_HttpResCallback m_callback;
};
