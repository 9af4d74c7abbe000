// The social-platform user card: photo, sex, nickname, signature, age, zodiac sign, city and distance of
// one user, over a grey backdrop, with a close button. The friend list and the hero-stage ranking board
// each hold one, unshown: nothing fills or opens it in this build.
#pragma once
#include <string>

#include "menu/CCGamePopupMenu.h"

class CCMenuClickButton;
class CCFontShadowEx;
class CCGameLayer;
class CCMenuAnime;
class HttpResSprite;
struct VeXaUserInfo;

class VEXAUserInfoPopUp : public CCGamePopupMenu {
public:
    static constexpr int kPhotoSeconds = 30;
    static constexpr float kPhotoX = -190, kPhotoY = 109;  // of the panel's centre
    static constexpr const char* kSheet = "FrameStage";
    static constexpr const char* kBoy = "VexaInfoPanelBoy.png";
    static constexpr const char* kGirl = "VexaInfoPanelGirl.png";

    static VEXAUserInfoPopUp* create(CCGameMenu* owner);
    ~VEXAUserInfoPopUp() override;

    void FixedUpdate() override {}
    void OnMoveIn() override;   // shows every part
    void OnMoveOut() override;  // hides every part
    void OnDrawRect() override {}
    void OnEnded(void* sender) override;  // the close button hides the card

    // Fills the card from a record; the photo is asked for under the user id as its cache name.
    void SetVEXAUserInfo(VeXaUserInfo* info);
    // The distance text of a record: metres, shown as kilometres with two decimals; "-" when empty.
    static std::string FormatDistance(const std::string& metres);
    // The sex picture of a record's sex text.
    static const char* SexFrame(const std::string& sex) { return sex == "0" ? kBoy : kGirl; }

    bool IsShow() const { return m_bShow; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCMenuAnime* GetSex() const { return m_pSex; }
    CCFontShadowEx* GetNickName() const { return m_pNickName; }
    CCFontShadowEx* GetSignature() const { return m_pSignature; }
    CCFontShadowEx* GetAge() const { return m_pAge; }
    CCFontShadowEx* GetZodiac() const { return m_pZodiac; }
    CCFontShadowEx* GetCity() const { return m_pCity; }
    CCFontShadowEx* GetDistance() const { return m_pDistance; }
    CCMenuClickButton* GetCloseButton() const { return m_pClose; }
    HttpResSprite* GetPhoto() const { return m_pPhoto; }

private:
    bool initWith(CCGameMenu* owner);
    void Show(bool show);

    bool m_bShow = false;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CCMenuAnime* m_pPanel = nullptr;     // owned, with the parts below as its children
    CCMenuAnime* m_pSex = nullptr;
    CCFontShadowEx* m_pNickName = nullptr;
    CCFontShadowEx* m_pSignature = nullptr;
    CCFontShadowEx* m_pAge = nullptr;
    CCFontShadowEx* m_pZodiac = nullptr;
    CCFontShadowEx* m_pCity = nullptr;
    CCFontShadowEx* m_pDistance = nullptr;
    CCMenuClickButton* m_pClose = nullptr;
    HttpResSprite* m_pPhoto = nullptr;  // an engine node in the layer, retained
};
