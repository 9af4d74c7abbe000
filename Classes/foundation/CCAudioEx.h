// The music and sound switch over the engine's audio engine.
#pragma once

class CCAudioEx {
public:
    virtual ~CCAudioEx() = default;
    void Init() {}  // nothing to prepare
};
