// The synthesis of the fragment chosen in the fragment bag ("CHIP_SYNTH"): start it (command 45), count
// down the seconds the server gave, ask the price of finishing at once (command 56) and finish at once
// (command 55). The countdown restarts from the fragment record on every entry.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"

class CCLabelAtlasNTM;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuOnSelectButton;
class CCWarnInfoPopup;
struct SGeneralFragmentInfo;
struct SUserGeneralInfo;

class CCChipSynthMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "CHIP_SYNTH";
    static constexpr uint16_t kSynthesisCommand = 45;
    static constexpr uint16_t kFinishCommand = 55;
    static constexpr uint16_t kPriceCommand = 56;
    enum EPopup { kPopupFinish, kPopupCannot, kPopupError, kPopupCount };

    static CCChipSynthMenu* create(MenuManger* manager);
    ~CCChipSynthMenu() override;

    void FixedUpdate() override;  // the countdown and the popups
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;  // start and finish-now
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;  // the popups
    void OnRecvPacket(SocketPacket* packet) override;

    void UpdateState();
    void UpdateCodeTime();
    void OnShow();
    void OnHide();
    void SendFragmentSynthesis();
    void SendGetFragmentRmb();
    void SendImmediatelyFragment();
    void RecvFragmentSynthesis(SocketPacket* packet);
    void RecvGetFragmentRmb(SocketPacket* packet);
    void RecvImmediatelyFragment(SocketPacket* packet);

    // The template's first "%d" replaced by the number; no other directive is read, so a text of the
    // language table can never make the formatting read what is not there.
    static std::string FormatPrice(const std::string& text, int price);

    unsigned int GetFragmentId() const { return m_unFragmentId; }  // 0: nothing shown
    int GetSecondsLeft() const { return m_nSecondsLeft; }
    bool IsCounting() const { return m_nSecondsLeft >= 1; }
    // The countdown as shown: hours (modulo 24), minutes, seconds.
    int GetShownHours() const { return m_nShown[0]; }
    int GetShownMinutes() const { return m_nShown[1]; }
    int GetShownSeconds() const { return m_nShown[2]; }
    CCMenuOnSelectButton* GetStartButton() const { return m_pStart; }
    CCMenuOnSelectButton* GetFinishButton() const { return m_pFinish; }
    CCWarnInfoPopup* GetPopup(EPopup which) const;
    const std::string& GetFinishText() const { return m_strFinishText; }

protected:
    CCChipSynthMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    SGeneralFragmentInfo* Fragment() const;  // the shown fragment's record, or null
    void SendFragment(uint16_t command);
    void StartCountdown(int seconds);
    void ShowCountdown(int remaining);
    void ShowPopup(EPopup which);

    unsigned int m_unFragmentId = 0;
    int m_nSecondsLeft = 0;
    uint64_t m_ullStartTick = 0;
    int m_nLastShown = 0;
    int m_nShown[3] = {};
    std::string m_strFinishText;
    SUserGeneralInfo* m_pGeneral = nullptr;  // owned: the general the fragment makes
    std::string m_strGeneralFrame;           // its picture, released on leaving
    std::string m_strGeneralSheet;
    CCMenuAnime* m_pGeneralPicture = nullptr;  // owned, as is every widget below (the title is the base's)
    CCMenuClickButton* m_pReturn = nullptr;
    CCMenuAnime* m_pPanel = nullptr;
    CCMenuOnSelectButton* m_pStart = nullptr;
    CCMenuOnSelectButton* m_pFinish = nullptr;
    CCMenuAnime* m_pStartTip = nullptr;
    CCMenuAnime* m_pLeftTime = nullptr;
    CCMenuAnime* m_pIng = nullptr;
    CCLabelAtlasNTM* m_pTime = nullptr;
    bool m_bTimeShown = false;
    CCWarnInfoPopup* m_pPopup[kPopupCount] = {};
};
