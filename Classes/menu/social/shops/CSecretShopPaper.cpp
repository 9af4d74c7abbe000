/*
 * Builds one goods card and refills it as the shop's goods change. InitPaper creates the fixed
 * parts once, and SetItem replaces the icon, name, price and currency picture for each new goods.
 * The card remembers whether it is shown, so a refill while it is visible also shows the new icon
 * and the right bought mark.
 */
#include "menu/social/shops/CSecretShopPaper.h"

#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CFragmentInfoTable.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CPublicItemTable.h"
#include "menu/CCGameMenu.h"
#include "menu/cards/CCGeneralFregment.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/views/CItemIcon.h"

namespace {
const char kSheet[] = "SecretShop";
const char kIconKey[] = "ItemIcon";
constexpr float kFont = 22;
constexpr int kGotZ = 10, kCurrencyZ = 2;
}  // namespace

// Returns null when the layer is missing or the base button cannot be set up, so callers must
// check the result.
CSecretShopPaper* CSecretShopPaper::create(CCGameMenu* owner, CCGameLayer* layer) {
    auto* paper = new CSecretShopPaper();
    if (!paper->InitPaper(owner, layer)) {
        delete paper;
        return nullptr;
    }
    return paper;
}

// Only the general's record is freed here, since the icon and the other parts are child transforms
// of the card.
CSecretShopPaper::~CSecretShopPaper() {
    delete m_pGeneral;
}

bool CSecretShopPaper::InitPaper(CCGameMenu* owner, CCGameLayer* layer) {
    if (!layer || !Init(kSheet, "SecretShopPanel.png", layer, true)) return false;
    // The shop and the layer are kept because SetItem needs them later to create icons.
    m_pShop = owner;
    m_pLayer = layer;
    OnInit(owner, "");
    const float w = GetWidth(), h = GetHeight();
    m_pCurrency = CCMenuAnime::create(kSheet, "SecretShopIconCrystal.png", layer, false);
    if (m_pCurrency) {
        m_pCurrency->SetLocalPos(-0.015f * w, -0.15f * h);
        m_pCurrency->SetLocalZOrder(kCurrencyZ);
        AddChildTransform("IconCrystal", m_pCurrency);
    }
    m_pGot = CCMenuAnime::create(kSheet, "SecretShopGot.png", layer, false);
    if (m_pGot) {
        m_pGot->SetLocalPos(0.153f * w, 0);
        m_pGot->SetLocalZOrder(kGotZ);
        AddChildTransform("Got", m_pGot);
    }
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    m_pNameLabel = CCFontShadowEx::create("", font, kFont, engine::Size(w, kFont * 1.5f), layer);
    if (m_pNameLabel) {
        m_pNameLabel->SetLocalPos(0, 0.3f * h);
        AddChildTransform("Name", m_pNameLabel);
    }
    m_pPrice = CCFontShadowEx::create("", font, kFont, engine::Size(w, kFont * 1.5f), layer);
    if (m_pPrice) {
        m_pPrice->SetLocalPos(0.5f * w, -0.15f * h);
        AddChildTransform("Count", m_pPrice);
    }
    // The card starts hidden, so filling it does not make it appear before OnShow is called.
    OnHide();
    return true;
}

// The icon goes before the general, because a head icon was given that record and must not outlive
// it. Both pointers end null, so a second call does nothing.
void CSecretShopPaper::RemoveIcon() {
    if (m_pIcon) DelChildTransform(kIconKey);
    m_pIcon = nullptr;
    delete m_pGeneral;
    m_pGeneral = nullptr;
}

void CSecretShopPaper::SetItem(const std::string& itemId, uint8_t currency, uint8_t kind, bool bought,
                               uint16_t price, uint32_t count) {
    RemoveIcon();
    m_bBought = bought;
    const CGameTable& tables = CGameTable::s_gameTable;
    // The product is widened to 64 bits before multiplying, so even the largest price and count
    // cannot overflow. A price of 30 with a count of 5 gives 150.
    uint64_t cost = static_cast<uint64_t>(price) * count;
    const float w = GetWidth(), h = GetHeight();
    if (kind == kKindGeneral) {
        // The card keeps this record in m_pGeneral for as long as the head shows it, and
        // RemoveIcon or the destructor frees it.
        m_pGeneral = GameInfo::TestCreateGeneralInfo(itemId, false);
        CCGeneralHeadButton* head = CCGeneralHeadButton::create(m_pLayer, CCGeneralHeadButton::kHeadPortrait);
        if (head) {
            head->OnInit(m_pShop, "");
            head->SetHeadInfo(m_pGeneral);
            m_pIcon = head;
        }
        m_strName = m_pGeneral ? m_pGeneral->m_strName : std::string();
        // A general is sold at the plain price, so the count plays no part in its cost.
        cost = price;
    } else if (kind == kKindFragment) {
        CCGeneralFregment* fragment = CCGeneralFregment::create(m_pLayer);
        if (fragment) {
            fragment->SetId(itemId);
            fragment->SetCount(static_cast<int>(count));
            m_pIcon = fragment;
        }
        const auto* row = FindRow<CFragmentInfoTable>(tables.m_FragmentInfo, itemId);
        m_strName = row ? tables.FindLanguage(row->m_strSurname) : std::string();
    } else {
        // For the remaining kinds the kind number itself picks the icon and the name row: kind 3
        // looks up row "3", and itemId appears only in the log.
        const std::string type = std::to_string(kind);
        CItemIcon* icon = CItemIcon::create(type, m_pLayer, m_pLayer);
        if (icon) {
            icon->SetCount(static_cast<int>(count));
            m_pIcon = icon;
        }
        const auto* row = FindRow<CPublicItemTable>(tables.m_RewardItem, type);
        m_strName = row ? tables.FindLanguage(row->m_strSurname) : std::string();
    }
    if (m_strName.empty())
        engine::log("--CSecretShopPaper: goods %s of kind %d has no name", itemId.c_str(), kind);
    if (m_pIcon) {
        m_pIcon->SetLocalPos(-0.2f * w, 0.01f * h);
        // If the card does not take the icon as a child, it is deleted here and the pointer
        // cleared, so no later call touches it.
        if (!AddChildTransform(kIconKey, m_pIcon)) {
            delete m_pIcon;
            m_pIcon = nullptr;
        }
    }
    if (m_pNameLabel) m_pNameLabel->SetString(m_strName);
    const bool premium = currency == kCurrencyPremium;
    if (m_pPrice)
        m_pPrice->SetString(tables.FindLanguage(premium ? "PublicIconJade" : "PublicIconCrystal") + " " +
                            std::to_string(cost));
    // The picture changes only when the currency does. The initial 0xFF differs from both 0 and 1,
    // so the first goods in either of these sets it.
    if (m_pCurrency && currency != m_byCurrency)
        m_pCurrency->ChangeSpriteFrame(kSheet,
                                       premium ? "SecretShopIconJade.png" : "SecretShopIconCrystal.png");
    m_byCurrency = currency;
    // A visible card is shown again, because the icon is new and the bought flag may have changed.
    if (m_bShown) OnShow();
}

void CSecretShopPaper::OnShow() {
    m_bShown = true;
    CCMenuTouchButton::OnShow();
    if (m_pCurrency) m_pCurrency->OnShow();
    if (m_pNameLabel) m_pNameLabel->OnShow();
    if (m_pPrice) m_pPrice->OnShow();
    // m_pIcon has the wider type CCTransform, so the cast finds the icons that can be shown and
    // gives null for no icon.
    if (auto* icon = dynamic_cast<CCMenuAnime*>(m_pIcon)) icon->OnShow();
    // The bought mark follows the flag from SetItem rather than simply appearing with the card.
    if (m_pGot) m_bBought ? m_pGot->OnShow() : m_pGot->OnHide();
}

void CSecretShopPaper::OnHide() {
    m_bShown = false;
    CCMenuTouchButton::OnHide();
    if (m_pCurrency) m_pCurrency->OnHide();
    if (m_pNameLabel) m_pNameLabel->OnHide();
    if (m_pPrice) m_pPrice->OnHide();
    if (auto* icon = dynamic_cast<CCMenuAnime*>(m_pIcon)) icon->OnHide();
    if (m_pGot) m_pGot->OnHide();
}
