/*
 * Shows a general's fragments as an icon assembled from child parts around a head picture. SetId
 * looks up the picture and name, while SetCount and ShowName keep flags that OnShow reads to
 * decide what appears. The setters work in either state: on a shown icon their effect is seen at
 * once, on a hidden one at the next OnShow.
 */
#include "menu/cards/CCGeneralFregment.h"

#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CFragmentInfoTable.h"
#include "foundation/tables/CGameTable.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

CCGeneralFregment* CCGeneralFregment::create(CCGameLayer* layer) {
    auto* icon = new CCGeneralFregment();
    if (!icon->Init(layer)) {
        delete icon;
        return nullptr;
    }
    return icon;
}

bool CCGeneralFregment::Init(CCGameLayer* layer) {
    // The icon itself shows no picture: its parts do.
    m_pLayer = layer;
    m_pHeadIcon = CCMenuAnime::create("FrameAvatarPic", "FrameAvatarPic.png", layer, false);
    // The head picture is the one part the icon cannot do without; later methods use it unchecked,
    // while the others are tested for null.
    if (!m_pHeadIcon) return false;
    SetOriginalSize(m_pHeadIcon->GetOrginalSize());
    const float w = m_pHeadIcon->GetWidth(), h = m_pHeadIcon->GetHeight();
    AddChildTransform("HeadIcon", m_pHeadIcon);
    m_pHeadIcon->SetLocalZOrder(-1);
    m_pTag = CCMenuAnime::create("MainBag", "IconFragmentTag.png", layer, false);
    if (m_pTag && AddChildTransform("HeadIconTag", m_pTag)) m_pTag->SetLocalZOrder(0);
    SLabelAtlasInfo info;
    info.strMapFile = "GeneralsPlusNum";
    info.itemWidth = 16;
    info.itemHeight = 22;
    info.startChar = '/';
    info.alignment = kAlignRightEnd;
    m_pCount = CCLabelAtlasNumber::create(info, layer, 4, false);
    if (m_pCount && AddChildTransform("Num", m_pCount)) {
        // Right-aligned near the lower right corner: for a head of 100 by 100 the number is placed
        // at (45, -35).
        m_pCount->SetLocalPos(w * 0.45f, h * -0.35f);
        m_pCount->SetLocalZOrder(2);
    }
    m_pName = CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, 20,
                                     engine::Size(140, 20), layer);
    if (m_pName) {
        m_pName->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        m_pName->SetColor(engine::Color3B(255, 255, 255));
        m_pName->SetShadow(engine::Color3B(0, 0, 0), 2, 1.5f);
        // As a child of the head picture the name goes with it. For a height of 100 it lies at
        // -62.5, which is 12.5 under the lower edge.
        if (m_pHeadIcon->AddChildTransform("FragmentIcon_name", m_pName)) {
            m_pName->SetLocalPos(0, h * -0.5f - 12.5f);
            m_pName->SetLocalZOrder(1);
        }
    }
    return true;
}

void CCGeneralFregment::SetId(const std::string& id) {
    // The id is kept even when it has no row, so GetId can name a fragment whose picture is not
    // shown.
    m_strId = id;
    const auto* row = FindRow<CFragmentInfoTable>(CGameTable::s_gameTable.m_FragmentInfo, id);
    if (!row) return;
    // A row without an icon keeps the current picture but still changes the name.
    if (!row->m_resIconRes.IsEmpty())
        m_pHeadIcon->ChangeSpriteFrame(row->m_resIconRes.m_strPlist, row->m_resIconRes.m_strFrame);
    if (m_pName) m_pName->SetString(CGameTable::s_gameTable.FindLanguage(row->m_strSurname));
}

void CCGeneralFregment::SetCount(int n) {
    if (m_pCount) m_pCount->SetValue(n);
    // From the first call on the count belongs to the icon, and 0 counts as set. Before it OnShow
    // leaves the number hidden.
    m_bCountSet = true;
    if (IsShown() && m_pCount) m_pCount->OnShow();
}

// Hiding works at once in either state; showing waits for OnShow when the icon is hidden, so the
// name cannot appear alone.
void CCGeneralFregment::ShowName(bool show) {
    m_bShowName = show;
    if (!m_pName) return;
    if (!show) {
        m_pName->OnHide();
    } else if (IsShown()) {
        m_pName->OnShow();
    }
}

void CCGeneralFregment::OnShow() {
    m_bShown = true;
    m_pHeadIcon->OnShow();
    if (m_pTag) m_pTag->OnShow();
    if (m_pCount && m_bCountSet) m_pCount->OnShow();
    if (m_pName && m_bShowName) m_pName->OnShow();
}

// The count and name flags stay as they are, so the next OnShow brings back the same parts.
void CCGeneralFregment::OnHide() {
    m_bShown = false;
    m_pHeadIcon->OnHide();
    if (m_pTag) m_pTag->OnHide();
    if (m_pCount) m_pCount->OnHide();
    if (m_pName) m_pName->OnHide();
}
