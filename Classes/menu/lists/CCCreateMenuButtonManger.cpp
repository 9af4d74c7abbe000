/*
 * Builds one row card from a background picture, two number labels and a text label, each placed
 * by a fraction of the card's own width and height. The card comes first because its size places
 * the rest. Only the card is required: a label that cannot be created is left out and the card is
 * still returned, so code that looks a part up by its key must allow for its absence.
 */
#include "menu/lists/CCCreateMenuButtonManger.h"

#include "foundation/CCLanguageInfo.h"
#include "menu/CCGameMenu.h"
#include "menu/lists/CCPaperStageButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelFriendLLT.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kTimeMap[] = "FriendTimeNum";
const char kLevelMap[] = "GeneralsLvNum";
const char kLevelPrefix[] = "-./";
constexpr float kNameFontSize = 22;
}  // namespace

CCPaperStageButton* CCCreateMenuButtonManger::CreateGeneralPaper(CCGameMenu* menu, CCGameLayer* layer) {
    CCPaperStageButton* card = CCPaperStageButton::create(kPaperSheet, kPaperFrame, layer);
    if (!card) return nullptr;
    const float w = card->GetWidth(), h = card->GetHeight();
    card->SetPosition(0, CCTransform::kHideOffset);
    card->SetLocalPosX(w * 0.05f);
    card->SetChange(false);
    // Without a menu the card is still built, but gets no manager and no owner id.
    if (menu) {
        card->SetManager(menu->GetMenuManger());
        card->SetOwnerId(menu->GetMenuId());
    }

    SLabelAtlasInfo time;
    time.strMapFile = kTimeMap;
    time.itemWidth = 16;
    time.itemHeight = 20;
    // In ASCII '*' comes one before '+', so in language 1 each character lies one place further
    // from the start: '0' is at offset 6 instead of 5.
    time.startChar = CCLanguageInfo::s_languageInfo.m_nLanguage != 1 ? '+' : '*';
    if (CCLabelFriendLLT* login = CCLabelFriendLLT::create(time, layer)) {
        login->SetLocalPos(w * -0.04f, h * -0.13f);
        login->SetLocalZOrder(1);
        card->AddChildTransform("LoginTime", login);
    }

    SLabelAtlasInfo level;
    level.strMapFile = kLevelMap;
    level.itemWidth = 16;
    level.itemHeight = 22;
    level.startChar = '+';
    if (CCLabelAtlasNumber* lev = CCLabelAtlasNumber::create(level, layer, 3, false)) {
        lev->SetOtherFirst(kLevelPrefix);
        lev->SetLocalPos(w * -0.23f, h * -0.08f);
        lev->SetLocalZOrder(5);
        card->AddChildTransform("Lev", lev);
    }

    if (CCFontShadowEx* name =
            CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, kNameFontSize,
                                   engine::Size(w * 0.4f, h * 0.28f), layer)) {
        name->SetColor(engine::Color3B(255, 255, 255));
        name->SetHorizontalAlignment(static_cast<int>(engine::TextHAlignment::Center));
        name->SetVerticalAlignment(static_cast<int>(engine::TextVAlignment::Center));
        name->SetLocalPos(w * -0.1f, h * 0.1f);
        name->SetLocalZOrder(1);
        card->AddChildTransform("FontName", name);
    }
    return card;
}
