// The event-stage map, registered under "EVENT_BATTLE_BIG" (the third tab of
// the map strip): the event chapters ("StageEventBig" rows) that the server
// runs now, with a "hot" mark on those whose every stage is graded. Moving in
// asks the server for the stage records and the running events (command 29) at
// most once every 10 minutes; an event whose time ran out leaves the player's
// event list at the next listing, and a map without events says so.
#pragma once
#include <cstdint>

#include "menu/campaign/CCBattleBigMenu.h"

struct SEventBigMapInfo;

class CCEventBattleBigMenu : public CCBattleBigMenu {
public:
    static constexpr const char* kMenuId = "EVENT_BATTLE_BIG";
    static constexpr const char* kChapterType = "StageEventBig";
    static constexpr uint16_t kCmdUpdateMapInfo = 29;
    static constexpr uint64_t kRefreshMs = 600000;  // moving in asks the server again after this
    // A lost refresh answer refreshes the base, bag and map sections and opens
    // the party menu.
    static constexpr uint32_t kRefreshMask = 0xF0FF;
    static constexpr const char* kRefreshTarget = "PARTY";

    static const SStatusWarning kNoEvent;

    static CCEventBattleBigMenu* create(MenuManger* manager);
    CCEventBattleBigMenu();

    void OnMoveIn() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void OnShow() override;
    void OnHide() override;
    void InitMapPaperStage() override;
    void CheckAddMapLevel(bool initial) override;
    void SendUpdateMapInfo() override;
    void RecvUpdateMapInfo(SocketPacket* packet) override;

    using CCBattleBigMenu::CheckEventMapInfo;
    // Times the chapter's event: true while it runs; a chapter without one takes
    // the event when the event names it.
    bool CheckEventMapInfo(SBigMapLevInfo* chapter, const SEventBigMapInfo& event);

    uint64_t GetLastRefresh() const { return m_ullLastRefresh; }

private:
    uint64_t m_ullLastRefresh = 0;  // tick of the last refresh request
    bool m_bRefreshed = false;      // a refresh was asked for since the menu was made
};
