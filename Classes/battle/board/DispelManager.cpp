#include "DispelManager.h"

#include "engine/Director.h"
#include "foundation/ResourceManager.h"

float DispelManager::s_dispelLine = 0;
float DispelManager::s_dispelColumn = 0;
float DispelManager::s_soldierSlotSize = 0;
float DispelManager::s_dispelInitX = 0;
float DispelManager::s_dispelInitY = 0;
DispelManager* DispelManager::s_pDispelManager = nullptr;

namespace {
constexpr float kBoardHeightShare = 0.14f;  // the board's bottom row sits this share of the height up
constexpr float kTallScreenHeightShare = 0.84507f;
constexpr int kCenteredColumns = 7;
constexpr int kCenteredLines = 4;
}  // namespace

DispelManager::~DispelManager() {
    if (s_pDispelManager == this) s_pDispelManager = nullptr;
}

void DispelManager::InitMatrixInfo(int lines, int columns, int slots) {
    s_dispelLine = static_cast<float>(lines);
    s_dispelColumn = static_cast<float>(columns);
    s_soldierSlotSize = static_cast<float>(slots);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float height = IsIphone5(win.width, win.height) ? win.height * kTallScreenHeightShare : win.height;
    s_dispelInitX = win.width / 8 + static_cast<float>(kCenteredColumns - columns) * win.width / 16;
    s_dispelInitY = height * kBoardHeightShare + static_cast<float>(kCenteredLines - lines) * win.width / 16;
}

void DispelManager::ResetMatrixInfo() {
    s_dispelLine = s_dispelColumn = s_soldierSlotSize = 0;
    s_dispelInitX = s_dispelInitY = 0;
}

void DispelManager::Init(EnemyManager* enemyManager, BattleUIManager* hud) {
    m_pEnemyManager = enemyManager;
    m_pBattleUIManager = hud;
    m_nDispelCount = 0;
    s_pDispelManager = this;
}
