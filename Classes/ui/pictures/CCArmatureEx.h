// A frame-sequence node holding two mapped names and a value; it shows nothing. Nothing creates it.
#pragma once
#include <string>

#include "ui/CCTransform.h"

class CCGameLayer;

class CCArmatureEx : public CCTransform {
public:
    CCArmatureEx();
    bool Init(const std::string& name1, const std::string& name2, CCGameLayer* layer, int value);
    void FollowMoveIn(const engine::Point*, bool) override {}  // keeps its place

private:
    CCGameLayer* m_pLayer = nullptr;
    std::string m_strName1, m_strName2;
    int m_nValue = 0;
};
