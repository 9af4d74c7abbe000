// The strip of three tabs under a menu title. Its tabs report their releases to the owner menu's
// OnEnded(tab, ""), which tells them apart with GetCmd; the selected tab shows its "Big" frame and takes no
// touch.
#pragma once
#include <string>

#include "ui/pictures/CCMenuAnime.h"

class CCGameMenu;
class CCMenuOnEndedButton;

class UITable : public CCMenuAnime {
public:
    enum State { kLeft = 1, kMiddle = 2, kRight = 3 };  // any other value is the right tab
    static constexpr float kSideX = 0.35f;              // of the strip's width

    // The training menus' strip: the second tab is gray below this level, the third below kThirdTabLevel.
    static constexpr int kSecondTabLevel = 10;
    static constexpr int kThirdTabLevel = 15;

    static UITable* create(const std::string& sheet, const std::string& frame, CCGameLayer* layer,
                           CCGameMenu* menu);  // null when the picture cannot be set up

    void InitCmds(const std::string& sheet, const std::string& left, const std::string& middle,
                  const std::string& right);
    CCMenuOnEndedButton* GetCmd(int state) const;
    void SetBigState(int state);
    // The training strip's level gates: the middle tab gray below level 10, the right one below 15.
    void SetLevelGates(int playerLevel);
    void OnShow() override;
    void OnHide() override;

    // The shared strips: the training menus and the bag menus. Each names the tab of its menu id (0 none).
    static const char* const kTrainingIds[3];
    static const char* const kBagIds[3];
    static int StateOf(const char* const ids[3], const std::string& menuId);

private:
    CCGameLayer* m_pLayer = nullptr;
    CCGameMenu* m_pOwnerMenu = nullptr;
    CCMenuOnEndedButton* m_pLeft = nullptr;  // keyed children: deleted with the strip
    CCMenuOnEndedButton* m_pMiddle = nullptr;
    CCMenuOnEndedButton* m_pRight = nullptr;
};
