/*
 * Builds a frame as a panel with keyed child nodes and keeps a flat list of them, panel first, for
 * showing and hiding. InitPanel has to run before AddNode, as the panel owns the nodes and its
 * size is the unit of their positions; the list only holds pointers into that tree. SetDisplay and
 * SetHide work on the list alone, while Display and Hide also switch the battle's pause state and
 * animations. Init puts these parts together to make the pause frame itself.
 */
#include "battle/hud/frames/CCBattlePauseFrame.h"

#include <cstdlib>

#include "battle/hud/frames/CCBattleExit.h"
#include "battle/hud/frames/CCBattleGoOn.h"
#include "battle/hud/frames/CCWavButton.h"
#include "battle/BattleManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/tables/CAnimationTable.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeTouch.h"

const char* const CCBattlePauseFrame::kGroup = "BattleUI";
const char* const CCBattlePauseFrame::kGrayGroup = "BattlePanelGray";

namespace {
constexpr float kSwitchX = 0.17094f;
constexpr float kSwitchY = 0.1010101f;
constexpr float kSwitchTouchW = 2.5f, kSwitchTouchH = 2.0f;
constexpr float kSettingY = 0.03f;
}  // namespace

CCBattlePauseFrame::~CCBattlePauseFrame() {
    delete m_pPanel;  // its keyed children with it
}

engine::Size CCBattlePauseFrame::WindowSize() const {
    return engine::Director::getInstance().getWinSize();
}

CCAnimeEx* CCBattlePauseFrame::Picture(const std::string& frame, const char* group) const {
    return CCAnimeEx::Create(group, frame, m_pLayer);
}

void CCBattlePauseFrame::InitPanel(CCGameLayer* layer, const engine::Size& size, const char* picture) {
    m_pLayer = layer;
    delete m_pPanel;
    // The old nodes went with the old panel, so their pointers have to leave the list too.
    m_vecAnimes.clear();
    m_pPanel = CCAnimeTouch::Create(kGroup, {picture}, layer, 1, &CCBattlePauseFrame::Touched,
                                    &CCBattlePauseFrame::Touched, &CCBattlePauseFrame::Touched);
    if (!m_pPanel) {
        engine::log("--CCBattlePauseFrame::InitPanel: the panel cannot be made");
        return;
    }
    m_pPanel->SetOriginalSize(size);
    m_vecAnimes.push_back(m_pPanel);
    if (CCAnimeEx* gray = Picture("BattlePanelGray.png", kGrayGroup)) {
        gray->SetScale(kGrayScale);
        // Local z -1 is lower than the 1 to 6 that Init gives its nodes.
        AddNode("pGray", gray, 0, 0, -1);
    }
}

bool CCBattlePauseFrame::AddNode(const std::string& key, CCAnimeEx* node, float x, float y, int z) {
    return AddNode(m_pPanel, key, node, x, y, z);
}

// Takes over a node that is not null: on success the parent owns it, on failure it is deleted, so
// the caller must not use the pointer after false. The position is scaled by the panel's size even
// when the parent is another node: with a panel 600 wide, x = 0.17094 gives about 103.
bool CCBattlePauseFrame::AddNode(CCTransform* parent, const std::string& key, CCAnimeEx* node, float x,
                                 float y, int z) {
    if (!node) {
        engine::log("--CCBattlePauseFrame::AddNode: no node for \"%s\"", key.c_str());
        return false;
    }
    if (!parent || !parent->AddChildTransform(key, node)) {
        delete node;
        return false;
    }
    const float w = m_pPanel ? m_pPanel->GetWidth() : 0, h = m_pPanel ? m_pPanel->GetHeight() : 0;
    node->SetLocalPos(x * w, y * h);
    node->SetLocalZOrder(z);
    m_vecAnimes.push_back(node);
    return true;
}

// Walks the path one key at a time: "msPanel/pMusic" asks the panel for "msPanel", then that node
// for "pMusic". A missing step ends the loop with null.
CCTransform* CCBattlePauseFrame::GetNode(const std::string& key) const {
    CCTransform* node = m_pPanel;
    size_t start = 0;
    while (node && start <= key.size()) {
        const size_t slash = key.find('/', start);
        node =
            node->GetChild(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

void CCBattlePauseFrame::Init(CCGameLayer* layer, CCBattlePauseFrame* exitFrame) {
    const engine::Size win = WindowSize();
    InitPanel(layer, win);
    if (!m_pPanel) return;
    AddNode("pTitle", Picture("BattlePanelTitlePause.png"), 0, kTitleY, 1);
    CCAnimeEx* settings = Picture("BattlePanelWordSetting.png");
    // A picture that cannot be placed is already deleted here, so settings may be used only when
    // this is true.
    const bool haveSettings = AddNode("msPanel", settings, 0, kSettingY, 1);
    m_pPanel->SetPosition(win.width / 2, win.height / 2);
    if (haveSettings) {
        CCAudioEx& audio = GameInfo::s_gameInfo.m_audio;
        const struct {
            const char* key;
            float y;
            bool on;
        } switches[] = {{"pMusic", kSwitchY, audio.IsMusicOn()}, {"pSound", -kSwitchY, audio.IsSoundOn()}};
        for (const auto& s : switches) {
            CCWavButton* button = CCWavButton::Create(kGroup, "BattlePanelWordSettingRight.png", layer);
            if (!button) continue;
            // Enlarges the button's size by the touch factors: 40 by 30 becomes 100 by 60.
            button->SetOriginalSize(
                engine::Size(button->GetWidth() * kSwitchTouchW, button->GetHeight() * kSwitchTouchH));
            // An off switch is scaled to nothing, yet it still becomes a node of the frame.
            button->SetScale(s.on ? 1.0f : 0.0f);
            AddNode(settings, s.key, button, kSwitchX, s.y, 5);
        }
    }
    AddNode("pGoOn", CCBattleGoOn::Create(kGroup, "BattlePanelButtonGoon", layer, this), kButtonX, kButtonY,
            6);
    AddNode("pExit", CCBattleExit::Create(kGroup, "BattlePanelButtonQuit", layer, this, exitFrame), -kButtonX,
            kButtonY, 6);
}

void CCBattlePauseFrame::SetDisplay() {
    if (m_pPanel) {
        const engine::Size win = WindowSize();
        m_pPanel->SetPosition(win.width / 2, win.height / 2);
    }
    for (CCAnimeEx* node : m_vecAnimes) {
        node->RunAnime();
        // Plain pictures, with a tag of 1 or less, are never registered; the layer is used only
        // when IsLive accepts it.
        if (node->GetTypeTag() > kTagAnimeKind && CCGameLayer::IsLive(m_pLayer))
            m_pLayer->AddTouchTransform(node);
    }
    m_bDisplay = true;
}

void CCBattlePauseFrame::SetHide() {
    for (CCAnimeEx* node : m_vecAnimes) SetHide(node);
    m_bDisplay = false;
}

// The pointer is compared with the list before it is used, so null or a node of another frame is
// ignored. The display flag stays as it is.
void CCBattlePauseFrame::SetHide(CCAnimeEx* node) {
    bool inList = false;
    for (CCAnimeEx* n : m_vecAnimes) inList = inList || n == node;
    if (!inList) return;
    node->StopAnime();
    if (node->GetTypeTag() > kTagAnimeKind && CCGameLayer::IsLive(m_pLayer))
        m_pLayer->DelTouchTransform(node);
}

void CCBattlePauseFrame::Display() {
    SetDisplay();
    BattleManager::s_statePause = BattleManager::kPauseAll;
    BattleManager::AnimesPause();
}

// Resumes the battle even if the frame was not up, so a frame that must keep the pause, such as
// the revive query, overrides it.
void CCBattlePauseFrame::Hide() {
    SetHide();
    BattleManager::s_statePause = BattleManager::kPauseNone;
    BattleManager::AnimesGoOn();
}

void CCBattlePauseFrame::Draw() {
    if (m_pPanel) m_pPanel->DisplayRectAll();
}

// A count of "3" with the script name "Fire" gives Fire1.png, Fire2.png and Fire3.png; text that
// does not start with a number counts as 0 and gives an empty list.
std::vector<std::string> CCBattlePauseFrame::AnalyseAnimes(const CAnimationTable& row) {
    std::vector<std::string> frames;
    const int count = std::atoi(row.m_strAnimation.c_str());
    for (int i = 1; i <= count; ++i) frames.push_back(row.m_strScriptName + std::to_string(i) + ".png");
    return frames;
}
