// The pause frame (continue, quit, music and sound switches) and the base of every battle frame: a panel and
// the list of the frame's nodes, shown and hidden together, with the battle paused while the frame is up.
#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

class CAnimationTable;
class CCAnimeEx;
class CCGameLayer;
class CCTransform;
namespace engine {
class Touch;
}

class CCBattlePauseFrame {
public:
    static const char* const kGroup;      // "BattleUI"
    static const char* const kGrayGroup;  // "BattlePanelGray"
    static constexpr float kGrayScale = 800;
    static constexpr float kButtonX = 0.2136752f;  // buttons left and right of the centre, in panel widths
    static constexpr float kButtonY = -0.36f;
    static constexpr float kTitleY = 0.35f;
    static constexpr float kTextY = 0.050505f;
    static constexpr int kTagAnimeKind = 1;  // type tags above it are touchable kinds

    CCBattlePauseFrame() = default;
    virtual ~CCBattlePauseFrame();
    CCBattlePauseFrame(const CCBattlePauseFrame&) = delete;
    CCBattlePauseFrame& operator=(const CCBattlePauseFrame&) = delete;

    virtual void Hide();     // SetHide; the battle goes on
    virtual void Display();  // SetDisplay; the battle pauses (mode 1) with every battle animation

    void Init(CCGameLayer* layer, CCBattlePauseFrame* exitFrame);
    // The standard panel: the picture ("BattlePanel.png") as a touch blocker of the size, with its gray
    // backdrop.
    void InitPanel(CCGameLayer* layer, const engine::Size& size, const char* picture = "BattlePanel.png");
    // The panel to the window centre, every node started and, when touchable, registered for touches.
    void SetDisplay();
    // Every node stopped and out of the touch set; the one-node form only for a node of the list.
    void SetHide();
    void SetHide(CCAnimeEx* node);
    void Draw();
    static void Touched(engine::Touch*, void*) {}
    // The frame names of an Animation row: ScriptName + i + ".png" for i = 1 .. Animation.
    static std::vector<std::string> AnalyseAnimes(const CAnimationTable& row);

    bool IsDisplay() const { return m_bDisplay; }
    CCAnimeEx* GetPanel() const { return m_pPanel; }
    const std::vector<CCAnimeEx*>& GetAnimes() const { return m_vecAnimes; }
    // A keyed child of the panel (or of one of its children, by a "parent/child" path); null when missing.
    CCTransform* GetNode(const std::string& key) const;

protected:
    // Places the node as a keyed child of `parent` at a local point in units of the panel picture's size,
    // appends it to the node list; false (and the node deleted) when it is null or the key is taken.
    bool AddNode(CCTransform* parent, const std::string& key, CCAnimeEx* node, float x, float y, int z);
    bool AddNode(const std::string& key, CCAnimeEx* node, float x, float y, int z);  // on the panel
    // A plain picture of the group.
    CCAnimeEx* Picture(const std::string& frame, const char* group = kGroup) const;
    engine::Size WindowSize() const;

    CCAnimeEx* m_pPanel = nullptr;
    std::vector<CCAnimeEx*> m_vecAnimes;
    CCGameLayer* m_pLayer = nullptr;
    bool m_bDisplay = false;
};
