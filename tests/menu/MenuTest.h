// Fixture of the menu tests: the widget fixture's window, scene and atlases, the sample data tables loaded
// once, the tutorial off, a wall clock that moves only when the test moves it, and a small menu that records
// what reaches it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "support/UiTest.h"

namespace menutest {

class MenuTest : public uitest::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The wall clock (milliseconds) that millisecondNow reads.
    static void SetWallMs(int64_t ms);
};

// A menu that records the calls the kit makes on it.
class RecordingMenu : public CCGameMenu {
public:
    explicit RecordingMenu(const std::string& id = "") { m_strMenuId = id; }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void OnMoveIn() override { calls.push_back("OnMoveIn"); }
    void OnMoveOut() override { calls.push_back("OnMoveOut"); }
    void OnSelect(void* sender) override {
        calls.push_back("OnSelect");
        lastSender = sender;
    }
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override {
        calls.push_back("OnEnded:" + targetId);
        lastSender = sender;
        if (passEndedToBase) CCGameMenu::OnEnded(sender, targetId);
    }
    void OnLongEnded(void* sender, std::string targetId) override {
        calls.push_back("OnLongEnded:" + targetId);
    }
    void OnSortChange() override { calls.push_back("OnSortChange"); }
    void OnRecvPacket(SocketPacket*) override { calls.push_back("OnRecvPacket"); }
    void Repeat() { calls.push_back("Repeat"); }

    std::vector<std::string> calls;
    void* lastSender = nullptr;
    bool passEndedToBase = false;
};

}  // namespace menutest
