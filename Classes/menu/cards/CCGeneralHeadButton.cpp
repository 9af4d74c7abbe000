/*
 * Builds a general's portrait or team-slot card from child parts and keeps them in step with the
 * bound general, the selection and the visibility. Init makes the picture, frame, light and slot
 * parts; the level, plus and name labels come with the first SetHead. Setters record their state
 * in flags and turn parts on only while the head is shown, and OnShow rebuilds the same look from
 * those flags. A touch runs a timer on the layer, and either that timer or the release reports to
 * the menu bound by OnInit, whose live token is checked first.
 */
#include "menu/cards/CCGeneralHeadButton.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/CCGameMenu.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/WidgetMotion.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
// The order counts: SetFrame(0) picks the first name and SetFrame(1) the second, which OnEmpty
// uses for a head with a fixed index. Init also limits its country to these two entries.
const char kCountryParts[] = "Qun;Pic";
const char kAvatarSheet[] = "FrameAvatar";
const char kTroopSheet[] = "FrameTroop";
const char kLvMap[] = "GeneralsLvNum";
const char kPlusMap[] = "GeneralsPlusNum";
constexpr uint32_t kCellW = 16, kCellH = 22;
constexpr int kPartZ = 6;
// One above the light, which Init places at 10, while the labels at kPartZ lie below it.
constexpr int kSlotPartZ = 11;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRed(255, 0, 0);
constexpr int kShadowEffect = 2;
constexpr float kShadowWidth = 1.5f;
constexpr float kFadeSeconds = 0.9f;
constexpr float kFadeHoldSeconds = 2;

CCFontShadowEx* ShadowLabel(float size, const engine::Size& box, CCGameLayer* layer) {
    CCFontShadowEx* label =
        CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, size, box, layer);
    if (!label) return nullptr;
    label->SetHorizontalAlignment(CCFontEx::kAlignCentre);
    label->SetColor(kWhite);
    label->SetShadow(kBlack, kShadowEffect, kShadowWidth);
    return label;
}
}  // namespace

// The head comes from plain new and is handed over as a raw pointer, so whoever receives it has to
// attach or delete it.
CCGeneralHeadButton* CCGeneralHeadButton::create(CCGameLayer* layer, int headType) {
    auto* head = new CCGeneralHeadButton();
    if (!head->Init(0, layer, headType)) {
        delete head;
        return nullptr;
    }
    return head;
}

CCGeneralHeadButton::~CCGeneralHeadButton() {
    engine::log("-----------CCGeneralHeadButton::~CCGeneralHeadButton");
    // The timer runs on the layer and its callback holds this, so it must be stopped before the
    // head is gone.
    StopLongPress();
}

const char* CCGeneralHeadButton::SoldierIcon(int specialization) {
    static const char* const kIcons[] = {"FrameIconInfantry.png", "FrameIconCavalry.png",
                                         "FrameIconArcher.png",   "FrameIconMagician.png",
                                         "FrameIconSiege.png",    "FrameIconNurse.png"};
    // Specialization 3 reads kIcons[2], the archer; 0 or 7 gives "", which SetHeadInfo takes as
    // "keep the icon as it is".
    return specialization >= 1 && specialization <= 6 ? kIcons[specialization - 1] : "";
}

// A null part is skipped, so callers can pass the result of a create without testing it. Once
// attached, the part belongs to the head's children and must not be deleted elsewhere.
void CCGeneralHeadButton::AddPart(const std::string& key, CCTransform* part, float x, float y, int z) {
    if (!part) return;
    if (!AddChildTransform(key, part)) {
        delete part;
        return;
    }
    part->SetLocalPos(x, y);
    part->SetLocalZOrder(z);
}

void CCGeneralHeadButton::ShowPart(CCTransform* part, bool show) {
    // The kind is looked up at run time because each one has its own OnShow and OnHide; a part of
    // another kind is left as it is.
    if (auto* anime = dynamic_cast<CCMenuAnime*>(part)) {
        show ? anime->OnShow() : anime->OnHide();
    } else if (auto* font = dynamic_cast<CCFontShadowEx*>(part)) {
        show ? font->OnShow() : font->OnHide();
    } else if (auto* number = dynamic_cast<CCLabelAtlasEx*>(part)) {
        show ? number->OnShow() : number->OnHide();
    }
}

void CCGeneralHeadButton::ShowPart(CCMenuAnime* part, bool show) {
    if (part) show ? part->OnShow() : part->OnHide();
}

void CCGeneralHeadButton::ShowPart(CCFontShadowEx* part, bool show) {
    if (part) show ? part->OnShow() : part->OnHide();
}

void CCGeneralHeadButton::ShowPart(CCLabelAtlasEx* part, bool show) {
    if (part) show ? part->OnShow() : part->OnHide();
}

// startChar is the first character of the strip. '+' is 43 and '0' is 48, so the digits begin five
// characters after '+', but just one after '/'.
CCLabelAtlasNumber* CCGeneralHeadButton::MakeNumber(const std::string& map, uint32_t startChar, int digits,
                                                    int alignment) {
    SLabelAtlasInfo info;
    info.strMapFile = map;
    info.itemWidth = kCellW;
    info.itemHeight = kCellH;
    info.startChar = startChar;
    info.alignment = alignment;
    return CCLabelAtlasNumber::create(info, GetLayer(), digits, false);
}

bool CCGeneralHeadButton::Init(int country, CCGameLayer* layer, int headType) {
    m_nHeadType = headType;
    // Cleared first so that the indexes still match kCountryParts if Init runs again.
    m_vecCountry.clear();
    for (const std::string& part : SplitStr(kCountryParts, ";")) {
        SMenuResources res;
        res.m_strPlist = kAvatarSheet + part;
        res.m_strFrame = res.m_strPlist + ".png";
        m_vecCountry.push_back(res);
    }
    // A country outside 0 and 1 falls back to entry 0. The reference stays valid because the
    // vector no longer changes in this method.
    const SMenuResources& face = m_vecCountry[country >= 0 && country < 2 ? country : 0];
    if (!CCMenuAnime::Init(face.m_strPlist, face.m_strFrame, layer, true)) return false;
    // The picture loaded so far is a portrait frame even for a slot, so the offsets come from the
    // fixed 114 by 516 reference and not from GetWidth and GetHeight: the leader word sits at 516
    // * -0.38 = -196.08. A part that can't be made does not fail Init, which is why later uses
    // test for null.
    if (headType == kHeadTeamSlot) {
        m_pEmptyAdd = CCMenuAnime::create(kTroopSheet, "FrameTroopAvatarEmptyAdd.png", layer, false);
        AddPart("EmptyAdd", m_pEmptyAdd, 0, 0, kSlotPartZ);
        m_pLeader = CCMenuAnime::create(kTroopSheet, "FrameTroopAvatarLeaderWord.png", layer, false);
        AddPart("Leader", m_pLeader, 0, kSlotRefHeight * -0.38f, kSlotPartZ);
        m_pSpecical = CCMenuAnime::create(kTroopSheet, "FrameIconInfantry.png", layer, false);
        AddPart("Specical", m_pSpecical, kSlotRefWidth * -0.3f, kSlotRefHeight * -0.38f, kSlotPartZ);
        m_pBigName = ShadowLabel(36, engine::Size(216, 36), layer);
        AddPart("BigName", m_pBigName, 0, kSlotRefHeight * -0.25f, kPartZ);
        m_pFight = MakeNumber(kLvMap, '+', 3, kAlignLeftEnd);
        AddPart("Fight", m_pFight, kSlotRefWidth * -0.15f, kSlotRefHeight * -0.375f, kPartZ);
    }
    SetZOrder(1);
    m_pUseBottom = CCMenuAnime::create("MainBag", "MainBagUseBottom.png", layer, false);
    AddPart("BagUseBottom", m_pUseBottom, 0, 0, 1);
    m_pWhite = CCMenuAnime::create("FrameLottery", "LotteryResultLight.png", layer, false);
    AddPart("White", m_pWhite, 0, 0, 10);
    return true;
}

void CCGeneralHeadButton::OnInit(CCGameMenu* menu, const std::string& id) {
    m_pOwner = menu;
    // The token is what tells GetOwner that the menu has been destroyed; the raw pointer alone
    // would still look valid.
    m_ownerToken = menu ? menu->GetLiveToken() : CCLiveObject::Token();
    m_strTargetId = id;
}

CCGameMenu* CCGeneralHeadButton::GetOwner() const {
    return m_pOwner && !m_ownerToken.expired() ? m_pOwner : nullptr;
}

void CCGeneralHeadButton::SetHead(const SMenuResources& picture) {
    // Measured before the picture changes below, so the labels are placed by the size of the frame
    // showing at the first call.
    const float w = GetWidth(), h = GetHeight();
    // The three labels are made once, on the first call. A head already put in SetNDM mode gets
    // none of them, as its two numbers take their place.
    if (!m_pLev && !m_bNDM) {
        m_pLev = MakeNumber(kLvMap, '+', 3, kAlignLeftEnd);
        if (m_pLev) m_pLev->SetOtherFirst("-./");
        if (m_nHeadType == kHeadPortrait) {
            AddPart("Lev", m_pLev, w * -0.45f, h * -0.34f, kPartZ);
        } else {
            AddPart("Lev", m_pLev, w * -0.275f, h * -0.315f, kPartZ);
        }
        m_pPlus = MakeNumber(kPlusMap, '/', 4, kAlignCentre);
        if (m_pPlus) m_pPlus->SetOtherFirst("/");
        AddPart("Plus", m_pPlus, w * -0.05f, h * 0.34f, kPartZ);
        m_pName = ShadowLabel(18, engine::Size(108, 18), GetLayer());
        AddPart("Name", m_pName, 0, h * -0.34f, kPartZ);
    }
    // An empty picture leaves the current frame in place; the labels have been made all the same.
    if (!picture.IsEmpty()) ChangeSpriteFrame(picture.m_strPlist, picture.m_strFrame);
}

// Binds a general or, on null, empties the head. SetLeader must come before this call, because it
// just stores the flag that chooses between the leader word and the icon with the attack.
void CCGeneralHeadButton::SetHeadInfo(SUserGeneralInfo* general) {
    if (!general) {
        OnEmpty();
        return;
    }
    // Goes before the values are set, since it creates the labels that take them.
    SetHead(m_nHeadType == kHeadPortrait ? general->m_resHead : general->m_resImage);
    if (!m_bNoIndex && !m_bNDM) {
        if (m_pLev) m_pLev->SetValue(general->m_nLevel);
        if (m_pPlus) m_pPlus->SetValue(general->GetAllPlus());
    }
    m_pGeneral = general;
    m_bEmpty = false;
    // Needs m_pGeneral, set just above: ShowHeadIcon reads the level and plus from it. A hidden
    // head gets its values now and its parts at the next OnShow.
    if (IsShown()) ShowHeadIcon();
    if (m_nHeadType == kHeadPortrait) {
        if (m_pName) m_pName->SetString(general->m_strName);
        return;
    }
    ShowPart(m_pEmptyAdd, false);
    // Ends the fade that OnEmpty or SetFrame started on the add mark.
    if (m_pEmptyAdd) m_pEmptyAdd->StopFadeAction();
    if (m_pBigName) m_pBigName->SetString(general->m_strName);
    if (m_pFight) m_pFight->SetValue(general->GetAttack());
    if (IsShown()) {
        ShowPart(m_pLev, true);
        ShowPart(m_pBigName, true);
    }
    if (m_bLeader) {
        if (IsShown()) ShowPart(m_pLeader, true);
        ShowPart(m_pSpecical, false);
        ShowPart(m_pFight, false);
    } else {
        ShowPart(m_pLeader, false);
        if (m_pSpecical) {
            const char* icon = SoldierIcon(general->m_nSpecialization);
            if (*icon) m_pSpecical->ChangeSpriteFrame(kTroopSheet, icon);
        }
        if (IsShown()) {
            ShowPart(m_pSpecical, true);
            ShowPart(m_pFight, true);
        }
    }
}

void CCGeneralHeadButton::ShowHeadIcon() {
    if (m_pLev && m_bShowLev && (m_bNoIndex || m_pGeneral)) {
        ShowPart(m_pLev, true);
        if (!m_bNoIndex && m_pGeneral) {
            // The general is shared with its owner and may have gained levels since it was bound,
            // so both numbers are read again at each show.
            if (m_pLev->GetValue() != m_pGeneral->m_nLevel) m_pLev->SetValue(m_pGeneral->m_nLevel);
            const int plus = m_pGeneral->GetAllPlus();
            // A total of 0 does not turn the plus label on.
            if (plus > 0 && m_pPlus) {
                m_pPlus->SetValue(plus);
                ShowPart(m_pPlus, true);
            }
        }
    }
    if (m_bNDM) {
        ShowPart(m_pNDL, true);
        ShowPart(m_pNDR, true);
    }
    if (m_bShowName) ShowPart(m_pName, true);
}

void CCGeneralHeadButton::OnEmpty() {
    if (m_nHeadType == kHeadTeamSlot && m_pEmptyAdd) {
        if (IsShown()) m_pEmptyAdd->OnShow();
        m_pEmptyAdd->OnButtonFade(1, 0);
    }
    // With a fixed index the level label carries that index and not a general's level, so it stays
    // on an empty head.
    if (!m_bNoIndex) ShowPart(m_pLev, false);
    ShowPart(m_pPlus, false);
    SetFrame(m_bNoIndex ? 1 : 0);
    if (m_pName) m_pName->SetString("");
    m_pGeneral = nullptr;
    m_bEmpty = true;
}

// For a portrait, country picks the frame and a value out of range changes nothing. A team slot
// ignores it and takes its empty look: general parts off, add mark fading, empty card picture.
void CCGeneralHeadButton::SetFrame(int country) {
    if (m_nHeadType == kHeadPortrait) {
        if (country < 0 || country >= static_cast<int>(m_vecCountry.size())) return;
        ChangeSpriteFrame(m_vecCountry[country].m_strPlist, m_vecCountry[country].m_strFrame);
        return;
    }
    ShowPart(m_pBigName, false);
    ShowPart(m_pFight, false);
    ShowPart(m_pSpecical, false);
    ShowPart(m_pLeader, false);
    if (m_pEmptyAdd) {
        if (IsShown()) m_pEmptyAdd->OnShow();
        m_pEmptyAdd->OnButtonFade(1, 0);
    }
    ChangeSpriteFrame(kTroopSheet, "FrameTroopAvatarEmpty.png");
}

void CCGeneralHeadButton::ShowGeneralName(bool show) {
    m_bShowName = show;
    if (!show) ShowPart(m_pName, false);
    if (show && IsShown()) ShowPart(m_pName, true);
}

void CCGeneralHeadButton::SetNoIndex(int index) {
    m_bNoIndex = true;
    m_nIndex = index;
    // Reaches the label only if SetHead has already made it. From here on SetHeadInfo and
    // ShowHeadIcon leave the number alone.
    if (m_pLev) m_pLev->SetValue(index);
}

void CCGeneralHeadButton::SetNDM(int left, int right, bool warn) {
    m_bNDM = true;
    const float h = GetHeight();
    // Made on the first call, later calls just update the values. Both labels sit at x 0, the left
    // one aligned to its right end and the right one to its left, so they meet in the middle
    // whatever their digits.
    if (!m_pNDL) {
        m_pNDL = MakeNumber(kLvMap, '+', 3, kAlignRightEnd);
        AddPart("NDL_Number", m_pNDL, 0, h * -0.34f, kPartZ);
        m_pNDR = MakeNumber(kLvMap, '+', 3, kAlignLeftEnd);
        if (m_pNDR) m_pNDR->SetOtherFirst(":");
        AddPart("NDR_Number", m_pNDR, 0, h * -0.34f, kPartZ);
    }
    if (m_pNDL) {
        m_pNDL->SetValue(left);
        // With warn, 3 against 5 turns the left number red and 5 against 5 white; without it the
        // colour stays as last set.
        if (warn) m_pNDL->SetColor(left < right ? kRed : kWhite, true);
    }
    if (m_pNDR) m_pNDR->SetValue(right);
    if (IsShown()) {
        ShowPart(m_pNDL, true);
        ShowPart(m_pNDR, true);
    }
}

void CCGeneralHeadButton::SetScale(float s) {
    CCAnimeEx::SetScale(s);
    if (m_pUseBottom) m_pUseBottom->SetScale(s);
    if (m_pWhite) m_pWhite->SetScale(s);
    CCLabelAtlasNumber* labels[4] = {m_pLev, m_pNDL, m_pNDR, m_pPlus};
    for (int i = 0; i < 4; ++i) {
        if (!labels[i]) continue;
        labels[i]->SetScale(s);
        // The height offset is multiplied once per label, or each call would shrink it further: 34
        // at scale 0.5 becomes 17 and stays 17 on the next call. A label made later is moved by
        // the first SetScale after it exists.
        if (!m_bScaled[i]) {
            labels[i]->SetLocalPosY(labels[i]->GetLocalPositionY() * s);
            m_bScaled[i] = true;
        }
    }
}

void CCGeneralHeadButton::OnSelect() {
    if (IsShown()) ShowPart(m_pUseBottom, true);
    m_bSelected = true;
}

void CCGeneralHeadButton::OnUnselect() {
    ShowPart(m_pUseBottom, false);
    m_bSelected = false;
}

void CCGeneralHeadButton::SetSelect(bool selected) {
    selected ? OnSelect() : OnUnselect();
}

// Use it only when nobody else holds the general. The empty flag and the labels stay as they are,
// and ShowHeadIcon tests the pointer before reading from it.
void CCGeneralHeadButton::DeleteGeneralInfo() {
    delete m_pGeneral;
    m_pGeneral = nullptr;
}

// Both cycles take 7.6 s. The level fades out from 2 to 2.9 s, the plus fades in until 3.8, holds
// until 5.8 and fades out by 6.7, then the level returns by 7.6. Does nothing until both labels
// exist.
void CCGeneralHeadButton::PlayPlusFade() {
    if (!m_pLev || !m_pPlus || !m_pLev->GetLabel() || !m_pPlus->GetLabel()) return;
    engine::Node* lev = m_pLev->GetLabel();
    engine::Node* plus = m_pPlus->GetLabel();
    plus->setOpacity(0);
    // One cycle of both: the level holds and fades out, the plus fades in, holds and fades out, the level
    // fades back in; both loops last the whole cycle so they never drift apart.
    lev->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
        engine::DelayTime::create(kFadeHoldSeconds), engine::FadeOut::create(kFadeSeconds),
        engine::DelayTime::create(kFadeSeconds + kFadeHoldSeconds + kFadeSeconds),
        engine::FadeIn::create(kFadeSeconds))));
    plus->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
        engine::DelayTime::create(kFadeHoldSeconds + kFadeSeconds), engine::FadeIn::create(kFadeSeconds),
        engine::DelayTime::create(kFadeHoldSeconds), engine::FadeOut::create(kFadeSeconds),
        engine::DelayTime::create(kFadeSeconds))));
    m_pFadeLabel = m_pPlus;
}

void CCGeneralHeadButton::OnShow() {
    CCMenuAnime::OnShow();
    // Each show starts with the light off; a caller that wants it turns it on afterwards.
    ShowPart(m_pWhite, false);
    if (m_bSelected) ShowPart(m_pUseBottom, true);
    if (m_nHeadType == kHeadTeamSlot) {
        if (m_bEmpty) {
            ShowPart(m_pEmptyAdd, true);
        } else {
            ShowPart(m_pBigName, true);
            ShowPart(m_bLeader ? m_pLeader : m_pSpecical, true);
            if (!m_bLeader) ShowPart(m_pFight, true);
        }
    }
    ShowHeadIcon();
}

// Hides the parts but keeps the selected, empty and leader flags, from which OnShow restores the
// look. The timer stops first so that a hidden head can't report a long press.
void CCGeneralHeadButton::OnHide() {
    StopLongPress();
    for (CCMenuAnime* part : {m_pEmptyAdd, m_pLeader, m_pSpecical, m_pUseBottom, m_pWhite})
        ShowPart(part, false);
    ShowPart(m_pBigName, false);
    for (CCLabelAtlasEx* part : {static_cast<CCLabelAtlasEx*>(m_pFight), static_cast<CCLabelAtlasEx*>(m_pLev),
                                 static_cast<CCLabelAtlasEx*>(m_pPlus)})
        ShowPart(part, false);
    ShowPart(m_pName, false);
    for (CCLabelAtlasEx* part : {static_cast<CCLabelAtlasEx*>(m_pNDL), static_cast<CCLabelAtlasEx*>(m_pNDR)})
        ShowPart(part, false);
    CCMenuAnime::OnHide();
}

void CCGeneralHeadButton::StartLongPress() {
    // Keeps to one timer per head, as a second would report the same press twice.
    StopLongPress();
    if (!CCGameLayer::IsLive(GetLayer())) return;
    engine::log("-----CCGeneralHeadButton::BeginLongEnded");
    engine::Action* timer = engine::Sequence::createWith(engine::DelayTime::create(kLongPressSeconds),
                                                         engine::CallFunc::create([this] { OnLongEnded(); }));
    GetLayer()->runAction(timer);
    widget_motion::Hold(m_pLongPress, timer);
}

void CCGeneralHeadButton::StopLongPress() {
    if (!m_pLongPress) return;
    // The layer may already be gone; then there is nothing to stop and just the held timer is
    // dropped.
    if (CCGameLayer::IsLive(GetLayer())) GetLayer()->stopAction(m_pLongPress);
    widget_motion::Clear(m_pLongPress);
}

void CCGeneralHeadButton::TouchBegan(engine::Touch*, void*) {
    m_bPressed = true;
    m_bMove = false;
    m_bLongPressed = false;
    StartLongPress();
}

// A move ends the chance of a long press, but a release inside the head still counts as a tap.
void CCGeneralHeadButton::TouchMoved(engine::Touch*, void*) {
    StopLongPress();
    m_bMove = true;
}

void CCGeneralHeadButton::TouchEnded(engine::Touch* touch, void*) {
    if (!m_bPressed) return;
    m_bPressed = false;
    StopLongPress();
    // A press that already fired as a long press is not also reported as a tap, nor is a release
    // outside the picture.
    if (!m_bLongPressed && ContainsTouchLocation(touch)) OnEnded();
}

void CCGeneralHeadButton::TouchCancelled(engine::Touch*, void*) {
    m_bPressed = false;
    StopLongPress();
}

void CCGeneralHeadButton::OnLongEnded() {
    // The timer has run out by itself, so it is let go without stopAction, before the menu is
    // called.
    widget_motion::Clear(m_pLongPress);
    m_bLongPressed = true;
    if (CCGameMenu* owner = GetOwner()) owner->OnLongEnded(this, m_strTargetId);
    engine::log("----CCGeneralHeadButton::OnLongEnded");
}

void CCGeneralHeadButton::OnEnded() {
    CCGameMenu* owner = GetOwner();
    if (!owner) return;
    // Copied to a local because OnSelect may close the menu; the second call is made only if the
    // menu outlived the first.
    const CCLiveObject::Token token = owner->GetLiveToken();
    owner->OnSelect(this);
    if (!token.expired()) owner->OnEnded(this, m_strTargetId);
}

void CCGeneralHeadButton::OnDrawRect() {
    DisplayRect();
}
