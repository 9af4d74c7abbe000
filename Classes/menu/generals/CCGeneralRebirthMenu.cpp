/*
 * Turns one chosen bag general into the target of its recipe, spending other bag generals, money
 * and soul. The choice is kept as a bag id, set by setEvoGeneralInfo and looked up again at each
 * use. resetEvoGeneral works out the preview, the materials and whether the button is live.
 * SendRebirthGeneral sends the list prepared there, and RecvRebirthGeneral checks the whole answer
 * before it changes bag, teams, money and soul. RebirthSuccessed leaves the result in the right
 * column, where m_bResultShown keeps it until a new preview is built or the choice is cleared.
 */
#include "menu/generals/CCGeneralRebirthMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/LanguageFormat.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/generals/CCTrainingKit.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/CItemIcon.h"

namespace {

constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusNoMaterial = 2;
constexpr uint8_t kStatusNoMoney = 4;
constexpr uint8_t kStatusLevel = 5;
// Shared by the check before sending and by the server's answer, so both show the same box. Its
// text is a template; m_strLevelText holds the filled form that replaces it.
const SStatusWarning kLevelWarning = {kStatusLevel, "MainPanelNeedStrengthen", "SpecializationWarning_0099"};
const char kSheet[] = "MainRebirth";
const char kSoulItem[] = "4";
const engine::Color3B kAfterColour(100, 219, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kShortColour(255, 0, 0);
constexpr float kTextSize = 22;
// Places: the panel as a fraction of the window, the rest of the panel.
constexpr float kPanelY = -0.05f;
constexpr float kLeftX = -0.3f, kRightX = 0.3f, kHeadY = 0.3f, kCenterX = 0.06f;
// The rows go downwards from the first: 0.1, 0.02, -0.06, -0.14 of the panel's height.
constexpr float kFirstRowY = 0.1f, kRowStep = 0.08f;
// The material places run from left to right at -0.36, -0.12, 0.12 and 0.36, evenly about the
// panel's centre.
constexpr float kMaterialX0 = -0.36f, kMaterialStep = 0.24f, kMaterialY = -0.25f;
constexpr float kBottomY = -0.42f, kSoulX = -0.36f, kMoneyX = -0.05f, kButtonX = 0.3f, kTipY = -0.34f;

SGameUserInfo& User() {
    return GameInfo::s_gameInfo.m_userInfo;
}

std::string Lang(const std::string& key) {
    return CGameTable::s_gameTable.FindLanguage(key);
}

// Either sign is enough: the general's own partner mark or its bag id in the team's partner list.
bool IsPartner(const SGameUserInfo& user, const SUserGeneralInfo& g) {
    const auto& partners = user.m_teamInfo.m_vecPartner;
    return g.m_byPartner != 0 || std::find(partners.begin(), partners.end(), g.m_nBagId) != partners.end();
}

// A bag general record: general id, bag id, level, skill level, HP plus, attack plus, lock, exp, soldier
// level.
bool BagGeneralFits(AnswerReader& in) {
    // The values are thrown away; the point is to move the reader past the record, 20 bytes in
    // all. The fields must stay in step with what GameInfo::RecvCreateBagGeneral reads, because
    // the list of removed ids is read from where this ends.
    uint32_t id = 0, bagId = 0, exp = 0;
    uint8_t level = 0, skill = 0, lock = 0, soldier = 0;
    uint16_t hp = 0, attack = 0;
    in >> id >> bagId >> level >> skill >> hp >> attack >> lock >> exp >> soldier;
    return in.Ok();
}

// A team record as the player record reads it: u8 current, u32 n, per team u32 count and its bag ids.
bool TeamRecordFits(AnswerReader& in) {
    // Two teams of three and one generals take 1 + 4 + (4 + 12) + (4 + 4) = 29 bytes. Both loops
    // also test the reader, so they stop at the first failed read and do not run on to the end of
    // a wrong count.
    uint8_t current = 0;
    in >> current;
    const uint32_t teams = in.Count(4);
    for (uint32_t t = 0; in && t < teams; ++t) {
        const uint32_t n = in.Count(4);
        for (uint32_t i = 0; in && i < n; ++i) {
            uint32_t id = 0;
            in >> id;
        }
    }
    return in.Ok();
}

}  // namespace

CCGeneralRebirthMenu* CCGeneralRebirthMenu::create(MenuManger* manager) {
    auto* menu = new CCGeneralRebirthMenu();
    menu->Init(manager);
    menu->InitWidgets();
    return menu;
}

// The heads, texts, pictures and buttons made on the panel go with it and must not be deleted one
// by one here.
CCGeneralRebirthMenu::~CCGeneralRebirthMenu() {
    delete m_pTable;
    delete m_pFlash;
    delete m_pReturn;
    delete m_pCard;
    delete m_pPanel;  // and its children
}

void CCGeneralRebirthMenu::InitWidgets() {
    using Kit = CCTrainingKit;
    m_pTable = Kit::CreateTable(this, m_pMenuManger);
    m_pFlash = Kit::CreateFlash(m_pMenuManger, kSheet, "RebirthButtonSuccess.png");
    m_pReturn = Kit::CreateReturn(this);
    if (m_pReturn) AddChild("GeneralRebirth_return", m_pReturn);
    m_pCard = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    m_pPanel = Kit::CreatePanel(m_pMenuManger, kSheet, "RebirthPanel.png", 0, kPanelY);
    // Without a panel every widget below stays null, which is why the other methods test each one
    // before use.
    if (!m_pPanel) return;
    AddChild("GeneralRebirth_MainPanel", m_pPanel);
    CCMenuAnime* panel = m_pPanel;
    MenuManger* manager = m_pMenuManger;
    Kit::CreatePicture(panel, manager, "StrengthenMenu_m_pChooseFrame", kSheet, "RebirthPanelChoose.png",
                       kLeftX, kHeadY);
    Kit::CreatePicture(panel, manager, "GeneralRebirth_ChooseAnimate", kSheet, "FrameRebirthAdd.png", kLeftX,
                       kHeadY, 2);
    Kit::CreatePicture(panel, manager, "GeneralRebirth_AfterChoose", kSheet, "RebirthPanelUnkown.png",
                       kRightX, kHeadY);
    m_pLeftHead = Kit::CreateHead(panel, this, "GeneralRebirth_BeRebirthGeneral", kLeftX, kHeadY, 1);
    m_pRightHead = Kit::CreateHead(panel, this, "GeneralRebirth_RebirthedGeneral", kRightX, kHeadY, 1);
    m_pChooseButton = Kit::CreateArea(panel, this, "GeneralRebirth_ChooseButton", engine::Size(101, 101),
                                      kLeftX, kHeadY, 3);
    Kit::CreatePicture(panel, manager, "GeneralRebirth_CenterAnimeL", kSheet, "RebirthPanelArrowLeft.png",
                       -kCenterX, kHeadY);
    Kit::CreatePicture(panel, manager, "GeneralRebirth_CenterAnimeR", kSheet, "RebirthPanelArrowRight.png",
                       kCenterX, kHeadY);
    // The row order is shared: ShowColumn lists its numbers in this same order, and the rising
    // texts start at the HP row. A change here must be made there too.
    const char* const rows[kRows] = {"GeneralRebirth_skillLev", "GeneralRebirth_HP", "GeneralRebirth_Attack",
                                     "GeneralRebirth_Def"};
    for (int r = 0; r < kRows; ++r) {
        const float y = kFirstRowY - kRowStep * static_cast<float>(r);
        for (int c = 0; c < 2; ++c)
            m_pText[r][c] = Kit::CreateText(panel, manager, rows[r] + Itos(c), kTextSize,
                                            engine::Size(160, 24), c == 0 ? kLeftX : kRightX, y);
        if (m_pText[r][1]) m_pText[r][1]->SetColor(kAfterColour);
        m_pArrow[r] = Kit::CreatePicture(panel, manager, "RebirthMenu_AttackAnime" + Itos(r), kSheet,
                                         "RebirthArrow.png", 0, y);
    }
    for (size_t k = 0; k < kPlaces; ++k) {
        const float x = kMaterialX0 + kMaterialStep * static_cast<float>(k);
        m_pMaterialBack[k] = Kit::CreatePicture(panel, manager, "GeneralRebirth_MeterialsBack" + Itos(k + 1),
                                                kSheet, "RebirthPanelEmpty.png", x, kMaterialY);
        m_pMaterial[k] =
            Kit::CreateHead(panel, this, "GeneralRebirth_Meterials" + Itos(k + 1), x, kMaterialY, 1);
    }
    Kit::CreatePicture(panel, manager, "GeneralRebirth_RebirthNeedSoulBack", kSheet, "RebirthPanelEmpty.png",
                       kSoulX, kBottomY);
    m_pSoul =
        Kit::CreateItemIcon(panel, manager, "GeneralRebirth_RebirthNeedSoul", kSoulItem, kSoulX, kBottomY);
    m_pMoney = Kit::CreateNumber(panel, manager, "GeneralRebirth_RebirthMoneyNum", Kit::MoneyFont(), 8,
                                 kMoneyX, kBottomY);
    m_pRebirthButton = Kit::CreateButton(panel, this, "GeneralRebirth_StartCmd", kSheet, "RebirthButton.png",
                                         kButtonX, kBottomY);
    m_pMoneyTip = Kit::CreatePicture(panel, manager, "GeneralRebirthMenu_MoneyTips", "MainTipNum",
                                     "TipMoneyUnenough.png", kMoneyX, kTipY, 0, EPRIORITY_UI_10);
    // The area takes the size of the tip picture so that a press anywhere on the tip closes it;
    // without the picture the size is empty.
    m_pMoneyTipButton = Kit::CreateArea(panel, this, "GeneralRebirthMenu_LeaderNotEnTips_button",
                                        m_pMoneyTip ? m_pMoneyTip->GetOrginalSize() : engine::Size(), kMoneyX,
                                        kTipY, 1, EPRIORITY_UI_10);
    if (m_pFlash) AddChild("GeneralRebirthMenu_AnimeSuccessed", m_pFlash);
}

// Pictures that have no member of their own are reached by the key given in InitWidgets, so a key
// must be changed in both places. An unknown key or a child of another type gives null.
CCMenuAnime* CCGeneralRebirthMenu::GetPicture(const std::string& key) const {
    return m_pPanel ? dynamic_cast<CCMenuAnime*>(m_pPanel->GetChild(key)) : nullptr;
}

// Any column other than 0 means the right one; a row out of range gives null.
CCFontShadowEx* CCGeneralRebirthMenu::GetText(int row, int column) const {
    return row >= 0 && row < kRows ? m_pText[row][column == 0 ? 0 : 1] : nullptr;
}

// This is more than a question: it erases every entry with the bag id from the caller's map, so a
// general used in several teams is gone from it after one call. Pass a copy if the map is needed
// afterwards.
bool CCGeneralRebirthMenu::GeneralAtTeam(int bagId, std::map<int, SUserGeneralInfo*>& map) {
    bool found = false;
    for (auto it = map.begin(); it != map.end();) {
        if (it->second && it->second->m_nBagId == bagId) {
            it = map.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

// Picks materials in bag order, kind by kind, and reports found and needed for each kind in
// places. For a recipe of two A and one B with two A in the bag and no B, places holds 2/2 and 0/1
// while the returned list is empty. The caller can thus show what is lacking but has no partial
// list to send.
std::vector<unsigned> CCGeneralRebirthMenu::ChooseMaterials(const SGameUserInfo& user,
                                                            const SUserGeneralInfo& general,
                                                            std::vector<SPlace>* places) {
    std::vector<unsigned> chosen;
    if (places) places->clear();
    if (!general.m_pEvolve) return chosen;
    bool shortKind = false;
    for (const SEvolveMaterial& kind : general.m_pEvolve->m_vecMaterial) {
        SPlace place;
        place.generalId = kind.m_pGeneral ? kind.m_pGeneral->m_strGeneralId : "";
        place.needed = kind.m_nCount;
        // Built anew for each kind because GeneralAtTeam erases what it finds. If two kinds name
        // the same general, the second must still see the team members that the first one passed
        // over.
        std::map<int, SUserGeneralInfo*> teams = user.GetUseGenerals();
        for (const SUserBagGeneralInfo* e : user.m_vecBag) {
            if (place.found >= place.needed) break;
            const SUserGeneralInfo* g = e ? e->m_pGeneral : nullptr;
            // The general to be reborn is never its own material, even when the recipe asks for
            // the same general id.
            if (!g || g->m_strGeneralId != place.generalId || g->m_nBagId == general.m_nBagId) continue;
            // Locked generals, partners and members of a team are passed over, so the player does
            // not lose them by an automatic choice.
            if (g->m_bLock || IsPartner(user, *g) || GeneralAtTeam(g->m_nBagId, teams)) continue;
            const unsigned id = static_cast<unsigned>(g->m_nBagId);
            if (std::find(chosen.begin(), chosen.end(), id) != chosen.end())
                continue;  // taken by a kind before
            chosen.push_back(id);
            ++place.found;
        }
        if (place.found < place.needed) shortKind = true;
        if (places) places->push_back(place);
    }
    if (shortKind) chosen.clear();  // never a partial list
    return chosen;
}

// The one source of the numbers in both columns and of the gains after a rebirth, so they are
// always compared alike. HP loses its fraction: 1234.9 becomes 1234.
CCGeneralRebirthMenu::SValues CCGeneralRebirthMenu::ValuesOf(const SUserGeneralInfo& general) {
    SValues v;
    v.skillCap = general.m_nSkillMaxLevel;
    v.hp = static_cast<int>(general.m_fLevelHp);
    v.attack = general.GetAttack();
    v.defence = general.m_nDefence;
    return v;
}

// Stores only the id; the caller follows with OnShow or resetEvoGeneral to see a preview. Null
// also gives up the last result, so the next ClearPreview empties the right side.
void CCGeneralRebirthMenu::setEvoGeneralInfo(SUserGeneralInfo* general) {
    m_nBagId = general ? general->m_nBagId : 0;
    if (!general) m_bResultShown = false;
}

SUserGeneralInfo* CCGeneralRebirthMenu::GetGeneral() const {
    return CCTeamRules::FindGeneral(m_nBagId);
}

// Resets what was computed for the chosen general. While a result is on show, its numbers and its
// record are spared, because the right column still displays them.
void CCGeneralRebirthMenu::ClearPreview() {
    m_vecMaterial.clear();
    m_vecPlace.clear();
    m_left = SValues();
    if (!m_bResultShown) {
        m_right = SValues();
        m_pRightGeneral.reset();
    }
    m_bCanRebirth = false;
    m_bMoneyShort = false;
    m_bSoulShort = false;
}

// Recomputes everything for the chosen general. The preview is cleared and the button greyed
// first, so each early return leaves a screen from which nothing can be started.
void CCGeneralRebirthMenu::resetEvoGeneral() {
    using Kit = CCTrainingKit;
    ClearPreview();
    if (m_pRebirthButton) m_pRebirthButton->OnButtonGray(true);
    const SUserGeneralInfo* general = GetGeneral();
    if (!general) return;
    const SGeneralEvolveInfo* recipe = general->m_pEvolve;
    if (!recipe || !recipe->m_pTarget) {
        engine::log("---CCGeneralRebirthMenu::resetEvoGeneral: general %s has no rebirth recipe",
                    general->m_strGeneralId.c_str());
        return;
    }
    m_bResultShown = false;
    // The preview is a record of the screen's own, not of the bag: the target's id at the present
    // general's level, with the rest filled in by CreateGeneralInfo. The level the server really
    // gives appears only with its answer.
    m_pRightGeneral = std::make_unique<SUserGeneralInfo>();
    m_pRightGeneral->m_strGeneralId = recipe->m_pTarget->m_strGeneralId;
    m_pRightGeneral->m_nLevel = general->m_nLevel;
    GameInfo::CreateGeneralInfo(m_pRightGeneral.get(), false);
    m_left = ValuesOf(*general);
    m_right = ValuesOf(*m_pRightGeneral);
    m_vecMaterial = ChooseMaterials(User(), *general, &m_vecPlace);
    // An empty list is ambiguous: it means either a shortage or a recipe without materials. The
    // second test tells them apart, and the button still needs at least one kind to become live.
    const bool covered = !m_vecMaterial.empty() || m_vecPlace.empty();
    m_bMoneyShort = User().m_dMoney < static_cast<double>(recipe->m_nMoney);
    // The soul is cut to a whole number before comparing, so 9.8 does not pay for 10. The icon
    // below shows the same whole number.
    m_bSoulShort = static_cast<int>(User().m_dRebirth) < recipe->m_nSoul;
    m_bCanRebirth = covered && !m_vecPlace.empty() && !m_bMoneyShort && !m_bSoulShort;
    if (m_pRebirthButton) m_pRebirthButton->OnButtonGray(!m_bCanRebirth);
    // The flags, the list and the button are now up to date even for a hidden screen; only the
    // drawing is left out.
    if (!m_bShown) return;

    if (m_pLeftHead) m_pLeftHead->SetHeadInfo(const_cast<SUserGeneralInfo*>(general));
    if (m_pRightHead) m_pRightHead->SetHeadInfo(m_pRightGeneral.get());
    ShowColumn(0, m_left, true);
    ShowColumn(1, m_right, true);
    for (CCMenuAnime* arrow : m_pArrow) Kit::Blink(arrow, true);
    // The empty frame and the soul icon stand on the same spot, so one gives way to the other.
    Kit::Show(GetPicture("GeneralRebirth_RebirthNeedSoulBack"), false);
    if (m_pSoul) {
        m_pSoul->OnShow();
        m_pSoul->SetCount(static_cast<int>(User().m_dRebirth), recipe->m_nSoul);
        m_pSoul->SetNumVisible(true);
    }
    for (size_t k = 0; k < kPlaces; ++k) {
        // Recipe kinds beyond the drawn places are not displayed, but ChooseMaterials has counted
        // them and they still decide whether the button is live. Places left over show the empty
        // frame in place of a head.
        const bool used = k < m_vecPlace.size() && k < recipe->m_vecMaterial.size();
        Kit::Show(m_pMaterialBack[k], !used);
        if (!m_pMaterial[k]) continue;
        if (used) {
            m_pMaterial[k]->SetHeadInfo(recipe->m_vecMaterial[k].m_pGeneral);
            m_pMaterial[k]->SetNDM(m_vecPlace[k].found, m_vecPlace[k].needed, true);
        } else {
            m_pMaterial[k]->OnEmpty();
        }
        Kit::Show(m_pMaterial[k], used);
    }
    ShowMoney(m_bMoneyShort, m_bSoulShort, recipe->m_nMoney);
}

void CCGeneralRebirthMenu::ShowColumn(int column, const SValues& values, bool shown) {
    const int numbers[kRows] = {values.skillCap, values.hp, values.attack, values.defence};
    for (int r = 0; r < kRows; ++r) {
        CCFontShadowEx* text = GetText(r, column);
        if (!text) continue;
        text->SetString(shown ? Itos(numbers[r]) : "");
        CCTrainingKit::Show(text, shown);
    }
}

// The number is the price, red when the player cannot pay it. The tip comes on whenever money is
// short, whatever the soul, and goes off only when both are enough.
void CCGeneralRebirthMenu::ShowMoney(bool moneyShort, bool soulShort, int money) {
    if (m_pMoney) {
        m_pMoney->SetValue(money);
        m_pMoney->SetColor(moneyShort ? kShortColour : kWhite, true);
    }
    if (moneyShort)
        ShowMoneyTip(true);
    else if (!soulShort)
        ShowMoneyTip(false);  // soul short with money enough: the tip stays as it was
}

void CCGeneralRebirthMenu::ShowMoneyTip(bool shown) {
    CCTrainingKit::Blink(m_pMoneyTip, shown, CCTrainingKit::kBlinkSeconds, kTipPause);
    CCTrainingKit::Show(m_pMoneyTipButton, shown);
}

// The heads point to records they do not own, so this must run before such a record is freed; the
// answer and OnHide both call it first. The right head is emptied but not hidden.
void CCGeneralRebirthMenu::EmptyHeads() {
    for (CCGeneralHeadButton* head : m_pMaterial) {
        if (!head) continue;
        head->OnEmpty();
        head->OnHide();
    }
    if (m_pLeftHead) {
        m_pLeftHead->OnEmpty();
        m_pLeftHead->OnHide();
    }
    if (m_pRightHead) m_pRightHead->OnEmpty();
}

bool CCGeneralRebirthMenu::IsCenterPlaying() const {
    const CCMenuAnime* left = GetPicture("GeneralRebirth_CenterAnimeL");
    return left && left->IsShown() && left->GetSprite() && left->GetSprite()->numberOfRunningActions() > 0;
}

// Starts an endless loop of the two arrows: the left fades in and out, the right starts after
// kCenterOverlap, and the right's end starts the left again. Stopping the old loop first keeps two
// loops from running at once.
void CCGeneralRebirthMenu::PlayCenterAnime() {
    CCMenuAnime* left = GetPicture("GeneralRebirth_CenterAnimeL");
    CCMenuAnime* right = GetPicture("GeneralRebirth_CenterAnimeR");
    if (!left || !right) return;
    StopCenterAnime();
    left->OnShow();
    right->OnShow();
    // The right arrow is shown from the start but fully transparent, so it is not seen before its
    // turn.
    if (right->GetSprite()) right->GetSprite()->setOpacity(0);
    m_bCenterLeft = true;
    PlayCenterAnimeL();
}

void CCGeneralRebirthMenu::PlayCenterAnimeL() {
    CCMenuAnime* left = GetPicture("GeneralRebirth_CenterAnimeL");
    if (!left || !left->IsShown() || !left->GetSprite()) return;  // nothing runs while it is hidden
    m_bCenterLeft = false;
    left->GetSprite()->setOpacity(0);
    left->GetSprite()->runAction(engine::Sequence::createWith(engine::FadeIn::create(kCenterFade),
                                                              engine::FadeOut::create(kCenterFade)));
    // A second action on the same sprite runs beside the fade, so the right arrow's start depends
    // on kCenterOverlap and not on the end of the left's fade.
    left->GetSprite()->runAction(engine::Sequence::createWith(
        engine::DelayTime::create(kCenterOverlap), engine::CallFunc::create([this] { PlayCenterAnimeR(); })));
}

void CCGeneralRebirthMenu::PlayCenterAnimeR() {
    CCMenuAnime* right = GetPicture("GeneralRebirth_CenterAnimeR");
    if (!right || !right->IsShown() || !right->GetSprite()) return;
    right->GetSprite()->runAction(engine::Sequence::createWith(
        engine::FadeIn::create(kCenterFade), engine::FadeOut::create(kCenterFade),
        engine::CallFunc::create([this] { CallFuncCenterAnime(); })));
}

// Closes the loop. It ends by itself once an arrow is hidden, since each half returns before it
// starts anything new.
void CCGeneralRebirthMenu::CallFuncCenterAnime() {
    m_bCenterLeft = true;
    PlayCenterAnimeL();
}

// Stopping the actions also drops their waiting callbacks; hiding alone would leave the fades
// running.
void CCGeneralRebirthMenu::StopCenterAnime() {
    for (const char* key : {"GeneralRebirth_CenterAnimeL", "GeneralRebirth_CenterAnimeR"}) {
        CCMenuAnime* picture = GetPicture(key);
        if (!picture) continue;
        if (picture->GetSprite()) picture->GetSprite()->stopAllActions();
        picture->OnHide();
    }
}

void CCGeneralRebirthMenu::ShowCard(const SUserGeneralInfo* general) {
    if (!general || !m_pCard) return;
    m_pCard->SetGeneralInfo(const_cast<SUserGeneralInfo*>(general));
    m_pCard->OnMoveIn();
}

void CCGeneralRebirthMenu::FixedUpdate() {
    if (m_pMoney) m_pMoney->FixedUpdate(0);
    if (m_pCard) m_pCard->FixedUpdate();
    m_warnings.FixedUpdate();
}

void CCGeneralRebirthMenu::OnShow() {
    using Kit = CCTrainingKit;
    // Set before resetEvoGeneral is called below, which draws nothing while this is false.
    m_bShown = true;
    Kit::ShowTable(m_pTable, kTab);
    Kit::Show(m_pPanel, true);
    Kit::Show(m_pReturn, true);
    Kit::Show(m_pRebirthButton, true);
    Kit::Show(m_pChooseButton, true);
    // Shown for the case without a general; with one, resetEvoGeneral hides it again in favour of
    // the soul icon.
    Kit::Show(GetPicture("GeneralRebirth_RebirthNeedSoulBack"), true);
    if (m_pMoney) {
        m_pMoney->SetValue(0);
        m_pMoney->SetColor(kWhite, true);
        m_pMoney->OnShow();
    }
    const bool chosen = GetGeneral() != nullptr;
    Kit::Blink(GetPicture("GeneralRebirth_ChooseAnimate"), !chosen);
    Kit::Show(GetPicture("StrengthenMenu_m_pChooseFrame"), !chosen);
    Kit::Show(GetPicture("GeneralRebirth_AfterChoose"), !chosen);
    if (chosen) {
        resetEvoGeneral();
        Kit::Show(m_pLeftHead, true);
        Kit::Show(m_pRightHead, true);
        PlayCenterAnime();
        return;
    }
    // No general is chosen: either the first visit or the time after a rebirth. The button goes
    // grey and the material places show their empty frames.
    ClearPreview();
    if (m_pRebirthButton) m_pRebirthButton->OnButtonGray(true);
    for (CCMenuAnime* back : m_pMaterialBack) Kit::Show(back, true);
    ShowColumn(1, m_right, m_bResultShown);  // the last result stays until a new general
}

void CCGeneralRebirthMenu::OnHide() {
    using Kit = CCTrainingKit;
    m_bShown = false;
    if (m_pTable) m_pTable->OnHide();
    Kit::Show(m_pReturn, false);
    StopCenterAnime();
    for (CCMenuAnime* arrow : m_pArrow) Kit::Blink(arrow, false);
    Kit::Blink(GetPicture("GeneralRebirth_ChooseAnimate"), false);
    ShowMoneyTip(false);
    EmptyHeads();
    for (CCMenuAnime* back : m_pMaterialBack) Kit::Show(back, false);
    ShowColumn(0, SValues(), false);
    // The right texts are only hidden. m_right keeps the numbers of a result, and OnShow writes
    // them again on the next entry.
    for (int r = 0; r < kRows; ++r) Kit::Show(GetText(r, 1), false);
    Kit::Show(m_pSoul, false);
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    Kit::Show(m_pPanel, false);
    // The right head was emptied above and no longer points to this record. A result's record is
    // kept for the next entry.
    if (!m_bResultShown) m_pRightGeneral.reset();
}

void CCGeneralRebirthMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    OnShow();
    // Drops the texts of a rebirth made before this entry, so that callFunc_AnimeOver has none of
    // them to pass on.
    m_vecRisingText.clear();
}

void CCGeneralRebirthMenu::OnMoveOut() {
    m_warnings.Close();
    OnHide();
}

void CCGeneralRebirthMenu::OnRebirthButton() {
    // The level is not part of this flag. The button stays live for a general of too low a level,
    // and the press then explains what is missing.
    if (m_bCanRebirth) SendRebirthGeneral();
}

void CCGeneralRebirthMenu::SendRebirthGeneral() {
    const SUserGeneralInfo* general = GetGeneral();
    if (!general || !general->m_pEvolve) return;
    const SGeneralEvolveInfo& recipe = *general->m_pEvolve;
    // Filled before the level is tested, because the server can refuse for the same reason and
    // RecvRebirthGeneral then needs the text. Grade 3 with a required level of 40 supplies 3, 4
    // and 40.
    m_strLevelText = LanguageFormat::FormatKey(
        kLevelWarning.text, {Itos(general->m_nGrade), Itos(general->m_nGrade + 1), Itos(recipe.m_nLevel)});
    if (general->m_nLevel < recipe.m_nLevel) {
        CCWarnInfoPopup* box = m_warnings.Show(kLevelWarning);
        if (box && box->GetMessageLabel()) box->GetMessageLabel()->SetString(m_strLevelText);
        return;
    }
    // The list is also empty when materials are short, so a request never goes out with too few.
    if (m_vecMaterial.empty()) return;
    // The request is the general's bag id, the number of materials and their bag ids, each as u32:
    // general 7 with materials 12 and 15 gives 7, 2, 12, 15.
    auto* packet = new SocketPacket();
    packet->SetCommand(kCommand);
    *packet << static_cast<uint32_t>(m_nBagId) << static_cast<uint32_t>(m_vecMaterial.size());
    for (unsigned id : m_vecMaterial) *packet << static_cast<uint32_t>(id);
    SendWithRefresh(packet, kTimeOutMask, kReturnMenu);
}

void CCGeneralRebirthMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet->GetCommand() == kCommand) RecvRebirthGeneral(packet);
}

// Works in two passes over the same packet. The first only reads, noting where the general and the
// team record begin; the second goes back to those places and lets the model's own functions read
// them. An answer that is cut short therefore leaves bag, teams and money as they were.
void CCGeneralRebirthMenu::RecvRebirthGeneral(SocketPacket* packet) {
    AnswerReader in(*packet, "CCGeneralRebirthMenu::RecvRebirthGeneral");
    const uint8_t status = in.Status();
    // A status that could not be read skips this branch and is caught by the reader test further
    // down. A refusal changes nothing, so the chosen general and its materials stay for another
    // try.
    if (in && status != kStatusOk) {
        // The last entry repeats the received status itself, so a code without an entry of its own
        // still has one that matches.
        CCWarnInfoPopup* box = m_warnings.ShowStatus(
            status, {{kStatusNoMaterial, "MainPanelTitleNotEnoughMaterial", "SpecializationWarning_0046"},
                     {kStatusNoMoney, "MainPanelTitleNotEnoughMoney", "SpecializationWarning_0045"},
                     kLevelWarning,
                     CCMenuWarnings::kLocked,
                     {status, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"}});
        if (status == kStatusLevel && box && box->GetMessageLabel())
            box->GetMessageLabel()->SetString(m_strLevelText);
        return;
    }
    // The whole answer is checked before anything is applied.
    uint32_t money = 0, soul = 0;
    in >> money >> soul;
    const uint32_t generalAt = packet->rpos();
    BagGeneralFits(in);
    std::vector<unsigned> removed(in.Count(4));
    for (unsigned& id : removed) {
        uint32_t v = 0;
        in >> v;
        id = v;
    }
    uint8_t teamsChanged = 0;
    in >> teamsChanged;
    const uint32_t teamsAt = packet->rpos();
    // The team record follows only when the flag is not zero.
    if (in && teamsChanged != 0) TeamRecordFits(in);
    if (!in) {
        m_warnings.Show("MainPanelTitleNetworkWeak", "SpecializationWarning_0017");
        return;
    }

    const SUserGeneralInfo* old = GetGeneral();
    // Taken now because the old general may be among those removed, and the gains are worked out
    // from these numbers afterwards.
    const SValues before = old ? ValuesOf(*old) : SValues();
    EmptyHeads();  // they show the old general and its recipe, which the removal deletes
    StopCenterAnime();
    packet->rpos(generalAt);
    SUserBagGeneralInfo* reborn = GameInfo::RecvCreateBagGeneral(packet);
    CCTrainingKit::RemoveFromBag(m_pMenuManger, removed);
    const int newBagId = reborn && reborn->m_pGeneral ? reborn->m_pGeneral->m_nBagId : 0;
    // Asked after the removal, so a new general that takes over the bag id of a removed one does
    // not count as a duplicate. A real duplicate is deleted here, since the bag has not taken it
    // over.
    if (CCTeamRules::FindGeneral(newBagId)) {
        engine::log("---CCGeneralRebirthMenu::RecvRebirthGeneral: bag id %d is in the bag already", newBagId);
        delete reborn;
        reborn = nullptr;
    }
    // Id and level are copied out before the bag receives the record. The screen then builds its
    // own copy from them, and the result on show does not depend on what later happens to the
    // bag's general.
    std::string rebornId;
    int rebornLevel = 1;
    if (reborn && reborn->m_pGeneral) {
        rebornId = reborn->m_pGeneral->m_strGeneralId;
        rebornLevel = reborn->m_pGeneral->m_nLevel;
    }
    GameInfo::s_gameInfo.AddGeneralToBag(reborn);
    if (teamsChanged != 0) {
        // The teams are read last, when the spent generals have left the bag and the new one is in
        // it.
        packet->rpos(teamsAt);
        User().UpdateGeneralTeamInfo(packet);
    }

    // The choice ends with the rebirth: the next OnShow finds no general and offers the choosing
    // frame again.
    m_nBagId = 0;
    m_vecMaterial.clear();
    m_vecPlace.clear();
    m_bCanRebirth = false;
    m_pRightGeneral = std::make_unique<SUserGeneralInfo>();
    m_pRightGeneral->m_strGeneralId = rebornId;
    m_pRightGeneral->m_nLevel = rebornLevel;
    GameInfo::CreateGeneralInfo(m_pRightGeneral.get(), false);
    if (m_pRightHead) m_pRightHead->SetHeadInfo(m_pRightGeneral.get());
    RebirthSuccessed(before, ValuesOf(*m_pRightGeneral));

    // The answer carries the new totals, not the costs, so they replace the old values. Both are
    // set before the number display is refreshed.
    User().m_dMoney = money;
    User().m_dRebirth = soul;
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

// Turns the screen from preview to result: the left side empties and the right keeps the new
// values. Much of it follows m_bShown, because the answer may come after the player has left; the
// result is then stored for the next entry and not drawn.
void CCGeneralRebirthMenu::RebirthSuccessed(const SValues& before, const SValues& after) {
    using Kit = CCTrainingKit;
    ExpUpFlash();
    m_left = SValues();
    m_right = after;
    ShowColumn(0, m_left, false);
    ShowColumn(1, m_right, m_bShown);
    // The list goes in pairs, a letter and then its text. Each text ends in the gain: HP from 1200
    // to 1500 adds 300.
    m_vecRisingText = {"C", Lang("CardUpTipWord_05") + Itos(after.skillCap - before.skillCap),
                       "A", Lang("CardUpTipWord_04") + Itos(after.hp - before.hp),
                       "A", Lang("CardUpTipWord_03") + Itos(after.defence - before.defence),
                       "A", Lang("CardUpTipWord_02") + Itos(after.attack - before.attack)};
    for (CCMenuAnime* arrow : m_pArrow) Kit::Blink(arrow, false);
    for (CCGeneralHeadButton* head : m_pMaterial) Kit::Show(head, false);
    for (CCMenuAnime* back : m_pMaterialBack) Kit::Show(back, m_bShown);
    Kit::Show(m_pSoul, false);
    Kit::Show(GetPicture("GeneralRebirth_RebirthNeedSoulBack"), m_bShown);
    Kit::Show(m_pLeftHead, false);
    Kit::Blink(GetPicture("GeneralRebirth_ChooseAnimate"), m_bShown);
    Kit::Show(GetPicture("StrengthenMenu_m_pChooseFrame"), m_bShown);
    ShowMoney(false, false, 0);
    // From here ClearPreview and OnHide spare the right side, until resetEvoGeneral builds a new
    // preview or the choice is cleared.
    m_bResultShown = true;
    if (m_pRebirthButton) m_pRebirthButton->OnButtonGray(true);
}

// The gains rise only when the flash is over, through the callback given here.
void CCGeneralRebirthMenu::ExpUpFlash() {
    CCTrainingKit::RunFlash(m_pFlash, true, [this] { callFunc_AnimeOver(); });
}

void CCGeneralRebirthMenu::callFunc_AnimeOver() {
    // The texts rise from the middle of the window's width, at the height of the right HP text, or
    // from the exact centre when that text does not exist.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Point at(win.width * 0.5f, win.height * 0.5f);
    if (const CCFontShadowEx* hp = GetText(kRowHp, 1)) at.y = CCTrainingKit::ShownY(*hp, hp->IsShown());
    CCTrainingKit::RunRisingTexts(m_pMenuManger, m_vecRisingText, at);
}

// The order matters: an open warning box gets the press first, then the tabs, then the screen's
// own widgets.
void CCGeneralRebirthMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    if (CCTrainingKit::OnTab(this, m_pTable, sender)) return;
    // A widget that could not be made is null, so a null sender would match it in the comparisons
    // below.
    if (!sender) return;
    if (sender == m_pRebirthButton) {
        OnRebirthButton();
        return;
    }
    // The area and the head lie on the same spot, so either press opens the choosing screen, also
    // for changing a choice already made.
    if (sender == m_pChooseButton || sender == m_pLeftHead) {
        GameInfo::s_gameInfo.m_audio.PlaySound("but002");
        ChangeToMenu(kChooseMenuId);
        return;
    }
    if (sender == m_pRightHead) {
        // Before a rebirth this is the preview, afterwards the result; both live in the same
        // record.
        ShowCard(m_pRightGeneral.get());
        GuideManager::Instance()->DoCurGuide();
        GuideManager::Instance()->TriggerGuide();
        return;
    }
    if (sender == m_pMoneyTipButton) {
        ShowMoneyTip(false);
        return;
    }
    for (size_t k = 0; k < kPlaces; ++k) {
        if (sender != m_pMaterial[k]) continue;
        // The card shows the kind's general of the recipe, looked up again: the head keeps only a pointer.
        const SUserGeneralInfo* general = GetGeneral();
        // The index is checked against the recipe, because a place beyond its kinds has nothing to
        // show; such a press simply ends here.
        if (general && general->m_pEvolve && k < general->m_pEvolve->m_vecMaterial.size())
            ShowCard(general->m_pEvolve->m_vecMaterial[k].m_pGeneral);
        return;
    }
    // The card's own presses come here too and need nothing more.
    if (targetId.empty()) return;
    CCGameMenu::OnEnded(sender, targetId);
}
