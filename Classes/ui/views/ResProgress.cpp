/*
 * Draws a loading display: a frame with a bar, a label with the megabytes left and a percentage
 * beside it. Init builds the parts around the middle of the window, SetProgress drives the bar and
 * the number, and SetLeftNum rewrites the label. The last values are remembered so that a repeated
 * one costs no redraw.
 */
#include "ResProgress.h"

#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/views/CCBloodBar.h"

namespace {
const char kSheet[] = "BattleHPFrame";
const char kFrame[] = "FaceTimeFrame.png";
const char kPadding[] = "FaceTimePadding.png";
const char kLabelKey[] = "LoadingCover_01";
const char kLabelFallback[] = "Now Loading";
const char kSizeFormat[] = "%.1f MB ";
const char kNumberAtlas[] = "UadateNum";
constexpr unsigned kNumberCellWidth = 24;
constexpr unsigned kNumberCellHeight = 32;
constexpr unsigned kNumberFirstChar = '0';
constexpr int kNumberDigits = 3;
constexpr float kLabelRise = 50;  // the label stands this far above the bar
constexpr float kNumberGap = 20;  // the number starts this far right of the frame
constexpr float kLabelWidth = 600;
constexpr float kLabelHeight = 40;
constexpr int kMaxPercent = 100;
}  // namespace

ResProgress::~ResProgress() {
    UnInit();
}

void ResProgress::Init(float y, int unused, CCGameLayer* layer) {
    // Frees the parts of an earlier Init, so calling it again does not leak them.
    UnInit();
    const float x = engine::Director::getInstance().getWinSize().width / 2;
    m_pFrame = CCAnimeEx::Create(kSheet, kFrame, layer);
    if (m_pFrame) m_pFrame->SetPosition(x, y);
    m_pBar = CCBloodBar::Create(kSheet, {kPadding}, layer, x, y, 0);
    if (m_pBar) m_pBar->SetDirect(CCBloodBar::kFixLeft);

    std::string text = CGameTable::s_gameTable.FindLanguage(kLabelKey);
    // A text equal to its own key is treated as missing, just like an empty one.
    if (text.empty() || text == kLabelKey) text = kLabelFallback;
    m_pLabel = CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, kLabelFontSize,
                                      engine::Size(kLabelWidth, kLabelHeight), layer);
    if (m_pLabel) m_pLabel->SetPosition(x, y + kLabelRise);

    SLabelAtlasInfo info;
    info.strMapFile = kNumberAtlas;
    info.text = "0";
    info.itemWidth = kNumberCellWidth;
    info.itemHeight = kNumberCellHeight;
    info.startChar = kNumberFirstChar;
    info.alignment = kAlignLeftEnd;
    m_pNumber = CCLabelAtlasNumber::create(info, layer, kNumberDigits, false);
    const float frameHalf = m_pFrame ? m_pFrame->GetWidth() / 2 : 0;
    // Right of the frame: in a window 960 wide with a frame 400 wide, x is 480 + 200 + 20 = 700.
    // Without a frame its half width counts as 0.
    if (m_pNumber) m_pNumber->SetPosition(x + frameHalf + kNumberGap, y);
    // A value of -1 lets a first 0 pass the equality checks in the setters.
    m_nLeft = m_nPercent = -1;
}

void ResProgress::SetLeftNum(int megabytes) {
    if (megabytes == m_nLeft) return;
    m_nLeft = megabytes;
    if (!m_pLabel) return;
    std::string text = CGameTable::s_gameTable.FindLanguage(kLabelKey);
    if (text.empty() || text == kLabelKey) text = kLabelFallback;
    char size[48];
    // A count of 12 becomes "12.0 MB ", put straight after the label text. The longest int needs
    // 18 characters with the closing null, well within the buffer.
    std::snprintf(size, sizeof size, kSizeFormat, double(megabytes));
    m_pLabel->SetString(text + size);
}

void ResProgress::SetPerNum(int percent) {
    if (percent == m_nPercent) return;
    m_nPercent = percent;
    if (m_pNumber) m_pNumber->SetValue(percent);
}

void ResProgress::SetProgress(float progress) {
    // The fraction is cut, not rounded: 0.999 gives 99, so 100 appears once progress reaches 1.
    // Above that the number is capped, while the bar gets progress as it came.
    int percent = int(progress * kMaxPercent);
    if (percent > kMaxPercent) percent = kMaxPercent;
    SetPerNum(percent);
    if (m_pBar) {
        m_pBar->SetScale(progress);
        m_pBar->Run();
    }
}

void ResProgress::UnInit() {
    delete m_pNumber;
    // Each pointer is cleared after its delete, as UnInit runs again from Init and from the
    // destructor.
    m_pNumber = nullptr;
    delete m_pLabel;
    m_pLabel = nullptr;
    delete m_pBar;
    m_pBar = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
}
