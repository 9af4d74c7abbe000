// One stage dialogue: a run of speech panels shown one after another while the battle stands still. It
// starts (SetCreateState) with a backdrop that swallows every touch outside the panel, and ends once its
// last panel is tapped away.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CCAnimeTouch;
class CCBattleDialogue;
class CCGameLayer;

class BattleDialogueBase {
public:
    // States.
    static constexpr int16_t kStateWaiting = 0;
    static constexpr int16_t kStateAdvance = 1;
    static constexpr int16_t kStateShown = 2;
    static constexpr int16_t kStateTapped = 3;
    static constexpr int16_t kStateFinished = 10;
    // Kinds.
    static constexpr int16_t kTypeStart = 1;
    static constexpr int16_t kTypeEnemy = 2;

    static constexpr int kBackdropZ = 19800;
    static constexpr float kBackdropScale = 1.5f;  // of the window

    explicit BattleDialogueBase(int16_t type) : m_sType(type) {}
    virtual ~BattleDialogueBase();
    BattleDialogueBase(const BattleDialogueBase&) = delete;
    BattleDialogueBase& operator=(const BattleDialogueBase&) = delete;

    // Each frame while it is the running dialogue; true once finished.
    virtual bool Run();
    // Starts it: the backdrop, the battle in dialogue pause with every animation standing still.
    void SetCreateState();

    void SetLayer(CCGameLayer* layer) { m_pLayer = layer; }
    int16_t GetType() const { return m_sType; }
    int16_t GetState() const { return m_sState; }
    void SetVecDia(const std::vector<std::string>& ids) { m_vecDiaID = ids; }
    const std::vector<std::string>& GetVecDiaID() const { return m_vecDiaID; }
    CCBattleDialogue* GetShown() const { return m_pShow; }
    CCAnimeTouch* GetBackdrop() const { return m_pBackdrop; }

protected:
    int16_t m_sState = kStateWaiting;

private:
    // The panel of the next id (null when none is left or its row is missing).
    CCBattleDialogue* BuildNext();
    void Finish();

    int16_t m_sType;
    std::vector<std::string> m_vecDiaID;
    size_t m_unIndex = 0;
    CCGameLayer* m_pLayer = nullptr;
    CCBattleDialogue* m_pShow = nullptr;    // owned
    CCBattleDialogue* m_pNext = nullptr;    // owned, built one step ahead
    CCBattleDialogue* m_pDelete = nullptr;  // owned, tapped away
    CCAnimeTouch* m_pBackdrop = nullptr;    // owned
    bool m_bFirstPass = true;
};
