// The tutorial: the saved big step and the step inside it, the step machine that waits for a row's menu and
// level, finds its target, shows the overlay over it and advances when the player has done what it asks;
// saving the progress (request 51) and the trailer that every menu request carries. The script is the
// "NewUserGuide" table, keyed "%04d" of big step x 100 + step.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "menu/guide/NodeManager.h"

class CCGuideHost;
class CGuideLayer;
class CNewPlayerGuideTable;
class SocketPacket;

class GuideManager : public NodeManager {
public:
    // States of the step machine.
    static constexpr int kStateOff = 0;        // big step 0
    static constexpr int kStateWaiting = 1;    // for the row's menu and level
    static constexpr int kStateTriggered = 2;  // waiting for the target to be ready
    static constexpr int kStateShown = 3;      // waiting for the player

    static constexpr uint16_t kCmdSaveGuide = 51;
    static constexpr double kSaveRetryMs = 3000;  // a failed save is tried again this long after
    static constexpr float kBattleBigWidth = 0.8f;

    static GuideManager* Instance();
    void Reset();  // tests: as made, with no roots, no manager and no save waiting

    // The menus whose current menu and registry the steps wait for: the menu manager, forgotten once it is
    // gone (a host that is no live object is never taken).
    void SetMenuManger(CCGuideHost* manager);
    CCGuideHost* GetMenuManger() const;

    // Big step = bigStep, step 0, the overlay and the arrow removed; big step 0 turns the tutorial off.
    void SetStep(uint8_t bigStep);
    uint8_t GetBigStep() const { return m_byBigStep; }
    uint8_t GetStep() const { return m_byStep; }
    int GetState() const { return m_nState; }
    int GetTargetType() const { return m_nTargetType; }
    CCTransform* GetTarget() const { return m_pTarget; }
    CCTransform* GetParent() const { return m_pParent; }

    // The row key of a step: "%04d" of bigStep x 100 + step.
    static std::string GetStepKey(int bigStep, int step);
    static bool IsTable(const std::string& key);
    bool IsUI(const std::string& key) const;    // the row's menu is the manager's current menu
    static bool IsLev(const std::string& key);  // the player's level reaches the row's
    static int GetSend(const std::string& key);

    // Waiting: the current row's menu is current, the level reached and its menu registered: the target
    // is looked up and the overlay enabled with nothing shown yet.
    void TriggerGuide();
    // Every frame: once the target is ready the cut-out, the dim layer and the panel are shown. Also sends
    // a save that failed before, once the connection is up again.
    void SetGuideRect();
    // The player did what the shown row asked: on to the next row, saving when the row says so.
    void DoCurGuide();
    // The skip confirmation's OK: on to the next big step, saved.
    void GotoNextStep();
    void FinishGuide();
    void ClearGuide();
    void CleanArrow();
    bool IsCurPenetrate() const;

    // The trailer of a menu request: flag 0 while the tutorial is off (big step 0); otherwise flag 1 with
    // step 0 when the next big step has no first row, flag 1 with the next big step when that row saves
    // progress ("IsSend" > 0), else flag 0.
    void SendNextGuide(uint8_t& flag, uint8_t& step) const;
    // Request 51 (1, step), written at once. False when it could not be sent: the step is kept and sent
    // again once the connection is up.
    bool SendSaveGuide(uint8_t step);
    void RecvNextGuide(bool saved);
    bool HasPendingSave() const { return m_bSavePending; }
    uint8_t GetPendingSave() const { return m_bySaveStep; }

    // The overlay of the current scene (tag 12321), or null.
    static CGuideLayer* GetGuideLayer();

private:
    GuideManager() = default;
    const CNewPlayerGuideTable* CurRow() const;
    CCGameMenu* RowMenu(const CNewPlayerGuideTable& row) const;
    // Looks the row's target (and parent) up again: a widget deleted meanwhile is never reached.
    bool FindTarget(const CNewPlayerGuideTable& row);
    // The cut-out once the target is ready; false while it is not.
    bool ReadyRect(const CNewPlayerGuideTable& row, engine::Rect& cut, int& panelType);
    void RetrySaveGuide();

    CCTransform* m_pTarget = nullptr;  // as last looked up, never kept across frames
    CCTransform* m_pParent = nullptr;
    int m_nTargetType = -1;
    uint8_t m_byStep = 0;
    uint8_t m_byBigStep = 0;
    int m_nState = kStateWaiting;
    CCGuideHost* m_pMenuManger = nullptr;
    CCLiveObject::Token m_managerToken;
    bool m_bSavePending = false;
    uint8_t m_bySaveStep = 0;
    uint64_t m_ullSaveTick = 0;
    static GuideManager* m_pInstance;
};
