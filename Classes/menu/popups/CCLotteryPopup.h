// The card-pull lottery reveal: the machine panels slide down into place, the card comes in, and a card
// pulled low enough flies to the middle of the window and is revealed; the owner menu then hears "Change". No
// screen opens it.
#pragma once
#include <vector>

#include "menu/CCGamePopupMenu.h"

class CCAnimeEx;
class CCLotteryCradButton;
class CCMenuAnime;

class CCLotteryPopup : public CCGamePopupMenu {
public:
    static constexpr float kPanelStep = 7;  // units a frame while the panels slide in
    static constexpr float kCardStep = 8;   // units a frame while the card comes in or returns
    static constexpr const char* kRevealSound = "but014";

    static CCLotteryPopup* create(CCGameMenu* owner);
    ~CCLotteryPopup() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override {}
    void OnTouchBegen(void* sender) override;
    void OnEnded(void* sender) override;
    void OnShow();
    void OnHide();
    void AnimeInit();

    CCLotteryCradButton* GetCard() const { return m_pCard; }
    CCMenuAnime* GetLight() const { return m_pLight; }
    CCAnimeEx* GetHint() const { return m_pHint; }
    CCAnimeEx* GetReveal() const { return m_pReveal; }
    float GetCardStartY() const { return m_fCardStartY; }
    float GetCardRestY() const { return m_fCardRestY; }
    bool IsShow() const { return m_bShow; }
    bool IsSliding() const { return m_bSliding; }
    bool IsCardIn() const { return m_bCardIn; }
    bool IsCardReturn() const { return m_bCardReturn; }
    bool IsRevealing() const { return m_bRevealing; }
    bool IsLightShown() const { return m_bLightShow; }
    bool IsLightsRunning() const { return m_bLightsRunning; }
    bool WasMusicOn() const { return m_bMusicWasOn; }

private:
    struct SSlide {
        CCMenuAnime* panel = nullptr;
        float targetY = 0;
    };
    bool initWith(CCGameMenu* owner);
    void SlidePanels();
    void StartLights();
    void StartReveal();
    void EndReveal();

    std::vector<CCMenuAnime*> m_vecPanels;          // owned: the machine's top and bottom parts
    std::vector<float> m_vecPanelY;                 // their resting heights
    std::vector<SSlide> m_vecSliding;               // the panels still sliding in, with their heights
    CCMenuAnime* m_pStrip[2] = {nullptr, nullptr};  // owned: the running light strips
    CCLotteryCradButton* m_pCard = nullptr;         // owned
    CCAnimeEx* m_pHint = nullptr;                   // owned: the running lights over the machine
    CCAnimeEx* m_pReveal = nullptr;                 // owned
    CCMenuAnime* m_pLight = nullptr;                // owned
    float m_fCardStartY = 0;
    float m_fCardRestY = 0;
    float m_fStripY[2] = {0, 0};
    bool m_bSliding = false;
    bool m_bCardIn = false;
    bool m_bCardReturn = false;
    bool m_bRevealing = false;
    bool m_bLightShow = false;
    bool m_bLightFaded = false;  // set when the light's fade-out has ended; it is hidden on the next frame
    bool m_bLightsRunning = false;
    bool m_bMusicWasOn = false;
    bool m_bShow = false;
};
