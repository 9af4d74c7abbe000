// The loading panel: the connection frame's panel without its touch block and delay.
#pragma once

class CCGameLayer;

class CCLoadFrame {
public:
    static CCLoadFrame* create(CCGameLayer* layer);  // hidden

    CCLoadFrame() = default;
    virtual ~CCLoadFrame() = default;
    CCLoadFrame(const CCLoadFrame&) = delete;
    CCLoadFrame& operator=(const CCLoadFrame&) = delete;

    void Init(CCGameLayer* layer) { m_pLayer = layer; }
    void OnShow() { m_bShow = true; }
    void OnHide() { m_bShow = false; }
    bool IsShow() const { return m_bShow; }

private:
    CCGameLayer* m_pLayer = nullptr;
    bool m_bShow = false;
};
