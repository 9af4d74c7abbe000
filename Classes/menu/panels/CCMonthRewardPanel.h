// The monthly sign-in panel of the main-menu scene, opened once after login: the month number and one stamp
// per day signed in this month, today's stamped in with a sound. While it shows, no tutorial step starts;
// its OK button closes it and lets the tutorial and the feature locks go on.
#pragma once
#include <vector>

#include "engine/Object.h"

class CCButtonClickCB;
class CCGameLayer;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCTransform;

class CCMonthRewardPanel : public engine::Object {
public:
    static constexpr int kStampCount = 25;     // five rows of five places
    static constexpr int kMaxLoginCount = 30;  // a count above it is taken as broken: no stamps
    static constexpr float kStampStartScale = 6;
    static constexpr float kStampStepSeconds = 0.15f;

    static CCMonthRewardPanel* create(CCGameLayer* layer);
    ~CCMonthRewardPanel() override;
    void Init(CCGameLayer* layer);

    void OnMoveIn();
    void OnMoveOut();
    void OnEnded(CCButtonClickCB* sender);
    void ShowStamp();
    static void PlaySound();
    void DisplayRect() const;
    bool IsShow() const { return m_bShow; }

    int GetLoginCount() const { return m_nLoginCount; }
    int GetStampCount() const;  // the stamps made
    CCMenuAnime* GetStamp(int i) const { return i >= 0 && i < kStampCount ? m_pStamp[i] : nullptr; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCButtonClickCB* GetButton() const { return m_pButton; }
    CCLabelAtlasNumber* GetMonthFont() const { return m_pMonthFont; }

private:
    void Create();  // the stamps of the month record's login count

    CCGameLayer* m_pLayer = nullptr;
    CCLabelAtlasNumber* m_pMonthFont = nullptr;  // this and the rest: children of the panel picture
    CCButtonClickCB* m_pButton = nullptr;
    CCMenuAnime* m_pPanel = nullptr;  // owned
    std::vector<CCTransform*> m_vecNode;
    CCMenuAnime* m_pStamp[kStampCount] = {};
    float m_fPanelW = 0, m_fPanelH = 0;  // the picture's size (its hit size is the window)
    int m_nLoginCount = 0;
    bool m_bShow = false;
};
