// The settings screen, registered under "SETING": music and sound switches, each saved through the audio
// object (keys "muisc" and "sound") on every press.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"

class CCEmptyChangeMenuButton;
class CCMenuAnime;
class CCMenuTopButton;
class CCMenuTopTitle;

class CCSetingMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "SETING";
    static CCSetingMenu* create(MenuManger* manager);
    ~CCSetingMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;

    void GetAodioInfo();
    void OnShow();
    void OnHide();

    bool IsMusic() const { return m_cMusic != 0; }
    bool IsSound() const { return m_cSound != 0; }
    CCEmptyChangeMenuButton* GetMusicButton() const { return m_pMusicButton; }
    CCEmptyChangeMenuButton* GetSoundButton() const { return m_pSoundButton; }
    CCMenuAnime* GetMusicPick() const { return m_pMusicPick; }
    CCMenuAnime* GetSoundPick() const { return m_pSoundPick; }

private:
    unsigned char m_cMusic = 0;
    unsigned char m_cSound = 0;
    CCMenuAnime* m_pPanel = nullptr;  // owned by the manager's menu back; holds the ticks and areas
    CCMenuAnime* m_pMusicPick = nullptr;
    CCMenuAnime* m_pSoundPick = nullptr;
    bool m_bOwnPanel = false;  // no menu back took the panel
    CCEmptyChangeMenuButton* m_pMusicButton = nullptr;
    CCEmptyChangeMenuButton* m_pSoundButton = nullptr;
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
};
