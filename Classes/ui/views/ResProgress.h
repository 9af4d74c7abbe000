// The panel of the resource update: a frame with a bar, a "loading" label with the size in MB and the
// percentage as a char-map number.
#pragma once

class CCAnimeEx;
class CCBloodBar;
class CCFontShadowEx;
class CCGameLayer;
class CCLabelAtlasNumber;

class ResProgress {
public:
    static constexpr float kLabelFontSize = 32;

    ResProgress() = default;
    virtual ~ResProgress();  // UnInit

    // (vertical position, a number that is not used, layer): builds the nodes on the layer, centred.
    void Init(float y, int unused, CCGameLayer* layer);
    void SetLeftNum(int megabytes);    // the size after the label text; only a change is applied
    void SetPerNum(int percent);       // the number; only a change is applied
    void SetProgress(float progress);  // percent int(p x 100), at most 100, and the bar's fill p
    void UnInit();

    int GetLeftNum() const { return m_nLeft; }
    int GetPerNum() const { return m_nPercent; }
    CCBloodBar* GetBar() const { return m_pBar; }
    CCFontShadowEx* GetLabel() const { return m_pLabel; }
    CCLabelAtlasNumber* GetNumber() const { return m_pNumber; }

private:
    CCAnimeEx* m_pFrame = nullptr;
    CCBloodBar* m_pBar = nullptr;
    CCFontShadowEx* m_pLabel = nullptr;
    CCLabelAtlasNumber* m_pNumber = nullptr;
    int m_nLeft = -1;
    int m_nPercent = -1;
};
