// The broadcast notice panel; the login and menu managers make one each, and nothing opens it.
#pragma once
#include "engine/Object.h"

class CCGameLayer;

class CBroadcastPanel : public engine::Object {
public:
    static CBroadcastPanel* create(CCGameLayer* layer);
    virtual void Init(CCGameLayer* layer) { m_pLayer = layer; }
    virtual void OnMoveIn() { m_bShow = true; }
    virtual void OnMoveOut() { m_bShow = false; }
    bool IsShow() const { return m_bShow; }

private:
    CCGameLayer* m_pLayer = nullptr;
    bool m_bShow = false;
};
