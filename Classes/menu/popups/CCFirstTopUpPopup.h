// The first top-up offer showing a general over a turning flash, with one button that reports to the owner
// menu.
#pragma once
#include <string>

#include "menu/CCGamePopupMenu.h"

class CCMenuAnime;
class CCMenuOnEndedButton;

class CCFirstTopUpPopup : public CCGamePopupMenu {
public:
    static CCFirstTopUpPopup* create(CCGameMenu* owner, const std::string& generalId);
    ~CCFirstTopUpPopup() override;

    void SetGeneral(const std::string&) {}
    void FixedUpdate() override {}
    void OnMoveIn() override { OnShow(); }
    void OnMoveOut() override;
    void OnDrawRect() override {}
    void OnShow();
    void OnHide();

    const std::string& GetGeneralFrame() const { return m_strFrame; }
    CCMenuAnime* GetGeneral() const { return m_pGeneral; }
    CCMenuOnEndedButton* GetButton() const { return m_pButton; }

private:
    bool Init(CCGameMenu* owner, const std::string& generalId);

    std::string m_strFrame;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned, and the rest
    CCMenuAnime* m_pPanel = nullptr;
    CCMenuOnEndedButton* m_pButton = nullptr;
    CCMenuAnime* m_pFlash = nullptr;
    CCMenuAnime* m_pGeneral = nullptr;  // null when the general is not in the data tables
};
