// The tab strip that the three campaign maps share: the chapter map, the hero stages and the event stages.
// Each map holds its own strip; a tab switches from the map to the tab's map.
#pragma once
#include <string>

class CCGameLayer;
class CCGameMenu;
class UITable;

class CCMapTabs {
public:
    static const char* const kMapIds[3];  // the menu of each tab, left to right

    // The strip on "MainUI" / "ButtonTitlePanel.png" with the tabs of sheet "FrameStage", placed under the
    // title and hidden; null without a layer or its picture.
    static UITable* Create(CCGameMenu* owner, CCGameLayer* layer);
    // Shows the strip with the tab of the menu id marked.
    static void Show(UITable* table, const std::string& menuId);
    // When the sender is one of the strip's tabs, the owner switches to that tab's map and true is returned.
    static bool OnTab(CCGameMenu* owner, UITable* table, const void* sender);
};
