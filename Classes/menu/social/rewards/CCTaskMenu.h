// The daily tasks ("TASK_MENU"): the player's missions with their progress and reward, collectable ones
// first, and the collect request (74) of a finished mission. The missions live in the player record; the
// menu keeps its own sorted copy and its cards while it is in.
#pragma once
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/MissionRecords.h"

class CCMenuAnime;
class CCMenuClickButton;
class CCPaperStageButton;
class CTaskTable;

class CCTaskMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "TASK_MENU";
    static constexpr uint16_t kCmdMissionList = 73;
    static constexpr uint16_t kCmdFinishMission = 74;
    static constexpr uint8_t kStateCollected = 0, kStateRunning = 1, kStateCollectable = 2;

    static CCTaskMenu* create(MenuManger* manager);
    ~CCTaskMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // Stable, higher state first: collectable, in progress, collected.
    static void Sort(std::vector<SMissionInfo>& missions);
    // The reward text of a "MissionTable" row; false (logged) when its reward names no "RewardItem" row.
    static bool RewardText(const CTaskTable& row, std::string& out);

    void UpdateVec();
    void DelList();
    void CreateList();
    void UpdateInfo();
    void SendFinishDayMission();
    void RecvFinishDayMission(SocketPacket* packet);
    void SendGetDayMissionList();
    void SucceFlash();

    const std::vector<SMissionInfo>& GetMissions() const { return m_vecMission; }
    // The card of mission i of the copy (null when none was made).
    CCPaperStageButton* GetCard(size_t i) const { return i < m_vecCard.size() ? m_vecCard[i] : nullptr; }
    const std::string& GetSelectId() const { return m_strSelectId; }
    CCMenuClickButton* GetBackButton() const { return m_pBack; }
    CCMenuAnime* GetFlash() const { return m_pFlash; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCTaskMenu() : m_warnings(this) {}

private:
    void InitMenu(MenuManger* manager);
    CCPaperStageButton* CreateCard();

    std::vector<SMissionInfo> m_vecMission;      // display order
    std::vector<CCPaperStageButton*> m_vecCard;  // owned; the listed ones are also in the button list
    std::string m_strSelectId;
    CCMenuWarnings m_warnings;
    CCMenuClickButton* m_pBack = nullptr;  // owned
    CCMenuAnime* m_pFlash = nullptr;       // owned
};
