// The general card that list menus open for one owned general: portrait, name, stars, level, HP, attack,
// defence, fight power and skills, a bond page, a soldier page that can start a soldier upgrade, and a bar
// of six buttons (select, bonds, soldier, strengthen, rebirth, practice) gated by the creation flags and
// the player's level. It scales in from 0.1 and out again, one step a frame.
#pragma once
#include <map>
#include <string>

#include "foundation/tables/SMenuResources.h"
#include "menu/CCGamePopupMenu.h"
#include "menu/guide/CCGuideParent.h"

class CCAnimeParticle;
class CCGameLayer;
class CCEmptyButtonCB;
class CCFontShadowEx;
class CCGeneralGridButton;
class CCLabelAtlasStar;
class CCMenuAnime;
class CCMenuClickButton;
class CItemIcon;
struct SUserGeneralInfo;
namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class CCGeneralInfoPopup : public CCGamePopupMenu, public CCGuideParent {
public:
    enum EButton { kSelect = 0, kBond, kSoldier, kStrengthen, kRebirth, kPractice, kButtonCount };
    static constexpr float kScaleStart = 0.1f;
    static constexpr float kScaleStep = 0.08f;
    static constexpr float kHeadScale = 1.28f;
    static constexpr float kHeadStep = 0.12f;
    static constexpr int kStrengthenLevel = 10;
    static constexpr int kRebirthLevel = 10;
    static constexpr int kPracticeLevel = 15;
    static const char* const kButtonKey[kButtonCount];

    static CCGeneralInfoPopup* create(CCGameMenu* owner, bool select, bool bond, bool soldier,
                                      bool strengthen, bool rebirth, bool practice);
    ~CCGeneralInfoPopup() override;

    CCTransform* GetChild(const std::string& key) const override;
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override;
    void OnTouchBegen(void* sender) override {}
    void OnEnded(void* sender) override;
    virtual void OnShow();
    virtual void OnHide();

    void SetGeneralInfo(SUserGeneralInfo* general);
    void SetGeneralInfo(CCGeneralGridButton* button);
    void SetShowSelect(bool show) { m_bFlag[kSelect] = show; }

    void ShowButtons();
    void HideButtons();
    void ShowJiBan();
    void ShowSoliderInfo();
    void HideOthers();
    void resetJiBanInfo();
    void resetSoliderInfo();
    void SetAttack(int plus, int factor);
    void SetHp(int plus, int factor);
    // The cross-fade between the plus and factor labels of attack and HP: the plus labels fade out while
    // the factor labels fade in (start) and back (end). It finds no picture behind those labels, which are
    // texts, so nothing fades.
    void DoStartAnim();
    void DoEndAnim();
    void AnimCallFun();
    void beginCallBack() {}
    void endCallBack() {}

    SUserGeneralInfo* GetGeneral() const { return m_pGeneral; }
    CCGeneralGridButton* GetGridButton() const { return m_pGridButton; }
    CCMenuClickButton* GetButton(int which) const;
    CCMenuClickButton* GetUpgradeButton() const { return m_pUpgrade; }
    CCEmptyButtonCB* GetCloseBack() const { return m_pCloseBack; }
    CCFontShadowEx* GetLabel(const std::string& name) const;
    CCMenuAnime* GetCard() const { return m_pCard; }
    CCMenuAnime* GetBondPage() const { return m_pJiBanPage; }
    CCMenuAnime* GetSoldierPage() const { return m_pSoliderPage; }
    CCMenuAnime* GetSoldierIcon() const { return m_pSoldierType; }
    CItemIcon* GetGoods() const { return m_pGoods; }
    bool IsOpening() const { return m_bOpening; }
    bool IsClosing() const { return m_bClosing; }
    bool IsJiBanOpen() const { return m_bJiBanOpen; }
    bool IsSoliderOpen() const { return m_bSoliderOpen; }
    float GetScale() const { return m_fScale; }
    bool IsShown() const { return m_bShown; }
    // A tutorial step over the card waits until it is open and has finished scaling in.
    bool IsGuideOpen() const override { return m_bShown && !m_bOpening && !m_bClosing; }
    bool HasParticle() const { return m_pParticle != nullptr; }

protected:
    explicit CCGeneralInfoPopup(const char* selectFrame = "GeneralsButtonChoose.png")
        : m_strSelectFrame(selectFrame) {}
    template <class T>
    static T* Make(CCGameMenu* owner, bool select, bool bond, bool soldier, bool strengthen, bool rebirth,
                   bool practice) {
        auto* popup = new T();
        const bool flags[kButtonCount] = {select, bond, soldier, strengthen, rebirth, practice};
        if (!static_cast<CCGeneralInfoPopup*>(popup)->Init(owner, flags)) {
            delete popup;
            return nullptr;
        }
        return popup;
    }
    virtual bool Init(CCGameMenu* owner, const bool flags[kButtonCount]);
    CCGameLayer* Layer() const { return m_pLayer; }
    void OnCloseBack(CCEmptyButtonCB* sender);
    // Hands the general to a training menu and switches to it.
    void GoTo(const char* menuId);
    bool IsFighter() const;
    // The picture of the card part of that name; null for a part that is not a picture.
    engine::Sprite* GetAnimSprite(const std::string& name) const;
    static engine::FiniteTimeAction* CreateFadeAnim(bool in);
    // Fades the `from` labels out and the `to` labels in; the last fade in calls AnimCallFun.
    void CrossFade(const char* const from[2], const char* const to[2]);

    CCGameMenu* m_pOwner = nullptr;
    SUserGeneralInfo* m_pGeneral = nullptr;  // not owned
    CCGeneralGridButton* m_pGridButton = nullptr;
    bool m_bFlag[kButtonCount] = {};
    float m_fScale = 1;
    bool m_bOpening = false, m_bClosing = false;
    bool m_bJiBanOpen = false, m_bSoliderOpen = false;
    bool m_bLock = false;
    bool m_bShown = false;
    bool m_bFadedToFactor = false;  // the cross-fade shows the factor labels
    SMenuResources m_resSoldierIcon[7];
    std::string m_strSelectFrame;
    std::map<std::string, CCFontShadowEx*> m_mapLabel;  // children of the card or its pages
    std::string m_strHeadFrame;                         // the portrait's picture, released at hide

    CCGameLayer* m_pLayer = nullptr;
    CCMenuAnime* m_pBlockBack = nullptr;  // owned
    CCMenuAnime* m_pCard = nullptr;       // owned, with every node below
    CCEmptyButtonCB* m_pCloseBack = nullptr;
    CCMenuAnime* m_pDown = nullptr;
    CCMenuAnime* m_pBigHead = nullptr;
    CCLabelAtlasStar* m_pStar = nullptr;
    CCMenuAnime* m_pSoldierType = nullptr;
    CCMenuAnime* m_pStage = nullptr;
    CCMenuAnime* m_pMaxStage = nullptr;
    CCMenuAnime* m_pSkillIcon = nullptr;
    CCMenuAnime* m_pButtonsBack = nullptr;
    CCMenuClickButton* m_pButton[kButtonCount] = {};
    CCMenuAnime* m_pJiBanPage = nullptr;
    CCMenuAnime* m_pSoliderPage = nullptr;
    CCMenuAnime* m_pSoliderHead = nullptr;
    CItemIcon* m_pGoods = nullptr;
    CCMenuClickButton* m_pUpgrade = nullptr;
    CCAnimeParticle* m_pParticle = nullptr;  // owned, made at each show
};
