/*
 * Builds and runs a reward icon: a picture with number labels, a name and a panel that shows the
 * item's description while the icon is pressed. Init looks up the item's row and creates the
 * parts, SetCount picks between one number and a have and need pair, and ShowNum shows the labels
 * that fit that choice. The touch area calls beginCallBack and endCallBack to open and close the
 * panel. The stored item id ties these together, as the description is looked up from it at each
 * press.
 */
#include "CItemIcon.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CPublicItemTable.h"
#include "ui/buttons/CCEmptyButtonBegineCB.h"
#include "ui/CCSpriteManager.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kShort(255, 0, 0);
constexpr float kOutlineWidth = 1.5f;
constexpr int kOutlineEffect = 2;
constexpr int kDigits = 6;
constexpr float kNameSize = 20;
constexpr float kDescriptionSize = 28;
constexpr int kAlignLeft = 0, kAlignTop = 0, kAlignCentreH = 1, kAlignCentreV = 1;

// Null when the table has no such id, or when the entry found is of another row type.
const CPublicItemTable* Row(const std::string& id) {
    return dynamic_cast<const CPublicItemTable*>(CGameTable::s_gameTable.m_RewardItem.Find(id));
}

// The number labels share one cell size, 16 by 22; they differ in atlas, first character and
// alignment.
SLabelAtlasInfo NumberInfo(const char* atlas, uint32_t start, int alignment) {
    SLabelAtlasInfo info;
    info.strMapFile = atlas;
    info.itemWidth = 16;
    info.itemHeight = 22;
    info.startChar = start;
    info.alignment = alignment;
    return info;
}
}  // namespace

CItemIcon* CItemIcon::create(const std::string& itemId, CCGameLayer* layer, CCGameLayer* panelLayer) {
    auto* icon = new CItemIcon();
    // The picture itself is made not touchable, as m_pTouch, laid over it in Init, takes the
    // presses.
    if (!icon->Init(itemId, layer, panelLayer, false)) {
        delete icon;
        return nullptr;
    }
    return icon;
}

CItemIcon::~CItemIcon() {
    // The description is attached to the panel, so it is deleted before it. Pointers still null
    // after a failed Init do no harm to delete.
    delete m_pDescription;
    delete m_pPanel;
    delete m_pTouch;
    delete m_pCount;
    delete m_pHave;
    delete m_pNeed;
    delete m_pName;
}

bool CItemIcon::Init(const std::string& itemId, CCGameLayer* layer, CCGameLayer* panelLayer, bool touchable) {
    const CPublicItemTable* row = Row(itemId);
    if (!row) {
        engine::log("--CItemIcon::Init: no RewardItem row %s", itemId.c_str());
        return false;
    }
    // Row and picture are both checked before anything is built, so these failures leave no
    // half-made labels behind.
    const SMenuResources& pic = row->m_resIconRes;
    if (pic.IsEmpty() || !CCSpriteManager::GetSpriteFramePtr(pic.m_strPlist, pic.m_strFrame)) {
        engine::log("--CItemIcon::Init: no picture for item %s", itemId.c_str());
        return false;
    }
    if (!CCMenuAnime::Init(pic.m_strPlist, pic.m_strFrame, layer, touchable)) return false;
    m_strItemId = itemId;
    const float w = GetWidth(), h = GetHeight();
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;

    m_pCount =
        CCLabelAtlasNumber::create(NumberInfo("GeneralsPlusNum", 47, kAlignRightEnd), layer, kDigits, false);
    AddChildTransform("Num", m_pCount);
    m_pCount->SetLocalPos(w * 0.45f, h * -0.4f);
    m_pCount->SetLocalZOrder(2);

    // The name's box is measured from the count label, so m_pCount has to exist first.
    m_pName = CCFontShadowEx::create(CGameTable::s_gameTable.FindLanguage(row->m_strSurname), font, kNameSize,
                                     engine::Size(m_pCount->GetWidth(), m_pCount->GetHeight() * 0.4f), layer);
    AddChildTransform("NameFont", m_pName);
    // One count height below the count's own y: with h = 100 and a count 22 high, y is -40 - 22 =
    // -62.
    m_pName->SetLocalPosY(h * -0.4f - m_pCount->GetHeight());
    m_pName->SetLocalZOrder(1);
    m_pName->SetHorizontalAlignment(kAlignCentreH);
    m_pName->SetVerticalAlignment(kAlignCentreV);
    m_pName->SetColor(kWhite);
    m_pName->SetShadow(kBlack, kOutlineEffect, kOutlineWidth);

    m_pHave =
        CCLabelAtlasNumber::create(NumberInfo("GeneralsLvNum", 43, kAlignRightEnd), layer, kDigits, false);
    AddChildTransform("NDL_Number", m_pHave);
    // Have and need share the same local point and are aligned to opposite ends, so they meet
    // there and read as one text such as 3:5, the colon coming from the need label.
    m_pHave->SetLocalPos(0, h * -0.34f);
    m_pHave->SetLocalZOrder(6);

    m_pNeed =
        CCLabelAtlasNumber::create(NumberInfo("GeneralsLvNum", 43, kAlignLeftEnd), layer, kDigits, false);
    AddChildTransform("NDR_Number", m_pNeed);
    m_pNeed->SetLocalPos(0, h * -0.34f);
    m_pNeed->SetLocalZOrder(6);
    m_pNeed->SetOtherFirst(":");

    m_pTouch = CCEmptyButtonBegineCB::create(layer, engine::Size(w, h));
    AddChildTransform("EmptyCmd", m_pTouch);
    m_pTouch->setCallBack(this, &CItemIcon::beginCallBack, &CItemIcon::endCallBack);
    // Above the labels, whose orders here run from 1 to 6.
    m_pTouch->SetLocalZOrder(100);

    // The panel goes on its own layer and is optional: without it Init still succeeds, and both
    // m_pPanel and m_pDescription stay null.
    m_pPanel = CCMenuAnime::create("GameReward", "RewardPanelItemWord.png", panelLayer, true);
    if (m_pPanel) {
        m_pPanel->SetZOrder(200);
        m_pDescription = CCFontShadowEx::create(
            "", font, kDescriptionSize,
            engine::Size(m_pPanel->GetWidth() * 0.9f, m_pPanel->GetHeight() * 0.9f), panelLayer);
        m_pPanel->AddChildTransform("Discricption", m_pDescription);
        m_pDescription->SetLocalPos(0, -15);
        m_pDescription->SetHorizontalAlignment(kAlignLeft);
        m_pDescription->SetVerticalAlignment(kAlignTop);
        m_pDescription->SetColor(kWhite);
        m_pDescription->SetShadow(kBlack, kOutlineEffect, kOutlineWidth);
        m_pDescription->SetLocalZOrder(2);
    }
    return true;
}

void CItemIcon::OnShow() {
    CCMenuAnime::OnShow();
    m_pCount->OnShow();
    ShowNum();
    m_pTouch->OnShow();
}

void CItemIcon::OnHide() {
    // The panel is closed too, so hiding the icon in the middle of a press does not leave the
    // description on screen.
    if (m_pDescription) m_pDescription->OnHide();
    if (m_pPanel) m_pPanel->OnHide();
    m_pCount->OnHide();
    m_pName->OnHide();
    m_pHave->OnHide();
    m_pNeed->OnHide();
    m_pTouch->OnHide();
    CCMenuAnime::OnHide();
}

void CItemIcon::SetCount(int n) {
    // Records the mode for ShowNum, which decides from it which labels to show.
    m_bTwoNumbers = false;
    m_pCount->SetValue(n);
}

void CItemIcon::SetCount(int have, int need) {
    m_bTwoNumbers = true;
    m_pHave->SetValue(have);
    m_pNeed->SetValue(need);
    // Red while there are too few: 3 of 5 is red, 5 of 5 is white.
    m_pHave->SetColor(have < need ? kShort : kWhite, have < need);
}

void CItemIcon::SetNumVisible(bool visible) {
    m_bCountVisible = visible;
    ShowNum();
}

void CItemIcon::ShowNum() {
    // Hiding covers all three labels whatever the mode, so a label shown under the earlier mode
    // goes as well.
    if (!m_bCountVisible) {
        m_pHave->OnHide();
        m_pNeed->OnHide();
        m_pCount->OnHide();
        return;
    }
    if (m_bTwoNumbers) {
        m_pHave->OnShow();
        m_pNeed->OnShow();
    } else {
        m_pCount->OnShow();
    }
}

void CItemIcon::SetID(const std::string& itemId) {
    // An empty, unchanged or unknown id leaves the icon as it was. The numbers are not touched by
    // a change of id.
    if (itemId.empty() || itemId == m_strItemId) return;
    const CPublicItemTable* row = Row(itemId);
    if (!row) return;
    m_strItemId = itemId;
    SetRes(row->m_resIconRes.m_strPlist, row->m_resIconRes.m_strFrame);
    CCSpriteManager::SetSpriteFramePtr(this, row->m_resIconRes.m_strPlist, row->m_resIconRes.m_strFrame);
    m_pName->SetString(CGameTable::s_gameTable.FindLanguage(row->m_strSurname));
}

void CItemIcon::beginCallBack(void*) {
    engine::log("----CItemIcon::beginCallBack----");
    if (!m_pPanel || !m_pDescription) return;
    // The text is fetched at press time, so it follows SetID without any work there. If the row is
    // not found, the panel opens with the text it had before.
    if (const CPublicItemTable* row = Row(m_strItemId))
        m_pDescription->SetString(CGameTable::s_gameTable.FindLanguage(row->m_strWordItem));
    const float winW = engine::Director::getInstance().getWinSize().width;
    // Centred across the window, but its height follows the icon: an icon at y 200 with a panel
    // 100 high puts the panel at 200 + 130 = 330.
    m_pPanel->SetPos(winW * 0.5f, GetRenderPositionY() + m_pPanel->GetHeight() * 1.3f);
    m_pDescription->OnShow();
    m_pPanel->OnShow();
}

void CItemIcon::endCallBack(void*) {
    engine::log("----end----");
    if (m_pDescription) m_pDescription->OnHide();
    if (m_pPanel) m_pPanel->OnHide();
}
