// The soldier team, registered under "SOLDIER_TEAM". It has no screen of its own: it holds the boxes that
// report a failed soldier upgrade and plays the level-up when one succeeds; the menu manager's handling of
// the soldier-upgrade answer reaches it.
#pragma once
#include "engine/Object.h"
#include "menu/CCGameMenu.h"

class CCWarnInfoPopup;

class CCSoldierTeamMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "SOLDIER_TEAM";
    static constexpr int kLevelUpFrames = 26;
    static constexpr float kLevelUpFrameSeconds = 0.05f;
    static constexpr int kLevelUpZ = 1000;
    static constexpr float kLevelUpScale = 2;
    enum EPopup { kPopupError, kPopupMoney, kPopupLevel, kPopupMaterial, kPopupNetwork, kPopupCount };

    static CCSoldierTeamMenu* create(MenuManger* manager);
    ~CCSoldierTeamMenu() override;
    void InitMenu(MenuManger* manager);

    void FixedUpdate() override;  // the boxes' scale-in
    void OnMoveIn() override {}
    void OnMoveOut() override {}
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    // OK on a box closes it and clears the model's soldier-upgrade state and failure code.
    void OnEnded(void* sender, std::string targetId) override;

    // The level-up picture in the middle of the window, played once.
    void PlayLevelUp();
    // An action callback that disposes of the node it is given: the node leaves its parent, which held it.
    void LevelUpCallBack(engine::Object* sender);
    // The box of a failed upgrade's status: 2 money, 3 level, 4 material, any other the network box.
    static EPopup PopupOfStatus(int status);
    CCWarnInfoPopup* GetPopup(EPopup which) const;

private:
    CCWarnInfoPopup* m_pPopup[kPopupCount] = {};  // owned
};
