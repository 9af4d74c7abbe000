// The connection frame: shown while a request is out, so that nothing else can be pressed meanwhile.
#pragma once
#include "engine/Object.h"

class CCGameLayer;

class CCConnectFrame : public engine::Object {
public:
    static CCConnectFrame* create(CCGameLayer* layer);

    CCConnectFrame() = default;
    ~CCConnectFrame() override = default;

    void Init(CCGameLayer* layer) { m_pLayer = layer; }
    void Display() { m_bShow = true; }
    void Hide() { m_bShow = false; }
    bool IsShow() const { return m_bShow; }
    CCGameLayer* GetLayer() const { return m_pLayer; }

private:
    CCGameLayer* m_pLayer = nullptr;
    bool m_bShow = false;
};
