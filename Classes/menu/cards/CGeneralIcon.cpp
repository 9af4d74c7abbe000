/*
 * Shows a general's head and name from its GeneralInfo row, with number labels that hold either
 * one count or a pair. The two SetCount forms fill their labels and set the mode in m_bPair. They,
 * SetNumVisible and OnShow all end in ShowNum, which decides what is visible, so the single count
 * and the pair do not overlap.
 */
#include "menu/cards/CGeneralIcon.h"

#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "menu/popups/PopupParts.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

using popup_parts::Keep;

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kShort(255, 0, 0);

const CGeneralInfoTable* Row(const std::string& id) {
    if (id.empty()) return nullptr;
    return FindRow<CGeneralInfoTable>(CGameTable::s_gameTable.m_GeneralInfo, id);
}

CCLabelAtlasNumber* Number(const char* map, uint32_t start, int digits, CCGameLayer* layer) {
    SLabelAtlasInfo info;
    info.strMapFile = map;
    info.itemWidth = 16;
    info.itemHeight = 22;
    info.startChar = start;
    return CCLabelAtlasNumber::create(info, layer, digits, false);
}

}  // namespace

CGeneralIcon* CGeneralIcon::create(const std::string& id, CCGameLayer* layer) {
    auto* icon = new CGeneralIcon();
    if (!icon->Init(id, layer, false)) {
        delete icon;
        return nullptr;
    }
    return icon;
}

bool CGeneralIcon::Init(const std::string& id, CCGameLayer* layer, bool touchable) {
    // The row comes first because it names the head picture; without it Init fails and create
    // deletes the icon.
    const CGeneralInfoTable* row = Row(id);
    if (!row) return false;
    const SMenuResources& head = row->m_sexInfo.m_resHead;
    if (!CCMenuAnime::Init(head.m_strPlist, head.m_strFrame, layer, touchable)) return false;
    m_strId = id;
    const float w = GetWidth(), h = GetHeight();
    m_pCount = Keep(this, "Num", Number("GeneralsPlusNum", '/', 4, layer));
    if (m_pCount) m_pCount->SetLocalPos(w * 0.45f, h * -0.35f);
    m_pName = Keep(this, "NameFont",
                   CCFontShadowEx::create(CGameTable::s_gameTable.FindLanguage(row->m_strSurname),
                                          CCLanguageInfo::s_languageInfo.m_strFontName, 20,
                                          engine::Size(140, 20), layer));
    if (m_pName) {
        m_pName->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        m_pName->SetColor(kWhite);
        // With a height of 100 the name lies at -0.5 * 100 - 12.5 = -62.5, below the numbers at
        // -35.
        m_pName->SetLocalPos(0, h * -0.5f - 12.5f);
    }
    m_pLeft = Keep(this, "NDL_Number", Number("GeneralsLvNum", '0', 3, layer));
    m_pRight = Keep(this, "NDR_Number", Number("GeneralsLvNum", '0', 3, layer));
    if (m_pLeft) {
        // The colon belongs to the left label, so SetCount(3, 5) reads as 3:5.
        m_pLeft->SetUnit(":");
        m_pLeft->SetLocalPos(w * -0.1f, h * -0.35f);
    }
    if (m_pRight) m_pRight->SetLocalPos(w * 0.2f, h * -0.35f);
    return true;
}

void CGeneralIcon::SetID(const std::string& id) {
    if (id.empty() || id == m_strId) return;
    const CGeneralInfoTable* row = Row(id);
    // An unknown id changes nothing: the former id, picture and name stay together.
    if (!row) return;
    m_strId = id;
    ChangeSpriteFrame(row->m_sexInfo.m_resHead.m_strPlist, row->m_sexInfo.m_resHead.m_strFrame);
    if (m_pName) m_pName->SetString(CGameTable::s_gameTable.FindLanguage(row->m_strSurname));
}

void CGeneralIcon::SetCount(int n) {
    m_bPair = false;
    if (m_pCount) m_pCount->SetValue(n);
    ShowNum();
}

void CGeneralIcon::SetCount(int a, int b) {
    m_bPair = true;
    if (m_pLeft) {
        m_pLeft->SetValue(a);
        // The colour is set on every call, so a count that was short turns white again once it
        // suffices: 3 of 5 is red, 5 of 5 white.
        m_pLeft->SetColor(a < b ? kShort : kWhite, true);
    }
    if (m_pRight) m_pRight->SetValue(b);
    ShowNum();
}

void CGeneralIcon::SetNumVisible(bool visible) {
    m_bNumVisible = visible;
    ShowNum();
}

void CGeneralIcon::HideNum() {
    for (CCLabelAtlasNumber* n : {m_pCount, m_pLeft, m_pRight})
        if (n) n->OnHide();
}

void CGeneralIcon::ShowNum() {
    // Hiding all three labels first removes those of the other mode. m_bNumVisible starts false,
    // so SetCount alone shows nothing until SetNumVisible(true).
    HideNum();
    if (!m_bNumVisible || !IsShown()) return;
    if (m_bPair) {
        if (m_pLeft) m_pLeft->OnShow();
        if (m_pRight) m_pRight->OnShow();
    } else if (m_pCount) {
        m_pCount->OnShow();
    }
}

void CGeneralIcon::OnShow() {
    CCMenuAnime::OnShow();
    if (m_pName) m_pName->OnShow();
    // Runs after the base OnShow because ShowNum tests IsShown.
    ShowNum();
}

void CGeneralIcon::OnHide() {
    CCMenuAnime::OnHide();
    if (m_pName) m_pName->OnHide();
    HideNum();
}
