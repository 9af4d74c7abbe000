/*
 * Builds a reward card out of child parts and decides which of them are visible. setShowType picks
 * one of three fillers; each records the kind, drops the general held before and sets the head and
 * name, while the count goes to its label. Filling shows nothing by itself: OnShow puts up the
 * face, or just the back on a flip card that has not been turned. Run then plays the back's
 * frames, and CallFunc_AnimateEnd swaps in the face at their end. OnHide forgets that a count is
 * to be shown, so content is set after a hide and before the next show.
 */
#include "menu/cards/CCFlipHeadTransfrom.h"

#include <vector>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CFragmentInfoTable.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CPublicItemTable.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/effects/MenuFrames.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kAvatarSheet[] = "FrameAvatarPic";
const char kAvatarFrame[] = "FrameAvatarPic.png";
const char kTurnPrefix[] = "GotCard";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
constexpr int kShadowEffect = 2;
constexpr float kShadowWidth = 1.5f;
constexpr uint32_t kCellW = 16, kCellH = 22;
constexpr int kCountDigits = 4;
// The back covers the head and the tag, so the face can go up before the back is taken away. Count
// and name lie over the back, and the light over the rest.
constexpr int kBackZ = 3, kHeadZ = 1, kTagZ = 2, kCountZ = 4, kLightZ = 5, kNameZ = 4;

// Picks OnShow or OnHide by the part's runtime type. A null part fails each cast, so callers pass
// parts without checking them.
void ShowPart(CCTransform* part, bool show) {
    if (auto* anime = dynamic_cast<CCMenuAnime*>(part)) {
        show ? anime->OnShow() : anime->OnHide();
    } else if (auto* font = dynamic_cast<CCFontShadowEx*>(part)) {
        show ? font->OnShow() : font->OnHide();
    } else if (auto* number = dynamic_cast<CCLabelAtlasEx*>(part)) {
        show ? number->OnShow() : number->OnHide();
    }
}

// Fades a shown picture in over t seconds from clear.
void FadeIn(CCMenuAnime* part, float t) {
    if (!part || !part->GetSprite()) return;
    part->GetSprite()->setOpacity(0);
    part->GetSprite()->runAction(engine::FadeIn::create(t));
}
}  // namespace

CCFlipHeadTransfrom* CCFlipHeadTransfrom::Create(CCGameLayer* layer, bool flip) {
    auto* card = new CCFlipHeadTransfrom();
    if (!card->initWith(layer, flip)) {
        delete card;
        return nullptr;
    }
    return card;
}

CCFlipHeadTransfrom::~CCFlipHeadTransfrom() {
    // The head is still alive here, as the base class deletes the children after this body, so it
    // can let go of the general first.
    DropGeneral();
}

// Only the head is required. Another part that cannot be created stays null, and the methods below
// check for that.
bool CCFlipHeadTransfrom::initWith(CCGameLayer* layer, bool flip) {
    m_pLayer = layer;
    m_bFlip = flip;
    m_pHead = CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait);
    if (!m_pHead || !AddChildTransform("FlipHeadTransfrom_HeadButton", m_pHead)) {
        delete m_pHead;
        // The head did not become a child, so it is deleted by hand. The pointer is cleared
        // because Create now deletes the card, whose destructor looks at the head through
        // DropGeneral.
        m_pHead = nullptr;
        return false;
    }
    m_pHead->SetLocalZOrder(kHeadZ);
    SetOriginalSize(m_pHead->GetOrginalSize());
    m_pBack = CCMenuAnime::create(kAvatarSheet, kAvatarFrame, layer, false);
    if (m_pBack && AddChildTransform("FlipHeadTransfrom_DefaultNode", m_pBack))
        m_pBack->SetLocalZOrder(kBackZ);
    SLabelAtlasInfo info;
    info.strMapFile = "GeneralsPlusNum";
    info.itemWidth = kCellW;
    info.itemHeight = kCellH;
    info.startChar = '/';
    info.alignment = kAlignCentre;
    m_pNum = CCLabelAtlasNumber::create(info, layer, kCountDigits, false);
    if (m_pNum && AddChildTransform("Num", m_pNum)) m_pNum->SetLocalZOrder(kCountZ);
    m_pTag = CCMenuAnime::create("BagIcon", "IconFragmentTag.png", layer, false);
    if (m_pTag && AddChildTransform("FlipHeadTransfrom_HeadButtonTag", m_pTag)) m_pTag->SetLocalZOrder(kTagZ);
    m_pLight = CCMenuAnime::create("FrameLottery", "LotteryResultLight.png", layer, false);
    if (m_pLight && AddChildTransform("FlipHeadTransfrom_AnimateNode", m_pLight))
        m_pLight->SetLocalZOrder(kLightZ);
    m_pName = CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, kNameSize,
                                     engine::Size(154, 22), layer);
    if (m_pName) {
        m_pName->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        m_pName->SetColor(kWhite);
        m_pName->SetShadow(kBlack, kShadowEffect, kShadowWidth);
        if (AddChildTransform("Name", m_pName)) m_pName->SetLocalZOrder(kNameZ);
    }
    PlaceParts();
    // A new card starts with its parts hidden, whatever state they were created in.
    OnHide();
    return true;
}

// Count and name are placed by shares of the unscaled head height times the card's scale. With a
// height of 100 and a scale of 0.5 the count sits at -17.5 and the name at -32.5.
void CCFlipHeadTransfrom::PlaceParts() {
    const float h = m_pHead ? m_pHead->GetOrginalSize().height : 0;  // unscaled
    if (m_pNum) m_pNum->SetLocalPos(0, kCountY * h * m_fScale);
    if (m_pName) m_pName->SetLocalPos(0, kNameY * h * m_fScale);
}

void CCFlipHeadTransfrom::DropGeneral() {
    // The head holds the same pointer, so it has to let go before the delete or it would keep a
    // dangling one.
    if (m_pHead && m_pHead->GetGeneralInfo() == m_pGeneral) m_pHead->SetHeadInfo(nullptr);
    delete m_pGeneral;
    m_pGeneral = nullptr;
}

void CCFlipHeadTransfrom::ShowEmpty() {
    if (!m_pHead) return;
    // The general goes first, then the avatar picture, which is also the one the back shows.
    m_pHead->SetHeadInfo(nullptr);
    SMenuResources empty;
    empty.m_strPlist = kAvatarSheet;
    empty.m_strFrame = kAvatarFrame;
    m_pHead->SetHead(empty);
}

void CCFlipHeadTransfrom::SetCount(int count) {
    // The count is kept as given, but the label does not go below 0: for -3 GetCount gives -3 and
    // the label holds 0.
    m_nCount = count;
    if (m_pNum) m_pNum->SetValue(count > 0 ? count : 0);
}

void CCFlipHeadTransfrom::SetName(const std::string& name) {
    m_strName = name;
    if (m_pName) m_pName->SetString(name);
}

// A general's count of 5 on a card without flip is stored and written to the label, but the label
// stays hidden; the same call on a flip card shows it with the face. The fillers take extra but do
// not use it.
void CCFlipHeadTransfrom::setShowType(int type, const std::string& id, int count, int extra) {
    // A flip card shows any positive count; another shows the count of fragments and items only (below).
    m_bShowCount = m_bFlip && count > 0;
    if (m_bFlip) {
        // New content turns again.
        m_bBegin = false;
        // Cuts a turn still running on the back, so AnimateEnd is true again and the next Run
        // starts from rest.
        if (m_pBack && m_pBack->GetSprite()) m_pBack->GetSprite()->stopAllActions();
    }
    if (type == kTypeGeneral) {
        SetGeneralInfo(GameInfo::TestCreateGeneralInfo(id, false), extra);
        SetCount(count);
    } else if (type == kTypeFragment) {
        SetGeneralSpliteInfo(id, count, extra);
    } else {
        SetIconCount(type, count, extra);
    }
}

// Takes ownership of the general. It must be a new object, not the one already held, because that
// one is deleted before the new one is read.
void CCFlipHeadTransfrom::SetGeneralInfo(SUserGeneralInfo* general, int) {
    m_nKind = kGeneral;
    DropGeneral();
    m_pGeneral = general;
    if (!general) {
        ShowEmpty();
        SetName("");
        return;
    }
    if (m_pHead) m_pHead->SetHeadInfo(general);
    SetName(general->m_strName);
}

void CCFlipHeadTransfrom::SetGeneralSpliteInfo(const std::string& id, int count, int) {
    m_nKind = kFragment;
    DropGeneral();
    const auto* row = FindRow<CFragmentInfoTable>(CGameTable::s_gameTable.m_FragmentInfo, id);
    if (!row) engine::log("---CCFlipHeadTransfrom::SetGeneralSpliteInfo: no FragmentInfo row %s", id.c_str());
    ShowRowFace(row ? &row->m_resIconRes : nullptr, row ? row->m_strSurname.str() : std::string(), count);
}

// The reward type written as text is the row's key, so type 3 looks up "3". Without a row the face
// is empty, but the count is still set.
void CCFlipHeadTransfrom::SetIconCount(int type, int count, int) {
    m_nKind = kItem;
    DropGeneral();
    const std::string key = std::to_string(type);
    const auto* row = dynamic_cast<const CPublicItemTable*>(CGameTable::s_gameTable.m_RewardItem.Find(key));
    if (!row) engine::log("---CCFlipHeadTransfrom::SetIconCount: no RewardItem row %s", key.c_str());
    ShowRowFace(row ? &row->m_resIconRes : nullptr, row ? row->m_strSurname.str() : std::string(), count);
}

void CCFlipHeadTransfrom::ShowRowFace(const SMenuResources* icon, const std::string& surname, int count) {
    if (!icon) {
        ShowEmpty();
        SetName("");
    } else {
        if (m_pHead) {
            m_pHead->SetHeadInfo(nullptr);
            m_pHead->SetHead(*icon);
        }
        SetName(CGameTable::s_gameTable.FindLanguage(surname));
    }
    SetCount(count);
    // The flag is only raised here; setShowType and OnHide are what lower it.
    if (count > 0) m_bShowCount = true;
}

// Sets each face part both ways, so a card reused for an item loses the tag of an earlier
// fragment.
void CCFlipHeadTransfrom::ShowFace() {
    ShowPart(m_pHead, true);
    ShowPart(m_pTag, m_nKind == kFragment);
    ShowPart(m_pNum, m_bShowCount);
    ShowPart(m_pName, m_bShowName);
}

void CCFlipHeadTransfrom::OnShow() {
    m_bShown = true;
    // Before the turn only the back goes up. Once Run has begun, showing the card again goes
    // straight to the face.
    if (m_bFlip && !m_bBegin) {
        ShowPart(m_pBack, true);
        return;
    }
    ShowFace();
    if (m_nKind == kFragment) FadeIn(m_pTag, kFaceFadeSeconds);
}

// m_bBegin is left alone, so a turned card comes back with its face. The name choice of ShowName
// also survives.
void CCFlipHeadTransfrom::OnHide() {
    m_bShown = false;
    m_bShowCount = false;
    for (CCTransform* part : std::vector<CCTransform*>{m_pBack, m_pHead, m_pNum, m_pTag, m_pLight, m_pName})
        ShowPart(part, false);
}

void CCFlipHeadTransfrom::Run() {
    m_bBegin = true;
    ShowPart(m_pBack, true);
    // Five frames of 0.05 s make a turn of 0.25 s. The callback holds a bare this, which works
    // because the back playing it is a child deleted with the card.
    menu_frames::Play(m_pBack, kTurnPrefix, kTurnFrames, kTurnFrameSeconds,
                      [this] { CallFunc_AnimateEnd(); });
}

// The face is shown first because the fades need its pictures up. Head and tag take 0.3 s to
// appear, as long as the light takes to reach its peak; the light then goes out in 0.2 s. Count
// and name appear at once.
void CCFlipHeadTransfrom::CallFunc_AnimateEnd() {
    ShowFace();
    if (m_nKind == kFragment) FadeIn(m_pTag, kFaceFadeSeconds);
    ShowPart(m_pBack, false);
    if (m_pLight) {
        ShowPart(m_pLight, true);
        if (engine::Sprite* light = m_pLight->GetSprite()) {
            light->setOpacity(0);
            light->runAction(engine::Sequence::createWith(engine::FadeIn::create(kLightInSeconds),
                                                          engine::FadeOut::create(kLightOutSeconds)));
        }
    }
    FadeIn(m_pHead, kFaceFadeSeconds);
}

// Watches the back alone, so it is true while the light still fades, and also before Run.
// HasBeginAnimate tells a card not yet turned from a finished one.
bool CCFlipHeadTransfrom::AnimateEnd() const {
    engine::Sprite* back = m_pBack ? m_pBack->GetSprite() : nullptr;
    return !back || back->numberOfRunningActions() == 0;
}

bool CCFlipHeadTransfrom::IsFaceShown() const {
    return m_pHead && m_pHead->IsShown();
}

bool CCFlipHeadTransfrom::IsBackShown() const {
    return m_pBack && m_pBack->IsShown();
}

void CCFlipHeadTransfrom::ShowName(bool show) {
    m_bShowName = show;
    // The label changes at once only when the face may be up. Otherwise the choice waits for
    // ShowFace.
    if (m_bShown && (!m_bFlip || m_bBegin)) ShowPart(m_pName, show);
}

// Kind and count keep their values; only the general, the head's picture and the name go.
void CCFlipHeadTransfrom::Clear() {
    DropGeneral();
    ShowEmpty();
    SetName("");
}

engine::Size CCFlipHeadTransfrom::getContentSize() const {
    return m_pHead ? engine::Size(m_pHead->GetWidth(), m_pHead->GetHeight()) : engine::Size(0, 0);
}

void CCFlipHeadTransfrom::OnInit(CCGameMenu* menu, const std::string& id) {
    if (m_pHead) m_pHead->OnInit(menu, id);
}

void CCFlipHeadTransfrom::SetScale(float s) {
    if (s == m_fScale) return;
    m_fScale = s;
    if (m_pHead) m_pHead->SetScale(s);
    for (CCMenuAnime* part : {m_pBack, m_pTag, m_pLight})
        if (part) part->SetScale(s);
    if (m_pNum) m_pNum->SetScale(s);
    if (m_pName) {
        m_pName->SetFontSize(kNameSize * s);
        // The text is set again from the kept name so that it is laid out at the new font size,
        // for example 11 at a scale of 0.5.
        m_pName->SetString(m_strName);
    }
    // The offsets depend on m_fScale, so count and name are placed anew.
    PlaceParts();
}
