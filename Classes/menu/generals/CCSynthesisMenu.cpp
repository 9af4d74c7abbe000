/*
 * Shows the player's recipes as rows, trades owned bag generals for a new one, and plays a timed
 * animation when the trade succeeds. OnMoveIn asks for the recipes; the answer comes through
 * OnRecvPacket, and Create then builds the rows and m_mapRow. A press on an exchange button runs
 * from OnEnded through OnSynthesisItem to SendSynthesisReward, and its answer changes the bag,
 * then the rows, then starts the effect. FixedUpdate drives the effect through m_nEffect, and
 * while that is not idle, head selections and exchange presses are ignored. m_mapRow is keyed by
 * raw row pointers, so Destory clears it together with the rows it deletes.
 */
#include "menu/generals/CCSynthesisMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "menu/generals/SynthesisAnswers.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/CCSpriteManager.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;

namespace {
const char kSheet[] = "MainSynthesis";
// The least number of bytes that must remain in an answer before RecvCreateBagGeneral is asked to
// parse the record.
constexpr uint32_t kBagGeneralBytes = 20;  // a bag-general record on the wire
constexpr float kHeadScale = 0.8f;
constexpr int kHeadZ = 5, kExchangeZ = 10;
// Row layout, in parts of the row's size: the materials spread across its left part, the result on the right.
constexpr float kMaterialsLeft = -0.46f, kMaterialsWidth = 0.64f, kMaterialsY = 0.08f;
// Shared by the result head and the background behind it, so both move together.
constexpr float kResultX = 0.34f, kResultY = 0.1f;
constexpr float kExchangeX = 0.34f, kExchangeY = -0.3f;
// The effect.
constexpr int kBlackZ = 0, kEffectHeadZ = 5, kAbsorbZ = 8, kLightZ = 3, kFlashZ = 29, kParticleZ = 20;
constexpr float kFlashScale = 8;
constexpr float kCircleRadius = 180;
// These limits end the steps, while the second-based values below set how long the actions run.
// Change them in pairs: with kLightMs at 1000 and kLightSeconds at 1.7, the flash would start
// before the light had fully faded in.
constexpr uint64_t kGatherMs = 200, kParticleMs = 1000, kLightMs = 1700, kFadeMs = 700;
constexpr float kParticleSeconds = 1.0f, kLightSeconds = 1.7f, kFadeSeconds = 0.7f;
// The frame names are numbered from 1, so Init asks for LotteryFlash1.png up to
// LotteryFlash38.png.
const int kFlashFrames = 38;
const char kAbsorbSheet[] = "FrameStrengthen";
const char kAbsorbAnimation[] = "StrengthenAbsorb";
const char kParticleFile[] = "StrengthenParticle.plist";

uint64_t Now() {
    return QvoTimeUtil::GetTickCount();
}

void PlaySound(const char* name) {
    GameInfo::s_gameInfo.m_audio.PlaySound(name);
}

// Running actions are stopped first, so that an earlier fade cannot go on changing the opacity
// against the new one. A fade-in starts from 0, whatever opacity the last run left.
void Fade(CCAnimeEx* part, bool in, float seconds) {
    engine::Sprite* sprite = part ? part->GetSprite() : nullptr;
    if (!sprite) return;
    sprite->stopAllActions();
    if (in) {
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeIn::create(seconds));
    } else {
        sprite->runAction(engine::FadeOut::create(seconds));
    }
}

// Undoes a fade. A part that has faded out stays at opacity 0 and would be invisible in the next
// run even when shown.
void ResetOpacity(CCAnimeEx* part) {
    if (engine::Sprite* sprite = part ? part->GetSprite() : nullptr) {
        sprite->stopAllActions();
        sprite->setOpacity(255);
    }
}

// A missing animation counts as finished; otherwise the step waiting for it would never end.
bool Done(CCAnimeEx* anime) {
    return !anime || anime->IsAnimeDone();
}
}  // namespace

CCSynthesisMenu* CCSynthesisMenu::create(MenuManger* manager) {
    auto* menu = new CCSynthesisMenu();
    menu->Init(manager);
    return menu;
}

CCSynthesisMenu::CCSynthesisMenu() : m_warnings(this) {}

// Destory comes first because it may call HideEffect, which still uses the effect nodes deleted
// below. The title and the back button are left to the title panel.
CCSynthesisMenu::~CCSynthesisMenu() {
    Destory();
    delete m_pCard;
    delete m_pBlack;
    delete m_pTouchCatcher;
    delete m_pLight;
    delete m_pFlash;
    delete m_pEffectResult;
    for (CCGeneralHeadButton* head : m_vecEffectMaterial) delete head;
    for (CCAnimeEx* anime : m_vecAbsorb) delete anime;
}

// The effect's nodes are made once here and reused by each run. Without the panel layer they stay
// null; PlayEffect then returns early because m_pEffectResult is null, and exchanging works
// without the animation.
void CCSynthesisMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_strMenuId = kMenuId;
    m_pCard = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    friend_parts::MakeTitle(this, kSheet, "TitleSynthesis.png", "SynthesisMenu_Title", "SynthesisMenu_return",
                            kBackTarget, m_pTopTitle, m_pBackButton);
    // Remembered for Create, which passes it to InitMenuList each time the rows are rebuilt.
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX();

    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_10) : nullptr;
    if (!layer) {
        engine::log("---CCSynthesisMenu::Init: no panel layer, the synthesis effect shows nothing");
        ShowParts(false);
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Point centre(win.width / 2, win.height / 2);
    m_pBlack = CCMenuAnime::create("MainGenerals", "CardBlack.png", layer, false);
    if (m_pBlack) {
        m_pBlack->SetPosition(centre.x, centre.y);
        m_pBlack->SetZOrder(kBlackZ);
        // The check avoids a division by zero. The picture is stretched on each axis separately: a
        // 64 by 64 picture in a 640 by 960 window gets the scales 10 and 15.
        if (m_pBlack->GetWidth() > 0 && m_pBlack->GetHeight() > 0)
            m_pBlack->SetScale(win.width / m_pBlack->GetWidth(), win.height / m_pBlack->GetHeight());
    }
    // As large as the window and shown for the length of the effect; its callback does nothing.
    m_pTouchCatcher = CCEmptyButtonCB::create(layer, win);
    if (m_pTouchCatcher) {
        m_pTouchCatcher->SetPosition(centre.x, centre.y);
        m_pTouchCatcher->SetCallFuncO(this, &CCSynthesisMenu::OnCatcher);
    }
    m_pLight = CCMenuAnime::create("LotteryLight", "LotteryLight.png", layer, false);
    if (m_pLight) {
        m_pLight->SetPosition(centre.x, centre.y);
        m_pLight->SetZOrder(kLightZ);
    }
    std::vector<std::string> flash;
    for (int i = 1; i <= kFlashFrames; ++i) flash.push_back("LotteryFlash" + std::to_string(i) + ".png");
    m_pFlash = CCAnimeEx::Create("LotteryFlash38", flash, layer, 1);
    if (m_pFlash) {
        m_pFlash->SetPosition(centre.x, centre.y);
        m_pFlash->SetZOrder(kFlashZ);
        m_pFlash->SetScale(kFlashScale);
        m_pFlash->StopAnime();
    }
    m_pEffectResult = CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait);
    if (m_pEffectResult) m_pEffectResult->SetZOrder(kEffectHeadZ);
    // When no frames are found, m_vecAbsorb stays empty and the absorb step ends at the next
    // update, as it has nothing to wait for.
    const std::vector<std::string> absorb = CCSpriteManager::GetVecFrames(kAbsorbAnimation);
    if (absorb.empty()) engine::log("---CCSynthesisMenu::Init: no frames of \"%s\"", kAbsorbAnimation);
    for (int i = 0; i < kMaxMaterials; ++i) {
        // Parts that could not be created are left out, so both vectors may be shorter than
        // kMaxMaterials. Code that uses them must go by their sizes.
        if (CCGeneralHeadButton* head =
                CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait)) {
            head->SetZOrder(kEffectHeadZ);
            m_vecEffectMaterial.push_back(head);
        }
        if (CCAnimeEx* anime = absorb.empty() ? nullptr : CCAnimeEx::Create(kAbsorbSheet, absorb, layer, 1)) {
            anime->SetZOrder(kAbsorbZ);
            anime->StopAnime();
            m_vecAbsorb.push_back(anime);
        }
    }
    HideEffect();
    ShowParts(false);
}

// ---- showing ----

void CCSynthesisMenu::ShowParts(bool show) {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), show);
}

// No rows are built here. They appear when the answer arrives and RecvGetSynthesisInfo calls
// Create.
void CCSynthesisMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    ShowParts(true);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
    SendGetSynthesisInfo();
}

// Destory also ends a running effect, so neither the cover nor the flash stays on screen after the
// menu is left.
void CCSynthesisMenu::OnMoveOut() {
    Destory();
    m_warnings.Close();
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    ShowParts(false);
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

void CCSynthesisMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pCard) m_pCard->FixedUpdate();
    if (m_nEffect != kEffectIdle) EffectCallBack();
}

void CCSynthesisMenu::OnDrawRect() {
    if (m_pCard) m_pCard->OnDrawRect();
}

void CCSynthesisMenu::OnBackMainMenu() {
    if (m_pMenuManger) m_pMenuManger->OnButtonClick(kBackTarget);
}

// ---- buttons ----

SUserGeneralInfo* CCSynthesisMenu::HeadGeneral(const void* sender) const {
    // The sender is only compared by address, so a button of another kind can be passed: an
    // exchange button matches no head and gives null. A head that holds no general gives null too,
    // so callers cannot tell the two apart.
    for (const auto& entry : m_mapRow) {
        const SRowParts& parts = entry.second;
        if (sender == parts.result) return parts.result->GetGeneralInfo();
        for (CCGeneralGridButton* head : parts.materials)
            if (sender == head) return head->GetGeneralInfo();
    }
    return nullptr;
}

void CCSynthesisMenu::OnSelect(void* sender) {
    SUserGeneralInfo* general = HeadGeneral(sender);
    if (!general || !m_pCard || m_nEffect != kEffectIdle) return;
    m_pCard->SetGeneralInfo(general);
    m_pCard->OnMoveIn();
}

// The order matters: the warning box gets the first chance, then heads, then exchange buttons.
// Only what none of them took, and only with a target id, goes on to the base class.
void CCSynthesisMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    if (HeadGeneral(sender)) return;  // its card opened on the selection
    for (const auto& entry : m_mapRow) {
        if (sender != entry.second.exchange) continue;
        // Returning here consumes the press, so no second request can start from a row while the
        // effect plays.
        if (m_nEffect != kEffectIdle) return;
        OnSynthesisItem(FindynthesisId(const_cast<CCListButton*>(entry.first)));
        return;
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

// ---- rows ----

SSynthesisInfo* CCSynthesisMenu::FindynthesisId(CCListButton* row) const {
    // A row keeps the recipe's id, not its pointer, because RecvGetSynthesisInfo can replace the
    // list. The id is looked up anew on each call, and a recipe that has left the list gives null.
    const SRowParts* parts = PartsOf(row);
    if (!parts) return nullptr;
    for (SSynthesisInfo* recipe : GameInfo::s_gameInfo.m_userInfo.m_vecSynthesis)
        if (recipe && recipe->m_strId == parts->recipeId) return recipe;
    return nullptr;
}

// The pointer leads into m_mapRow and holds until Destory clears the map; do not keep it across a
// call to Create.
const CCSynthesisMenu::SRowParts* CCSynthesisMenu::PartsOf(const CCListButton* row) const {
    auto found = m_mapRow.find(row);
    return found == m_mapRow.end() ? nullptr : &found->second;
}

// The cast only removes the const of the map's key type; Create stored the rows from non-const
// pointers.
CCListButton* CCSynthesisMenu::FindRow(const std::string& recipeId) const {
    for (const auto& entry : m_mapRow)
        if (entry.second.recipeId == recipeId) return const_cast<CCListButton*>(entry.first);
    return nullptr;
}

CCMenuClickButton* CCSynthesisMenu::GetExchange(const CCListButton* row) const {
    const SRowParts* parts = PartsOf(row);
    return parts ? parts->exchange : nullptr;
}

// The index is the material's place in the recipe. The result can be null even within range, since
// MakeRow keeps an empty place for a head it could not create.
CCGeneralGridButton* CCSynthesisMenu::GetMaterialHead(const CCListButton* row, int index) const {
    const SRowParts* parts = PartsOf(row);
    if (!parts || index < 0 || index >= static_cast<int>(parts->materials.size())) return nullptr;
    return parts->materials[static_cast<size_t>(index)];
}

CCGeneralGridButton* CCSynthesisMenu::GetResultHead(const CCListButton* row) const {
    const SRowParts* parts = PartsOf(row);
    return parts ? parts->result : nullptr;
}

CCMenuAnime* CCSynthesisMenu::GetHeadBackground(const CCListButton* row) const {
    const SRowParts* parts = PartsOf(row);
    return parts ? parts->background : nullptr;
}

// Fills parts with the row's children and returns the row, or null without a layer or a row
// picture. The caller takes over the row: Create puts it into m_vecListButton, from which Destory
// deletes it.
CCPaperStageButton* CCSynthesisMenu::MakeRow(const SSynthesisInfo& recipe, SRowParts& parts) {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return nullptr;
    CCPaperStageButton* row = CCPaperStageButton::create(kSheet, "SynthesisPanel.png", layer);
    if (!row) return nullptr;
    row->SetManager(m_pMenuManger);
    row->SetOwnerId(kMenuId);
    row->SetTargetId(kRowTarget);
    row->SetChange(true);
    row->SetPosition(0, CCTransform::kHideOffset);
    // The manager needs no check here: had it been null, layer would have been null and the method
    // would have returned.
    CCMenuButtonList* list = m_pMenuManger->GetMenuList();
    const float w = row->GetWidth(), h = row->GetHeight();
    parts.recipeId = recipe.m_strId;
    auto makeHead = [&](const std::string& key, SUserGeneralInfo* general, float x, float y) {
        CCGeneralGridButton* head = Keep(row, key, CCGeneralGridButton::create(layer));
        // The null is passed back and still pushed by the caller, so that materials[i] goes on
        // matching the recipe's m_vecMaterial[i].
        if (!head) return head;
        head->OnInit(this, "");
        head->SetParentList(list);
        head->SetGeneral(general);
        head->SetScale(kHeadScale);
        head->SetLocalPos(x, y);
        head->SetLocalZOrder(kHeadZ);
        return head;
    };
    // At most six heads are laid out. With no materials the loop below does not run, so its
    // division by n never meets zero.
    const int n = std::min(static_cast<int>(recipe.m_vecMaterial.size()), kMaxMaterials);
    for (int i = 0; i < n; ++i) {
        // Each head sits in the middle of one of n equal parts of the materials' width. For n = 2
        // that gives -0.46 + 0.64 * 0.25 = -0.30 and -0.46 + 0.64 * 0.75 = 0.02 of the row's
        // width.
        const float x =
            (kMaterialsLeft + kMaterialsWidth * (static_cast<float>(i) + 0.5f) / static_cast<float>(n)) * w;
        parts.materials.push_back(makeHead("GeneralHead" + std::to_string(i),
                                           recipe.m_vecMaterial[static_cast<size_t>(i)].m_pGeneral, x,
                                           kMaterialsY * h));
    }
    parts.background = Keep(row, "HeadBackground",
                            CCMenuAnime::create(kSheet, "SynthesisPanelSuccessClick.png", layer, false));
    if (parts.background) {
        parts.background->SetLocalPos(kResultX * w, kResultY * h);
        // One below the heads, so the result's head is drawn over its background.
        parts.background->SetLocalZOrder(kHeadZ - 1);
    }
    parts.result = makeHead("GeneralHead", recipe.m_pTarget, kResultX * w, kResultY * h);
    parts.exchange =
        Keep(row, "Exchange", CCMenuClickButton::create(kSheet, "SynthesisPanelFlash.png", layer));
    if (parts.exchange) {
        parts.exchange->OnInit(this, "");
        parts.exchange->SetLocalPos(kExchangeX * w, kExchangeY * h);
        parts.exchange->SetLocalZOrder(kExchangeZ);
    }
    return row;
}

// Builds everything anew and can be called at any time: Destory first removes the old rows and
// ends a running effect. Null recipes and rows that could not be made are skipped, so there may be
// fewer rows than recipes.
void CCSynthesisMenu::Create() {
    Destory();
    for (SSynthesisInfo* recipe : GameInfo::s_gameInfo.m_userInfo.m_vecSynthesis) {
        if (!recipe) continue;
        SRowParts parts;
        CCPaperStageButton* row = MakeRow(*recipe, parts);
        if (!row) continue;
        m_vecListButton.push_back(row);
        m_mapRow[row] = parts;
    }
    // Needs m_mapRow filled, and comes before OnShow so that the rows first appear with their
    // counts and button states set.
    Update();
    for (CCListButton* row : m_vecListButton) row->OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

// Rewrites counts and colours in the existing rows without creating any. Without a bag list
// everything counts as owned 0 times, and a row whose recipe is gone keeps its last look.
void CCSynthesisMenu::Update() {
    for (auto& entry : m_mapRow) {
        SRowParts& parts = entry.second;
        const SSynthesisInfo* recipe = FindynthesisId(const_cast<CCListButton*>(entry.first));
        if (!recipe) continue;
        const CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
        bool shortOfAny = false;
        // Both sizes bound the loop: the row may have fewer heads than the recipe has materials,
        // and the list may have been replaced since the row was built.
        for (size_t i = 0; i < parts.materials.size() && i < recipe->m_vecMaterial.size(); ++i) {
            const SSyntheisiOne& material = recipe->m_vecMaterial[i];
            const int owned =
                bag && material.m_pGeneral ? bag->FindCount(material.m_pGeneral->m_strGeneralId) : 0;
            // Owning 2 where 3 are needed is short; exactly 3 is enough. One short material is
            // enough to grey the row's exchange button.
            const bool isShort = owned < material.m_nCount;
            shortOfAny = shortOfAny || isShort;
            if (CCGeneralGridButton* head = parts.materials[i]) {
                head->SetNDM(owned, material.m_nCount, true);
                head->SetSelect(isShort);
            }
        }
        if (parts.exchange) parts.exchange->OnButtonGray(shortOfAny);
        // Despite the names, the "Click" frame is the one for a recipe whose materials are all
        // there.
        if (parts.background)
            parts.background->ChangeSpriteFrame(
                kSheet, shortOfAny ? "SynthesisPanelSuccess.png" : "SynthesisPanelSuccessClick.png");
    }
}

// May be called with no rows or effect, and runs from Create, OnMoveOut and the destructor. The
// state goes back to idle here because HideEffect only resets the nodes.
void CCSynthesisMenu::Destory() {
    if (m_nEffect != kEffectIdle) {
        m_nEffect = kEffectIdle;
        HideEffect();
    }
    // Has to come before the deletes; the shared list would otherwise still point to freed rows.
    TakeRowsFromSharedList();
    for (CCListButton* row : m_vecListButton) delete row;
    m_vecListButton.clear();
    m_mapRow.clear();
}

// ---- requests ----

void CCSynthesisMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet) return;
    if (packet->GetCommand() == kCmdGetSynthesisInfo)
        RecvGetSynthesisInfo(packet);
    else if (packet->GetCommand() == kCmdSynthesisReward)
        RecvSynthesisReward(packet);
}

void CCSynthesisMenu::SendGetSynthesisInfo() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdGetSynthesisInfo);
    PutByte(*packet, 1);
    SendWithRepeat(packet, &CCSynthesisMenu::OnBackMainMenu);
}

void CCSynthesisMenu::RecvGetSynthesisInfo(SocketPacket* packet) {
    synthesis_answers::SRecipesAnswer answer;
    AnswerReader in(*packet, "CCSynthesisMenu::RecvGetSynthesisInfo");
    // A list cut short keeps the recipes the player had.
    if (synthesis_answers::ReadRecipes(in, answer) && answer.status != 0)
        GameInfo::s_gameInfo.m_userInfo.SetSynthesisInfo(std::move(answer.recipes));
    // Runs whatever the answer was, so with status 0 or a cut-short list the rows are built from
    // the recipes already held.
    Create();
}

// Stricter than Update: without a bag list, or with a material that has no general, the answer is
// no, even if the needed count is 0.
bool CCSynthesisMenu::CheckSynthesisItem(const SSynthesisInfo* recipe) const {
    if (!recipe) return false;
    const CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (!bag) return false;
    for (const SSyntheisiOne& material : recipe->m_vecMaterial)
        if (!material.m_pGeneral || bag->FindCount(material.m_pGeneral->m_strGeneralId) < material.m_nCount)
            return false;
    return true;
}

// The materials are checked again at the press instead of relying on the button's grey state,
// which dates from the last Update.
void CCSynthesisMenu::OnSynthesisItem(SSynthesisInfo* recipe) {
    if (!recipe || m_nEffect != kEffectIdle) return;
    if (!CheckSynthesisItem(recipe)) {
        m_warnings.Show(kConfirm);
        return;
    }
    SendSynthesisReward(recipe);
}

std::vector<unsigned int> CCSynthesisMenu::MaterialBagIds(const SSynthesisInfo& recipe) const {
    std::vector<unsigned int> ids;
    const CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (!bag) return ids;
    for (const SSyntheisiOne& material : recipe.m_vecMaterial) {
        if (!material.m_pGeneral) continue;
        const std::vector<SUserGeneralInfo*> owned = bag->FindGeneralIds(material.m_pGeneral->m_strGeneralId);
        // With 2 needed and the bag ids 11, 15 and 20 owned, 11 and 15 are taken. If fewer are
        // owned than needed, all of them are taken, so the full count depends on
        // CheckSynthesisItem having passed.
        for (int i = 0; i < material.m_nCount && i < static_cast<int>(owned.size()); ++i)
            ids.push_back(static_cast<unsigned int>(owned[static_cast<size_t>(i)]->m_nBagId));
    }
    return ids;
}

// The order of writing is the message format: recipe id, value byte, number of ids, then the ids.
// The number is taken from the list itself, so it matches what follows even if fewer generals were
// found.
void CCSynthesisMenu::SendSynthesisReward(SSynthesisInfo* recipe) {
    if (!recipe) return;
    const std::vector<unsigned int> ids = MaterialBagIds(*recipe);
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdSynthesisReward);
    *packet << recipe->m_strId;
    PutByte(*packet, recipe->m_byValue);
    *packet << static_cast<unsigned int>(ids.size());
    for (unsigned int id : ids) *packet << id;
    // Kept as an id because the rows may be rebuilt or deleted before the answer comes; PlayEffect
    // looks the row up by it.
    m_strPending = recipe->m_strId;
    SendWithRefresh(packet, GameInfo::kMaskBag, kTimeOutTarget);
}

// Reads the status, the new general and the used bag ids, then applies them. A refused or
// cut-short answer shows a box and leaves bag, rows and effect alone.
void CCSynthesisMenu::RecvSynthesisReward(SocketPacket* packet) {
    AnswerReader in(*packet, "CCSynthesisMenu::RecvSynthesisReward");
    if (in.Status() != kStatusOk) {
        m_warnings.Show(kError);
        return;
    }
    // The whole answer is read before anything is applied, so that a cut-short one changes nothing.
    SUserBagGeneralInfo* entry = nullptr;
    if (in.Remaining() >= kBagGeneralBytes) entry = GameInfo::RecvCreateBagGeneral(&in.Packet());
    // The ids follow the general's record, so without that record no count is read. Each id takes
    // 4 bytes.
    const uint32_t n = entry ? in.Count(4) : 0;
    std::vector<unsigned int> used;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t id = 0;
        in >> id;
        used.push_back(id);
    }
    if (!entry || !in) {
        engine::log("---CCSynthesisMenu::RecvSynthesisReward: the answer is cut short");
        // Not yet handed to the bag, so it is still this method's to delete; for a null entry the
        // delete does nothing.
        delete entry;
        m_warnings.ShowError();
        return;
    }
    // From AddGeneralToBag on, the entry is the player record's; the other branch has to delete
    // it. The used materials are removed in both cases.
    if (entry->m_pGeneral) {
        GameInfo::s_gameInfo.AddGeneralToBag(entry);
    } else {
        engine::log("---CCSynthesisMenu::RecvSynthesisReward: the new general has no table row");
        delete entry;
    }
    if (CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr)
        bag->DelItems(used);
    else
        engine::log("---CCSynthesisMenu::RecvSynthesisReward: no bag list, the materials stay");
    // Comes after both bag changes, so the rows show the new counts beneath the effect.
    Update();
    PlayEffect();
}

// ---- the effect ----

void CCSynthesisMenu::HideEffect() {
    // Puts every effect node back to its hidden starting state, ready for the next run. It leaves
    // m_nEffect alone, which Destory and the clean step set themselves.
    if (m_pTouchCatcher) m_pTouchCatcher->OnHide();
    for (CCMenuAnime* part : {m_pBlack, m_pLight}) {
        ResetOpacity(part);
        popup_parts::Show(part, false);
    }
    if (m_pFlash) m_pFlash->StopAnime();
    if (m_pEffectResult) {
        ResetOpacity(m_pEffectResult);
        m_pEffectResult->OnEmpty();
        m_pEffectResult->OnHide();
    }
    for (CCGeneralHeadButton* head : m_vecEffectMaterial) {
        head->OnEmpty();
        head->OnHide();
    }
    for (CCAnimeEx* anime : m_vecAbsorb) anime->StopAnime();
}

void CCSynthesisMenu::PlayEffect() {
    CCListButton* row = FindRow(m_strPending);
    const SRowParts* parts = PartsOf(row);
    const SSynthesisInfo* recipe = FindynthesisId(row);
    // If the player has left the menu or the recipe is gone, there is no row to start from and the
    // effect is skipped; the bag has already been changed by then.
    if (!parts || !recipe || !m_pEffectResult) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Point centre(win.width / 2, win.height / 2);
    m_vecGatherFrom.clear();
    m_vecGatherTo.clear();
    m_pEffectResult->SetHeadInfo(recipe->m_pTarget);
    m_pEffectResult->OnShow();
    // Index 0 of both point lists belongs to the result, so material i is found at i + 1
    // throughout the effect.
    m_vecGatherFrom.push_back(parts->result ? parts->result->GetRenderPosition() : centre);
    m_vecGatherTo.push_back(centre);
    m_nEffectMaterials = std::min(parts->materials.size(), m_vecEffectMaterial.size());
    for (size_t i = 0; i < m_nEffectMaterials; ++i) {
        CCGeneralHeadButton* head = m_vecEffectMaterial[i];
        head->SetHeadInfo(parts->materials[i]->GetGeneralInfo());
        head->OnShow();
        // Spreads the materials evenly on the circle, starting at 90 degrees. With 4 materials the
        // angles are 90, 180, 270 and 360 degrees, so the first ends at (centre.x, centre.y + 180)
        // and the second at (centre.x - 180, centre.y).
        const float angle = static_cast<float>(M_PI / 2 + 2 * M_PI * static_cast<double>(i) /
                                                              static_cast<double>(m_nEffectMaterials));
        m_vecGatherFrom.push_back(parts->materials[i]->GetRenderPosition());
        m_vecGatherTo.emplace_back(centre.x + kCircleRadius * std::cos(angle),
                                   centre.y + kCircleRadius * std::sin(angle));
    }
    popup_parts::Show(m_pBlack, true);
    if (m_pTouchCatcher) m_pTouchCatcher->OnShow();
    // Puts the heads at their starting points at once; until the next update they would otherwise
    // stand where the last run left them.
    MoveGatheringHeads(0);
    EnterEffect(kEffectGather);
}

void CCSynthesisMenu::MoveGatheringHeads(float progress) {
    // A late update can overshoot: 250 ms of 200 gives 1.25, which is cut to 1 so that the heads
    // stop exactly at their targets.
    progress = std::max(0.0f, std::min(1.0f, progress));
    auto place = [&](CCGeneralHeadButton* head, size_t i) {
        if (!head || i >= m_vecGatherFrom.size()) return;
        const engine::Point& a = m_vecGatherFrom[i];
        const engine::Point& b = m_vecGatherTo[i];
        head->SetPosition(a.x + (b.x - a.x) * progress, a.y + (b.y - a.y) * progress);
    };
    place(m_pEffectResult, 0);
    for (size_t i = 0; i < m_nEffectMaterials; ++i) place(m_vecEffectMaterial[i], i + 1);
}

// Does a step's starting work once and restarts its clock; EffectCallBack decides when it ends.
// The absorb and clean steps move on to another state within this call, so EffectCallBack needs no
// case for them.
void CCSynthesisMenu::EnterEffect(int state) {
    m_nEffect = state;
    m_ullEffectStart = Now();
    switch (state) {
        case kEffectAbsorb:
            for (size_t i = 0; i < m_nEffectMaterials && i < m_vecAbsorb.size(); ++i) {
                CCAnimeEx* anime = m_vecAbsorb[i];
                const engine::Point at = m_vecGatherTo[i + 1];
                anime->SetPosition(at.x, at.y);
                anime->RunAnime();
            }
            PlaySound("but010");
            m_nEffect = kEffectAbsorbWait;
            break;
        case kEffectParticle: {
            CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_10) : nullptr;
            const engine::Point centre = m_vecGatherTo.empty() ? engine::Point() : m_vecGatherTo[0];
            // Each material's head gives way to a particle starting from the same point. If the
            // layer or the particle is missing, the head is still hidden and the step lasts its
            // usual time.
            for (size_t i = 0; i < m_nEffectMaterials; ++i) {
                if (i < m_vecAbsorb.size()) m_vecAbsorb[i]->StopAnime();
                m_vecEffectMaterial[i]->OnHide();
                engine::ParticleSystemQuad* particle =
                    CCGameLayer::IsLive(layer) ? engine::ParticleSystemQuad::create(kParticleFile) : nullptr;
                if (!particle) continue;
                // The particle belongs to the layer from here and removes itself on arrival.
                particle->setPosition(m_vecGatherTo[i + 1]);
                layer->addChild(particle, kParticleZ);
                particle->runAction(engine::Sequence::createWith(
                    engine::Ease::create(engine::MoveTo::create(kParticleSeconds, centre),
                                         engine::EaseKind::ExponentialInOut),
                    engine::RemoveSelf::create()));
            }
            break;
        }
        case kEffectLight:
            popup_parts::Show(m_pLight, true);
            Fade(m_pLight, true, kLightSeconds);
            PlaySound("but014");
            break;
        case kEffectFlash:
            if (m_pFlash) m_pFlash->RunAnime();
            break;
        case kEffectFade:
            PlaySound("but015");
            // The material heads are not in this list because the particle step has already hidden
            // them.
            for (CCAnimeEx* part : {static_cast<CCAnimeEx*>(m_pLight), static_cast<CCAnimeEx*>(m_pBlack),
                                    static_cast<CCAnimeEx*>(m_pEffectResult)})
                Fade(part, false, kFadeSeconds);
            if (m_pFlash) m_pFlash->StopAnime();
            break;
        case kEffectClean:
            // Also brings the faded parts back to full opacity, which the next run relies on.
            HideEffect();
            m_nEffect = kEffectIdle;
            break;
        default:
            break;
    }
}

// Takes at most one step per call, and each step counts from its own start, so a slow frame
// lengthens the effect rather than skipping a part. The timed steps add up to at least 200 + 1000
// + 1700 + 700 = 3600 ms, to which the absorb and flash animations add their own length.
void CCSynthesisMenu::EffectCallBack() {
    const uint64_t since = Now() - m_ullEffectStart;
    switch (m_nEffect) {
        case kEffectGather:
            MoveGatheringHeads(static_cast<float>(since) / static_cast<float>(kGatherMs));
            if (since >= kGatherMs) EnterEffect(kEffectAbsorb);
            break;
        case kEffectAbsorbWait: {
            bool done = true;
            // All absorb animations in this run must have ended. With none to check, done stays
            // true and the effect goes on.
            for (size_t i = 0; i < m_nEffectMaterials && i < m_vecAbsorb.size(); ++i)
                done = done && Done(m_vecAbsorb[i]);
            if (done) EnterEffect(kEffectParticle);
            break;
        }
        case kEffectParticle:
            if (since >= kParticleMs) EnterEffect(kEffectLight);
            break;
        case kEffectLight:
            if (since >= kLightMs) EnterEffect(kEffectFlash);
            break;
        case kEffectFlash:
            if (Done(m_pFlash)) EnterEffect(kEffectFade);
            break;
        case kEffectFade:
            if (since >= kFadeMs) EnterEffect(kEffectClean);
            break;
        default:
            break;
    }
}
