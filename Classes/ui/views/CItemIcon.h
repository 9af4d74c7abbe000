// The picture of a reward item with its count (or have:need), its name, and a description panel shown
// while the icon is held.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCEmptyButtonBegineCB;
class CCFontShadowEx;
class CCLabelAtlasNumber;

// Holds its labels, panel and touch area through raw pointers and deletes them in the destructor,
// so pointers taken from the getters must not outlive the icon.
class CItemIcon : public CCMenuAnime {
public:
    // Returns null when Init fails. The icon and its numbers go on layer, the description panel on
    // panelLayer.
    static CItemIcon* create(const std::string& itemId, CCGameLayer* layer, CCGameLayer* panelLayer);
    ~CItemIcon() override;
    // False without the RewardItem row or its picture.
    bool Init(const std::string& itemId, CCGameLayer* layer, CCGameLayer* panelLayer, bool touchable);

    void OnShow() override;
    void OnHide() override;
    void SetCount(int n);
    void SetCount(int have, int need);
    void SetNumVisible(bool visible);
    void ShowNum();
    void SetID(const std::string& itemId);
    const std::string& GetID() const { return m_strItemId; }

    void beginCallBack(void* sender);
    void endCallBack(void* sender);

    CCLabelAtlasNumber* GetCountLabel() const { return m_pCount; }
    CCLabelAtlasNumber* GetHaveLabel() const { return m_pHave; }
    CCLabelAtlasNumber* GetNeedLabel() const { return m_pNeed; }
    CCFontShadowEx* GetNameLabel() const { return m_pName; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCFontShadowEx* GetDescription() const { return m_pDescription; }

private:
    bool m_bCountVisible = true;
    bool m_bSecondFlag = true;
    // Set by the last SetCount: true for have and need, false for the single count.
    bool m_bTwoNumbers = false;
    CCLabelAtlasNumber* m_pCount = nullptr;
    CCLabelAtlasNumber* m_pHave = nullptr;
    CCLabelAtlasNumber* m_pNeed = nullptr;
    CCFontShadowEx* m_pName = nullptr;
    // The key for the row lookup at each press; set by Init and SetID once the row is known to
    // exist.
    std::string m_strItemId;
    // Can be null after a successful Init, and then m_pDescription is null too.
    CCMenuAnime* m_pPanel = nullptr;
    CCFontShadowEx* m_pDescription = nullptr;
    CCEmptyButtonBegineCB* m_pTouch = nullptr;
};
