/*
 * Builds a tree of pictures, labels and buttons once and refills it for each general. Init hangs
 * the parts under the card and leaves them hidden; SetGeneralInfo writes the texts, and OnMoveIn
 * starts a scale that FixedUpdate carries on until the stars and buttons appear. Presses arrive at
 * OnEnded, which toggles a page, passes the choice to the owner, switches menu, sends an upgrade
 * or starts closing. m_bShown, m_bOpening and m_bClosing hold the state between calls, so
 * FixedUpdate has to keep running for the card to finish opening or to hide.
 */
#include "menu/popups/CCGeneralInfoPopup.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "menu/CCGameMenu.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/GameMenuHelpers.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/ResFactory.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/effects/CCAnimeParticle.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasStar.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/CItemIcon.h"

using popup_parts::Keep;
using popup_parts::Show;

namespace {
const char kSheet[] = "MainGenerals";
const engine::Color3B kLabel(230, 230, 230);
const engine::Color3B kShort(255, 0, 0);
const char kCardParticle[] = "Card";
constexpr int kCardParticleKind = 0;
const char kWineItem[] = "3";  // the soldier-upgrade material, reward type 3
// Button centres as fractions of the bar's width, in EButton order: on a bar 600 wide the outer
// two stand at -231 and 231.
constexpr float kButtonX[CCGeneralInfoPopup::kButtonCount] = {-0.385f, -0.23f, -0.0755f,
                                                              0.0755f, 0.23f,  0.385f};
const char* const kButtonFrame[CCGeneralInfoPopup::kButtonCount] = {nullptr,  // the select frame of the class
                                                                    "GeneralsButtonJiban.png",
                                                                    "GeneralsButtonSolider.png",
                                                                    "GeneralsButtonStrengthen.png",
                                                                    "GeneralsButtonRebirth.png",
                                                                    "GeneralsButtonPractice.png"};
// Entry 0 carries its extension and the others do not, so Init passes them all through WithPng.
const char* const kSoldierIcon[7] = {"GeneralsIconEmpty.png", "GeneralsIconInfantry", "GeneralsIconCavalry",
                                     "GeneralsIconArcher",    "GeneralsIconMagician", "GeneralsIconSiege",
                                     "GeneralsIconNurse"};

// Label name, font size, box, place on its parent (fractions of the parent's size).
struct SLabelDef {
    // Also the key in m_mapLabel, so GetLabel needs exactly this spelling.
    const char* name;
    float size, w, h, x, y;
};
// OnShow walks this table to show the labels of the card's front, so a label added here is
// created, placed and shown without further code.
const SLabelDef kCardLabels[] = {
    {"NameFont", 36, 360, 54, 0, 0.43f},
    {"GenLevFont", 24, 120, 36, -0.3f, 0.3f},
    {"GenLevMaxFont", 24, 120, 36, -0.15f, 0.3f},
    {"HpNumFont", 24, 160, 36, -0.2f, -0.18f},
    {"AttackNumFont", 24, 160, 36, 0.2f, -0.18f},
    {"DefNumFont", 24, 160, 36, -0.2f, -0.24f},
    {"GenpQui", 24, 160, 36, 0.2f, -0.24f},
    {"AttackNumAddFont", 20, 100, 30, 0.35f, -0.18f},
    {"AttackNumXFont", 20, 100, 30, 0.45f, -0.18f},
    {"HpNumAddFont", 20, 100, 30, -0.05f, -0.18f},
    {"HpNumXFont", 20, 100, 30, 0.05f, -0.18f},
    {"SkillLev", 24, 120, 36, 0.35f, -0.31f},
    {"InitiativeSkillNameFont", 24, 300, 36, -0.2f, -0.31f},
    {"InitiativeSkillExplainFont", 20, 520, 60, 0, -0.37f},
    {"PassivitySkillNameFont", 24, 300, 36, -0.2f, -0.43f},
    {"PassivitySkillExplainFont", 20, 520, 60, 0, -0.48f},
};
// Kept apart from the card labels because these belong to the soldier page: ShowSoliderInfo and
// HideOthers walk this table, and OnShow leaves it alone.
const SLabelDef kSoldierLabels[] = {
    {"My_SoliderName", 36, 300, 54, 0.1f, 0.3f}, {"SoliderLev", 24, 160, 36, 0.1f, 0.18f},
    {"Soliderunknow", 24, 160, 36, 0.1f, 0.08f}, {"SoliderExplain", 20, 480, 120, 0, -0.1f},
    {"SoliderGold", 24, 200, 36, -0.2f, -0.3f},
};

// A format with one placeholder may leave b out, since printf ignores surplus arguments. Text
// beyond 63 characters is cut, not written past the buffer.
std::string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
}  // namespace

// Child names of the buttons on the bar, in EButton order; GetChild finds a button by them.
const char* const CCGeneralInfoPopup::kButtonKey[kButtonCount] = {
    "TeamItem", "JiBanItem", "SoliderItem", "StrengthenItem", "RebirthItem", "PracticeItem"};

CCGeneralInfoPopup* CCGeneralInfoPopup::create(CCGameMenu* owner, bool select, bool bond, bool soldier,
                                               bool strengthen, bool rebirth, bool practice) {
    return Make<CCGeneralInfoPopup>(owner, select, bond, soldier, strengthen, rebirth, practice);
}

// The particle is not a child of the card and needs its own delete. Any of the three may still be
// null, as when Init stops early, and deleting null does nothing.
CCGeneralInfoPopup::~CCGeneralInfoPopup() {
    delete m_pParticle;
    delete m_pCard;  // every node it made hangs under the card
    delete m_pBlockBack;
}

// Fails only when the card picture can't be made, and Make then deletes the popup. Any other part
// may be null, which is why later code tests each pointer before use.
bool CCGeneralInfoPopup::Init(CCGameMenu* owner, const bool flags[kButtonCount]) {
    m_pOwner = owner;
    m_pOwnerMenu = owner;
    for (int i = 0; i < kButtonCount; ++i) m_bFlag[i] = flags[i];
    for (int i = 0; i < 7; ++i) {
        m_resSoldierIcon[i].m_strPlist = kSheet;
        m_resSoldierIcon[i].m_strFrame = popup_parts::WithPng(kSoldierIcon[i]);
    }
    MenuManger* manager = owner ? owner->GetMenuManger() : nullptr;
    m_pLayer = manager ? manager->GetLayer(EPRIORITY_UI_10) : nullptr;
    CCGameLayer* layer = m_pLayer;
    const engine::Size win = engine::Director::getInstance().getWinSize();

    m_pBlockBack = CCMenuAnime::create(kSheet, "CardBlack.png", layer, false);
    if (m_pBlockBack) {
        m_pBlockBack->SetPosition(win.width / 2, win.height / 2);
        m_pBlockBack->SetZOrder(-10);
        // The backdrop is scaled to 1.3 window heights whatever its own size: a picture 320 high
        // in a window 640 high gets 2.6. The test keeps a picture without height from dividing by
        // zero.
        if (m_pBlockBack->GetHeight() > 0)
            m_pBlockBack->SetScale(1.3f * win.height / m_pBlockBack->GetHeight());
    }
    m_pCard = CCMenuAnime::create(kSheet, "GeneralsCardTop.png", layer, false);
    if (!m_pCard) {
        engine::log("CCGeneralInfoPopup: no card picture");
        return false;
    }
    m_pCard->SetPosition(win.width / 2, win.height / 2);
    // The card's size is the unit for the places below: a label at x -0.3 on a card 600 wide sits
    // 180 left of the centre.
    const float w = m_pCard->GetWidth(), h = m_pCard->GetHeight();
    // A button without a picture, as large as the window, so that a press beside the other
    // controls closes the card. Its order of 1 keeps it below the labels at 3, the pages at 9 and
    // the button bar at 10.
    m_pCloseBack = Keep(m_pCard, "CloseBack", CCEmptyButtonCB::create(layer, win));
    if (m_pCloseBack) {
        m_pCloseBack->SetLocalZOrder(1);
        m_pCloseBack->SetCallFuncO(this, &CCGeneralInfoPopup::OnCloseBack);
    }
    m_pDown = Keep(m_pCard, "Down", CCMenuAnime::create(kSheet, "GeneralsCardBottom.png", layer, false));
    if (m_pDown) m_pDown->SetLocalPos(0, -0.5f * h);
    m_pStar = Keep(m_pCard, "Star", CCLabelAtlasStar::create(layer, 40, 47, "GeneralsStar"));
    if (m_pStar) m_pStar->SetLocalPos(0, 0.36f * h);
    m_pSoldierType =
        Keep(m_pCard, "SoldierType", CCMenuAnime::create(kSheet, "GeneralsIconEmpty.png", layer, false));
    if (m_pSoldierType) m_pSoldierType->SetLocalPos(-0.4f * w, 0.43f * h);
    m_pStage =
        Keep(m_pCard, "GeneralStage", CCMenuAnime::create(kSheet, "GeneralsIconPrefect.png", layer, false));
    if (m_pStage) m_pStage->SetLocalPos(0.4f * w, 0.43f * h);
    m_pMaxStage =
        Keep(m_pCard, "MaxGeneralStage", CCMenuAnime::create(kSheet, "GeneralsCardBigest.png", layer, false));
    if (m_pMaxStage) m_pMaxStage->SetLocalPos(0.4f * w, 0.3f * h);
    for (const SLabelDef& d : kCardLabels) {
        CCFontShadowEx* l =
            Keep(m_pCard, d.name, popup_parts::MakeLabel("", d.size, engine::Size(d.w, d.h), kLabel, layer));
        if (!l) continue;
        l->SetLocalPos(d.x * w, d.y * h);
        l->SetLocalZOrder(3);
        m_mapLabel[d.name] = l;
    }
    // Stands only until SetGeneralInfo writes the general's own maximum.
    if (CCFontShadowEx* max = GetLabel("GenLevMaxFont")) max->SetString("/99");
    m_pSkillIcon =
        Keep(m_pCard, "GeneralSkillTypeIcon", CCMenuAnime::create("", "GeneralsSkillIcon.png", layer, false));
    if (m_pSkillIcon) m_pSkillIcon->SetLocalPos(-0.4f * w, -0.31f * h);

    m_pButtonsBack =
        Keep(m_pCard, "ButtonsBack", CCMenuAnime::create("", "GeneralsCardTopBar.png", layer, false));
    if (m_pButtonsBack) {
        m_pButtonsBack->SetLocalPos(0, -0.62f * h);
        // One above the pages at 9, so the bond and soldier buttons stay in reach while a page is
        // open and a second press can close it.
        m_pButtonsBack->SetLocalZOrder(10);
        const float bw = m_pButtonsBack->GetWidth();
        for (int i = 0; i < kButtonCount; ++i) {
            // The select entry of kButtonFrame is null and must not become a std::string, so this
            // choice has to come before the conversion. The subclass supplies that picture through
            // the constructor.
            const std::string frame = i == kSelect ? m_strSelectFrame : kButtonFrame[i];
            m_pButton[i] =
                Keep(m_pButtonsBack, kButtonKey[i], CCMenuPopupButton::create(kSheet, frame, layer, this));
            if (m_pButton[i]) m_pButton[i]->SetLocalPos(kButtonX[i] * bw, 0);
        }
    }
    m_pJiBanPage =
        Keep(m_pCard, "JiBanPage", CCMenuAnime::create(kSheet, "GeneralsCardTopJiban.png", layer, false));
    if (m_pJiBanPage) {
        m_pJiBanPage->SetLocalZOrder(9);
        CCFontShadowEx* text =
            Keep(m_pJiBanPage, "JiBanText",
                 popup_parts::MakeLabel("", 28, engine::Size(0.82f * m_pJiBanPage->GetWidth(), 420), kLabel,
                                        layer));
        if (text) {
            text->SetHorizontalAlignment(0);
            text->SetVerticalAlignment(0);
            m_mapLabel["JiBanText"] = text;
        }
    }
    m_pSoliderPage = Keep(m_pCard, "SoliderPanel",
                          CCMenuAnime::create(kSheet, "GeneralsCardTopSolider.png", layer, false));
    if (m_pSoliderPage) {
        m_pSoliderPage->SetLocalZOrder(9);
        const float pw = m_pSoliderPage->GetWidth(), ph = m_pSoliderPage->GetHeight();
        m_pSoliderHead = Keep(m_pSoliderPage, "SoliderHead",
                              CCMenuAnime::create(kSheet, "GeneralsIconEmpty.png", layer, false));
        if (m_pSoliderHead) m_pSoliderHead->SetLocalPos(-0.3f * pw, 0.25f * ph);
        for (const SLabelDef& d : kSoldierLabels) {
            CCFontShadowEx* l =
                Keep(m_pSoliderPage, d.name,
                     popup_parts::MakeLabel("", d.size, engine::Size(d.w, d.h), kLabel, layer));
            if (!l) continue;
            l->SetLocalPos(d.x * pw, d.y * ph);
            m_mapLabel[d.name] = l;
        }
        m_pGoods = Keep(m_pSoliderPage, "SoliderGoods", CItemIcon::create(kWineItem, layer, layer));
        if (m_pGoods) {
            m_pGoods->SetScale(0.8f);
            m_pGoods->SetLocalPos(0.15f * pw, -0.3f * ph);
        }
        m_pUpgrade = Keep(m_pSoliderPage, "UpgradeButton",
                          CCMenuPopupButton::create(kSheet, "GeneralsSloliderStrengthen.png", layer, this));
        if (m_pUpgrade) m_pUpgrade->SetLocalPos(0, -0.42f * ph);
    }
    // The parts are hidden until OnMoveIn. No portrait name is set yet, so OnHide releases no
    // picture here.
    OnHide();
    m_bClosing = false;
    return true;
}

// Looks for the two top nodes by fixed names, then among the card's children, then on the button
// bar. The portrait needs its own test because it hangs under the lower card part, not directly
// under the card. Whatever is left goes to the base class.
CCTransform* CCGeneralInfoPopup::GetChild(const std::string& key) const {
    if (key == "GeneralInfoPopup_BlockBack") return m_pBlockBack;
    if (key == "GeneralInfoPopupCard") return m_pCard;
    if (m_pCard) {
        if (CCTransform* child = m_pCard->GetChild(key)) return child;
        if (m_pButtonsBack)
            if (CCTransform* child = m_pButtonsBack->GetChild(key)) return child;
        if (key == "BigHead" && m_pBigHead) return m_pBigHead;
    }
    return CCGamePopupMenu::GetChild(key);
}

CCFontShadowEx* CCGeneralInfoPopup::GetLabel(const std::string& name) const {
    auto it = m_mapLabel.find(name);
    return it == m_mapLabel.end() ? nullptr : it->second;
}

CCMenuClickButton* CCGeneralInfoPopup::GetButton(int which) const {
    return which >= 0 && which < kButtonCount ? m_pButton[which] : nullptr;
}

// False without a general, so callers may read m_pGeneral after a true result without testing it
// again.
bool CCGeneralInfoPopup::IsFighter() const {
    return m_pGeneral && m_pGeneral->m_nType == 1;
}

// Keeps the grid button the general came from. A null button clears the general as well.
void CCGeneralInfoPopup::SetGeneralInfo(CCGeneralGridButton* button) {
    m_pGridButton = button;
    SetGeneralInfo(button ? button->GetGeneralInfo() : nullptr);
}

// Only the pointer is kept, so the record has to outlive its use here. Null clears it and returns
// at once, leaving the old texts in place. A general that is not a fighter gets 0 for HP, attack,
// defence and fight power.
void CCGeneralInfoPopup::SetGeneralInfo(SUserGeneralInfo* general) {
    m_pGeneral = general;
    if (!general) return;
    m_bLock = general->m_bLock;
    const bool fighter = general->m_nType == 1;
    // The portrait, made on the first fill.
    const SMenuResources& face = general->m_resImage;
    if (!m_pBigHead && m_pDown) {
        m_pBigHead =
            Keep(m_pDown, "BigHead", CCMenuAnime::create(face.m_strPlist, face.m_strFrame, m_pLayer, false));
        if (m_pBigHead) {
            m_pBigHead->SetLocalZOrder(2);
            m_pBigHead->SetScale(kHeadScale);
            // A fill can come before the card is shown; the new portrait then stays hidden until
            // OnShow brings it up with the rest.
            if (!m_bShown) m_pBigHead->OnHide();
        }
    } else if (m_pBigHead) {
        m_pBigHead->ChangeSpriteFrame(face.m_strPlist, face.m_strFrame);
    }
    // Remembered for OnHide, which releases the picture by this name.
    m_strHeadFrame = face.m_strFrame;
    if (m_pStar) m_pStar->SetStarCount(general->m_byStar);
    if (CCFontShadowEx* name = GetLabel("NameFont")) {
        name->SetString(general->m_strName);
        name->SetColor(GetGeneralColor(general->m_byStar));
    }
    if (fighter) SetGeneralSoliderType(m_pSoldierType, general);
    SetGeneralStage(m_pStage, general->m_nGrade);
    // The total of pluses picks the picture by number: 7 gives RebirthNum7.png.
    if (m_pMaxStage)
        m_pMaxStage->ChangeSpriteFrame("MainRebirth",
                                       "RebirthNum" + std::to_string(general->GetAllPlus()) + ".png");
    // Skips a label that could not be made. Level 5 is written as Lv.05, and skill level 3 of 10
    // as 3/10, while skill level 0 gives a dash.
    auto set = [this](const char* name, const std::string& text) {
        if (CCFontShadowEx* l = GetLabel(name)) l->SetString(text);
    };
    set("GenLevFont", Format("Lv.%02d", general->m_nLevel));
    set("GenLevMaxFont", Format("/%d", general->m_nMaxLevel));
    set("HpNumFont", std::to_string(fighter ? general->GetHp() : 0));
    set("AttackNumFont", std::to_string(fighter ? static_cast<int>(general->m_fLevelAttack) : 0));
    set("DefNumFont", std::to_string(fighter ? general->m_nDefence : 0));
    set("GenpQui", std::to_string(fighter ? general->GetFightPower() : 0));
    set("SkillLev", general->m_nSkillLevel == 0
                        ? std::string("-")
                        : Format("%d/%d", general->m_nSkillLevel, general->m_nSkillMaxLevel));
    const CGameTable& t = CGameTable::s_gameTable;
    set("InitiativeSkillNameFont",
        general->m_strSkillId.empty() ? "" : t.FindLanguage(general->m_strSkillId));
    set("InitiativeSkillExplainFont", general->m_strSkillTextPlain);
    set("PassivitySkillNameFont", general->m_strPassiveText1);
    set("PassivitySkillExplainFont", general->m_strPassiveText2);
    // Without a skill the old icon frame stays, but OnShow hides the icon.
    if (m_pSkillIcon && !general->m_strSkillId.empty())
        m_pSkillIcon->ChangeSpriteFrame("", "GeneralsSkillIcon" + general->m_strSkillId + ".png");
    resetJiBanInfo();
    resetSoliderInfo();
    // Which parts are visible depends on the general, as with the soldier type and skill icons, so
    // a refill of an open card has to run OnShow again.
    if (m_bShown) OnShow();
}

// Puts each bond on its own line. With no bonds the page shows the table's text for NoJibanWord
// instead of staying empty.
void CCGeneralInfoPopup::resetJiBanInfo() {
    CCFontShadowEx* text = GetLabel("JiBanText");
    if (!text || !m_pGeneral) return;
    std::string lines;
    for (const std::string& line : m_pGeneral->m_vecBondText) lines += line + "\n";
    text->SetString(lines.empty() ? CGameTable::s_gameTable.FindLanguage("NoJibanWord") : lines);
}

// Runs on every fill, each time the page opens and after a finished upgrade, so that prices are
// compared with the player's current stock. The type icon on the card's front is refreshed before
// the soldier test, since it needs only the general.
void CCGeneralInfoPopup::resetSoliderInfo() {
    if (!m_pGeneral) return;
    const SUserSoldierInfo* soldier = m_pGeneral->m_pSoldier;
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    if (IsFighter()) SetGeneralSoliderType(m_pSoldierType, m_pGeneral);
    if (!soldier) return;
    if (m_pSoliderHead && !soldier->m_resPicture.IsEmpty())
        m_pSoliderHead->ChangeSpriteFrame(soldier->m_resPicture.m_strPlist, soldier->m_resPicture.m_strFrame);
    // The attack share is cut to a whole percent, so 0.255 shows as 25%.
    auto set = [this](const char* name, const std::string& text) {
        if (CCFontShadowEx* l = GetLabel(name)) l->SetString(text);
    };
    set("My_SoliderName", soldier->m_strName);
    set("SoliderLev", Format("%d/%d", soldier->m_nLevel, soldier->m_nLevelCount));
    set("Soliderunknow", Format("%d%%", static_cast<int>(soldier->m_fAttackBase * 100)));
    set("SoliderExplain", soldier->m_strExplain);
    set("SoliderGold", std::to_string(soldier->m_nUpgradeMoney));
    // An exact amount is enough: 500 money for a price of 500 is not short. Either shortage greys
    // the upgrade button, while only missing money turns the price red.
    const bool moneyShort = user.m_dMoney < soldier->m_nUpgradeMoney;
    const bool wineShort = user.m_dSoldierUpgrade < soldier->m_nUpgradeWine;
    if (CCFontShadowEx* gold = GetLabel("SoliderGold")) gold->SetColor(moneyShort ? kShort : kLabel);
    if (m_pGoods) m_pGoods->SetCount(static_cast<int>(user.m_dSoldierUpgrade), soldier->m_nUpgradeWine);
    if (m_pUpgrade) m_pUpgrade->OnButtonGray(moneyShort || wineShort);
}

void CCGeneralInfoPopup::SetAttack(int plus, int factor) {
    if (CCFontShadowEx* l = GetLabel("AttackNumAddFont")) l->SetString("+" + std::to_string(plus));
    if (CCFontShadowEx* l = GetLabel("AttackNumXFont")) l->SetString("X" + std::to_string(factor));
}

void CCGeneralInfoPopup::SetHp(int plus, int factor) {
    if (CCFontShadowEx* l = GetLabel("HpNumAddFont")) l->SetString("+" + std::to_string(plus));
    if (CCFontShadowEx* l = GetLabel("HpNumXFont")) l->SetString("X" + std::to_string(factor));
}

namespace {
// Index 0 is attack and index 1 is HP in both arrays; CrossFade pairs them by index.
const char* const kPlusLabels[2] = {"AttackNumAddFont", "HpNumAddFont"};
const char* const kFactorLabels[2] = {"AttackNumXFont", "HpNumXFont"};
constexpr float kCrossFadeSeconds = 0.5f;
}  // namespace

// An unknown name gives a null child, and dynamic_cast passes null through, so no separate test is
// needed.
engine::Sprite* CCGeneralInfoPopup::GetAnimSprite(const std::string& name) const {
    const auto* picture = dynamic_cast<const CCMenuAnime*>(GetChild(name));
    return picture ? picture->GetSprite() : nullptr;
}

engine::FiniteTimeAction* CCGeneralInfoPopup::CreateFadeAnim(bool in) {
    if (in) return engine::FadeIn::create(kCrossFadeSeconds);
    return engine::FadeOut::create(kCrossFadeSeconds);
}

// Only the second pair carries the callback, so m_bFadedToFactor flips once for each cross-fade.
// With a callback on both pairs it would flip twice and end where it began.
void CCGeneralInfoPopup::CrossFade(const char* const from[2], const char* const to[2]) {
    for (int i = 0; i < 2; ++i) {
        if (engine::Sprite* out = GetAnimSprite(from[i])) out->runAction(CreateFadeAnim(false));
        engine::Sprite* in = GetAnimSprite(to[i]);
        if (!in) continue;
        if (i == 0) {
            in->runAction(CreateFadeAnim(true));
        } else {
            in->runAction(engine::Sequence::createWith(CreateFadeAnim(true),
                                                       engine::CallFunc::create([this] { AnimCallFun(); })));
        }
    }
}

void CCGeneralInfoPopup::DoStartAnim() {
    beginCallBack();
    CrossFade(kPlusLabels, kFactorLabels);
}

void CCGeneralInfoPopup::DoEndAnim() {
    CrossFade(kFactorLabels, kPlusLabels);
    endCallBack();
}

void CCGeneralInfoPopup::AnimCallFun() {
    m_bFadedToFactor = !m_bFadedToFactor;
}

// OnShow comes first because it makes the parts visible at whatever scale they have; the start
// scale is then set before the next frame step. Clearing m_bClosing lets a card that is still
// shrinking open again.
void CCGeneralInfoPopup::OnMoveIn() {
    OnShow();
    m_bOpening = true;
    m_bClosing = false;
    m_fScale = kScaleStart;
    if (m_pCard) m_pCard->OnSetScale(m_fScale);
    if (m_pBigHead) m_pBigHead->SetScale(m_fScale);
}

// Leaves out the stars and the buttons, which FixedUpdate brings up once the scale reaches 1.
void CCGeneralInfoPopup::OnShow() {
    m_bShown = true;
    Show(m_pBlockBack, true);
    Show(m_pCard, true);
    if (m_pCloseBack) m_pCloseBack->OnShow();
    Show(m_pDown, true);
    Show(m_pSoldierType, IsFighter());
    Show(m_pMaxStage, true);
    Show(m_pBigHead, true);
    for (const SLabelDef& d : kCardLabels) Show(GetLabel(d.name), true);
    Show(m_pStage, m_pGeneral != nullptr);
    Show(m_pSkillIcon, m_pGeneral && !m_pGeneral->m_strSkillId.empty());
    // OnShow can run again while the card is open, through SetGeneralInfo, so the earlier particle
    // has to go first or it would leak.
    delete m_pParticle;
    m_pParticle = CCAnimeParticle::Create(kCardParticle, kCardParticleKind, m_pLayer);
    if (m_pParticle && m_pDown) {
        m_pParticle->SetPosition(m_pDown->GetRenderPositionX(),
                                 m_pDown->GetRenderPositionY() - 0.3f * m_pDown->GetHeight());
        m_pParticle->SetZOrder(m_pDown->GetRenderZOrder() + 3);
    }
}

// Only starts the closing: the backdrop, stars, buttons and pages go at once, the card shrinks in
// FixedUpdate, and OnHide follows at the end. It sets the scale to 1 even when the card was still
// opening, so the shrinking starts from full size.
void CCGeneralInfoPopup::OnMoveOut() {
    m_bOpening = false;
    m_bClosing = true;
    m_fScale = 1;
    Show(m_pBlockBack, false);
    Show(m_pStar, false);
    Show(m_pMaxStage, false);
    if (m_pBigHead) m_pBigHead->SetScale(kHeadScale);
    if (m_pCard) m_pCard->OnSetScale(1);
    HideButtons();
    HideOthers();
}

// The final state of a close, also used by Init. The pointer is cleared after the delete because
// the next OnShow and the destructor delete it again.
void CCGeneralInfoPopup::OnHide() {
    m_bShown = false;
    Show(m_pBlockBack, false);
    Show(m_pCard, false);
    if (m_pCloseBack) m_pCloseBack->OnHide();
    for (CCMenuAnime* part : {m_pDown, m_pBigHead, m_pSoldierType, m_pStage, m_pMaxStage, m_pSkillIcon})
        Show(part, false);
    Show(m_pStar, false);
    for (auto& entry : m_mapLabel) Show(entry.second, false);
    HideButtons();
    HideOthers();
    delete m_pParticle;
    m_pParticle = nullptr;
    m_bClosing = false;
    if (!m_strHeadFrame.empty()) ResFactory::Instance()->Del(popup_parts::WithPng(m_strHeadFrame));
}

void CCGeneralInfoPopup::FixedUpdate() {
    if (m_bOpening) {
        m_fScale += kScaleStep;
        // From 0.1 in steps of 0.08 the twelfth step gives 1.06, which is held at 1. The buttons
        // wait for this moment, so none can be pressed on a growing card.
        if (m_fScale >= 1) {
            m_fScale = 1;
            m_bOpening = false;
            Show(m_pStar, true);
            ShowButtons();
        }
        if (m_pCard) m_pCard->OnSetScale(m_fScale);
        if (m_pBigHead) {
            // The portrait grows by its own larger step towards its own limit: a current scale of
            // 1.2 would become 1.32 and is held at 1.28.
            const float s = m_pBigHead->GetSpriteScale().width + kHeadStep;
            m_pBigHead->SetScale(s > kHeadScale ? kHeadScale : s);
        }
    } else if (m_bClosing) {
        m_fScale -= kScaleStep;
        // Eleven steps down from 1 leave 0.12 and the twelfth 0.04, so the card hides on the
        // twelfth.
        if (m_fScale <= kScaleStart) {
            m_bClosing = false;
            OnHide();
        } else {
            if (m_pCard) m_pCard->OnSetScale(m_fScale);
            if (m_pBigHead) m_pBigHead->SetScale(m_fScale);
        }
    }
    GameInfo& game = GameInfo::s_gameInfo;
    // The answer to an upgrade request arrives through GameInfo. Only a result for this general's
    // bag id is taken, and clearing both fields keeps the refresh from repeating on every frame.
    if (m_pGeneral && game.m_nSoldierUpgradeState == MenuManger::kSoldierUpgradeDone &&
        game.m_nSoldierUpgradeBagId == m_pGeneral->m_nBagId) {
        resetSoliderInfo();
        game.m_nSoldierUpgradeState = 0;
        game.m_nSoldierUpgradeBagId = -1;
    }
}

// Every button is shown, and one that can't be used is grey instead of missing; for a general that
// is not a fighter all are grey. Strengthening also needs a player level no lower than the
// general's: player 12 may strengthen a general at 12, but not one at 13.
void CCGeneralInfoPopup::ShowButtons() {
    const int level = static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel);
    bool on[kButtonCount] = {};
    if (IsFighter()) {
        on[kSelect] = m_bFlag[kSelect];
        on[kBond] = m_bFlag[kBond];
        on[kSoldier] = m_bFlag[kSoldier];
        on[kStrengthen] = m_bFlag[kStrengthen] && level >= kStrengthenLevel && level >= m_pGeneral->m_nLevel;
        on[kRebirth] = m_bFlag[kRebirth] && level >= kRebirthLevel;
        on[kPractice] = m_bFlag[kPractice] && level >= kPracticeLevel;
    }
    Show(m_pButtonsBack, true);
    for (int i = 0; i < kButtonCount; ++i) {
        if (!m_pButton[i]) continue;
        m_pButton[i]->OnShow();
        m_pButton[i]->OnButtonGray(!on[i]);
    }
}

void CCGeneralInfoPopup::HideButtons() {
    Show(m_pButtonsBack, false);
    for (CCMenuClickButton* button : m_pButton) Show(button, false);
}

// Closes whichever page is open. The flags tell which button still has its pressed picture, so
// they are read before they are cleared.
void CCGeneralInfoPopup::HideOthers() {
    if (m_bJiBanOpen && m_pButton[kBond])
        m_pButton[kBond]->ChangeSpriteFrame(kSheet, "GeneralsButtonJiban.png");
    if (m_bSoliderOpen && m_pButton[kSoldier])
        m_pButton[kSoldier]->ChangeSpriteFrame(kSheet, "GeneralsButtonSolider.png");
    m_bJiBanOpen = m_bSoliderOpen = false;
    Show(m_pJiBanPage, false);
    Show(GetLabel("JiBanText"), false);
    Show(m_pSoliderPage, false);
    Show(m_pSoliderHead, false);
    for (const SLabelDef& d : kSoldierLabels) Show(GetLabel(d.name), false);
    Show(m_pGoods, false);
    Show(m_pUpgrade, false);
}

// Acts as a toggle: a second press finds the flag set and only closes. Otherwise HideOthers closes
// the soldier page first, so the two pages are not open together. The flag is set after that call,
// which would clear it.
void CCGeneralInfoPopup::ShowJiBan() {
    if (m_bJiBanOpen) {
        HideOthers();
        return;
    }
    HideOthers();
    resetJiBanInfo();
    m_bJiBanOpen = true;
    Show(m_pJiBanPage, true);
    Show(GetLabel("JiBanText"), true);
    if (m_pButton[kBond]) m_pButton[kBond]->ChangeSpriteFrame(kSheet, "GeneralsButtonJibanClick.png");
}

void CCGeneralInfoPopup::ShowSoliderInfo() {
    if (m_bSoliderOpen) {
        HideOthers();
        return;
    }
    HideOthers();
    // Money may have changed since the last fill, so the price colour and the grey state are
    // worked out anew at each opening.
    resetSoliderInfo();
    m_bSoliderOpen = true;
    Show(m_pSoliderPage, true);
    Show(m_pSoliderHead, true);
    for (const SLabelDef& d : kSoldierLabels) Show(GetLabel(d.name), true);
    Show(m_pGoods, true);
    Show(m_pUpgrade, true);
    if (m_pButton[kSoldier]) m_pButton[kSoldier]->ChangeSpriteFrame(kSheet, "GeneralsButtonSoliderClick.png");
}

// The background reports through this callback and joins the other presses in OnEnded, which is
// virtual, so a subclass sees this press too.
void CCGeneralInfoPopup::OnCloseBack(CCEmptyButtonCB* sender) {
    OnEnded(sender);
}

// Without a manager the page closes but the card stays. The casts find which of the three menus
// the id named, and a null target passes through them all. The general is handed over before the
// change of menu, so the new menu already has it when it opens.
void CCGeneralInfoPopup::GoTo(const char* menuId) {
    HideOthers();
    MenuManger* manager = m_pOwner ? m_pOwner->GetMenuManger() : nullptr;
    if (!manager) return;
    CCGameMenu* target = manager->GetGameMenu(menuId);
    if (auto* s = dynamic_cast<CCStrengthenMenu*>(target)) s->SetSelectedGeneralInfo(m_pGeneral);
    if (auto* r = dynamic_cast<CCGeneralRebirthMenu*>(target)) r->setEvoGeneralInfo(m_pGeneral);
    if (auto* p = dynamic_cast<CCPracticeMenu*>(target)) p->SetSelectedGeneralInfo(m_pGeneral);
    OnMoveOut();
    manager->SetCurMenuId(manager->OnChangeMenu(m_pOwner->GetMenuId(), menuId));
}

void CCGeneralInfoPopup::OnEnded(void* sender) {
    // Has to come first: a part that could not be made is null, and a null sender would compare
    // equal to it.
    if (!sender) return;
    if (sender == m_pCloseBack) {
        // A second OnMoveOut would set the scale back to 1 and start the shrinking again.
        if (m_bClosing) return;
        // Comes before the guide calls, so IsGuideOpen already answers false for this card when
        // they run.
        OnMoveOut();
        GuideManager::Instance()->DoCurGuide();
        GuideManager::Instance()->TriggerGuide();
        return;
    }
    if (sender == m_pButton[kSelect]) {
        HideOthers();
        if (m_pOwner) m_pOwner->OnEnded(m_pButton[kSelect], "");
    } else if (sender == m_pButton[kBond]) {
        ShowJiBan();
    } else if (sender == m_pButton[kSoldier]) {
        ShowSoliderInfo();
    } else if (sender == m_pButton[kStrengthen]) {
        GoTo(CCStrengthenMenu::kMenuId);
    } else if (sender == m_pButton[kRebirth]) {
        GoTo(CCGeneralRebirthMenu::kMenuId);
    } else if (sender == m_pButton[kPractice]) {
        GoTo(CCPracticeMenu::kMenuId);
    } else if (sender == m_pUpgrade && m_pGeneral && m_pOwner && m_pOwner->GetMenuManger()) {
        // Only sends the request. The page keeps its old numbers until FixedUpdate sees the
        // finished state.
        m_pOwner->GetMenuManger()->SendSoldierUpgrade(m_pGeneral->m_nBagId);
    }
}

void CCGeneralInfoPopup::OnDrawRect() {
    if (!m_bShown) return;
    for (const char* name : {"InitiativeSkillExplainFont", "PassivitySkillExplainFont"})
        if (CCFontShadowEx* l = GetLabel(name)) l->DisplayRect();
}
