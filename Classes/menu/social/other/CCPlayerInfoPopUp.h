// The player card, opened from the user bar of the main-menu scene: the player's name, leading general,
// level, experience, fight power and stock of currencies and items, read from the model at each opening,
// with a button to the name change.
#pragma once
#include <map>
#include <string>

class CCButtonClickCB;
class CCFontShadowEx;
class CCGameLayer;
class CCGeneralHeadButton;
class CCLabelAtlasNumber;
class CCMenuAnime;
class MenuManger;
struct SGameUserInfo;

class CCPlayerInfoPopUp {
public:
    static CCPlayerInfoPopUp* create(CCGameLayer* layer, MenuManger* manager);
    CCPlayerInfoPopUp() = default;
    virtual ~CCPlayerInfoPopUp();
    CCPlayerInfoPopUp(const CCPlayerInfoPopUp&) = delete;
    CCPlayerInfoPopUp& operator=(const CCPlayerInfoPopUp&) = delete;
    void initWithMenu(CCGameLayer* layer, MenuManger* manager);

    virtual void OnMoveIn();  // shows the card and fills every value
    virtual void OnMoveOut();
    virtual void FixedUpdate() {}
    virtual void OnDrawRect() {}
    void updateInfo();
    void OnButtonEnded(void* sender);  // rename: the name change screen; close: the card hides

    // The sum of the fight power of every owned general of type 1, in a team or not.
    static int FightPower(const SGameUserInfo& user);

    bool IsShow() const { return m_bShow; }
    CCFontShadowEx* GetLabel(const std::string& key) const;
    CCLabelAtlasNumber* GetLevel() const { return m_pLevel; }
    CCGeneralHeadButton* GetHead() const { return m_pHead; }
    CCButtonClickCB* GetRenameButton() const { return m_pRename; }
    CCButtonClickCB* GetCloseButton() const { return m_pClose; }

private:
    void Show(bool show);

    CCGameLayer* m_pLayer = nullptr;
    MenuManger* m_pManager = nullptr;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CCMenuAnime* m_pPanel = nullptr;     // owned, with every part below as a keyed child
    CCButtonClickCB* m_pRename = nullptr;
    CCButtonClickCB* m_pClose = nullptr;
    CCGeneralHeadButton* m_pHead = nullptr;
    CCLabelAtlasNumber* m_pLevel = nullptr;
    std::map<std::string, CCFontShadowEx*> m_mapLabel;  // the eleven labels by child key
    bool m_bShow = false;
};
