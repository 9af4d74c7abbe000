// The one vertically scrolling list of the main-menu scene ("MenuList"), lent to the shown menu: it lays out
// list rows or grid buttons (one kind at a time), slides them in, drags them once the finger has moved more
// than 10 units, clamps the drag at both ends, carries a flick on with inertia that loses 8 % a frame, hides
// grid buttons that leave the band of one list height around it, and shows a scrollbar that fades when
// idle. It does not own its entries: the menus create and delete them.
//
// Positions grow upward; touch locations are kept in view coordinates (growing downward), so a finger
// moving up gives a positive drag amount.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Geometry.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCMenuAnime.h"

class CCAnimeEx;
class CCGameLayer;
class CCListButton;

class CCMenuButtonList : public CCTransform {
public:
    static constexpr float kDragThreshold = 10;   // a drag moves the list only beyond this
    static constexpr double kFlickMs = 25;        // a release later than this after the last move stops dead
    static constexpr float kInertiaLoss = 0.08f;  // of the speed, each frame
    static constexpr float kInertiaStop = 0.1f;   // a speed at or below this stops
    static constexpr float kMinThumbScale = 0.35f;  // the thumb is never shorter than this of its height
    static constexpr int kScrollbarIdleMs = 500;    // idle time before the thumb fades
    static constexpr float kScrollbarFadeSeconds = 0.5f;
    static constexpr int kSecondLayerPriority = 490;
    static constexpr int kBeneathEntries = -10000;  // the list's render z, below every row and grid button
    static constexpr float kRowGap = 1.1f;          // row spacing over the row height, unless tight
    static constexpr float kMoveInSeconds = 0.35f;
    static constexpr float kRowStaggerSeconds = 0.06f;
    static constexpr float kGridStaggerSeconds = 0.03f;

    static CCMenuButtonList* create(CCGameLayer* layer, const engine::Size& size);
    ~CCMenuButtonList() override;
    bool Init(CCGameLayer* layer, const engine::Size& size, bool withScrollbar);
    CCAnimeEx* CreateScrollbar(const std::string& atlas, const std::string& frames, const std::string& track);

    // Layout of rows (tight: no gap between them) and of grid buttons (small: three columns instead of five).
    void InitListButton(const std::vector<CCListButton*>& rows, bool tight);
    void InitListButton(const std::vector<CCMenuAnime*>& grid, bool small);
    template <class Grid, class = std::enable_if_t<std::is_base_of_v<CCMenuAnime, Grid> &&
                                                   !std::is_base_of_v<CCListButton, Grid>>>
    void InitListButton(const std::vector<Grid*>& grid, bool small) {
        InitListButton(std::vector<CCMenuAnime*>(grid.begin(), grid.end()), small);
    }
    // Slides every entry in from beyond the right window edge (stagger 0: 5 on a tall screen, else 4).
    void InitMoveIn(float targetX, int stagger);
    void RemoveOldButton();
    // One frame of inertia and scrollbar fading.
    void FixedUpdate();

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    // The key as a decimal index: a row, else a grid button, else null.
    CCTransform* GetChild(const std::string& key) const override;

    // The steps of layout, drag and inertia.
    void updateScrollLen();
    void initScroll();
    void updateScrollbarPos(float dy);
    bool CheckSlide(float& dy) const;          // on render positions; false when dy was cut
    bool CheckSlideBySprite(float& dy) const;  // the same on logical positions
    bool CheckAllSlideStop();
    void CheckCanMoveList(float y);
    void UpdateRender(float dy);
    void CheckAutoSlide();
    void SetChildPos(const engine::Point& p);

    bool IsMove() const { return m_bSliding; }
    bool IsPressed() const { return m_bPressed; }
    bool IsInertia() const { return m_bInertia; }
    bool IsMoveInRunning() const { return m_bMoveInRunning; }
    bool IsScrollable() const { return m_bScrollable; }
    bool CanMove() const { return m_bCanMove; }
    float GetVelocity() const { return m_fVelocity; }
    float GetScrollFraction() const { return m_fScrollFraction; }
    float GetContentLength() const { return m_fContentLen; }
    float GetThumbLength() const { return m_fThumbLen; }
    bool IsScrollbarFaded() const { return m_bScrollFaded; }
    const engine::Size& GetSpacing() const { return m_spacing; }
    const engine::Point& GetLimits() const { return m_limits; }  // x the top, y the bottom limit
    CCAnimeEx* GetScrollbar() const { return m_pScrollbar; }
    CCGameLayer* GetSecondLayer() const { return m_pSecondLayer; }
    const std::vector<CCListButton*>& GetRows() const { return m_vecRows; }
    const std::vector<CCMenuAnime*>& GetGridButtons() const { return m_vecGrid; }

private:
    // The limits for entries of this height, with the motion stopped; false (logged) without entries.
    bool StartLayout(size_t count, float entryHeight);
    // The content length, and the scrollbar when the content is longer than the list.
    void EndLayout(float contentLength);
    CCMenuAnime* FirstEntry() const;
    CCMenuAnime* LastEntry() const;
    bool Clamp(float& dy, float firstY, float lastY, float listY) const;
    void MoveEntries(float dy);
    bool InBand(float y) const;                  // a grid button's render y within the band
    void ShowByBand(CCMenuAnime* button) const;  // a grid button within the band is shown, others hidden
    static float ViewY(const engine::Touch* touch);
    void ResetMotion();

    CCGameLayer* m_pLayer = nullptr;
    CCGameLayer* m_pSecondLayer = nullptr;
    float m_fBandLow = 0, m_fBandHigh = 0;
    bool m_bScrollable = false;
    float m_fScrollFraction = 0;
    float m_fContentLen = 0, m_fThumbLen = 0;
    CCAnimeEx* m_pScrollbar = nullptr;  // child "Scrollbar"
    bool m_bPressed = false;
    bool m_bSliding = false;
    bool m_bMoveInRunning = false;
    bool m_bInertia = false;
    bool m_bTight = false;
    bool m_bSmall = false;
    bool m_bCanMove = false;
    float m_fDrag = 0;
    engine::Size m_spacing;
    float m_fVelocity = 0;
    engine::Point m_limits;
    engine::Point m_lastTouch;
    bool m_bIdleStarted = false;
    bool m_bScrollFaded = false;
    bool m_bScrollShown = false;
    uint64_t m_ullLastMoveTick = 0;
    int64_t m_llIdleStart = 0;
    std::vector<CCListButton*> m_vecRows;
    std::vector<CCMenuAnime*> m_vecGrid;
};
