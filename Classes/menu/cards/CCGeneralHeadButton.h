// The portrait of a general (head type 1) or the tall card of a team slot (head type 2): the picture with
// its level, plus number and name, a selection frame and a light; a team slot also shows an add mark while
// empty, the name in large, the attack and the soldier-type icon or the leader word. A release calls the
// owner menu's OnSelect and OnEnded, a 0.5 s hold its OnLongEnded. The head does not own the general.
#pragma once
#include <string>
#include <vector>

#include "foundation/CCLiveObject.h"
#include "foundation/tables/SMenuResources.h"
#include "ui/pictures/CCMenuAnime.h"

class CCFontShadowEx;
class CCGameMenu;
class CCLabelAtlasEx;
class CCLabelAtlasNumber;
struct SUserGeneralInfo;

class CCGeneralHeadButton : public CCMenuAnime {
public:
    enum HeadType { kHeadPortrait = 1, kHeadTeamSlot = 2 };
    static constexpr float kLongPressSeconds = 0.5f;
    static constexpr float kSlotRefWidth = 114;
    static constexpr float kSlotRefHeight = 516;

    // Null when Init fails.
    static CCGeneralHeadButton* create(CCGameLayer* layer, int headType);
    CCGeneralHeadButton() = default;
    ~CCGeneralHeadButton() override;
    bool Init(int country, CCGameLayer* layer, int headType);

    void OnInit(CCGameMenu* menu, const std::string& id);
    void SetHeadInfo(SUserGeneralInfo* general);
    void SetHead(const SMenuResources& picture);
    void SetFrame(int country);
    void ShowGeneralName(bool show);
    void SetNoIndex(int index);
    void SetNDM(int left, int right, bool warn);
    // Scales the picture, the selection frame, the light and the number labels.
    void SetScale(float s);
    void OnSelect();
    void OnUnselect();
    void SetSelect(bool selected);
    void DeleteGeneralInfo();  // deletes the shown general for a menu that handed the head a copy
    void PlayPlusFade();
    void SetLeader(bool leader) { m_bLeader = leader; }

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    void OnShow() override;
    void OnHide() override;

    virtual void OnDrawRect();
    virtual void OnEnded();
    virtual void OnLongEnded();
    virtual void OnEmpty();

    int GetHeadType() const { return m_nHeadType; }
    const std::string& GetTargetId() const { return m_strTargetId; }
    CCGameMenu* GetOwner() const;  // null when unbound or gone
    SUserGeneralInfo* GetGeneralInfo() const { return m_pGeneral; }
    bool IsEmpty() const { return m_bEmpty; }
    bool IsSelected() const { return m_bSelected; }
    bool IsLeader() const { return m_bLeader; }
    bool IsPressed() const { return m_bPressed; }
    bool IsLongFired() const { return m_bLongPressed; }
    int GetIndex() const { return m_nIndex; }
    CCMenuAnime* GetUseBottom() const { return m_pUseBottom; }
    CCMenuAnime* GetWhite() const { return m_pWhite; }
    CCMenuAnime* GetEmptyAdd() const { return m_pEmptyAdd; }
    CCMenuAnime* GetLeader() const { return m_pLeader; }
    CCMenuAnime* GetSpecical() const { return m_pSpecical; }
    CCFontShadowEx* GetBigName() const { return m_pBigName; }
    CCLabelAtlasNumber* GetFight() const { return m_pFight; }
    CCLabelAtlasNumber* GetLevLabel() const { return m_pLev; }
    CCLabelAtlasNumber* GetPlusLabel() const { return m_pPlus; }
    CCFontShadowEx* GetNameLabel() const { return m_pName; }
    CCLabelAtlasNumber* GetLeftNumber() const { return m_pNDL; }
    CCLabelAtlasNumber* GetRightNumber() const { return m_pNDR; }
    // The soldier-type icon frame of a specialization (1 to 6), "" for any other.
    static const char* SoldierIcon(int specialization);

protected:
    void ShowHeadIcon();
    void StartLongPress();
    void StopLongPress();
    // A label or picture of the head, placed at a local offset and z-order.
    void AddPart(const std::string& key, CCTransform* part, float x, float y, int z);
    CCLabelAtlasNumber* MakeNumber(const std::string& map, uint32_t startChar, int digits, int alignment);
    static void ShowPart(CCTransform* part, bool show);
    // The same for a part of a known kind, without looking its kind up.
    static void ShowPart(CCMenuAnime* part, bool show);
    static void ShowPart(CCFontShadowEx* part, bool show);
    static void ShowPart(CCLabelAtlasEx* part, bool show);
    // The level, plus and name labels are made (or never will be): binding a general makes no part.
    bool HasHeadLabels() const { return m_pLev || m_bNDM; }

    int m_nHeadType = kHeadPortrait;
    CCGameMenu* m_pOwner = nullptr;
    CCLiveObject::Token m_ownerToken;
    std::string m_strTargetId;
    CCMenuAnime* m_pEmptyAdd = nullptr;  // the parts are keyed children: the head's destructor deletes them
    CCMenuAnime* m_pLeader = nullptr;
    CCMenuAnime* m_pSpecical = nullptr;
    CCFontShadowEx* m_pBigName = nullptr;
    CCLabelAtlasNumber* m_pFight = nullptr;
    CCMenuAnime* m_pUseBottom = nullptr;
    CCMenuAnime* m_pWhite = nullptr;
    CCLabelAtlasNumber* m_pLev = nullptr;
    CCLabelAtlasNumber* m_pPlus = nullptr;
    CCFontShadowEx* m_pName = nullptr;
    CCLabelAtlasNumber* m_pNDL = nullptr;
    CCLabelAtlasNumber* m_pNDR = nullptr;
    bool m_bLeader = false;
    bool m_bShowName = false;
    bool m_bScaled[4] = {false, false, false, false};  // level, left, right and plus labels
    bool m_bSelected = false;
    bool m_bEmpty = true;
    bool m_bNoIndex = false;
    bool m_bNDM = false;
    bool m_bShowLev = true;
    int m_nIndex = 0;
    SUserGeneralInfo* m_pGeneral = nullptr;  // not owned
    CCTransform* m_pFadeLabel = nullptr;
    std::vector<SMenuResources> m_vecCountry;  // the portrait frame by country
    engine::Action* m_pLongPress = nullptr;
    bool m_bPressed = false;
    bool m_bMove = false;
    bool m_bLongPressed = false;
};
