/*
 * Sets up the duel screen on a set of game layers registered by touch priority. Init() clears what
 * an earlier duel left in the statics, then makes the layers, the frame, both rows of generals and
 * the music, in that order, because each step draws on the ones before. The manager owns the frame
 * pieces, buttons and general infos and deletes them itself, while the layer map holds plain
 * pointers to layers that hang in the scene. Run() takes a frame-rate sample and then calls the
 * logic step on each frame.
 */
#include "pvp/scene/NewPvpManager.h"

#include "pvp/replay/CPVPScene.h"
#include "pvp/scene/PvpGeneralInfo.h"
#include "battle/BattleManager.h"
#include "battle/hud/CCBattleSkill.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/ResourceManager.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CGeneralTable.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const char kFrameSheet[] = "BattleUI";
const char kFrameUpPicture[] = "BattleFrameUp.png";
const char kFrameDownPicture[] = "BattleFrameDown.png";
// Slot x as a share of the frame's width from the window's centre.
constexpr float kSlotX[NewPvpManager::kSlots] = {-0.425f, -0.29f, -0.156f, 0.157f, 0.293f};
// Row heights: the main general's slot and the others, of the layout height (player) or window height
// (opposing row).
constexpr float kPlayerMainY = 0.0587f, kPlayerY = 0.047f;
// The opposing heights mirror the player's: 0.9413 is 1 - 0.0587 and 0.953 is 1 - 0.047.
constexpr float kEnemyMainY = 0.9413f, kEnemyY = 0.953f;
// Share of a tall window that the player's row is laid out in: a height of 1136 gives about 960,
// which puts the main slot near 56.
constexpr float kTallScreen = 0.84507f;
constexpr float kButtonScale = 0.8f;
constexpr float kTouchShare = 0.8f;  // of the picture's size

engine::Size Window() {
    return engine::Director::getInstance().getWinSize();
}
}  // namespace

// Before C++17 a static constexpr array that is indexed at run time also needs this definition
// outside the class.
constexpr int NewPvpManager::kLayerPriority[];

NewPvpManager* NewPvpManager::s_pNewPvpManager = nullptr;
std::map<int, CCGameLayer*> NewPvpManager::s_mapLayer;
std::vector<int> NewPvpManager::s_vecTick;
int NewPvpManager::s_vecIndex = 0;
bool NewPvpManager::s_bSuccessStage = false;
bool NewPvpManager::s_bChangeScene = false;
uint16_t NewPvpManager::s_stateAnime = 0;
int16_t NewPvpManager::s_statePause = 0;
int16_t NewPvpManager::s_newPlayerState = 0;

NewPvpManager::~NewPvpManager() {
    // Buttons go before the generals, since each was given a pointer to its general's info.
    for (auto& side : m_pSkillButton)
        for (CCBattleSkill*& button : side) {
            delete button;
            button = nullptr;
        }
    for (PvpGeneralInfo* general : m_vecGeneral) delete general;
    m_vecGeneral.clear();
    for (CCAnimeEx*& piece : m_pFrame) {
        delete piece;
        piece = nullptr;
    }
    // A newer duel may already have registered itself here; its pointer must survive the end of
    // this one.
    if (s_pNewPvpManager == this) s_pNewPvpManager = nullptr;
}

void NewPvpManager::ResetStatics() {
    s_pNewPvpManager = nullptr;
    s_mapLayer.clear();
    s_vecTick.clear();
    s_vecIndex = 0;
    s_bSuccessStage = false;
    s_bChangeScene = false;
    s_stateAnime = 0;
    s_statePause = 0;
    s_newPlayerState = 0;
}

bool NewPvpManager::Init() {
    s_bSuccessStage = false;
    s_stateAnime = kAnimeNotStarted;
    s_statePause = 0;
    // Must come before InitData(): create() returns a registered layer when it finds one, so
    // entries of an earlier scene would be reused.
    s_mapLayer.clear();
    BattleManager::ResetRateRing(s_vecTick, s_vecIndex, static_cast<float>(CCAnimeEx::s_fps));
    return InitData();
}

void NewPvpManager::Run() {
    BattleManager::SampleRate(s_vecTick, s_vecIndex);
    RunLogic();
}

bool NewPvpManager::InitData() {
    if (!InitLayer()) return false;
    // The frame comes before the teams because InitTeam() spreads the slots over the width of its
    // lower piece.
    InitFrame();
    InitPlayerGeneral();
    InitEnemyGeneral();
    const auto* row = FindRow<CAnimationTable>(CGameTable::s_gameTable.m_Animation, CPVPScene::kMusicRow);
    // Music is optional; a missing row is logged and the duel still starts.
    if (row)
        GameInfo::s_gameInfo.m_audio.PlayMusic(row->m_strScriptName, true);
    else
        engine::log("--NewPvpManager::InitData: no Animation row \"%s\"; no music", CPVPScene::kMusicRow);
    return true;
}

bool NewPvpManager::InitLayer() {
    for (int i = 0; i < kLayers; ++i) {
        // One failure fails Init(). After success, every priority that the frame, buttons and
        // generals ask for is registered, as all of them appear in kLayerPriority.
        m_pLayer[i] = create(kLayerPriority[i], CCGameLayer::GetScene());
        if (!m_pLayer[i]) {
            engine::log("--NewPvpManager::InitLayer: game layer %d cannot be made", kLayerPriority[i]);
            return false;
        }
    }
    return true;
}

CCGameLayer* NewPvpManager::Layer(int priority) {
    // Uses find() because operator[] would insert a null entry, and the loops over the map call
    // each layer directly.
    const auto it = s_mapLayer.find(priority);
    return it == s_mapLayer.end() ? nullptr : it->second;
}

void NewPvpManager::InitFrame() {
    const engine::Size win = Window();
    // Places a piece by its centre, flush with the bottom edge or, flipped, with the top: a piece
    // 100 high in a window 960 high sits at 50 or at 910.
    auto piece = [&](const char* picture, int priority, bool top) {
        CCAnimeEx* p = CCAnimeEx::Create(kFrameSheet, picture, Layer(priority));
        if (!p) return p;
        if (top) {
            p->SetFlipY(true);
            p->SetPosition(win.width / 2, win.height - p->GetHeight() / 2);
        } else {
            p->SetPosition(win.width / 2, p->GetHeight() / 2);
        }
        return p;
    };
    m_pFrame[kFrameUp] = piece(kFrameUpPicture, kUpFrameLayerPriority, false);
    m_pFrame[kFrameDown] = piece(kFrameDownPicture, kDownFrameLayerPriority, false);
    m_pFrame[kFrameUpTop] = piece(kFrameUpPicture, kUpFrameLayerPriority, true);
    m_pFrame[kFrameDownTop] = piece(kFrameDownPicture, kDownFrameLayerPriority, true);
}

void NewPvpManager::InitPlayerGeneral() {
    InitTeam(PvpGeneralInfo::kSidePlayer);
}

void NewPvpManager::InitEnemyGeneral() {
    InitTeam(PvpGeneralInfo::kSideEnemy);
}

void NewPvpManager::InitTeam(int side) {
    const engine::Size win = Window();
    // Without the frame piece the width is 0 and all slots fall on the window's centre line.
    const float frameW = m_pFrame[kFrameUp] ? m_pFrame[kFrameUp]->GetWidth() : 0;
    const float layoutH = IsIphone5(win.width, win.height) ? win.height * kTallScreen : win.height;
    // Both sides read the same team, so the top row repeats the player's generals.
    SUserGeneralInfo* const* team = GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral;
    for (int slot = 0; slot < kSlots && slot < SGameUserInfo::kTeamGenerals; ++slot) {
        const SUserGeneralInfo* general = team[slot];
        // An empty slot leaves a gap; the others keep their places.
        if (!general) continue;
        const bool main = slot == 0;
        const float y = side == PvpGeneralInfo::kSidePlayer ? layoutH * (main ? kPlayerMainY : kPlayerY)
                                                            : win.height * (main ? kEnemyMainY : kEnemyY);
        // With window and frame both 640 wide, slot 0 lands at 320 - 272 = 48 and slot 3 at about
        // 420.
        InitGeneral(m_pSkillButton[side][slot], general, general->m_nSkillLevel,
                    engine::Point(win.width / 2 + frameW * kSlotX[slot], y), side);
    }
}

void NewPvpManager::InitGeneral(CCBattleSkill*& button, const SUserGeneralInfo* general, int skillLevel,
                                const engine::Point& point, int side) {
    const CGeneralTable* row =
        FindRow<CGeneralTable>(CGameTable::s_gameTable.m_General, general->m_strGeneralId);
    // Without a table row neither an info nor a button is made, and the slot stays as it was.
    if (!row) {
        engine::log("--NewPvpManager::InitGeneral: no General row \"%s\"", general->m_strGeneralId.c_str());
        return;
    }
    auto* info = new PvpGeneralInfo();
    info->InitInfo(skillLevel, general, row, side);
    // Stored at once, so the destructor frees the info even when the button below cannot be made.
    m_vecGeneral.push_back(info);
    // Only a general with a skill gets the charge display and the get-ready animation; the others
    // are shown as a picture.
    if (skillLevel > 0) {
        info->InitGeneral(&CGameTable::s_gameTable.m_Animation, Layer(kFrameLayerPriority),
                          Layer(kGeneralLayerPriority), point.x, point.y);
        info->SetFlashReadyPos(point.x, point.y);
    }
    // The reference is the slot's own cell in m_pSkillButton, so an earlier button is freed before
    // being replaced; deleting null does nothing.
    delete button;
    button =
        CCBattleSkill::Create(row->m_strSmallHead, row->m_strSmallHead + ".png", Layer(kSkillLayerPriority));
    if (!button) return;
    button->SetGeneralInfo(info);
    button->SetPosition(point.x, point.y);
    button->SetScale(kButtonScale);
    if (skillLevel > 0) {
        // The touch area is smaller than the picture: a reported size of 100 by 100 leaves 80 by
        // 80.
        button->SetOriginalSize(
            engine::Size(button->GetWidth() * kTouchShare, button->GetHeight() * kTouchShare));
        // Links the info back to its button; the two now point at each other, and the manager owns
        // both.
        info->SetCCBattleSkill(button);
        info->SetSkillContent(general->m_strSkillTextPlain, general->m_strSkillText);
    } else {
        button->SetOriginalSize(engine::Size(0, 0));  // a picture that takes no touch
    }
}

CCBattleSkill* NewPvpManager::GetSkillButton(int side, int slot) const {
    return side >= 0 && side < kSides && slot >= 0 && slot < kSlots ? m_pSkillButton[side][slot] : nullptr;
}

CCGameLayer* NewPvpManager::create(int priority, void* scene) {
    if (CCGameLayer* layer = Layer(priority)) return layer;
    CCGameLayer* layer = CCGameLayer::create(priority, scene);
    // Only a layer that was really made is registered, which keeps the map free of null entries.
    if (layer) s_mapLayer[priority] = layer;
    return layer;
}

void NewPvpManager::AnimesPause() {
    for (auto& entry : s_mapLayer) entry.second->AnimesPause();
}

void NewPvpManager::AnimesGoOn() {
    for (auto& entry : s_mapLayer) entry.second->AnimesGoOn();
}

void NewPvpManager::AnimesPauseLayer(CCGameLayer* layer) {
    if (!layer) return;
    // The layer's touch priority is the key, so what gets paused is the layer registered under it;
    // an unregistered priority does nothing.
    if (CCGameLayer* registered = Layer(layer->GetTouchPriority())) registered->AnimesPause();
}

void NewPvpManager::ClearMapLayer() {
    // Layers leave the scene first, since pictures they still show would count as used in the two
    // clean-ups below.
    for (auto& entry : s_mapLayer) entry.second->removeFromParentAndCleanup(true);
    s_mapLayer.clear();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

float NewPvpManager::GetRateFPS() {
    return BattleManager::GetRateFPS();
}

float NewPvpManager::GetSpeedOfRateFPS(float x) {
    return BattleManager::GetSpeedOfRateFPS(x);
}
