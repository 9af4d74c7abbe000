/*
 * Runs a general's skill cycle: m_fPower falls to 0 or below, LaunchSkill refills it and starts
 * two independent state machines, one for the name panel and one for the rising body. The panel
 * machine starts the skill itself through the owned skill manager. InitTableInfo must come before
 * InitGeneral, which builds its nodes from the names and charge stored there, and SetCCBattleSkill
 * before SetSkillContent, which needs the button's layer. Run then advances everything once per
 * frame, comparing m_fPower with m_fLastPower to notice changes made through SetPower.
 */
#include "BattleGeneralInfo.h"

#include <algorithm>
#include <cstdlib>

#include "battle/BattleManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillType.h"
#include "battle/skill/SkillAnimeInfo.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCAudioEx.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGeneralTable.h"
#include "foundation/tables/CSkillTable.h"
#include "model/SUserGeneralInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/views/CCBloodBar.h"

namespace {
constexpr float kReadyEpsilon = 0.00001f;  // last shown above the full charge: the first update shows it
constexpr float kBodyScale = 0.5f;
constexpr int kBodyZ = 1000;
constexpr float kBodyTop = 0.1f;     // of the window height above the slot
constexpr float kBodyRiseSpeed = 4;  // points per nominal frame
constexpr float kBodyRiseSeconds = 0.25f;
constexpr float kBodyHoldSeconds = 0.4f;
constexpr float kBodyFadeSeconds = 0.7f;
constexpr float kPanelX = 0.5f,
                kPanelY = 0.53f;  // the skill-name panel, of the window width and layout height
constexpr int kPanelZ = -50000;
constexpr float kNameFontSize = 36, kNameBoxW = 300, kNameBoxH = 50;
constexpr float kPanelStartScale = 0.3f;
constexpr float kPanelGrowStep = 0.07f;  // per rendered frame
constexpr float kPanelShrinkStep = 0.04f;
constexpr float kPanelShrunk = 0.5f;
constexpr float kNameHoldSeconds = 1.2f;
constexpr float kNumberDrop = 36;       // the charge number and bar below the slot
constexpr float kShakeNumberDrop = 28;  // where a shaking number starts, below the button
// The charge number (100) lies above the bar (92), the bar above its frame (90), and the ready
// flash (50) below all three.
constexpr int kNumberZ = 100, kFrameZ = 90, kBarZ = kFrameZ + 2, kFlashZ = 50;
constexpr int kNumberDigits = 6;
constexpr float kHiddenReady = 5000;
constexpr float kShakeShare = 0.121875f * 0.02f;  // of the window width
constexpr float kContentY = 0.059f;               // the skill explanation, of the layout height
constexpr float kContentRise = 1.3f;              // panel heights above it
constexpr int kContentZ = 1000;
constexpr float kContentFontSize = 28;
constexpr float kContentLocalX = 6, kContentLocalY = -35;
constexpr int kAlignLeft = 0, kAlignTop = 0, kAlignMiddle = 1;  // label alignments
constexpr int kOutlineEffect = 2;
constexpr float kOutlineWidth = 1.5f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kContentColour(252, 192, 90);
constexpr const char* kLaunchSound = "voc010";
constexpr int16_t kTutorialSkillPhase = 1;

// Converts seconds to timer units, since the timers here count down in frames: a hold of 1.2 s at
// 60 fps is 72.
float Fps() {
    return static_cast<float>(CCAnimeEx::s_fps);
}

// A node of the frames, placed but not started.
CCAnimeEx* MakeAnime(const std::string& sheet, const std::vector<std::string>& frames, CCGameLayer* layer,
                     unsigned loops, float x, float y, int z) {
    auto* node = new CCAnimeEx();
    // A node that fails to initialise is deleted here, so the caller gets either a usable node,
    // which it then owns, or null.
    if (!node->Init(sheet, frames, layer, loops)) {
        delete node;
        return nullptr;
    }
    node->SetPosition(x, y);
    node->SetZOrder(z);
    return node;
}
}  // namespace

// The skill button, the display and the ready layer are borrowed and stay alive. The two labels
// are freed by their panels, so deleting them here as well would free them twice.
BattleGeneralInfo::~BattleGeneralInfo() {
    delete m_pButtonBottom;
    delete m_pBodyAnime;
    delete m_pSkillPanel;  // with its name label
    delete m_pPowerBar;
    delete m_pPowerFrame;
    delete m_pPowerNum;
    delete m_pReadyFlash;
    delete m_pGetReady;
    delete m_pSkillManager;
    delete m_pSkillContent;  // with its label
}

// The charge counts what is still missing, so starting at the maximum means starting with nothing
// gathered. No skill manager is made here, which is why LaunchSkill keeps refusing.
void BattleGeneralInfo::InitPower(float fullCharge, bool usable) {
    m_fPowerMax = m_fPower = fullCharge;
    m_fLastPower = fullCharge + kReadyEpsilon;
    m_bySkillUsable = usable ? 1 : 0;
}

void BattleGeneralInfo::InitTableInfo(int skillLevel, const SUserGeneralInfo* general,
                                      const CGeneralTable* row, const CSkillTable* skills,
                                      const CSkillStatusTable* statuses, const CAnimationTable* animations,
                                      CCGameLayer* layer, BattleUIManager* hud) {
    m_pBattleUIManager = hud;
    // The user's general and the table row are optional independently of each other; a missing one
    // leaves its fields at their defaults.
    if (general) {
        m_fAttack = static_cast<float>(general->GetAttack());
        m_nDuelId = general->m_nPvpId;
        m_nCharacterIndex = general->m_nCharacterIndex;
        m_byStar = general->m_byStar;
        m_vecSkillName = general->m_vecSkillTextParts;
    }
    if (row) {
        m_strGeneralID = row->m_strID;
        m_strSmallHead = row->m_strSmallHead;
        m_strBodyID = row->m_strBodyID;
        m_strFaceID = row->m_strFaceID;
        m_strFaceName = row->m_strFaceName;
        m_nFaceTime = row->m_nFaceTime;
    }
    // Without a skill the charge is a fixed 1 that never changes.
    auto noSkill = [this] {
        m_fPowerMax = m_fPower = m_fLastPower = 1.0f;
        m_bySkillUsable = 0;
    };
    if (skillLevel == 0 || !row) {
        noSkill();
        return;
    }
    // The column holds a base and a change per level, split by a bar: "20|-0.5" at level 10 gives
    // 20 + 10 * -0.5 = 15. Without a second part the charge is the same at every level.
    const std::vector<std::string> power = CCAnimeEx::SplitStr(row->m_strPower, "|");
    const double p0 = std::strtod(power[0].c_str(), nullptr);
    const double p1 = power.size() > 1 ? std::strtod(power[1].c_str(), nullptr) : 0.0;
    m_fPowerMax = m_fPower = static_cast<float>(p0 + static_cast<double>(skillLevel) * p1);
    m_fLastPower = m_fPower + kReadyEpsilon;
    m_bySkillUsable = 1;
    if (row->m_strSkillID.empty()) {
        noSkill();
        return;
    }
    if (!skills || !FindRow<CSkillTable>(*skills, row->m_strSkillID)) {
        // The charge still fills, but nothing can be launched.
        engine::log("--BattleGeneralInfo::InitTableInfo: general \"%s\" has no Skill row \"%s\"",
                    row->m_strID.c_str(), row->m_strSkillID.c_str());
        return;
    }
    m_pSkillManager = new BattleSkillManager();
    m_pSkillManager->Init(row->m_strSkillID, skillLevel, skills, statuses, hud, layer, animations);
}

// May be called again for a new slot: the body, panel, number, frame, bar and flash of the
// previous call are deleted before their replacements are made.
void BattleGeneralInfo::InitGeneral(const CAnimationTable* animations, CCGameLayer* layer,
                                    CCGameLayer* readyLayer, float x, float y) {
    m_pReadyLayer = readyLayer;
    const float w = BattleSkillType::WindowWidth(), h = BattleSkillType::LayoutHeight();
    const float winH = engine::Director::getInstance().getWinSize().height;

    // The id may name several frames: "a|b" becomes a.png and b.png, played as one animation.
    std::vector<std::string> body = CCAnimeEx::SplitStr(m_strBodyID, "|");
    for (std::string& frame : body) frame += ".png";
    delete m_pBodyAnime;
    m_pBodyAnime = m_strBodyID.empty() ? nullptr : MakeAnime("", body, layer, 1, x, y, kBodyZ);
    if (m_pBodyAnime) {
        m_pBodyAnime->SetScale(kBodyScale);
        m_pBodyAnime->SetOriginalSize(
            engine::Size(m_pBodyAnime->GetWidth() * kBodyScale, m_pBodyAnime->GetHeight() * kBodyScale));
    }
    m_fBodyX = x;
    m_fBodyY = y;
    m_fBodyTopY = y + winH * kBodyTop;
    m_sBodyUpState = kBodyIdle;
    m_fBodyUpTimer = Fps();

    delete m_pSkillPanel;
    m_pSkillPanel = CCMenuAnime::create("BattleUI", "BattleSkillName.png", layer, false);
    // The old label went with the old panel, so the pointer is cleared before anything can use it.
    m_pSkillPanelName = nullptr;
    if (m_pSkillPanel) {
        m_pSkillPanel->SetPosition(w * kPanelX, h * kPanelY);
        m_pSkillPanel->SetZOrder(kPanelZ);
        const std::string name = m_vecSkillName.empty() ? std::string("nil") : m_vecSkillName[0];
        m_pSkillPanelName = CCFontShadowEx::create(name, CCLanguageInfo::s_languageInfo.m_strFontName,
                                                   kNameFontSize, engine::Size(kNameBoxW, kNameBoxH), layer);
        // Once attached, the label belongs to the panel. If attaching fails it still belongs to
        // this object, so the else branch deletes it; deleting null there is harmless.
        if (m_pSkillPanelName && m_pSkillPanel->AddChildTransform("m_pSkillPanelName", m_pSkillPanelName)) {
            m_pSkillPanelName->SetLocalZOrder(1);
            m_pSkillPanelName->SetHorizontalAlignment(kAlignMiddle);
            m_pSkillPanelName->SetVerticalAlignment(kAlignMiddle);
            m_pSkillPanelName->SetColor(kWhite);
            m_pSkillPanelName->SetShadow(kBlack, kOutlineEffect, kOutlineWidth);
        } else {
            delete m_pSkillPanelName;
            m_pSkillPanelName = nullptr;
        }
    }
    m_sSkillPanelState = kPanelIdle;

    SkillAnimeInfo ready;
    // Only the sheet and frame names are kept here. RunReady builds a fresh node from them when
    // the charge fills, so a missing animation row just leaves them empty.
    if (animations && ready.Init(*animations, "BattleSkillGetReady")) {
        m_strGetReadyPlist = ready.m_strSheet;
        m_vecGetReadyFrames = ready.m_vecFrames;
    }

    SLabelAtlasInfo digits;
    digits.strMapFile = "BattleNumHP";
    digits.itemWidth = 14;
    digits.itemHeight = 24;
    digits.startChar = '0';
    digits.alignment = kAlignCentre;
    delete m_pPowerNum;
    m_pPowerNum = CCLabelAtlasNumber::create(digits, layer, kNumberDigits, false);
    if (m_pPowerNum) {
        m_pPowerNum->SetPosition(x, y - kNumberDrop);
        m_pPowerNum->SetZOrder(kNumberZ);
        m_pPowerNum->SetValue(static_cast<int>(m_fPower));
        m_pPowerNum->OnShow();
    }
    SetFlashReadyPos(x, y);
    // A window 640 wide gives 640 * 0.121875 * 0.02 = 1.56 points as the unit of the shake.
    m_fShakeX = m_fShakeY = w * kShakeShare;

    delete m_pPowerFrame;
    m_pPowerFrame = CCAnimeEx::Create("BattleHPFrame", "BattleSkillCdFrame.png", layer);
    if (m_pPowerFrame) {
        m_pPowerFrame->SetPosition(x, y - kNumberDrop);
        m_pPowerFrame->SetZOrder(kFrameZ);
    }
    delete m_pPowerBar;
    m_pPowerBar =
        CCBloodBar::Create("BattleHPFrame", {"BattleSkillCdPadding.png"}, layer, x, y - kNumberDrop, 1);
    if (m_pPowerBar) {
        m_pPowerBar->SetZOrder(kBarZ);
        m_pPowerBar->SetDirect(CCBloodBar::kFixLeft);
    }

    delete m_pReadyFlash;
    m_pReadyFlash = nullptr;
    SkillAnimeInfo flash;
    if (animations && flash.Init(*animations, "BattleSkillCdFlash"))
        m_pReadyFlash = MakeAnime(flash.m_strSheet, flash.m_vecFrames, layer, 0, x, y, kFlashZ);
}

void BattleGeneralInfo::SetFlashReadyPos(float x, float y) {
    m_fReadyX = x;
    m_fReadyY = y;
    m_fHideReadyX = x + kHiddenReady;
}

// The button stays the caller's and must outlive its use here; the plate behind it is owned.
// Passing null drops the plate and forgets the button, after which the skill starts from the
// body's slot.
void BattleGeneralInfo::SetCCBattleSkill(CCAnimeEx* button) {
    m_pSkillButton = button;
    delete m_pButtonBottom;
    m_pButtonBottom = nullptr;
    if (!button) return;
    m_pButtonBottom = CCAnimeEx::Create("BattleUI", "BattleNormalBottom.png", button->GetLayer());
    if (m_pButtonBottom) {
        m_pButtonBottom->SetPosition(button->GetPositionX(), button->GetPositionY());
        // One z below the button, so the plate shows behind it.
        m_pButtonBottom->SetZOrder(button->GetZOrder() - 1);
    }
}

void BattleGeneralInfo::SetSkillContent(const std::string& name, const std::string& text) {
    // An empty name or text leaves an earlier explanation as it was.
    if (name.empty() || text.empty()) return;
    if (!m_pSkillButton) {
        engine::log("--BattleGeneralInfo::SetSkillContent: no skill button to show the explanation with");
        return;
    }
    CCGameLayer* layer = m_pSkillButton->GetLayer();
    delete m_pSkillContent;
    // Deleting the panel took its label along. The pointer is cleared before the early returns
    // below, or Show and Hide could reach a freed label.
    m_pSkillContentLabel = nullptr;
    m_pSkillContent = CCMenuAnime::create("BattleUI", "BattleSkillPanel.png", layer, false);
    if (!m_pSkillContent) return;
    const float w = BattleSkillType::WindowWidth(), h = BattleSkillType::LayoutHeight();
    const float pw = m_pSkillContent->GetWidth(), ph = m_pSkillContent->GetHeight();
    // With a layout height of 960 and a panel 100 high, y is 960 * 0.059 + 100 * 1.3 = 186.64.
    m_pSkillContent->SetPosition(w * 0.5f, h * kContentY + ph * kContentRise);
    m_pSkillContent->SetZOrder(kContentZ);
    auto* label = CCFontShadowEx::create(name + ": " + text, CCLanguageInfo::s_languageInfo.m_strFontName,
                                         kContentFontSize, engine::Size(pw * 0.94f, ph * 0.9f), layer);
    if (!label) return;
    if (!m_pSkillContent->AddChildTransform("m_pSkillContent", label)) {
        delete label;
        return;
    }
    label->SetLocalPos(kContentLocalX, kContentLocalY);
    label->SetHorizontalAlignment(kAlignLeft);
    label->SetVerticalAlignment(kAlignTop);
    label->SetColor(kContentColour);
    m_pSkillContentLabel = label;
}

void BattleGeneralInfo::ShowSkillContent() {
    if (m_pSkillContent) m_pSkillContent->OnShow();
    if (m_pSkillContentLabel) m_pSkillContentLabel->OnShow();
}

void BattleGeneralInfo::HideSkillContent() {
    if (m_pSkillContent) m_pSkillContent->OnHide();
    if (m_pSkillContentLabel) m_pSkillContentLabel->OnHide();
}

void BattleGeneralInfo::HideSkillPanelName() {
    if (m_pSkillPanel) m_pSkillPanel->OnHide();
    if (m_pSkillPanelName) m_pSkillPanelName->OnHide();
}

bool BattleGeneralInfo::LaunchSkill() {
    // All tests come before the first change, so a refused launch is not recorded for the battle
    // check and keeps its charge. The panel test holds back a second launch while the name is
    // still showing, even if the charge has filled again.
    if (!m_pSkillManager || m_fPower > 0 || m_sSkillPanelState != kPanelIdle) return false;
    if (BattleManager* battle = BattleManager::s_pBattleManager)
        battle->GetBattleCheck()->AppendSkillUse(m_strGeneralID);
    // The charge is spent at once, although the skill itself starts later, when the panel has
    // grown to full size.
    m_fPower = m_fPowerMax;
    m_sSkillPanelState = kPanelGrowing;
    CCAudioEx::Shared().PlaySound(kLaunchSound, false);
    m_fNameHoldTimer = Fps() * kNameHoldSeconds;
    m_fPanelScale = kPanelStartScale;
    if (m_pSkillPanel) {
        m_pSkillPanel->OnShow();
        m_pSkillPanel->SetScale(m_fPanelScale);
    }
    if (m_pSkillPanelName) m_pSkillPanelName->OnShow();
    if (m_pBodyAnime) {
        // The last rise left the body above its slot, so it is put back before it plays; otherwise
        // each launch would start higher than the one before.
        m_pBodyAnime->StopAnime();
        m_pBodyAnime->SetPosition(m_fBodyX, m_fBodyY);
        m_pBodyAnime->RunAnime();
    }
    m_sBodyUpState = kBodyRising;
    // At 60 fps this is 15 frames, and at 4 points per frame the body climbs 60 points.
    m_fBodyUpTimer = Fps() * kBodyRiseSeconds;
    return true;
}

void BattleGeneralInfo::Run() {
    const BattleManager* battle = BattleManager::s_pBattleManager;
    if (battle && battle->IsAuto() && IsSkillReady()) {
        // Hiding comes before the launch, because LaunchSkill shows this general's own panel.
        if (PlayerInfo* player = BattleManager::s_pPlayerInfo) player->HideAllSkillPanelName();
        LaunchSkill();
    }
    // The name panel keeps moving during a pause. The charge display, the body and the running
    // skill stop at the test below.
    RunSkillPanel();
    if (BattleManager::s_statePause != BattleManager::kPauseNone) return;
    RunReady();
    RunPowerBar();
    RunBodyUp();
    if (m_pSkillManager) m_pSkillManager->Run();
}

void BattleGeneralInfo::RunSkillPanel() {
    switch (m_sSkillPanelState) {
        case kPanelGrowing:
            // Growing and shrinking step once per call and ignore the frame factor, while the hold
            // between them is scaled by it. From 0.3 to 1 takes about ten calls.
            m_fPanelScale += kPanelGrowStep;
            if (m_fPanelScale >= 1.0f) {
                m_fPanelScale = 1.0f;
                m_sSkillPanelState = kPanelStart;
            }
            if (m_pSkillPanel) m_pSkillPanel->SetScale(m_fPanelScale);
            break;
        // This state lasts a single call, so CreateSkill runs once per launch. The skill leaves
        // from the button, or from the slot if no button is set.
        case kPanelStart: {
            const engine::Point from =
                m_pSkillButton ? m_pSkillButton->GetPosition() : engine::Point(m_fBodyX, m_fBodyY);
            if (m_pSkillManager) m_pSkillManager->CreateSkill(from, m_fAttack);
            m_sSkillPanelState = kPanelHolding;
            break;
        }
        case kPanelHolding:
            m_fNameHoldTimer -= BattleSkillType::FrameFactor();
            if (m_fNameHoldTimer <= 0) m_sSkillPanelState = kPanelShrinking;
            break;
        case kPanelShrinking:
            m_fPanelScale -= kPanelShrinkStep;
            // From 1.0 in steps of 0.04 the twelfth call gives 0.52 and the thirteenth 0.48, where
            // the panel is hidden. Returning to idle is also what permits the next launch.
            if (m_fPanelScale <= kPanelShrunk) {
                m_sSkillPanelState = kPanelIdle;
                HideSkillPanelName();
            } else if (m_pSkillPanel) {
                m_pSkillPanel->SetScale(m_fPanelScale);
            }
            break;
        default:
            break;
    }
}

void BattleGeneralInfo::RunReady() {
    // m_fLastPower still holds the value from the previous pass and is brought level further down,
    // so this test must stay above that assignment. A charge that then stays put does not trigger
    // it again.
    if (m_fLastPower > m_fPower && m_fPower <= 0) {
        // The charge has just filled.
        if (BattleManager::s_newPlayerState == kTutorialSkillPhase && m_pBattleUIManager)
            m_pBattleUIManager->SetPicThree();
        delete m_pGetReady;
        m_pGetReady =
            MakeAnime(m_strGetReadyPlist, m_vecGetReadyFrames, m_pReadyLayer, 1, m_fReadyX, m_fReadyY, 0);
        if (m_pGetReady) m_pGetReady->RunAnime();
    }
    // The node is freed as soon as it has played, and the pointer is cleared so that the next fill
    // or the destructor does not delete it twice.
    if (m_pGetReady && m_pGetReady->IsAnimeDone()) {
        delete m_pGetReady;
        m_pGetReady = nullptr;
    }
    if (IsSkillUsable() && m_pReadyFlash) {
        if (m_fPower <= 0) {
            m_pReadyFlash->RunAnime();
        } else {
            m_pReadyFlash->StopAnime();
        }
    }
    // Exact comparison works because m_fLastPower is a plain copy of m_fPower. The number drops
    // the fraction: 12.7 shows as 12.
    if (m_fLastPower != m_fPower) {
        if (m_pPowerNum) m_pPowerNum->SetValue(static_cast<int>(m_fPower));
        m_fLastPower = m_fPower;
        if (m_sNumShakeState == kShakeNever) {
            m_sNumShakeState = kShakeRest;  // the first change never shakes
        } else if (m_sNumShakeState == kShakeRest) {
            // The number returns to its fixed place under the button before a shake begins. A
            // change that arrives during a shake updates the digits but does not restart the
            // movement.
            m_sNumShakeState = 1;
            if (m_pPowerNum && m_pSkillButton)
                m_pPowerNum->SetPosition(m_pSkillButton->GetPositionX(),
                                         m_pSkillButton->GetPositionY() - kShakeNumberDrop);
        }
        if (m_pBattleUIManager) m_pBattleUIManager->SetFlashInfo();
    }
    RunPowerNum();
}

void BattleGeneralInfo::RunPowerNum() {
    if (m_sNumShakeState < 1) return;
    const float dx = m_fShakeX, dy = m_fShakeY;
    // One step per frame: there and back, ending where it started.
    static const float kSteps[5][2] = {{-1, 1}, {2, -2}, {-2, 0}, {2, 2}, {-1, -1}};
    // States 1 to 5 pick rows 0 to 4. In shake units the number passes (-1, 1), (1, -1), (-1, -1)
    // and (1, 1) and is back at (0, 0). A change to the table must keep both columns summing to
    // zero, or the number drifts.
    const float* step = kSteps[m_sNumShakeState - 1];
    if (m_pPowerNum)
        m_pPowerNum->SetPosition(m_pPowerNum->GetPositionX() + step[0] * dx,
                                 m_pPowerNum->GetPositionY() + step[1] * dy);
    m_sNumShakeState = m_sNumShakeState >= 5 ? kShakeRest : static_cast<int16_t>(m_sNumShakeState + 1);
}

void BattleGeneralInfo::RunPowerBar() {
    if (!m_pPowerBar) return;
    // With 5 left of 20 the bar is (20 - 5) / 20 = 0.75 full. A maximum of 0 counts as full, which
    // avoids the division, and the clamp below handles a charge under 0 or over the maximum.
    const float filled = m_fPowerMax > 0 ? (m_fPowerMax - m_fPower) / m_fPowerMax : 1.0f;
    m_pPowerBar->SetScale(std::min(std::max(filled, 0.0f), 1.0f));
    m_pPowerBar->Run();
}

// The body has its own timer and does not wait for the name panel. Each state loads the timer for
// the next one as it ends.
void BattleGeneralInfo::RunBodyUp() {
    const float factor = BattleSkillType::FrameFactor();
    switch (m_sBodyUpState) {
        case kBodyRising:
            if (m_pBodyAnime) m_pBodyAnime->MoveY(kBodyRiseSpeed * factor);
            m_fBodyUpTimer -= factor;
            if (m_fBodyUpTimer <= 0) {
                m_sBodyUpState = kBodyHolding;
                m_fBodyUpTimer = Fps() * kBodyHoldSeconds;
            }
            break;
        case kBodyHolding:
            m_fBodyUpTimer -= factor;
            if (m_fBodyUpTimer <= 0) {
                m_sBodyUpState = kBodyFading;
                // The timer gets a full second of frames, longer than the 0.7 s fade, so the
                // animation is stopped after the picture has faded out.
                m_fBodyUpTimer = Fps();
                if (m_pBodyAnime && m_pBodyAnime->GetSprite())
                    m_pBodyAnime->GetSprite()->runAction(engine::FadeOut::create(kBodyFadeSeconds));
            }
            break;
        case kBodyFading:
            m_fBodyUpTimer -= factor;
            if (m_fBodyUpTimer <= 0) {
                m_sBodyUpState = kBodyIdle;
                m_fBodyUpTimer = Fps();
                if (m_pBodyAnime) m_pBodyAnime->StopAnime();
            }
            break;
        default:
            break;
    }
}
