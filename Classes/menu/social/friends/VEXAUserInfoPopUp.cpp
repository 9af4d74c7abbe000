/*
 * Builds a centred card of pictures and labels over a backdrop, fills it from one user record and
 * shows or hides it as a whole. create runs initWith, which leaves the card hidden;
 * SetVEXAUserInfo replaces the contents and OnMoveIn makes the parts visible. Part pointers stay
 * null when setup fails, so filling the card tests them before use. The sex picture, labels and
 * close button belong to the panel, while the photo is an engine node placed in the layer on its
 * own.
 */
#include "menu/social/friends/VEXAUserInfoPopUp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/Log.h"
#include "menu/CCGameMenu.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/VeXaUserInfo.h"
#include "model/HttpResSprite.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;

namespace {
const engine::Color3B kText(80, 52, 35);
const char kNone[] = "-";
constexpr int kBackdropZ = 0, kPanelZ = 1, kPhotoZ = 2;
// Places on the panel, as parts of its width and height.
constexpr float kSexX = -0.12f, kSexY = 0.3f;
constexpr float kNickX = 0.15f, kNickY = 0.3f;
constexpr float kLabelX = 0.12f;
constexpr float kAgeY = 0.16f, kZodiacY = 0.06f, kCityY = -0.04f, kDistanceY = -0.14f;
constexpr float kSignatureY = -0.3f;
constexpr float kCloseX = 0.42f, kCloseY = 0.42f;

const char* OrNone(const std::string& text) {
    return text.empty() ? kNone : text.c_str();
}
}  // namespace

VEXAUserInfoPopUp* VEXAUserInfoPopUp::create(CCGameMenu* owner) {
    auto* popup = new VEXAUserInfoPopUp();
    // The result of initWith is not passed on: without a layer the caller still gets a card, with
    // null parts and IsShow false.
    popup->initWith(owner);
    return popup;
}

// Deleting the panel takes its child parts along. The photo has the layer as its parent, so it is
// removed from there before the reference taken in initWith is given back.
VEXAUserInfoPopUp::~VEXAUserInfoPopUp() {
    delete m_pPanel;
    delete m_pBackdrop;
    if (m_pPhoto) {
        m_pPhoto->removeFromParent();
        m_pPhoto->release();
    }
}

bool VEXAUserInfoPopUp::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    if (!layer) {
        engine::log("---VEXAUserInfoPopUp::initWith: no layer, the card shows nothing");
        return false;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = CCMenuAnime::create(kSheet, "MainPanelGray.png", layer, true);
    if (m_pBackdrop) {
        m_pBackdrop->SetPosition(win.width / 2, win.height / 2);
        m_pBackdrop->SetZOrder(kBackdropZ);
        // Scaled by height alone: a picture 320 high in a window 640 high gets scale 2. The test
        // avoids a division by zero.
        if (m_pBackdrop->GetHeight() > 0) m_pBackdrop->SetScale(win.height / m_pBackdrop->GetHeight());
        m_pBackdrop->SetOriginalSize(win);  // nothing behind the card takes a touch
    }
    m_pPanel = CCMenuAnime::create(kSheet, "VexaInfoPanel.png", layer, false);
    if (!m_pPanel) return false;
    m_pPanel->SetPosition(win.width / 2, win.height / 2);
    m_pPanel->SetZOrder(kPanelZ);
    const float w = m_pPanel->GetWidth(), h = m_pPanel->GetHeight();

    m_pSex = Keep(m_pPanel, "Sex", CCMenuAnime::create(kSheet, kBoy, layer, false));
    if (m_pSex) m_pSex->SetLocalPos(kSexX * w, kSexY * h);
    // A label starts out as "-", so a card not yet filled shows dashes. When the label cannot be
    // made, null is returned and its member stays null.
    auto label = [&](const char* key, float size, const engine::Size& box, float x, float y) {
        CCFontShadowEx* l = Keep(m_pPanel, key, popup_parts::MakeLabel(kNone, size, box, kText, layer));
        if (l) l->SetLocalPos(x, y);
        return l;
    };
    m_pNickName = label("NickName", 30, engine::Size(450, 60), kNickX * w, kNickY * h);
    m_pSignature = label("Signing", 24, engine::Size(360, 144), kLabelX * w, kSignatureY * h);
    const engine::Size line(360, 48);
    m_pAge = label("Age", 24, line, kLabelX * w, kAgeY * h);
    m_pZodiac = label("Xinzuo", 24, line, kLabelX * w, kZodiacY * h);
    m_pCity = label("City", 24, line, kLabelX * w, kCityY * h);
    m_pDistance = label("Distance", 24, line, kLabelX * w, kDistanceY * h);
    m_pClose = Keep(m_pPanel, "Close", CCMenuClickButton::create(kSheet, "VexaInfoPanelClose.png", layer));
    if (m_pClose) {
        m_pClose->OnInit(this, "");
        m_pClose->SetLocalPos(kCloseX * w, kCloseY * h);
        m_pClose->SetLocalZOrder(1);
    }
    m_pPhoto = HttpResSprite::create("", "", kPhotoSeconds);
    m_pPhoto->retain();
    // The photo does not follow the panel: its place is worked out once, from the panel's render
    // position at this moment.
    m_pPhoto->setPosition(
        engine::Point(m_pPanel->GetRenderPositionX() + kPhotoX, m_pPanel->GetRenderPositionY() + kPhotoY));
    layer->addChild(m_pPhoto, kPhotoZ);
    m_bShow = true;
    OnMoveOut();
    return true;
}

// "1234" becomes 1.234 and so "1.23km", "-500" becomes "0.50km" through fabs, and "abc" or "inf"
// becomes "0.00km".
std::string VEXAUserInfoPopUp::FormatDistance(const std::string& metres) {
    if (metres.empty()) return kNone;
    // A text that is no number reads as 0, as the platform's own reader does.
    const double km = std::fabs(std::strtod(metres.c_str(), nullptr)) / 1000.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2fkm", std::isfinite(km) ? km : 0.0);
    return text;
}

// A null record leaves the card as it was. Empty label texts become "-", except the nickname,
// which is set as it comes.
void VEXAUserInfoPopUp::SetVEXAUserInfo(VeXaUserInfo* info) {
    if (!info) return;
    if (m_pPhoto)
        m_pPhoto->resetImageAddress(info->m_strPhotoUrl.c_str(), info->m_strUserId.c_str(), kPhotoSeconds);
    if (m_pNickName) m_pNickName->SetString(info->m_strNickName);
    if (m_pSex) m_pSex->ChangeSpriteFrame(kSheet, SexFrame(info->m_strSex));
    if (m_pAge) m_pAge->SetString(OrNone(info->m_strAge));
    if (m_pZodiac) m_pZodiac->SetString(OrNone(info->m_strZodiac));
    if (m_pCity) m_pCity->SetString(OrNone(info->m_strCity));
    if (m_pSignature) m_pSignature->SetString(OrNone(info->m_strSignature));
    if (m_pDistance) m_pDistance->SetString(FormatDistance(info->m_strDistance));
}

void VEXAUserInfoPopUp::Show(bool show) {
    // The braced list needs a single element type, hence the cast of the close button to its base.
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pSex, static_cast<CCMenuAnime*>(m_pClose)})
        popup_parts::Show(part, show);
    for (CCFontShadowEx* l : {m_pNickName, m_pSignature, m_pAge, m_pZodiac, m_pCity, m_pDistance})
        popup_parts::Show(l, show);
    if (m_pPhoto) m_pPhoto->setVisible(show);
}

void VEXAUserInfoPopUp::OnMoveIn() {
    m_bShow = true;
    Show(true);
}

void VEXAUserInfoPopUp::OnMoveOut() {
    m_bShow = false;
    Show(false);
}

void VEXAUserInfoPopUp::OnEnded(void* sender) {
    // Hides the card but keeps it for the next OnMoveIn. The first test stops a null sender from
    // matching a null m_pClose.
    if (sender && sender == m_pClose) OnMoveOut();
}
