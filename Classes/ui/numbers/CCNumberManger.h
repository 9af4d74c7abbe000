// A number drawn one picture per digit under a parent widget: leading zeros hidden unless asked for, an
// optional unit picture, alignment, and rolling toward a target.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "ui/labels/CCLabelAtlasEx.h"

class CCGameLayer;
class CCMenuAnime;
class CCNumberSprite;
class CCTransform;

class CCNumberManger {
public:
    static CCNumberManger* create(const std::string& atlas, const std::string& prefix, const std::string& key,
                                  CCGameLayer* layer, CCTransform* parent, int digits, int alignment,
                                  bool leadingZeros);
    virtual ~CCNumberManger();

    void SetValue(int value);  // above the maximum as an unsigned number (so any negative) shows the maximum
    void SetTargetValue(int target);
    void FixedUpdate(long stepMs);
    void SetUnitName(const std::string& atlas, const std::string& frame);
    void SetPosition(const engine::Point& p);
    void SetPosition(float x, float y) { SetPosition(engine::Point(x, y)); }
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetZOrder(int z);
    void SetScale(float s);
    void OnShow();
    void OnHide();
    void OnShowByPos();
    void OnHideByPos();
    void AlignPosition();

    int GetValue() const { return m_nValue; }
    int GetTarget() const { return m_nTarget; }
    bool IsDone() const { return m_bDone; }
    float GetRightEndX() const { return m_fRightEnd; }
    const engine::Point& GetPosition() const { return m_pos; }
    const std::vector<CCNumberSprite*>& GetDigits() const { return m_vDigits; }
    CCMenuAnime* GetUnit() const { return m_pUnit; }

private:
    CCNumberManger() = default;
    CCGameLayer* m_pLayer = nullptr;
    CCTransform* m_pParent = nullptr;
    CCMenuAnime* m_pUnit = nullptr;
    std::vector<CCNumberSprite*> m_vDigits;
    std::string m_strKey;
    int m_nValue = 0, m_nTarget = 0, m_nStep = 0;
    uint32_t m_uMaximum = 9;
    int m_nAlignment = kAlignLeftEnd;
    bool m_bLeadingZeros = false, m_bShown = true, m_bShownByPos = true, m_bDone = true;
    engine::Point m_pos;
    float m_fRightEnd = 0;
    float m_fScale = 1.0f;
    int m_nRollClock = 0;
};
