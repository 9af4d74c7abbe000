// Builders of shared list rows.
#pragma once

class CCGameLayer;
class CCGameMenu;
class CCPaperStageButton;

class CCCreateMenuButtonManger {
public:
    static constexpr const char* kPaperSheet = "MainFriend";
    static constexpr const char* kPaperFrame = "FrameNamePaper.png";

    // A player row card for the friend screens, parked out of sight and bound to the menu: "LoginTime"
    // (time since the last login), "Lev" (the leading general's level) and "FontName" (the player's name),
    // which the menu fills. Null when the card picture cannot be set up.
    static CCPaperStageButton* CreateGeneralPaper(CCGameMenu* menu, CCGameLayer* layer);
};
