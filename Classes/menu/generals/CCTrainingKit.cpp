/*
 * Builds the widgets of the training screens and runs the behaviour they share, from tab switches
 * to the deletion of used-up generals. A screen makes its panel first, because CreatePicture,
 * CreateButton and their like hang each widget on it through Put and Attach, at a fraction of the
 * panel's size. Widgets that take touches are then also added to the menu under the same key. A
 * missing manager or layer yields null, and Show, Blink and TintRed accept null, so a partly built
 * screen can still run. No state is held here: it lives in the widgets, their running actions and
 * the player's bag.
 */
#include "menu/generals/CCTrainingKit.h"

#include <algorithm>
#include <utility>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/lists/CCBagList.h"
#include "menu/buttons/CCEmptyChangeMenuButton.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "ui/CCGameLayer.h"
#include "ui/CCSpriteManager.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/views/CItemIcon.h"
#include "ui/effects/OtherEffectNode.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

const char kTableSheet[] = "MainUI";
const char kTableFrame[] = "ButtonTitlePanel.png";
const char kTabSheet[] = "MainPractice";

// Marks the tint action on a label, so that TintRed can stop it and IsTinting can find it without
// touching other actions.
constexpr int kTintTag = 0x7131;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRed(255, 0, 0);

CCGameLayer* MenuLayer(MenuManger* manager) {
    return manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
}

engine::Point WindowCentre() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return engine::Point(win.width * 0.5f, win.height * 0.5f);
}

}  // namespace

UITable* CCTrainingKit::CreateTable(CCGameMenu* menu, MenuManger* manager) {
    CCGameLayer* layer = MenuLayer(manager);
    if (!layer) return nullptr;
    UITable* table = UITable::create(kTableSheet, kTableFrame, layer, menu);
    if (!table) return nullptr;
    table->InitCmds(kTabSheet, "ButtonUpgrade.png", "ButtonRebirth.png", "ButtonPractice.png");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Point c = WindowCentre();
    // kTableX is a share of the whole width, but kTableY of half the height. In a 1000 by 800
    // window the strip stands at 500 - 50 = 450 and 400 + 230 = 630.
    table->SetPosition(c.x + kTableX * win.width, c.y + kTableY * win.height * 0.5f);
    table->OnHide();
    return table;
}

void CCTrainingKit::ShowTable(UITable* table, int current) {
    if (!table) return;
    table->OnShow();
    table->SetBigState(current);
    // The gates are set at each showing, so a level gained since the strip was created counts. The
    // cast drops any fraction of the level.
    table->SetLevelGates(static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel));
}

bool CCTrainingKit::OnTab(CCGameMenu* menu, UITable* table, const void* sender) {
    if (!menu || !table || !sender) return false;
    int state = 0;
    // State 0 means that no tab matched, which works because the tabs count from 1. A tab that was
    // not created is passed over, so it cannot match.
    for (int s : {UITable::kLeft, UITable::kMiddle, UITable::kRight})
        if (table->GetCmd(s) && sender == table->GetCmd(s)) state = s;
    if (state == 0) return false;
    if (table->GetCmd(state)->IsGray()) return true;  // below its level: the tab does nothing
    MenuManger* manager = menu->GetMenuManger();
    // The ids are stored from index 0 while the tabs count from 1, so tab 3 reads entry 2.
    const std::string target = UITable::kTrainingIds[state - 1];
    CCGameMenu* screen = manager ? manager->GetGameMenu(target) : nullptr;
    // The selection is emptied before the switch, so the screen does not open with the general of
    // an earlier visit. The casts pick the setter that fits the screen's type; a null screen fails
    // all three, and the switch below is still requested.
    if (auto* s = dynamic_cast<CCStrengthenMenu*>(screen)) s->SetSelectedGeneralInfo(nullptr);
    if (auto* r = dynamic_cast<CCGeneralRebirthMenu*>(screen)) r->setEvoGeneralInfo(nullptr);
    if (auto* p = dynamic_cast<CCPracticeMenu*>(screen)) p->SetSelectedGeneralInfo(nullptr);
    if (screen == menu) {
        // The manager does not switch to the menu already shown: the screen is built again.
        menu->OnMoveOut();
        menu->MoveIn();
    } else {
        menu->ChangeToMenu(target);
    }
    return true;
}

SLabelAtlasInfo CCTrainingKit::MoneyFont() {
    SLabelAtlasInfo info;
    info.strMapFile = "MainNum";
    // A label atlas counts its cells from startChar by character code. Starting at '.', the cell
    // of '/' is 1 and that of '0' is 2; PowerFont starts at '/', which puts '0' at 1. Changing the
    // start character without the picture would show wrong digits.
    info.itemWidth = 16;
    info.itemHeight = 18;
    info.startChar = '.';
    info.alignment = kAlignCentre;
    return info;
}

SLabelAtlasInfo CCTrainingKit::PowerFont() {
    SLabelAtlasInfo info;
    info.strMapFile = "MainPowerNum";
    info.itemWidth = 16;
    info.itemHeight = 22;
    info.startChar = '/';
    info.alignment = kAlignCentre;
    return info;
}

float CCTrainingKit::ShownY(const CCTransform& widget, bool shown) {
    // `shown` must tell the widget's real state at the moment of the call. Passing false for a
    // visible widget gives a y that is too low by kHideOffset.
    return widget.GetRenderPositionY() - (shown ? 0 : CCTransform::kHideOffset);
}

CCGameLayer* CCTrainingKit::Layer(MenuManger* manager, int priority) {
    return manager ? manager->GetLayer(priority) : nullptr;
}

CCMenuAnime* CCTrainingKit::CreatePanel(MenuManger* manager, const std::string& sheet,
                                        const std::string& frame, float x, float y) {
    CCGameLayer* layer = MenuLayer(manager);
    CCMenuAnime* panel = layer ? CCMenuAnime::create(sheet, frame, layer, false) : nullptr;
    if (!panel) return nullptr;
    // A panel without a size is logged but still returned. Attach multiplies by that size, so
    // every child offset becomes 0 in that direction.
    if (panel->GetWidth() <= 0 || panel->GetHeight() <= 0)
        engine::log("---CCTrainingKit::CreatePanel: no size for %s: the widgets stand at its centre",
                    frame.c_str());
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Point c = WindowCentre();
    // As with the strip, x is a share of the full width and y of half the height: y = 0.5 in a
    // window 800 high is 200 above the centre.
    panel->SetPosition(c.x + x * win.width, c.y + y * win.height * 0.5f);
    panel->OnHide();
    return panel;
}

bool CCTrainingKit::Attach(CCTransform* panel, const std::string& key, CCTransform* child, float x, float y,
                           int z) {
    // AddChildTransform comes last, so a missing panel or child is caught before it. On failure
    // the child has no parent, and Put deletes it.
    if (!panel || !child || !panel->AddChildTransform(key, child)) return false;
    // Offsets run from the panel's centre. With a width of 600, x = -0.25 gives -150. The size is
    // read once here, so a panel resized later does not move its children.
    child->SetLocalPos(x * panel->GetWidth(), y * panel->GetHeight());
    child->SetLocalZOrder(z);
    return true;
}

CCMenuAnime* CCTrainingKit::CreatePicture(CCTransform* panel, MenuManger* manager, const std::string& key,
                                          const std::string& sheet, const std::string& frame, float x,
                                          float y, int z, int priority) {
    CCGameLayer* layer = Layer(manager, priority);
    // The result of create needs no check of its own: Attach refuses a null child, and the delete
    // in Put does nothing on null.
    return layer ? Put(panel, key, CCMenuAnime::create(sheet, frame, layer, false), x, y, z) : nullptr;
}

CCMenuClickButton* CCTrainingKit::CreateButton(CCTransform* panel, CCGameMenu* menu, const std::string& key,
                                               const std::string& sheet, const std::string& frame, float x,
                                               float y, const std::string& target) {
    CCGameLayer* layer = MenuLayer(menu ? menu->GetMenuManger() : nullptr);
    CCMenuClickButton* button = layer ? CCMenuClickButton::create(sheet, frame, layer) : nullptr;
    if (button) button->OnInit(menu, target);
    // The pointer is replaced by Put's answer, because Put deletes a button whose key is taken.
    // Using the old pointer after this line would touch freed memory.
    button = Put(panel, key, button, x, y);
    // Only a button that the panel accepted is added to the menu. The menu cannot be null here,
    // since without one there is no layer and so no button.
    if (button) menu->AddChild(key, button);
    return button;
}

CCEmptyChangeMenuButton* CCTrainingKit::CreateArea(CCTransform* panel, CCGameMenu* menu,
                                                   const std::string& key, const engine::Size& size, float x,
                                                   float y, int z, int priority) {
    CCGameLayer* layer = Layer(menu ? menu->GetMenuManger() : nullptr, priority);
    CCEmptyChangeMenuButton* area = layer ? CCEmptyChangeMenuButton::create(layer, size) : nullptr;
    if (area) area->OnInit(menu, "");
    // The order is the same as in CreateButton: Put first, then the menu, so the menu never
    // receives an area that Put has deleted.
    area = Put(panel, key, area, x, y, z);
    if (area) menu->AddChild(key, area);
    return area;
}

CCLabelAtlasNumber* CCTrainingKit::CreateNumber(CCTransform* panel, MenuManger* manager,
                                                const std::string& key, const SLabelAtlasInfo& font,
                                                int digits, float x, float y) {
    CCGameLayer* layer = MenuLayer(manager);
    return layer ? Put(panel, key, CCLabelAtlasNumber::create(font, layer, digits, false), x, y) : nullptr;
}

CCFontShadowEx* CCTrainingKit::CreateText(CCTransform* panel, MenuManger* manager, const std::string& key,
                                          float fontSize, const engine::Size& box, float x, float y) {
    CCGameLayer* layer = MenuLayer(manager);
    // The text starts empty and hidden; the screen fills it in and shows it later.
    CCFontShadowEx* text =
        layer ? CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, fontSize, box, layer)
              : nullptr;
    if (text) text->SetHorizontalAlignment(CCFontEx::kAlignCentre);
    return Put(panel, key, text, x, y);
}

CCGeneralHeadButton* CCTrainingKit::CreateHead(CCTransform* panel, CCGameMenu* menu, const std::string& key,
                                               float x, float y, int z) {
    CCGameLayer* layer = MenuLayer(menu ? menu->GetMenuManger() : nullptr);
    CCGeneralHeadButton* head =
        layer ? CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait) : nullptr;
    if (head) head->OnInit(menu, "");
    // Put may delete the head, so it too is added to the menu only afterwards, through the pointer
    // Put returns.
    head = Put(panel, key, head, x, y, z);
    if (head) menu->AddChild(key, head);
    return head;
}

CItemIcon* CCTrainingKit::CreateItemIcon(CCTransform* panel, MenuManger* manager, const std::string& key,
                                         const std::string& itemId, float x, float y) {
    CCGameLayer* layer = Layer(manager, EPRIORITY_UI_10);
    return layer ? Put(panel, key, CItemIcon::create(itemId, layer, layer), x, y) : nullptr;
}

// The blocker is not a child of any panel, so hiding a screen's panel leaves it in place. Whoever
// shows it must also hide it, or touches stay blocked.
CCEmptyChangeMenuButton* CCTrainingKit::CreateBlocker(MenuManger* manager) {
    CCGameLayer* layer = Layer(manager, EPRIORITY_UI_10);
    if (!layer) return nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    CCEmptyChangeMenuButton* blocker = CCEmptyChangeMenuButton::create(layer, win);
    const engine::Point c = WindowCentre();
    blocker->SetPosition(c.x, c.y);
    blocker->OnHide();
    return blocker;
}

void CCTrainingKit::Blink(CCMenuAnime* picture, bool on, float seconds, float pause) {
    if (!picture) return;
    // The running fade is stopped in both cases: switching on twice would otherwise start a second
    // fade over the first, and switching off would leave one running on a hidden picture.
    picture->StopFadeAction();
    if (!on) {
        picture->OnHide();
        return;
    }
    picture->OnShow();
    picture->OnButtonFade(seconds, pause);
}

void CCTrainingKit::TintRed(CCLabelAtlasNumber* number, bool on) {
    if (!number) return;
    // Any earlier tint is stopped first, so repeated calls with `on` do not pile up actions on the
    // label.
    if (engine::LabelAtlas* label = number->GetLabel()) label->stopActionByTag(kTintTag);
    // A stopped tint can leave the label at a colour between red and white, so white is restored
    // even when a new tint follows.
    number->SetColor(kWhite, true);
    if (!on) return;
    // Red is set directly as well, so the number is red from the start and stays red when it has
    // no label to run the action on.
    number->SetColor(kRed, true);
    if (engine::LabelAtlas* label = number->GetLabel()) {
        engine::Action* tint = CCSpriteManager::CreateTintRed(kTintSeconds);
        tint->setTag(kTintTag);
        label->runAction(tint);
    }
}

bool CCTrainingKit::IsTinting(const CCLabelAtlasNumber* number) {
    // This reports the running action, not the colour: a number that is red but has no label
    // answers false.
    const engine::LabelAtlas* label = number ? number->GetLabel() : nullptr;
    return label && label->getActionByTag(kTintTag) != nullptr;
}

CCMenuClickButton* CCTrainingKit::CreateReturn(CCGameMenu* menu) {
    return menu
               ? CCTeamRules::MakeReturn(menu->GetMenuManger(), menu, "MainUI", "MainButtonBack.png", "PARTY")
               : nullptr;
}

CCMenuAnime* CCTrainingKit::CreateFlash(MenuManger* manager, const std::string& sheet,
                                        const std::string& frame) {
    CCGameLayer* layer = MenuLayer(manager);
    if (!layer) return nullptr;
    CCMenuAnime* picture = CCMenuAnime::create(sheet, frame, layer, false);
    if (picture) picture->OnHide();
    return picture;
}

void CCTrainingKit::RunFlash(CCMenuAnime* picture, bool sound, std::function<void()> done,
                             std::function<void()> duringFade) {
    if (sound) GameInfo::s_gameInfo.m_audio.PlaySound(kLevelUpSound);
    const engine::Point c = WindowCentre();
    // `done` is passed without a move because it is still needed here when Run answers false; it
    // is then called at once, within this call. The last test keeps an empty function from being
    // called, which would throw.
    if (!CCMenuFlash::Run(picture, c.x, c.y, done, std::move(duringFade)) && done)
        done();  // no picture: the gains still rise
}

void CCTrainingKit::RunRisingTexts(MenuManger* manager, std::vector<std::string>& texts,
                                   const engine::Point& at) {
    if (texts.empty()) return;
    CCGameLayer* layer = MenuLayer(manager);
    OtherEffectNode* node = layer ? OtherEffectNode::create() : nullptr;
    if (node) {
        node->setPosition(at);
        // The node joins the layer before its effect starts, and the layer keeps it from then on.
        layer->addChild(node, kRisingTextZ);
        node->runEffect(texts);
    }
    // The list is emptied even when there was no layer to show it on, so old gains do not rise
    // together with the next ones.
    texts.clear();
}

void CCTrainingKit::RemoveFromBag(MenuManger* manager, const std::vector<unsigned>& bagIds) {
    // With a bag list, DelItem does the work and the function returns before the direct deletion
    // below, so no entry is handled twice. An unknown id is logged and the remaining ids are still
    // processed.
    if (CCBagList* list = manager ? manager->GetBagList() : nullptr) {
        for (unsigned id : bagIds)
            if (!list->DelItem(id)) engine::log("---CCTrainingKit::RemoveFromBag: no bag id %u", id);
        return;
    }
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    for (unsigned id : bagIds) {
        auto& bag = user.m_vecBag;
        // The search starts again for each id, since erase invalidates the iterators behind it.
        // For ids {5, 5} the first removes the entry and the second finds nothing and is only
        // logged.
        auto it = std::find_if(bag.begin(), bag.end(), [id](const SUserBagGeneralInfo* e) {
            return e && e->m_pGeneral && static_cast<unsigned>(e->m_pGeneral->m_nBagId) == id;
        });
        if (it == bag.end()) {
            engine::log("---CCTrainingKit::RemoveFromBag: no bag id %u", id);
            continue;
        }
        // The bag holds plain pointers, so erase alone would leak the entry. It is deleted first,
        // while the iterator is still valid.
        delete *it;
        bag.erase(it);
    }
    // The teams are rebuilt once, after the last deletion. Until then they may point at deleted
    // generals, so nothing that reads the teams belongs inside the loop.
    user.ResetGeneralTeamInfo();
}
