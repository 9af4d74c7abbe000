/*
 * Lays out a column of rows or a grid of buttons and scrolls it by dragging and by coasting after
 * release, with a thumb that fades out when idle. Each layout fills one vector and clears the
 * other; both hold plain pointers to entries the list does not delete. TouchMoved cuts a step to
 * the limits and passes it to MoveEntries, TouchEnded turns the last step into a velocity, and
 * FixedUpdate spends that through CheckAutoSlide. Y grows upwards, so a positive dy moves the
 * entries up and brings later ones into view.
 */
#include "menu/lists/CCMenuButtonList.h"

#include <cmath>
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/ResourceManager.h"
#include "foundation/StringUtil.h"
#include "menu/lists/CCListButton.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const char kScrollbarSheet[] = "MainUI";
const char kScrollbarFrames[] = "MainRoll.png";
const char kScrollbarTrack[] = "sliderTrack2.png";

bool TallScreen() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return IsIphone5(win.width, win.height);
}
}  // namespace

CCMenuButtonList* CCMenuButtonList::create(CCGameLayer* layer, const engine::Size& size) {
    auto* list = new CCMenuButtonList();
    list->Init(layer, size, true);
    return list;
}

CCMenuButtonList::~CCMenuButtonList() {
    // Either layer may already be gone when the list is deleted, so each is checked before it is
    // used.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
    if (CCGameLayer::IsLive(m_pSecondLayer)) m_pSecondLayer->removeFromParent();
    // The thumb is a registered child: the base destructor deletes it.
}

bool CCMenuButtonList::Init(CCGameLayer* layer, const engine::Size& size, bool withScrollbar) {
    m_pLayer = layer;
    if (layer) layer->AddTouchTransform(this);
    m_pSecondLayer = CCGameLayer::create(kSecondLayerPriority, nullptr);
    SetOriginalSize(size);
    // The list's own touch area lies beneath every entry it holds: the screens park their rows as low as
    // z -1900 on this layer, and the highest hit takes a touch, so a row (or its button) is tapped and a
    // touch between rows still reaches the list. The thumb keeps drawing above the rows.
    SetLocalZOrder(kBeneathEntries);
    if (withScrollbar) {
        m_fScrollFraction = 0;
        m_pScrollbar = CreateScrollbar(kScrollbarSheet, kScrollbarFrames, kScrollbarTrack);
        if (m_pScrollbar) {
            AddChildTransform("Scrollbar", m_pScrollbar);
            // The thumb is a child of the list, so the list's own low order is taken off again
            // here, which leaves it at 1 overall.
            m_pScrollbar->SetLocalZOrder(1 - kBeneathEntries);
        }
    }
    return true;
}

CCAnimeEx* CCMenuButtonList::CreateScrollbar(const std::string& atlas, const std::string& frames,
                                             const std::string&) {
    return CCAnimeEx::Create(atlas, CCAnimeEx::SplitStr(frames, ";"), m_pLayer, 0);
}

void CCMenuButtonList::ResetMotion() {
    m_fVelocity = 0;
    m_bSliding = false;
    m_bMoveInRunning = false;
    m_bInertia = false;
}

// An empty layout is refused before anything changes, so the entries of the previous one stay in
// place; RemoveOldButton is what clears them.
bool CCMenuButtonList::StartLayout(size_t count, float entryHeight) {
    if (count == 0) {
        engine::log("CCMenuButtonList::InitListButton   vec.empty()");
        return false;
    }
    const float h = GetHeight(), offY = GetOffsetPointY();
    // The x field is the resting height of the first entry at the top, the y field that of the
    // last entry at the bottom, both relative to the list. With a height of 400, entries of 100
    // and no offset they are 150 and -150.
    m_limits = engine::Point((h - entryHeight) / 2 + offY, (entryHeight - h) / 2 + offY);
    ResetMotion();
    return true;
}

void CCMenuButtonList::EndLayout(float contentLength) {
    m_fContentLen = contentLength;
    // Content that exactly fits does not count as scrollable, and its thumb is not set up.
    m_bScrollable = m_fContentLen > GetHeight();
    if (m_bScrollable) initScroll();
}

void CCMenuButtonList::InitListButton(const std::vector<CCListButton*>& rows, bool tight) {
    if (!StartLayout(rows.size(), rows.empty() ? 0 : rows[0]->GetHeight())) return;
    m_vecRows = rows;
    m_vecGrid.clear();
    m_bTight = tight;
    const float rh = rows[0]->GetHeight();
    m_spacing.height = tight ? rh : rh * kRowGap;
    const float listY = GetRenderPositionY();
    for (size_t i = 0; i < rows.size(); ++i) {
        CCListButton* row = rows[i];
        row->SetParentList(this);
        row->SetPosition(0, listY + m_limits.x - static_cast<float>(i) * m_spacing.height);
        CheckCanMoveList(row->GetRenderPositionY());
    }
    EndLayout(static_cast<float>(rows.size() - 1) * m_spacing.height + rows[0]->GetOrginalSize().height);
}

void CCMenuButtonList::InitListButton(const std::vector<CCMenuAnime*>& grid, bool small) {
    if (!StartLayout(grid.size(), grid.empty() ? 0 : grid[0]->GetHeight())) return;
    m_vecGrid = grid;
    m_vecRows.clear();
    m_bSmall = small;
    const float w = GetWidth(), h = GetHeight();
    const float cw = grid[0]->GetWidth() * (small ? 0.8f : 1.0f);
    const float ch = grid[0]->GetHeight();
    int columns = 5;
    if (small) {
        columns = 3;
        m_spacing = engine::Size((w - cw) / 2, ch * kRowGap);
    } else {
        // Dividing by one less than the column count puts the outer columns flush with the list's
        // edges: a width of 600 with buttons of 100 gives steps of 125 and centres from -250 to
        // 250. In the same way the height holds exactly four rows, or five on a tall screen.
        m_spacing = engine::Size((w - cw) / 4, (h - ch) / (TallScreen() ? 4 : 3));
    }
    const float listX = GetRenderPositionX(), listY = GetRenderPositionY();
    // The band is twice the list's height, so buttons are already shown half a list height before
    // they reach the visible edge.
    m_fBandLow = listY - h;
    m_fBandHigh = listY + h;
    // A hidden button that stays outside the band keeps its place for itself: its parts follow once it
    // scrolls in, so a long bag places only the buttons it shows.
    for (size_t k = 0; k < grid.size(); ++k) {
        const int r = static_cast<int>(k) / columns, c = static_cast<int>(k) % columns;
        const float x = listX - (w - cw) / 2 + static_cast<float>(c) * m_spacing.width;
        const float y = listY + m_limits.x - static_cast<float>(r) * m_spacing.height;
        if (InBand(y + grid[k]->GetLocalPositionY()))
            grid[k]->SetPosition(x, y);
        else
            grid[k]->SetPositionAlone(x, y);
        CheckCanMoveList(grid[k]->GetRenderPositionY());
    }
    // Rounds up so that a part-filled last row counts: 11 buttons in 5 columns give 15 / 5 = 3
    // rows.
    const int rowCount = (static_cast<int>(grid.size()) + columns - 1) / columns;
    EndLayout(static_cast<float>(rowCount - 1) * m_spacing.height + ch);
    // Just placed, so nothing moves: each button takes the list's motion flag and shows or hides by the band.
    for (CCMenuAnime* button : m_vecGrid) {
        button->SetMoving(m_bSliding);
        ShowByBand(button);
    }
}

// Starts the entrance from the side. The first rows each take a little longer than the one before,
// so they arrive one after another; the rows after them all take the base time. A stagger of 0
// picks the default for the screen, and the grid uses its own count, not this argument.
void CCMenuButtonList::InitMoveIn(float targetX, int stagger) {
    const bool tall = TallScreen();
    if (stagger == 0) stagger = tall ? 5 : 4;
    for (size_t i = 0; i < m_vecRows.size(); ++i) {
        const float t = static_cast<int>(i) < stagger
                            ? kMoveInSeconds + static_cast<float>(i) * kRowStaggerSeconds
                            : kMoveInSeconds;
        m_vecRows[i]->OnButtonElasticMoveInX(t, targetX, 0);
    }
    if (!m_vecGrid.empty()) {
        const int columns = m_bSmall ? 3 : 5;
        const int gridStagger = m_bSmall ? (tall ? 3 : 2) : (tall ? 5 : 4);
        const float cw = m_vecGrid[0]->GetWidth() * (m_bSmall ? 0.8f : 1.0f);
        const float left = GetPositionX() - (GetWidth() - cw) / 2;
        for (size_t k = 0; k < m_vecGrid.size(); ++k) {
            const int r = static_cast<int>(k) / columns, c = static_cast<int>(k) % columns;
            const float t = r < gridStagger ? kMoveInSeconds + static_cast<float>(r) * kGridStaggerSeconds
                                            : kMoveInSeconds;
            m_vecGrid[k]->OnButtonElasticMoveInX(t, left + static_cast<float>(c) * m_spacing.width, 0);
        }
    }
    // Touches are ignored from here until a press finds that every entry has come to rest. The
    // thumb counts as already faded, so no idle fade starts before the first drag.
    m_bMoveInRunning = true;
    m_bScrollFaded = true;
    m_bIdleStarted = false;
    m_bScrollShown = false;
}

void CCMenuButtonList::SetChildPos(const engine::Point& p) {
    for (CCListButton* row : m_vecRows) {
        // A running move-in has to stop first, or it would go on moving the row away from its new
        // place. Grid buttons are hidden instead of moved.
        row->StopAction();
        row->SetPosition(p.x, p.y);
    }
    for (CCMenuAnime* button : m_vecGrid) {
        button->StopAction();
        button->OnHide();
    }
}

// Parks or hides the current entries and then forgets them. It calls methods on each one, so it
// must run while they are still alive.
void CCMenuButtonList::RemoveOldButton() {
    SetChildPos(engine::Point(0, kHideOffset));
    m_vecRows.clear();
    m_vecGrid.clear();
    m_fVelocity = 0;
    m_ullLastMoveTick = 0;
    m_bInertia = false;
    m_bScrollable = false;
    m_bCanMove = false;
    if (m_pScrollbar) m_pScrollbar->StopAnime();
}

CCMenuAnime* CCMenuButtonList::FirstEntry() const {
    if (!m_vecGrid.empty()) return m_vecGrid.front();
    return m_vecRows.empty() ? nullptr : m_vecRows.front();
}

CCMenuAnime* CCMenuButtonList::LastEntry() const {
    if (!m_vecGrid.empty()) return m_vecGrid.back();
    return m_vecRows.empty() ? nullptr : m_vecRows.back();
}

// Shortens dy so that the first entry does not sink below the top limit nor the last rise above
// the bottom one, and returns true only if nothing was cut. With a top limit of 150 and the first
// entry at 160, a dy of -30 becomes -10. The second test sees the dy of the first, so the bottom
// limit wins when both apply.
bool CCMenuButtonList::Clamp(float& dy, float firstY, float lastY, float listY) const {
    bool cut = false;
    if (firstY + dy <= listY + m_limits.x) {
        dy = listY + m_limits.x - firstY;
        cut = true;
    }
    if (lastY + dy >= listY + m_limits.y) {
        dy = listY + m_limits.y - lastY;
        cut = true;
    }
    return !cut;
}

bool CCMenuButtonList::CheckSlide(float& dy) const {
    const CCMenuAnime* first = FirstEntry();
    const CCMenuAnime* last = LastEntry();
    if (!first) return false;
    return Clamp(dy, first->GetRenderPositionY(), last->GetRenderPositionY(), GetRenderPositionY());
}

bool CCMenuButtonList::CheckSlideBySprite(float& dy) const {
    const CCMenuAnime* first = FirstEntry();
    const CCMenuAnime* last = LastEntry();
    if (!first) return false;
    return Clamp(dy, first->GetPositionY(), last->GetPositionY(), GetPositionY());
}

// Also ends the entrance as a side effect: once nothing moves, touches are accepted again.
bool CCMenuButtonList::CheckAllSlideStop() {
    for (const CCListButton* row : m_vecRows) {
        if (row->IsMoving()) return false;
    }
    for (const CCMenuAnime* button : m_vecGrid) {
        if (button->IsMoving()) return false;
    }
    m_bMoveInRunning = false;
    return true;
}

// One entry at or below the bottom limit is enough to allow dragging. This only ever switches it
// on; RemoveOldButton switches it off.
void CCMenuButtonList::CheckCanMoveList(float y) {
    if (y <= GetRenderPositionY() + m_limits.y) m_bCanMove = true;
}

void CCMenuButtonList::UpdateRender(float dy) {
    for (CCMenuAnime* button : m_vecGrid) {
        // The test uses the position after the step, so a hidden button about to enter the band
        // takes the full move and is then shown.
        if (!button->IsShown() && !InBand(button->GetRenderPositionY() + dy)) {
            button->SlideMoveYAlone(dy, m_bSliding);
            continue;
        }
        button->SlideMoveY(dy, m_bSliding);
        ShowByBand(button);
    }
}

bool CCMenuButtonList::InBand(float y) const {
    return y > m_fBandLow && y < m_fBandHigh;
}

void CCMenuButtonList::ShowByBand(CCMenuAnime* button) const {
    if (InBand(button->GetRenderPositionY())) {
        if (!button->IsShown()) button->OnShow();
    } else if (button->IsShown()) {
        button->OnHide();
    }
}

void CCMenuButtonList::updateScrollLen() {
    if (!m_pScrollbar || m_fContentLen <= 0) return;
    const float h = GetHeight();
    const float thumbH = m_pScrollbar->GetHeight();
    // The thumb is to the list as the list is to its content: a height of 400 over 1600 of content
    // gives a length of 100, which is scale 2 for a picture 50 high. The minimum keeps it visible
    // for very long content and also covers a picture without height.
    float s = thumbH > 0 ? (h / m_fContentLen) * h / thumbH : kMinThumbScale;
    if (s < kMinThumbScale) s = kMinThumbScale;
    m_pScrollbar->SetScale(2, s);
    m_fThumbLen = s * thumbH;
}

void CCMenuButtonList::initScroll() {
    m_fScrollFraction = 0;
    if (!m_pScrollbar) return;
    updateScrollLen();
    m_pScrollbar->SetLocalPos(GetWidth() / 2 + m_pScrollbar->GetWidth(), GetHeight() / 2 - m_fThumbLen / 2);
}

void CCMenuButtonList::updateScrollbarPos(float dy) {
    if (!m_pScrollbar) return;
    const float h = GetHeight();
    const float range = m_fContentLen - h;
    // The fraction runs from 0 at the top to 1 at the end. With a height of 400, content of 1600
    // and a thumb of 100, a dy of 300 adds 300 / 1200 = 0.25 and lowers the thumb by 75.
    if (range > 0) m_fScrollFraction += dy / range;
    m_pScrollbar->SetLocalPos(GetWidth() / 2 + m_pScrollbar->GetWidth() * 3.5f,
                              (h / 2 - m_fThumbLen / 2) - (h - m_fThumbLen) * m_fScrollFraction);
}

// Expects a dy already cut to the limits, since neither the entries nor the thumb are checked
// again. The entries are handed m_bSliding as their motion flag, so callers set it first.
void CCMenuButtonList::MoveEntries(float dy) {
    for (CCListButton* row : m_vecRows) row->SlideMoveY(dy, m_bSliding);
    updateScrollbarPos(dy);
    UpdateRender(dy);
}

// Measures from the top of the window, so an upward drag lowers the value and the last point minus
// the new one is positive.
float CCMenuButtonList::ViewY(const engine::Touch* touch) {
    if (!touch) return 0;
    return engine::Director::getInstance().getWinSize().height - touch->getLocation().y;
}

void CCMenuButtonList::TouchBegan(engine::Touch* touch, void*) {
    if (m_bMoveInRunning && !CheckAllSlideStop()) return;
    if (m_bSliding) {
        // A press halts the coasting. Clearing the tick makes a release without a new move count
        // as not recent, and that is where m_bSliding is cleared.
        m_fVelocity = 0;
        m_ullLastMoveTick = 0;
        m_bInertia = false;
    }
    m_lastTouch = engine::Point(touch ? touch->getLocation().x : 0, ViewY(touch));
    m_bPressed = true;
    m_fDrag = 0;
}

void CCMenuButtonList::TouchMoved(engine::Touch* touch, void*) {
    if ((m_vecRows.empty() && m_vecGrid.empty()) || !m_bCanMove || m_bMoveInRunning || !m_bPressed) return;
    m_ullLastMoveTick = QvoTimeUtil::GetTickCount();
    const float y = ViewY(touch);
    float dy = m_lastTouch.y - y;
    m_fDrag += dy;
    // The drag is the net distance since the press, so small jitter moves nothing. Once past the
    // threshold only the current step is applied; the distance before it is not made up.
    if (std::fabs(m_fDrag) > kDragThreshold) {
        m_bSliding = CheckSlide(dy);
        MoveEntries(dy);
        if (m_bScrollable && m_pScrollbar) {
            m_pScrollbar->RunAnime();
            if (!m_bScrollShown && m_pScrollbar->GetSprite()) {
                m_pScrollbar->GetSprite()->runAction(engine::FadeIn::create(kScrollbarFadeSeconds));
            }
        }
        m_bIdleStarted = false;
        m_bScrollFaded = false;
        m_bScrollShown = true;
        engine::trace("m_isShowScroll");
    }
    m_lastTouch = engine::Point(touch ? touch->getLocation().x : 0, y);
}

void CCMenuButtonList::TouchEnded(engine::Touch* touch, void*) {
    if (!m_bPressed) return;
    m_bPressed = false;
    if (!m_bSliding) return;
    // A finger that rested before lifting stops the list dead; only a release soon after the last
    // move lets it coast.
    const bool recent = m_ullLastMoveTick != 0 && QvoTimeUtil::GetTickMinus(m_ullLastMoveTick) <= kFlickMs;
    if (!recent) {
        m_bSliding = false;
        return;
    }
    // The distance between the last move and the release becomes the step for each update.
    m_fVelocity = m_lastTouch.y - ViewY(touch);
    m_bInertia = true;
}

void CCMenuButtonList::TouchCancelled(engine::Touch*, void*) {
    m_bPressed = false;
    m_bSliding = false;
}

void CCMenuButtonList::CheckAutoSlide() {
    if (m_fVelocity == 0) {
        m_bSliding = false;
        m_bInertia = false;
        return;
    }
    float d = m_fVelocity;
    const bool whole = CheckSlideBySprite(d);
    // The entries move by d, which was cut using plain positions. The render positions are tested
    // on a copy, so that test affects the sliding flag but not the distance.
    float check = d;
    m_bSliding = CheckSlide(check);
    MoveEntries(d);
    m_fVelocity -= m_fVelocity * kInertiaLoss;
    // Shrinking by a fraction would never reach zero, so a small rest is dropped. The next update
    // then sees zero and clears the flags.
    if (std::fabs(m_fVelocity) <= kInertiaStop) m_fVelocity = 0;
    if (!whole) {
        m_fVelocity = 0;
        m_bSliding = false;
        m_bInertia = false;
    }
}

void CCMenuButtonList::FixedUpdate() {
    if (m_bSliding && m_bInertia) CheckAutoSlide();
    if (!m_bScrollable || !m_pScrollbar) return;
    // The idle time starts once the list is neither held nor moving, and a later drag past the
    // threshold starts it afresh.
    if (!m_bIdleStarted && !m_bScrollFaded && !m_bPressed && !m_bSliding && !m_bInertia) {
        m_llIdleStart = millisecondNow();
        m_bIdleStarted = true;
    }
    if (m_bIdleStarted && !m_bScrollFaded &&
        MillisecondsBetween(static_cast<int>(m_llIdleStart), millisecondNow()) > kScrollbarIdleMs) {
        if (m_pScrollbar->GetSprite()) {
            m_pScrollbar->GetSprite()->runAction(engine::FadeOut::create(kScrollbarFadeSeconds));
        }
        m_bScrollFaded = true;
    }
}

// The key is an entry's index in decimal, counted from 0. Text that is not wholly a number, such
// as "3a", a negative value or an index past the end gives null.
CCTransform* CCMenuButtonList::GetChild(const std::string& key) const {
    if (key.empty()) return nullptr;
    char* end = nullptr;
    const long index = std::strtol(key.c_str(), &end, 10);
    if (*end != '\0' || index < 0) return nullptr;
    if (static_cast<size_t>(index) < m_vecRows.size()) return m_vecRows[static_cast<size_t>(index)];
    if (static_cast<size_t>(index) < m_vecGrid.size()) return m_vecGrid[static_cast<size_t>(index)];
    return nullptr;
}
