/*
 * Sets up the whole duel replay and writes it down in advance as numbered steps for BattlePlayer.
 * init loads the effects and the duel model, builds the layers, and binds layer and card methods
 * to steps from the model's rounds; then PVPManager is started. After that the scene takes no part
 * in the playback. It owns the effect animations and, while it is their current scene, the life of
 * both singletons.
 */
#include "pvp/replay/CPVPScene.h"

#include "pvp/replay/BattlePlayer.h"
#include "pvp/replay/CBattleLayer.h"
#include "pvp/replay/CBattleRole.h"
#include "pvp/replay/CBlackLayer.h"
#include "pvp/replay/CPopLayer.h"
#include "pvp/replay/CUILayer.h"
#include "pvp/PVPInfoManager.h"
#include "pvp/replay/PVPManager.h"
#include "pvp/replay/PvpArt.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"

namespace {
// The order must follow the Effect enum: init loads by position and initLayer picks by enumerator.
const char* const kEffectPrefix[CPVPScene::kEffCount] = {"DuelPvpAttack", "DuelPvpCrit", "DuelPvpSlay",
                                                         "DuelPvpStalemate"};
constexpr float kEffectDelay = 0.05f;
// Drawing order differs from the tag order: the versus layer has a lower tag than the UI but lies
// above it.
constexpr int kZBlack = 1, kZBattle = 2, kZUI = 3, kZPop = 4;
}  // namespace

const char* const CPVPScene::kMusicRow = "BattlePvp_01";

engine::Scene* CPVPScene::scene() {
    return create();
}

CPVPScene* CPVPScene::create() {
    return engine::CreateInitialised<CPVPScene>();
}

// Each effect was retained in init and is given back once here; entries that are null are passed
// over.
CPVPScene::~CPVPScene() {
    for (engine::Animation*& a : m_pEffects)
        if (a) a->release();
    // The sequencer's bound calls point into this scene's layers: they go with it. A newer replay scene that
    // already took the singletons over keeps them.
    if (BattlePlayer::Exists() && BattlePlayer::Instance()->getScene() == this) BattlePlayer::Release();
    if (PVPManager::Exists() && PVPManager::Instance()->getScene() == this) PVPManager::Release();
}

bool CPVPScene::init() {
    if (!engine::Scene::init()) return false;
    setName("CPVPScene");
    // The effects must be loaded before initLayer, which hands the pointers to the battle layer.
    for (int i = 0; i < kEffCount; ++i)
        m_pEffects[i] = PvpArt::RetainedAnimation(kEffectPrefix[i], kEffectDelay);
    // The model must be filled before initLayer, since the storyboard is built there from its
    // round and attack counts.
    PVPInfoManager::Instance()->initInfo();
    initLayer();
    PVPManager::Instance()->start(this);
    // A missing row, or one of another type, gives null here; the replay then goes on without
    // music.
    const auto* row =
        dynamic_cast<const CAnimationTable*>(CGameTable::s_gameTable.m_Animation.Find(kMusicRow));
    if (row)
        GameInfo::s_gameInfo.m_audio.PlayMusic(row->m_strScriptName, true);
    else
        engine::log("--CPVPScene::init: no row \"%s\"; no music", kMusicRow);
    return true;
}

void CPVPScene::initLayer() {
    addChild(CBlackLayer::create(), kZBlack, kTagBlack);
    if (CBattleLayer* battle = CBattleLayer::create()) {
        battle->SetEffects(m_pEffects[kEffAttack], m_pEffects[kEffCrit], m_pEffects[kEffSlay],
                           m_pEffects[kEffStalemate]);
        addChild(battle, kZBattle, kTagBattle);
    }
    addChild(CUILayer::create(), kZUI, kTagUI);
    addChild(CPopLayer::create(), kZPop, kTagPop);
    // The storyboard comes last because it finds the layers by tag among the children added above.
    initPlayer();
}

CBattleLayer* CPVPScene::getBattleLayer() const {
    return dynamic_cast<CBattleLayer*>(getChildByTag(kTagBattle));
}

CPopLayer* CPVPScene::getPopLayer() const {
    return dynamic_cast<CPopLayer*>(getChildByTag(kTagPop));
}

CUILayer* CPVPScene::getUILayer() const {
    return dynamic_cast<CUILayer*>(getChildByTag(kTagUI));
}

engine::Animation* CPVPScene::getEffect(int effect) const {
    return effect >= 0 && effect < kEffCount ? m_pEffects[effect] : nullptr;
}

void CPVPScene::initPlayer() {
    BattlePlayer* player = BattlePlayer::Instance();
    player->initPlayer();
    // The scene is recorded before the layers are checked, so the destructor still releases the
    // sequencer when no storyboard was built.
    player->setScene(this);
    CBattleLayer* L = getBattleLayer();
    CPopLayer* V = getPopLayer();
    if (!L || !V) {
        engine::log("--CPVPScene::initPlayer: the replay's layers are missing; no storyboard");
        return;
    }
    const PVPInfoManager* model = PVPInfoManager::Instance();
    CBattleRole* own = L->getRole(true);
    CBattleRole* opp = L->getRole(false);
    // s is the first step of the current round and c the next free step within it. Calls bound to
    // the same number share that step.
    int s = 1;
    for (int r = 0; r < model->getFightRound(); ++r) {
        const int n = model->getAttackCount(r);
        player->bindAction(s, V, &CPopLayer::ShowVs);
        player->bindAction(s + 1, V, &CPopLayer::HideVs);
        int c = 0;
        // A stalemate has one clash for the whole round. With s = 1 and n = 2, the run is step 3,
        // the effect 4, the shakes 5 and 6, the hurt values 7 and 8, RunBack 9 and DoAttackEnd 10,
        // which leaves c = 11.
        if (model->isStalemate(r)) {
            player->bindAction(s + 2, own, &CBattleRole::Run);
            player->bindAction(s + 2, opp, &CBattleRole::Run);
            player->bindAction(s + 3, L, &CBattleLayer::Eff_Stalemate);
            player->bindAction(s + 4, own, &CBattleRole::Slalemate);
            player->bindAction(s + 5, opp, &CBattleRole::Slalemate);
            for (int j = 0; j < n; ++j) player->bindAction(s + 6 + j, L, &CBattleLayer::ShowHurtValue);
            const int t = s + 6 + n;
            player->bindAction(t, L, &CBattleLayer::RunBack);
            player->bindAction(t + 1, L, &CBattleLayer::DoAttackEnd);
            c = t + 2;
        } else {
            // Other rounds take three steps per attack. With s = 1 and two normal attacks, Start
            // is step 3, the attacks fill 4 to 6 and 7 to 9, and c ends at 10.
            player->bindAction(s + 2, L, &CBattleLayer::Start);
            c = s + 3;
            for (int j = 0; j < n; ++j) {
                switch (model->getAttackType(r, j, model->isSelfAttack(r, j))) {
                    case PvpAttackInfo::kNormal:
                        player->bindAction(c, L, &CBattleLayer::Attack);
                        player->bindAction(c + 1, L, &CBattleLayer::Eff_Att);
                        break;
                    case PvpAttackInfo::kCritical:
                        player->bindAction(c, L, &CBattleLayer::Attack);
                        player->bindAction(c + 1, L, &CBattleLayer::Eff_Att);
                        player->bindAction(c + 1, L, &CBattleLayer::Eff_Crit);
                        break;
                    case PVPInfoManager::kSlay:
                        player->bindAction(c, L, &CBattleLayer::Attack);
                        // The slay effect shares the lunge's step, while the normal and critical
                        // effects wait for the step of the hurt.
                        player->bindAction(c, L, &CBattleLayer::Eff_Slay);
                        break;
                    default:
                        player->bindAction(c, L, &CBattleLayer::DoAttackEnd);
                        c += 1;
                        // This continues the attack loop, not the switch, so an attack of another
                        // kind takes one step and skips the hurt calls below.
                        continue;
                }
                player->bindAction(c + 1, L, &CBattleLayer::Hurt);
                player->bindAction(c + 1, L, &CBattleLayer::ShowHurtValue);
                player->bindAction(c + 1, L, &CBattleLayer::ReduceHp);
                player->bindAction(c + 2, L, &CBattleLayer::DoAttackEnd);
                c += 3;
            }
        }
        // Both kinds of round end alike, in two steps: with c = 10, death and kill effect are step
        // 10, FightEnd is 11 and the next round starts at 12.
        player->bindAction(c, L, &CBattleLayer::Die);
        player->bindAction(c, L, &CBattleLayer::Eff_Kill);
        player->bindAction(c + 1, L, &CBattleLayer::FightEnd);
        s = c + 2;
    }
    // The end takes the step after the last round; with no rounds it is step 1.
    player->bindAction(s, PVPManager::Instance(), &PVPManager::doEnd);
}
