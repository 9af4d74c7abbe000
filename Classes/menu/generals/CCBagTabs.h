// The tab strip that the general camp, the sell bag and the fragment bag share: bag, sell and fragments.
// Each of the three menus holds its own strip with the tab of its own id marked.
#pragma once

class CCGameLayer;
class CCGameMenu;
class UITable;

class CCBagTabs {
public:
    // The strip on "MainUI" / "ButtonTitlePanel.png" with the tabs of sheet "MainBag"; null without a layer.
    static UITable* Create(CCGameMenu* owner, CCGameLayer* layer);
    // Marks the tab of the owner's menu id (kBagIds) and shows the strip.
    static void Show(UITable* table, const char* menuId);
    // When the sender is one of the strip's tabs, the owner switches to that tab's menu (its own tab
    // leads to itself, which changes nothing) and true is returned.
    static bool OnTab(CCGameMenu* owner, UITable* table, const void* sender);
};
