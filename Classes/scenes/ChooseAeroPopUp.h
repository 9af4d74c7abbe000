// The server choice box of the login scene: one button per game area, new areas first, over a backdrop;
// a touch anywhere else closes it. Making it also chooses the area the login starts with.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "foundation/CCLiveObject.h"

class CCButtonClickCB;
class CCEmptyButtonCB;
class CCGameLayer;
class CCMenuAnime;
class CGameAreaTable;
class CResTable;
class LoginManager;

class ChooseAeroPopUp : public engine::Object, public CCLiveObject {
public:
    static constexpr float kColumnX = 0.23f;    // of the panel's width, left (even index) and right (odd)
    static constexpr float kFirstRowY = 0.42f;  // of the panel's height
    static constexpr float kRowStep = 70;
    static constexpr float kStateX = 0.4f;  // the state mark, of the button's width
    static constexpr float kFontSize = 22;
    static constexpr float kFontBoxPerByte = 22;
    static constexpr float kFontBoxHeight = 44;

    // The highest NewServer value of the game-area table.
    static int s_iNewAreaID;

    // The box (hidden) on the layer; the area of the saved "area_id", else the first new one, is chosen.
    static ChooseAeroPopUp* create(CCGameLayer* layer, LoginManager* manager);
    // The rows of a game-area table as the box lists them (the new ones, then the others, each in key order)
    // with s_iNewAreaID set, and the row to choose: the saved area (LoginManager::s_strArea), else the first
    // new row, else the first other row, counting only rows with a valid address; null when none has one.
    static CGameAreaTable* SortAreas(const CResTable& table, std::vector<CGameAreaTable*>& ordered);
    ~ChooseAeroPopUp() override;
    bool Init(CCGameLayer* layer, LoginManager* manager);

    virtual void FixedUpdate() {}
    virtual void OnDrawRect() {}
    virtual void OnMoveIn();
    virtual void OnMoveOut();
    bool IsShow() const { return m_bShow; }

    CCButtonClickCB* createButton(CCGameLayer* layer, const std::string& text, bool isNew);
    void aero_callBack(CCButtonClickCB* button);
    void close_callBack(CCEmptyButtonCB* sender);

    // The area buttons in the order they stand in the box (owned by the panel).
    const std::vector<CCButtonClickCB*>& GetButtons() const { return m_vecButtons; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }

private:
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CCMenuAnime* m_pPanel = nullptr;     // owned, with the buttons as its children
    LoginManager* m_pManager = nullptr;
    std::vector<CCButtonClickCB*> m_vecButtons;
    CCEmptyButtonCB* m_pClose = nullptr;  // owned
    bool m_bShow = true;
};
