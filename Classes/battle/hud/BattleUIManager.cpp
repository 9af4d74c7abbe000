/*
 * Builds the battle screen on a set of layers and drives it frame by frame. Init lays out
 * background, intro veil, frames, HP bar, skill buttons and window frames, and answers 0 when a
 * required layer or Animation row is absent. Run steps the tutorial overlay, the win frame, the
 * flash, the player's death and the HP display. BattleManager::s_statePause ties them together:
 * tutorial pictures pause and resume the battle, while death and the win display wait until
 * nothing is paused. The tutorial state moves on by slides in RunNewPlayer and by taps in
 * NewPlayerTouchEndLogic.
 */
#include "BattleUIManager.h"

#include <cstdlib>

#include "CBattleVeil.h"
#include "CCBattleButtonAuto.h"
#include "battle/hud/frames/CCBattleExitFrame.h"
#include "battle/hud/frames/CCBattleFailedFrameEx.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "CCBattleJumpGuide.h"
#include "CCBattlePause.h"
#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "CCBattleSkill.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "battle/hud/boxes/CCConnectFrame.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "battle/enemy/EnemyNumberCombo.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/BattleRandom.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCFrameEx.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CGeneralTable.h"
#include "foundation/tables/CMainGeneralSkillTable.h"
#include "foundation/tables/CStageTable.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeTouch.h"
#include "ui/pictures/CCMaskAnime.h"

namespace {
const char kWarnTitle[] = "失败";
const char kGroup[] = "BattleUI";
constexpr float kTallScreen = 0.84507f;
constexpr float kBackY = 0.52f;
constexpr float kBackScale = 2;
constexpr int kBackTopZ = -10000;
constexpr float kGrayTouchScale = 1.5f;
constexpr float kBottleDx = -238.5f, kBottleY = 0.055f;
constexpr float kEffectPointUp = 0.002f;
constexpr float kHpEffectScale = 2;
constexpr int kHpNumberDigits = 8;
constexpr int kHpNumberZ = 10;
// Offsets from the window centre as shares of the upper frame's width, so the buttons stay on the
// artwork: with a window and frame both 640 wide, slot 0 lies at 320 - 0.218 * 640, about 180.
constexpr float kSlotX[BattleUIManager::kSlots] = {-0.218f, -0.04f, 0.114f, 0.267f, 0.42f};
constexpr float kSlotY = 0.054f;
constexpr float kSkillButtonScale = 0.9f;
constexpr float kSkillTouchShare = 0.9f;  // of the head picture's size
constexpr float kPauseDx = 4.5f, kPauseY = 0.96f;
constexpr int kButtonZ = -950;
constexpr float kJumpDx = 3.4f, kJumpY = 0.92f;
constexpr int kJumpZ = 99999;
constexpr float kJumpScale = 1.5f;
constexpr float kJumpTouchW = 100, kJumpTouchH = 40;
constexpr float kJumpFade = 0.5f;
constexpr float kAutoDx = -1.1f;
// Added to or set as an x position to park a node outside the window without deleting it.
constexpr float kOffScreen = 10000;
constexpr float kFlashSeconds = 0.6f;
constexpr float kFlashIn = 0.1f, kFlashOut = 0.5f;
constexpr float kRateWan = 0.0001f;  // a share per ten thousand
// The tutorial overlay.
const char kNewPlayerGroup[] = "BattleNewPlayer";
constexpr int16_t kPhaseHighlights = 1;    // the phase that shows the highlight groups
constexpr int16_t kPhasePair = 5;          // the phase whose picture one is followed by a second
constexpr int16_t kEnteredInTutorial = 2;  // an enemy's entered flag once it entered in a tutorial battle
constexpr float kCatcherY = 0.3f;
constexpr float kSlideShare = 0.0375f;  // of the window width per nominal frame
constexpr float kTopRowY = 0.953f;
constexpr float kEnemyCountDx = -77.5f;
constexpr float kMoveTimeX = 0.71f, kMoveTimeDx = -36;
constexpr float kPauseFrameShare = 0.45f;
constexpr float kCellShare = 0.121875f, kBoardCellShare = 0.125f;
constexpr float kEnemyRowY = 0.8541667f;
constexpr float kHpFrameY = 0.078f;
constexpr float kOtherGeneralDx = 60, kOtherGeneralY = 0.083f;

// On a tall screen only part of the height counts, so that heights given as shares keep their
// distance from the bottom: 1136 * 0.84507 is about 960.
float ReferenceHeight() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return IsIphone5(win.width, win.height) ? win.height * kTallScreen : win.height;
}

engine::Size Window() {
    return engine::Director::getInstance().getWinSize();
}
}  // namespace

BattleUIManager::~BattleUIManager() {
    m_winCondition.UnInit();
    delete m_pPauseFrame;
    delete m_pExitFrame;
    delete m_pFailedFrame;
    delete m_pWinFrame;
    delete m_pFailedNoReliveFrame;
    delete m_pAutoButton;
    delete m_pJumpGuide;
    delete m_pPauseButton;
    for (CCBattleSkill*& b : m_pSkillButton) delete b;
    delete m_pStateGray;
    // The veil was retained when it was made, so it is taken off its parent and released, not
    // deleted like the others.
    if (m_pStateAnime) {
        m_pStateAnime->removeFromParent();
        m_pStateAnime->release();
    }
    delete m_pBack;
    delete m_pBackTop;
    delete m_pFrameUp;
    delete m_pFrameDown;
    delete m_pFrameFlash;
    delete m_pBloodBar;
    delete m_pHpEffect;
    delete m_pBloodWater;
    delete m_pHpNumber;
    delete m_pNumberCombo;
    for (SUserGeneralInfo* g : m_vecGeneralInfo) delete g;
    delete m_pPicOne;
    delete m_pPicTwo;
    delete m_pPicThree;
    for (std::vector<CCAnimeEx*>& group : m_vecNewPlayerGroups)
        for (CCAnimeEx* node : group) delete node;  // the catcher with group 0
}

// A table set on this object goes before the global one; callers must expect null for an unknown
// id.
const CAnimationTable* BattleUIManager::Animation(const char* id) const {
    const CResTable& table = m_pAnimationTable ? *m_pAnimationTable : CGameTable::s_gameTable.m_Animation;
    return FindRow<CAnimationTable>(table, id);
}

std::vector<std::string> BattleUIManager::AnalyseAnimes(const CAnimationTable& row) {
    return CCBattlePauseFrame::AnalyseAnimes(row);
}

// The order counts: the later steps draw on the layers of InitLayers, and InitSkill places its
// buttons by the width of the frame that InitBattleFrame makes. A return of 0 leaves what was
// built so far to the destructor.
int BattleUIManager::Init(StageManager* stage, CCConnectFrame* connectFrame, CCWarnPanel** warnPanel) {
    m_pStageManager = stage;
    m_pEnemyManager = stage ? stage->GetEnemyManager() : nullptr;
    if (!InitLayers()) return 0;
    if (connectFrame) {
        connectFrame->Init(m_pTopLayer);
        connectFrame->Hide();
    }
    if (warnPanel) {
        // The caller's old panel is replaced, so the pointer must hold null or a live panel made
        // with new, never an uninitialised value.
        delete *warnPanel;
        *warnPanel = CCWarnPanel::create(m_pTopLayer, false);
        (*warnPanel)->SetTitle(kWarnTitle);
        (*warnPanel)->OnDefault();
        (*warnPanel)->OnHide();
    }
    InitBack();
    m_winCondition.Init(m_pFrameLayer, m_pEnemyManager);
    InitStateAnime();
    InitBattleFrame();
    if (!InitPlayerBar()) return 0;
    InitSkill();
    if (!InitButtons(stage ? stage->GetCurrentStageTable() : nullptr)) return 0;
    if (BattleManager::s_newPlayerState != 0) InitNewPlayer();
    return 1;
}

bool BattleUIManager::InitLayers() {
    m_pTopLayer = BattleManager::create(kTopLayerPriority, nullptr);
    m_pSkillBackLayer = BattleManager::create(kSkillBackLayerPriority, nullptr);
    m_pFrameLayer = BattleManager::create(kFrameLayerPriority, nullptr);
    m_pGeneralLayer = BattleManager::create(kGeneralLayerPriority, nullptr);
    m_pUpFrameLayer = BattleManager::create(kUpFrameLayerPriority, nullptr);
    m_pBloodLayer = BattleManager::create(kBloodLayerPriority, nullptr);
    m_pSkillMiddleLayer = BattleManager::create(kSkillMiddleLayerPriority, nullptr);
    m_pDownFrameLayer = BattleManager::create(kDownFrameLayerPriority, nullptr);
    m_pSpareLayer = BattleManager::create(kSpareLayerPriority, nullptr);
    m_pBackLayer = BattleManager::create(kBackLayerPriority, nullptr);
    // Five of the ten layers are required here; a failure of one of the other five does not stop
    // Init.
    if (m_pTopLayer && m_pFrameLayer && m_pSkillBackLayer && m_pBloodLayer && m_pSkillMiddleLayer)
        return true;
    engine::log("--BattleUIManager::Init: the battle layers cannot be made");
    return false;
}

void BattleUIManager::InitBack() {
    const CStageTable* row = m_pStageManager ? m_pStageManager->GetCurrentStageTable() : nullptr;
    if (!row || row->m_strStageMap.empty()) return;
    const engine::Size win = Window();
    m_pBack = CCAnimeEx::Create(row->m_strStageMap, row->m_strStageMap + ".png", m_pBackLayer);
    if (m_pBack) {
        m_pBack->SetPosition(win.width / 2, kBackY * ReferenceHeight());
        m_pBack->SetScale(kBackScale);
    }
    // Only a tall screen has room above the main picture, which the "t" picture of the same map
    // fills.
    if (!IsIphone5(win.width, win.height)) return;
    m_pBackTop = CCAnimeEx::Create(row->m_strStageMap, row->m_strStageMap + "t.png", m_pFrameLayer);
    if (m_pBackTop) {
        // The height is read before SetScale doubles it. A picture 100 high is drawn 200 high with
        // its centre 100 below the window top, so its upper edge meets the top.
        m_pBackTop->SetPosition(win.width / 2, win.height - m_pBackTop->GetHeight());
        m_pBackTop->SetZOrder(kBackTopZ);
        m_pBackTop->SetScale(kBackScale);
    }
}

void BattleUIManager::InitStateAnime() {
    const engine::Size win = Window();
    m_pStateGray = CCAnimeTouch::Create("BattlePanelGray", {"BattlePanelGray.png"}, m_pFrameLayer, 1,
                                        &BattleUIManager::DoNotTouch, &BattleUIManager::DoNotTouch,
                                        &BattleUIManager::DoNotTouch);
    if (m_pStateGray) {
        // One and a half times the window in both directions, so no edge of the screen is left
        // outside the gray panel.
        m_pStateGray->SetOriginalSize(
            engine::Size(win.width * kGrayTouchScale, win.height * kGrayTouchScale));
        m_pStateGray->SetPosition(win.width / 2, win.height / 2);
    }
    m_pStateAnime = CBattleVeil::create(CBattleVeil::kBegin);
    if (!m_pStateAnime) return;
    // The extra reference keeps the veil valid for the m_bPlaying test in RunStateAnime; it is
    // given back there or in the destructor.
    m_pStateAnime->retain();
    m_pFrameLayer->addChild(m_pStateAnime);
    m_pStateAnime->play();
}

// Closes the intro once the veil has stopped playing. A veil that could not be made counts as
// finished, so the battle does not wait for it.
void BattleUIManager::RunStateAnime() {
    if (BattleManager::s_stateAnime != BattleManager::kIntroRunning) return;
    if (m_pStateAnime && m_pStateAnime->m_bPlaying) return;
    if (m_pStateGray) {
        // The gray panel loses its touch area here, while the object itself lives on until the
        // destructor.
        m_pStateGray->DelTouchTransform();
        m_pStateGray->StopAnime();
    }
    if (m_pStateAnime) {
        m_pStateAnime->removeFromParent();
        m_pStateAnime->release();
        m_pStateAnime = nullptr;
    }
    BattleManager::s_stateAnime = BattleManager::kIntroOver;
}

void BattleUIManager::InitBattleFrame() {
    const engine::Size win = Window();
    // Half the picture's height as y puts its lower edge on the bottom of the window.
    auto bottomAligned = [&](const char* frame, CCGameLayer* layer) {
        CCAnimeEx* p = CCAnimeEx::Create(kGroup, frame, layer);
        if (p) p->SetPosition(win.width / 2, p->GetHeight() / 2);
        return p;
    };
    m_pFrameUp = bottomAligned("BattleFrameUp.png", m_pUpFrameLayer);
    m_pFrameDown = bottomAligned("BattleFrameDown.png", m_pDownFrameLayer);
    m_pFrameFlash = CCAnimeEx::Create(kGroup, "BattleFrameFlash.png", m_pUpFrameLayer);
    if (m_pFrameFlash) {
        // Laid exactly over the upper frame, so it must be placed after that frame; it stays
        // stopped until SetFlashInfo runs it.
        if (m_pFrameUp) m_pFrameFlash->SetPosition(m_pFrameUp->GetPositionX(), m_pFrameUp->GetPositionY());
        m_pFrameFlash->SetZOrder(1);
        m_pFrameFlash->StopAnime();
    }
}

bool BattleUIManager::InitPlayerBar() {
    const engine::Size win = Window();
    const float x = win.width / 2 + kBottleDx, y = kBottleY * ReferenceHeight();
    m_pBloodBar =
        CCMaskAnime::Create(kGroup, "BattleFrameBloodPadding.png", "BattleFrameBloodMask.png", m_pBloodLayer);
    const float bottleH = m_pBloodBar ? m_pBloodBar->GetHeight() : 0;
    if (m_pBloodBar) m_pBloodBar->SetPosition(x, y);
    m_dispelNumberPos = engine::Point(x, y + kEffectPointUp * ReferenceHeight());
    m_pBloodWater = CCAnimeEx::Create(kGroup, "BattleFrameBloodWater.png", m_pBloodLayer);
    if (m_pBloodWater) {
        // The water surface starts at the upper edge of the bar, as for full HP; RunBlood moves it
        // from then on.
        m_pBloodWater->SetPosition(x, y + bottleH / 2);
        m_pBloodWater->SetZOrder(1);
    }
    const CAnimationTable* effect = Animation("BattleHPEffect");
    // This row is a hard requirement: without it Init stops before any skill button is made.
    if (!effect) {
        engine::log(
            "--BattleUIManager::InitPlayerBar: no Animation row \"BattleHPEffect\", the battle cannot be "
            "played");
        return false;
    }
    m_pHpEffect = CCAnimeEx::Create(effect->m_strFileName, AnalyseAnimes(*effect), m_pSkillMiddleLayer, 1);
    if (m_pHpEffect) {
        m_pHpEffect->SetZOrder(1);
        m_pHpEffect->SetScale(kHpEffectScale);
        m_pHpEffect->SetPosition(x, y);
        m_pHpEffect->StopAnime();
    }
    SLabelAtlasInfo info;
    info.strMapFile = "BattleNumHP";
    info.itemWidth = 14;
    info.itemHeight = 24;
    info.startChar = '0';
    info.alignment = kAlignCentre;
    m_pHpNumber = CCLabelAtlasNumber::create(info, m_pBloodLayer, kHpNumberDigits, false);
    if (m_pHpNumber) {
        m_pHpNumber->SetZOrder(kHpNumberZ);
        m_pHpNumber->SetPosition(x, y);
        m_pHpNumber->OnShow();
    }
    return true;
}

// Reads "G1;10;3|G2;5;0" as G1 at level 10 with skill level 3 and G2 at level 5 with skill level
// 0. A bad item is logged and left out and the rest move up, so the position in the result can
// differ from the position in the text.
std::vector<BattleUIManager::SDefaultGeneral> BattleUIManager::ParseGeneralID(const std::string& cell) {
    std::vector<SDefaultGeneral> out;
    if (cell.empty()) return out;
    for (const std::string& item : CCAnimeEx::SplitStr(cell, "|")) {
        const std::vector<std::string> parts = CCAnimeEx::SplitStr(item, ";");
        if (parts.size() != 3 || parts[0].empty()) {
            engine::log(
                "--BattleUIManager::InitDefaultGeneral: item \"%s\" is not id;level;skill level, skipped",
                item.c_str());
            continue;
        }
        // atoi gives 0 for text that is not a number, so such a level reads as 0 and the item is
        // still taken.
        out.push_back({parts[0], std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str())});
    }
    return out;
}

void BattleUIManager::InitDefaultGeneral() {
    // The records are owned here, so a repeated call must free the earlier ones first.
    for (SUserGeneralInfo* g : m_vecGeneralInfo) delete g;
    m_vecGeneralInfo.clear();
    const CStageTable* row = m_pStageManager ? m_pStageManager->GetCurrentStageTable() : nullptr;
    if (!row) return;
    for (const SDefaultGeneral& d : ParseGeneralID(row->m_strGeneralID)) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = d.id;
        g->m_nLevel = d.level;
        g->m_nSkillLevel = d.skillLevel;
        GameInfo::CreateGeneralInfo(g, true);
        m_vecGeneralInfo.push_back(g);
    }
    // InitSkill indexes this list by slot, so a short list is filled with nulls: two generals give
    // three empty slots. An empty list stays empty, which is the sign to use the player's own
    // team.
    if (!m_vecGeneralInfo.empty())
        while (m_vecGeneralInfo.size() < kSlots) m_vecGeneralInfo.push_back(nullptr);
}

void BattleUIManager::InitSkill() {
    InitDefaultGeneral();
    const engine::Size win = Window();
    const float frameW = m_pFrameUp ? m_pFrameUp->GetWidth() : 0;
    const float y = kSlotY * ReferenceHeight();
    for (int slot = 0; slot < kSlots; ++slot) {
        m_strSlotGeneral[slot].clear();
        // All or nothing: once the stage names a general, every slot comes from the stage's list
        // and none is filled from the player's team.
        const SUserGeneralInfo* g = m_vecGeneralInfo.empty()
                                        ? GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral[slot]
                                        : m_vecGeneralInfo[slot];
        if (!g) {
            if (slot == 0) engine::log("--BattleUIManager::InitSkill: no main general in slot 0");
            continue;
        }
        InitGeneral(slot, g, g->m_nSkillLevel, win.width / 2 + frameW * kSlotX[slot], y, slot == 0);
    }
}

// Sets up one slot: the passive skills if it is the main general, then the battle general, its
// button and its share of the player's defence. An id without a General row returns early and adds
// none of these.
void BattleUIManager::InitGeneral(int slot, const SUserGeneralInfo* general, int skillLevel, float x, float y,
                                  bool main) {
    const CResTable& table = m_pGeneralTable ? *m_pGeneralTable : CGameTable::s_gameTable.m_General;
    const CGeneralTable* row = FindRow<CGeneralTable>(table, general->m_strGeneralId);
    if (!row) {
        engine::log("--BattleUIManager::InitGeneral: no General row \"%s\", slot %d left empty",
                    general->m_strGeneralId.c_str(), slot);
        return;
    }
    // Noted before the player check, so GetSlotGeneral knows the id even when there is no player
    // to join.
    m_strSlotGeneral[slot] = general->m_strGeneralId;
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    if (!player) return;
    // The main general's MainGeneralSkill row gives the battle's passive skills.
    if (main && !row->m_strMainGeneralSkillID.empty()) {
        const CResTable& skills =
            m_pMainSkillTable ? *m_pMainSkillTable : CGameTable::s_gameTable.m_MainGeneralSkill;
        if (const CMainGeneralSkillTable* skill =
                FindRow<CMainGeneralSkillTable>(skills, row->m_strMainGeneralSkillID))
            player->GetMainSkillManager().CreateMainSkills(row->m_strMainGeneralSkillID, *skill,
                                                           m_pAnimationTable);
    }

    const CAnimationTable* animations =
        m_pAnimationTable ? m_pAnimationTable : &CGameTable::s_gameTable.m_Animation;
    auto* battleGeneral = new BattleGeneralInfo();
    player->PushBackGeneral(battleGeneral);
    battleGeneral->InitTableInfo(skillLevel, general, row,
                                 m_pSkillTable ? m_pSkillTable : &CGameTable::s_gameTable.m_Skill,
                                 m_pStatusTable ? m_pStatusTable : &CGameTable::s_gameTable.m_Status,
                                 animations, m_pGeneralLayer, this);
    // Skill level 0 marks a general who joins without a usable skill: the tables are filled and
    // the head picture shown, but the skill display, the link to the button and the touch area are
    // left out.
    if (skillLevel != 0) {
        battleGeneral->InitGeneral(animations, m_pFrameLayer, m_pGeneralLayer, x, y);
        battleGeneral->SetFlashReadyPos(x, y);
    }

    CCBattleSkill* button =
        CCBattleSkill::Create(row->m_strSmallHead, row->m_strSmallHead + ".png", m_pSkillMiddleLayer);
    // Stored even when null, so readers of m_pSkillButton have to test it.
    m_pSkillButton[slot] = button;
    if (button) {
        button->SetGeneralInfo(battleGeneral);
        button->SetPosition(x, y);
        button->SetScale(kSkillButtonScale);
        if (skillLevel != 0) {
            button->SetOriginalSize(
                engine::Size(button->GetWidth() * kSkillTouchShare, button->GetHeight() * kSkillTouchShare));
            battleGeneral->SetCCBattleSkill(button);
            battleGeneral->SetSkillContent(general->m_strSkillTextPlain, general->m_strSkillText);
        } else {
            button->SetOriginalSize(engine::Size(0, 0));  // a picture that never takes a touch
        }
    }
    // Outside the skill level test, so a general without a skill still adds defence.
    player->AppendDefence(static_cast<float>(general->m_nDefence));
}

CCBattleSkill* BattleUIManager::GetSkillButton(int slot) const {
    return slot >= 0 && slot < kSlots ? m_pSkillButton[slot] : nullptr;
}

const std::string& BattleUIManager::GetSlotGeneral(int slot) const {
    // Static, so that the reference returned for a slot out of range stays valid after the call.
    static const std::string kNone;
    return slot >= 0 && slot < kSlots ? m_strSlotGeneral[slot] : kNone;
}

bool BattleUIManager::InitButtons(const CStageTable* stage) {
    const engine::Size win = Window();
    m_pExitFrame = new CCBattleExitFrame();
    m_pPauseFrame = new CCBattlePauseFrame();
    // The pause and exit frames each take a pointer to the other, so both objects must exist
    // before either Init runs.
    m_pExitFrame->Init(m_pFrameLayer, m_pPauseFrame);
    m_pExitFrame->Hide();
    m_pPauseFrame->Init(m_pFrameLayer, m_pExitFrame);
    m_pPauseFrame->Hide();
    m_pPauseButton = CCBattlePause::Create(kGroup, "BattleButtonPause", this, m_pFrameLayer, m_pPauseFrame);
    // The pause button's width is also the unit for the buttons below, so it is taken first;
    // without the button it is 0 and they fall back to their base x.
    const float pauseW = m_pPauseButton ? m_pPauseButton->GetWidth() : 0;
    if (m_pPauseButton) {
        m_pPauseButton->SetPosition(win.width / 2 + kPauseDx * pauseW, kPauseY * win.height);
        m_pPauseButton->SetZOrder(kButtonZ);
    }
    // A set s_stageID selects the battle with the jump guide, where the pause button is moved away
    // and no auto button is made. An empty one gives the normal pair of pause and auto buttons.
    if (!BattleManager::s_stageID.empty()) {
        m_pJumpGuide = CCBattleJumpGuide::Create(kGroup, "BattleJumpGuide", m_pTopLayer);
        if (m_pJumpGuide) {
            m_pJumpGuide->SetPosition(win.width / 2 + kJumpDx * pauseW, kJumpY * win.height);
            m_pJumpGuide->SetZOrder(kJumpZ);
            m_pJumpGuide->SetScale(kJumpScale);
            m_pJumpGuide->SetOriginalSize(engine::Size(kJumpTouchW, kJumpTouchH));
            if (engine::Sprite* s = m_pJumpGuide->GetSprite())
                s->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
                    engine::FadeIn::create(kJumpFade), engine::FadeOut::create(kJumpFade))));
        }
        // Moved away and not deleted, as NewPlayerFrames still reads its position and size.
        if (m_pPauseButton) m_pPauseButton->SetPositionX(kOffScreen);
    } else {
        m_pAutoButton = CCBattleButtonAuto::Create(kGroup, "BattleButtonAuto", m_pFrameLayer);
        if (m_pAutoButton) {
            const float px = m_pPauseButton ? m_pPauseButton->GetPositionX() : win.width / 2;
            // Measured from the pause button: in a window 640 wide a button 60 wide stands at 320
            // + 4.5 * 60 = 590, and the auto button at 590 - 1.1 * 60 = 524.
            m_pAutoButton->SetPosition(px + kAutoDx * pauseW, kPauseY * win.height);
            m_pAutoButton->SetZOrder(kButtonZ);
            m_pAutoButton->InitTouchIndex(m_pTopLayer);
        }
    }
    m_pFailedFrame = new CCBattleFailedFrameEx();
    m_pFailedFrame->Init(m_pFrameLayer, m_pFailedFrame);
    m_pFailedFrame->Hide();
    // The win frame takes its file name and frame list from this row, so the check has to come
    // before the frame is built.
    const CAnimationTable* fireworks = Animation("Fireworks");
    if (!fireworks) {
        engine::log(
            "--BattleUIManager::InitButtons: no Animation row \"Fireworks\", the battle cannot be played");
        return false;
    }
    m_pWinFrame = new CCBattleWinFrame();
    m_pWinFrame->Init(m_pFrameLayer, m_pWinFrame, m_pSkillBackLayer, fireworks->m_strFileName,
                      AnalyseAnimes(*fireworks), stage);
    m_pWinFrame->Hide();
    m_pFailedNoReliveFrame = new CCBattleFailedNoReliveFrame();
    m_pFailedNoReliveFrame->Init(m_pFrameLayer);
    m_pFailedNoReliveFrame->Hide();
    return true;
}

CCBattlePauseFrame* BattleUIManager::GetPauseFrame() const {
    return m_pPauseFrame;
}

// Without a layer from InitLayers this asks BattleManager for one by priority and hands it out
// without storing it.
CCGameLayer* BattleUIManager::GetSkillBackLayer() const {
    return m_pSkillBackLayer ? m_pSkillBackLayer : BattleManager::create(kSkillBackLayerPriority, nullptr);
}

CCGameLayer* BattleUIManager::GetSkillMiddleLayer() const {
    return m_pSkillMiddleLayer ? m_pSkillMiddleLayer
                               : BattleManager::create(kSkillMiddleLayerPriority, nullptr);
}

void BattleUIManager::ResetPlayerBloodPadding() {
    // A call while the effect is still running is dropped, so hits in quick succession do not
    // restart it.
    if (!m_pHpEffect || !m_pHpEffect->IsAnimeDone()) return;
    m_pHpEffect->StopAnime();
    m_pHpEffect->RunAnime();
}

void BattleUIManager::SetFlashInfo() {
    // While a flash is counting down a further call does nothing, which keeps a second endless
    // action from being put on the same sprite.
    if (m_fFlashCountdown > 0 || !m_pFrameFlash) return;
    // At 60 frames a second this is 36 nominal frames, or 0.6 seconds, the length of one fade in
    // of 0.1 and fade out of 0.5.
    m_fFlashCountdown = kFlashSeconds * static_cast<float>(CCAnimeEx::s_fps);
    m_pFrameFlash->RunAnime();
    if (engine::Sprite* s = m_pFrameFlash->GetSprite())
        s->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
            engine::FadeIn::create(kFlashIn), engine::FadeOut::create(kFlashOut))));
}

void BattleUIManager::PauseBattle() {
    BattleManager::s_statePause = BattleManager::kPauseAll;
    BattleManager::AnimesPause();
}

void BattleUIManager::ResumeBattle() {
    BattleManager::s_statePause = BattleManager::kPauseNone;
    BattleManager::AnimesGoOn();
}

CCAnimeEx* BattleUIManager::CreateNewPlayerPic(const std::string& frame) {
    CCAnimeEx* pic = CCAnimeEx::Create(kNewPlayerGroup, frame, m_pTopLayer);
    if (!pic) {
        engine::log("--BattleUIManager: tutorial picture \"%s\" cannot be made", frame.c_str());
        return nullptr;
    }
    const engine::Size win = Window();
    // Starts just outside the right border: in a window 640 wide a picture 400 wide has its centre
    // at 840 and its left edge at 640.
    pic->SetPosition(win.width + pic->GetWidth() / 2, win.height / 2);
    return pic;
}

void BattleUIManager::InitNewPlayer() {
    const engine::Size win = Window();
    m_pNewPlayerCatcher = CCAnimeTouch::Create(kNewPlayerGroup, {"NewFrameClick.png"}, m_pTopLayer, 1,
                                               &BattleUIManager::DoNotTouch, &BattleUIManager::DoNotTouch,
                                               &BattleUIManager::NewPlayerTouchEnd);
    if (!m_pNewPlayerCatcher) {
        // Without the catcher no tap could ever resume a paused battle: the overlay stays idle.
        engine::log("--BattleUIManager::InitNewPlayer: no touch catcher, the tutorial pictures are left out");
        m_sNewPlayerState = kNewPlayerIdle;
        return;
    }
    // Scaled to nothing until the first step. A tap while the state is kNewPlayerWaiting falls
    // into the default case of NewPlayerTouchEndLogic and changes nothing.
    m_pNewPlayerCatcher->SetScale(0);
    m_pNewPlayerCatcher->SetZOrder(1);
    // Twice the window, because the centre lies low: at a height of 960 it sits at 288 and the
    // area reaches from -672 to 1248, past both edges.
    m_pNewPlayerCatcher->SetOriginalSize(engine::Size(win.width * 2, win.height * 2));
    m_pNewPlayerCatcher->SetPosition(win.width / 2, kCatcherY * ReferenceHeight());
    // Group 0 holds only the catcher and must exist before AddNewPlayerGroup, which calls back()
    // on this list. A size of 1 therefore means that no highlight has been added yet.
    m_vecNewPlayerGroups.assign(1, std::vector<CCAnimeEx*>{m_pNewPlayerCatcher});
    m_ullNewPlayerTick = QvoTimeUtil::GetTickCount();
}

// True once the field holds at least one enemy and each has the tutorial's entered value. A start
// dialogue that is on holds it back, so the overlay and the dialogue do not pause the battle at
// the same time.
bool BattleUIManager::IsWaveEntered() const {
    if (!m_pEnemyManager) return false;
    const BattleDialogueManager* dialogues = BattleDialogueManager::s_pBattleDialogueManager;
    if (dialogues && dialogues->IsStartDialogue()) return false;
    const auto& enemies = m_pEnemyManager->GetVecEnemy();
    if (enemies.empty()) return false;
    for (const EnemyInfo* e : enemies)
        if (e->GetEntered() != kEnteredInTutorial) return false;
    return true;
}

void BattleUIManager::RunNewPlayer() {
    if (BattleManager::s_newPlayerState == 0 || !m_pNewPlayerCatcher) return;
    if (m_vecNewPlayerGroups.size() <= 1) {
        // The overlay opens once, when the wave is in place; the state then leaves
        // kNewPlayerWaiting and the battle stands still until EndNewPlayerPic.
        if (m_sNewPlayerState == kNewPlayerWaiting && IsWaveEntered()) {
            m_pNewPlayerCatcher->SetScale(1);
            m_sNewPlayerState = kNewPlayerStep1;
            PauseBattle();
        }
    } else if (QvoTimeUtil::GetTickMinus(m_ullNewPlayerTick) >= kBlinkMs) {
        // Only the newest group blinks, switching between full size and nothing every kBlinkMs;
        // earlier groups stay visible.
        m_bNewPlayerBlink = !m_bNewPlayerBlink;
        for (CCAnimeEx* node : m_vecNewPlayerGroups.back()) node->SetScale(m_bNewPlayerBlink ? 1.0f : 0.0f);
        m_ullNewPlayerTick = QvoTimeUtil::GetTickCount();
    }
    // Sliding states move on by themselves here; the shown states have no case because they wait
    // for a tap.
    switch (m_sNewPlayerState) {
        case kPicOneIn:
            RunPicLogicBegin(m_pPicOne, kPicOneShown);
            break;
        case kPicOneOut:
            RunPicLogicEnd(m_pPicOne);
            break;
        case kPicTwoIn:
            RunPicLogicBegin(m_pPicTwo, kPicTwoShown);
            break;
        case kPicTwoOut:
            RunPicLogicEnd(m_pPicTwo);
            break;
        case kPicThreeIn:
            RunPicLogicBegin(m_pPicThree, kPicThreeShown);
            break;
        case kPicThreeOut:
            RunPicLogicEnd(m_pPicThree);
            break;
        case kPairOneIn:
            RunPicLogicBegin(m_pPicOne, kPairOneShown);
            break;
        case kPairSwap:
            RunPicLogicGoOn12(m_pPicOne, m_pPicTwo, kPairTwoShown);
            break;
        case kPairTwoOut:
            RunPicLogicEnd12(m_pPicOne, m_pPicTwo);
            break;
        default:
            break;
    }
}

float BattleUIManager::SlideStep() {
    // In a window 640 wide this is 24 per nominal frame, so a picture as wide as the window needs
    // 27 frames from the right border to the centre.
    return kSlideShare * Window().width * BattleManager::GetSpeedOfRateFPS(1);
}

bool BattleUIManager::SlideIn(CCAnimeEx* pic) {
    // A picture that could not be made counts as arrived, otherwise the state would stay in its
    // slide and the battle would remain paused.
    if (!pic) return true;
    const float centre = Window().width / 2;
    const float x = pic->GetPositionX() - SlideStep();
    // Clamped to the centre, so a long frame cannot carry the picture past its stop.
    pic->SetPositionX(x <= centre ? centre : x);
    return x <= centre;
}

bool BattleUIManager::SlideOut(CCAnimeEx* pic) {
    if (!pic) return true;
    // Here the picture's right edge meets the left border: a picture 400 wide is gone at -200.
    const float gone = -pic->GetWidth() / 2;
    const float x = pic->GetPositionX() - SlideStep();
    pic->SetPositionX(x <= gone ? gone : x);
    return x <= gone;
}

void BattleUIManager::RunPicLogicBegin(CCAnimeEx* pic, int16_t next) {
    if (SlideIn(pic)) m_sNewPlayerState = next;
}

void BattleUIManager::RunPicLogicEnd(CCAnimeEx*& pic) {
    if (!SlideOut(pic)) return;
    delete pic;
    // The pointer is passed by reference, so this clears the member and the destructor does not
    // delete the picture again.
    pic = nullptr;
    EndNewPlayerPic();
}

void BattleUIManager::RunPicLogicGoOn12(CCAnimeEx* one, CCAnimeEx* two, int16_t next) {
    SlideOut(one);
    // Only the second picture decides when the swap ends. If the first one is wider it may still
    // be on its way out.
    if (SlideIn(two)) m_sNewPlayerState = next;
}

void BattleUIManager::RunPicLogicEnd12(CCAnimeEx*& one, CCAnimeEx*& two) {
    // Lets a wider first picture finish its way out; both are deleted as soon as the second one is
    // gone.
    SlideOut(one);
    if (!SlideOut(two)) return;
    delete one;
    one = nullptr;
    delete two;
    two = nullptr;
    EndNewPlayerPic();
}

void BattleUIManager::EndNewPlayerPic() {
    m_sNewPlayerState = kNewPlayerIdle;
    if (m_pNewPlayerCatcher)
        m_pNewPlayerCatcher->SetPositionX(m_pNewPlayerCatcher->GetPositionX() + kOffScreen);
    ResumeBattle();
}

void BattleUIManager::NewPlayerTouchEnd(engine::Touch*, void*) {
    BattleManager* battle = BattleManager::s_pBattleManager;
    // The touch callback is static and has no object, so the running battle's manager supplies it.
    if (battle) battle->GetBattleUIManager()->NewPlayerTouchEndLogic();
}

void BattleUIManager::AddNewPlayerGroup(const std::vector<SNewPlayerFrame>& frames) {
    // The earlier group stops blinking now, perhaps in its hidden half, so it is set to full size
    // for good.
    for (CCAnimeEx* node : m_vecNewPlayerGroups.back()) node->SetScale(1);
    std::vector<CCAnimeEx*> group;
    for (const SNewPlayerFrame& f : frames) {
        CCAnimeEx* node = CCAnimeEx::Create(kNewPlayerGroup, f.frame, m_pTopLayer);
        if (!node) {
            engine::log("--BattleUIManager: tutorial highlight \"%s\" cannot be made", f.frame);
            continue;
        }
        node->SetPosition(f.x, f.y);
        if (f.flipY) node->SetFlipY(true);
        group.push_back(node);
    }
    // Added even when no picture could be made, so that the earlier group no longer counts as the
    // newest and the taps keep their order.
    m_vecNewPlayerGroups.push_back(group);
}

// Gives the pictures that the tap in the given step brings up, not those already on the screen in
// that step. Heights near the top use the real window height, the lower ones the reference height.
std::vector<BattleUIManager::SNewPlayerFrame> BattleUIManager::NewPlayerFrames(int16_t step) const {
    const engine::Size win = Window();
    const float h = ReferenceHeight();
    switch (step) {
        case kNewPlayerStep1: {
            const float pauseX = m_pPauseButton ? m_pPauseButton->GetPositionX() : win.width / 2;
            const float pauseY = m_pPauseButton ? m_pPauseButton->GetPositionY() : win.height;
            const float pauseW = m_pPauseButton ? m_pPauseButton->GetWidth() : 0;
            const float pauseH = m_pPauseButton ? m_pPauseButton->GetHeight() : 0;
            float frameW = 0, frameH = 0;
            CCFrameEx::getInstance()->getFrame("NewFramePause.png", frameW, frameH);
            const float top = kTopRowY * win.height;
            // Placed by the sizes of both pictures: a frame 200 wide around a button 60 wide moves
            // (200 - 60) * 0.45 = 63 to the left, so most of it lies on the inner side of the
            // button.
            return {
                {"NewFramePause.png", pauseX - (frameW - pauseW) * kPauseFrameShare, pauseY - 0.5f * pauseH},
                {"NewFrameTime.png", win.width / 2 + kBottleDx, top},
                {"NewFrameEnemyCount.png", win.width / 2 + kEnemyCountDx, top},
                {"NewFrameMoveTime.png", kMoveTimeX * win.width + kMoveTimeDx, top}};
        }
        case kNewPlayerStep2: {
            // Cell sizes for an enemy row and a board row: in a window 640 wide c is 78 and d is
            // 80. The offsets below count in these cells from the row's base height.
            const float c = kCellShare * win.width, d = kBoardCellShare * win.width;
            const float enemies = kEnemyRowY * h, board = DispelManager::s_dispelInitY;
            const float x = win.width / 2;
            return {{"NewFrameEnemy.png", x, enemies + 1.2f * c},
                    {"NewFrameShort.png", x, enemies + 0.4f * c},
                    {"NewFrameShort.png", x, enemies - 3.2f * c, true},
                    {"NewFrameSoldier.png", x, board + 4.7f * d},
                    {"NewFrameLong.png", x, board + 4 * d},
                    {"NewFrameLong.png", x, board, true}};
        }
        default:
            // Reached for kNewPlayerStep3, the last of the three highlight groups.
            return {{"NewFrameHp.png", win.width / 2 + kBottleDx, kHpFrameY * h},
                    {"NewFrameOtherGeneral.png", win.width / 2 + kOtherGeneralDx, kOtherGeneralY * h}};
    }
}

void BattleUIManager::NewPlayerTouchEndLogic() {
    switch (m_sNewPlayerState) {
        case kNewPlayerStep1:
            // Fixed at the first tap and kept, since SetPicOne shows the picture of this name
            // again later.
            m_strPicOneName = PicOneName(BattleManager::s_newPlayerState);
            if (BattleManager::s_newPlayerState == kPhaseHighlights) {
                // With highlights it takes five taps to reach the picture: three add groups, the
                // fourth stops the blinking and the fifth starts the slide. The other phases need
                // two.
                m_sNewPlayerState = kNewPlayerStep2;
                AddNewPlayerGroup(NewPlayerFrames(kNewPlayerStep1));
            } else {
                // Any other phase (an unknown one too, which would otherwise hold the battle paused for
                // ever) goes on to its picture.
                m_sNewPlayerState = kNewPlayerReady;
            }
            break;
        case kNewPlayerStep2:
            m_sNewPlayerState = kNewPlayerStep3;
            AddNewPlayerGroup(NewPlayerFrames(kNewPlayerStep2));
            break;
        case kNewPlayerStep3:
            m_sNewPlayerState = kNewPlayerStep4;
            AddNewPlayerGroup(NewPlayerFrames(kNewPlayerStep3));
            break;
        case kNewPlayerStep4:
            m_sNewPlayerState = kNewPlayerReady;
            for (CCAnimeEx* node : m_vecNewPlayerGroups.back()) node->SetScale(1);
            // An empty group becomes the newest, so RunNewPlayer has nothing left to blink and all
            // highlights stay visible.
            m_vecNewPlayerGroups.emplace_back();
            break;
        case kNewPlayerReady:
            StartPicOne();
            break;
        case kPicOneShown:
        case kPicTwoShown:
        case kPicThreeShown:
        case kPairOneShown:
        case kPairTwoShown:
            // Relies on the numbering of the states: each shown state must be directly followed by
            // the state that slides its picture out or swaps it.
            ++m_sNewPlayerState;  // from shown to sliding out (or, for the pair, to the swap)
            break;
        default:
            break;  // a picture is sliding: taps wait
    }
}

void BattleUIManager::StartPicOne() {
    if (m_pNewPlayerCatcher) m_pNewPlayerCatcher->SetScale(0);
    // Starts at 1 to spare the catcher in group 0. The cleared groups stay in the list, so the
    // destructor finds no deleted nodes in them.
    for (size_t i = 1; i < m_vecNewPlayerGroups.size(); ++i) {
        for (CCAnimeEx* node : m_vecNewPlayerGroups[i]) delete node;
        m_vecNewPlayerGroups[i].clear();
    }
    // Without a picture there is nothing left to tap away, so the battle must resume at once.
    if (!ShowPicOne()) EndNewPlayerPic();
}

bool BattleUIManager::ShowPicOne() {
    delete m_pPicOne;
    m_pPicOne = CreateNewPlayerPic(m_strPicOneName);
    if (BattleManager::s_newPlayerState == kPhasePair) {
        delete m_pPicTwo;
        m_pPicTwo = CreateNewPlayerPic("NewPicAdd.png");
        // One picture of the pair is enough, because the slides accept null for the other; only
        // the loss of both fails.
        if (!m_pPicOne && !m_pPicTwo) return false;
        m_sNewPlayerState = kPairOneIn;
        return true;
    }
    if (!m_pPicOne) return false;
    m_sNewPlayerState = kPicOneIn;
    return true;
}

const char* BattleUIManager::PicOneName(int phase) {
    switch (phase) {
        case 2:
            return "NewPicSpecialization.png";
        case 3:
            return "NewPicTime.png";
        case 4:
            return "NewPicTarget.png";
        case 5:
            return "NewPicDouble.png";
        case 6:
            return "NewPicSix.png";
        default:
            return "NewPicOne.png";
    }
}

void BattleUIManager::SetPicOne() {
    // Only an idle overlay may start, which keeps a running picture from being deleted in the
    // middle of its slide.
    if (m_sNewPlayerState != kNewPlayerIdle || !m_pNewPlayerCatcher) return;
    if (!ShowPicOne()) return;
    // Brings back the catcher that EndNewPlayerPic pushed aside; without it no tap could end the
    // pause set below.
    m_pNewPlayerCatcher->SetPositionX(Window().width / 2);
    PauseBattle();
}

void BattleUIManager::SetPicTwo() {
    StartLaterPic(m_bPicTwoShown, m_pPicTwo, "NewPicTwo.png", kPicTwoIn);
}

void BattleUIManager::SetPicThree() {
    StartLaterPic(m_bPicThreeShown, m_pPicThree, "NewPicThree.png", kPicThreeIn);
}

void BattleUIManager::StartLaterPic(bool& shown, CCAnimeEx*& pic, const char* frame, int16_t in) {
    if (m_sNewPlayerState != kNewPlayerIdle || shown || !m_pNewPlayerCatcher) return;
    // Marked before the picture is made, so a picture that fails is not tried again and the battle
    // just goes on.
    shown = true;
    delete pic;
    pic = CreateNewPlayerPic(frame);
    if (!pic) return;
    m_sNewPlayerState = in;
    m_pNewPlayerCatcher->SetPositionX(Window().width / 2);
    PauseBattle();
}

void BattleUIManager::Run() {
    // RunDeath comes before RunBlood, so the HP given by a revival is on the bar in the same
    // frame.
    RunNewPlayer();
    if (m_pWinFrame) m_pWinFrame->Run();
    m_winCondition.Run();
    RunFlash();
    RunDeath();
    if (StageManager::s_bStagePass && BattleManager::s_statePause == BattleManager::kPauseNone && m_pWinFrame)
        m_pWinFrame->Display();
    RunBlood();
    if (m_pHpEffect && m_pHpEffect->GetSprite() && m_pHpEffect->IsAnimeDone()) m_pHpEffect->StopAnime();
}

void BattleUIManager::RunFlash() {
    if (m_fFlashCountdown < 0) return;
    m_fFlashCountdown -= BattleManager::GetSpeedOfRateFPS(1);
    if (m_fFlashCountdown > 0) return;
    // Put back to 0, because a negative countdown makes the test at the top return early.
    m_fFlashCountdown = 0;
    if (m_pFrameFlash) m_pFrameFlash->StopAnime();
}

// Gives the player the HP passed in and replays the HP effect. It does not test the player
// pointer, so the caller has to, as RunDeath does.
void BattleUIManager::Revive(float hp, bool restartSkills) {
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    player->Relive(hp);
    if (restartSkills) player->ResetAllSkillPower();
    ResetPlayerBloodPadding();
}

// Decides what happens at 0 HP, in a fixed order: a won stage, the free refill, the main skill's
// revival, the buff's revival and last the failed frame. It waits while anything is paused.
void BattleUIManager::RunDeath() {
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    if (!player || player->GetHp() > 0 || BattleManager::s_statePause != BattleManager::kPauseNone) return;
    // A won stage stays won: the pass delay never turns into a defeat.
    if (StageManager::s_bStagePass) return;
    DispelManager* board = DispelManager::s_pDispelManager;
    // In a battle with s_stageID set the player is refilled each time and can never reach the
    // failed frame.
    if (!BattleManager::s_stageID.empty()) {
        player->Refill();
        ResetPlayerBloodPadding();
        if (board) board->PushBackReliveEffect();
        return;
    }
    BattleMainSkillManager& skills = player->GetMainSkillManager();
    int value = 0, rate = 0;
    skills.GetHpRelive(value, rate);
    if (BattleRandom::Instance().IsRateWan(rate)) {
        // The value is a share of the maximum: 5000 with a maximum of 2000 HP gives 1000 HP.
        Revive(static_cast<float>(value) * kRateWan * player->GetMaxHp(), true);
        player->ShowRisingBanner(skills.GetName(BattleMainSkillInfo::kRelive), m_dispelNumberPos);
        if (board) board->PushBackReliveEffect();
        return;
    }
    // A second and separate draw, made only when the main skill's draw has failed.
    if (BattleRandom::Instance().IsRateWan(static_cast<int>(player->GetMaxBuffReliveRate()))) {
        Revive(static_cast<float>(static_cast<int>(player->GetMaxBuffReliveValue())) * kRateWan *
                   player->GetMaxHp(),
               true);
        if (board) board->PushBackReliveEffect();
        return;
    }
    if (m_pFailedNoReliveFrame) m_pFailedNoReliveFrame->Display();
}

// Scale of the water surface for a fill share b, chosen to follow the width of the bar at that
// height. It is widest at one half, where 1.12 - (0.5 - 0.55) gives 1.17, and shrinks to 0 for a
// full bar.
float BattleUIManager::WaterScale(float b) {
    float d;
    if (b <= 0) {
        d = b;
    } else if (b < 0.5f) {
        // Falls with the level: b = 0.25 gives 1.12 - 0.25 = 0.87. The halving below applies up to
        // about b = 0.01.
        d = 1.12f - (0.5f - b);
        if (d <= 0.63f) d /= 2;
    } else {
        const float e = b - 0.55f;
        // The steps narrow the surface quickly near the top: b = 0.88 gives 1.12 - 0.33 = 0.79, b
        // = 0.9 gives 1 - 0.35 = 0.65 and b = 0.95 gives 0.9 - 0.4 = 0.5.
        d = b <= 0.88f ? 1.12f - e : b <= 0.92f ? 1 - e : b <= 0.96f ? 0.9f - e : 1 - b;
    }
    // The last remains shrink once more: b = 0.05 gives 0.67 * 0.5, about 0.34, and b = 0.02 gives
    // 0.64 * 0.25 = 0.16.
    if (b <= 0.03f)
        d *= 0.25f;
    else if (b <= 0.06f)
        d *= 0.5f;
    return d;
}

void BattleUIManager::RunBlood() {
    const PlayerInfo* player = BattleManager::s_pPlayerInfo;
    if (!player) return;
    const float hp = player->GetHp(), maxHp = player->GetMaxHp();
    // Compared as whole numbers, so the label is rebuilt only when the shown figure changes. The
    // fraction is cut off: 0.6 HP shows as 0 although the player still lives.
    if (m_pHpNumber && m_pHpNumber->GetValue() != static_cast<int>(hp))
        m_pHpNumber->SetValue(static_cast<int>(hp));
    // A maximum of 0 counts as an empty bar and avoids the division; HP above the maximum is cut
    // to a full bar below.
    float b = maxHp > 0 ? hp / maxHp : 0;
    if (b > 1) b = 1;
    if (!m_pBloodBar) return;
    m_pBloodBar->SetFrontSpriteScaleH(b);
    if (!m_pBloodWater) return;
    const float h = m_pBloodBar->GetHeight();
    // Upper edge of the bar less the empty part: with the bar at y 50, a height of 100 and b =
    // 0.25 this is 50 + 50 - 75 = 25.
    m_pBloodWater->SetPositionY(m_pBloodBar->GetPositionY() + 0.5f * h - (1 - b) * h);
    m_pBloodWater->SetScale(WaterScale(b));
}

void BattleUIManager::InitNumberUI() {
    // Made once; a later call keeps the existing counter.
    if (m_pNumberCombo) return;
    const engine::Size win = Window();
    m_pNumberCombo =
        EnemyNumberCombo::Create(m_pFrameLayer, engine::Point(kComboX * win.width, kComboY * win.height),
                                 engine::Size(kComboCellW, kComboCellH));
}

void BattleUIManager::Draw() const {
    for (int slot = 0; slot < 2; ++slot)
        if (const CCBattleSkill* b = m_pSkillButton[slot]) b->DisplayRect();
    // All five frames share this base class, so one loop serves them; a frame that is null or has
    // no panel is passed over.
    const CCBattlePauseFrame* frames[] = {m_pPauseFrame, m_pExitFrame, m_pFailedFrame, m_pWinFrame,
                                          m_pFailedNoReliveFrame};
    for (const CCBattlePauseFrame* f : frames)
        if (f && f->GetPanel()) f->GetPanel()->DisplayRect();
}
