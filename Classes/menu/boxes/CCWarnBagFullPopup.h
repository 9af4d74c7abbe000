// The capacity box of the bag expansion and friend-limit menus: an icon, a word picture, the current and
// maximum counts and two buttons (Expand and Sell with a close button for the bag, else OK and Cancel).
// Every button release goes to the owner menu as OnEnded(button, "").
#pragma once
#include <string>

#include "foundation/tables/SMenuResources.h"
#include "menu/CCGamePopupMenu.h"
#include "menu/boxes/CCPopupFrame.h"

class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuPopupButton;

class CCWarnBagFullPopup : public CCGamePopupMenu {
public:
    static constexpr int kLayerPriority = 10;
    static constexpr const char* kBagIcon = "MainPanelIconBag.png";

    // The title is a text the caller has looked up; icon and word are pictures.
    static CCWarnBagFullPopup* create(CCGameMenu* owner, const std::string& title, const SMenuResources& icon,
                                      const SMenuResources& word);
    ~CCWarnBagFullPopup() override;

    void SetValue(int current, int maximum);
    void SetWordIcon(const std::string& frame);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override {}
    void OnEnded(void* sender) override;
    void OnShow();
    void OnHide();

    bool IsShown() const { return m_bShown; }
    bool IsBagVariant() const { return m_bBag; }
    bool IsScaling() const { return m_frame.IsScaling(); }
    float GetScale() const { return m_frame.GetScale(); }
    CCMenuPopupButton* GetOkButton() const { return m_pOk; }
    CCMenuPopupButton* GetCancelButton() const { return m_pCancel; }
    CCMenuPopupButton* GetCloseButton() const { return m_pClose; }
    CCLabelAtlasNumber* GetCurrentCount() const { return m_pCurCount; }
    CCLabelAtlasNumber* GetMaximumCount() const { return m_pMaxCount; }
    const CCPopupFrame& GetFrame() const { return m_frame; }

private:
    CCWarnBagFullPopup() = default;
    void ShowCounts(bool show);

    std::string m_strText;
    CCMenuPopupButton* m_pOk = nullptr;  // children of the panel, as are the pictures and counts
    CCMenuPopupButton* m_pCancel = nullptr;
    CCMenuPopupButton* m_pClose = nullptr;
    CCMenuAnime* m_pIcon = nullptr;
    CCMenuAnime* m_pWord = nullptr;
    CCLabelAtlasNumber* m_pMaxCount = nullptr;
    CCLabelAtlasNumber* m_pCurCount = nullptr;
    CCPopupFrame m_frame;
    bool m_bShown = true;
    bool m_bBag = false;
};
