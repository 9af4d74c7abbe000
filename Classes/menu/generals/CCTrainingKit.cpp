#include "menu/generals/CCTrainingKit.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"
#include "menu/CCBagList.h"
#include "menu/CCMenuFlash.h"
#include "menu/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/panels/UITable.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"
#include "menu/CCMenuTopButton.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/effects/OtherEffectNode.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

const char kTableSheet[] = "MainUI";
const char kTableFrame[] = "ButtonTitlePanel.png";
const char kTabSheet[] = "MainPractice";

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
    table->SetPosition(c.x + kTableX * win.width, c.y + kTableY * win.height * 0.5f);
    table->OnHide();
    return table;
}

void CCTrainingKit::ShowTable(UITable* table, int current) {
    if (!table) return;
    table->OnShow();
    table->SetBigState(current);
    table->SetLevelGates(static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel));
}

bool CCTrainingKit::OnTab(CCGameMenu* menu, UITable* table, const void* sender) {
    if (!menu || !table || !sender) return false;
    int state = 0;
    for (int s : {UITable::kLeft, UITable::kMiddle, UITable::kRight})
        if (table->GetCmd(s) && sender == table->GetCmd(s)) state = s;
    if (state == 0) return false;
    if (table->GetCmd(state)->IsGray()) return true;  // below its level: the tab does nothing
    MenuManger* manager = menu->GetMenuManger();
    const std::string target = UITable::kTrainingIds[state - 1];
    CCGameMenu* screen = manager ? manager->GetGameMenu(target) : nullptr;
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

CCMenuClickButton* CCTrainingKit::CreateButton(CCGameMenu* menu, const std::string& sheet,
                                               const std::string& frame, float x, float y,
                                               const std::string& target) {
    CCGameLayer* layer = MenuLayer(menu ? menu->GetMenuManger() : nullptr);
    CCMenuClickButton* button = layer ? CCMenuClickButton::create(sheet, frame, layer) : nullptr;
    if (!button) return nullptr;
    button->OnInit(menu, target);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Point c = WindowCentre();
    button->SetPosition(c.x + x * win.width, c.y + y * win.height * 0.5f);
    button->OnHide();
    return button;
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

void CCTrainingKit::RunFlash(CCMenuAnime* picture, bool sound, std::function<void()> done) {
    if (sound) GameInfo::s_gameInfo.m_audio.PlaySound(kLevelUpSound);
    const engine::Point c = WindowCentre();
    if (!CCMenuFlash::Run(picture, c.x, c.y, done) && done) done();  // no picture: the gains still rise
}

void CCTrainingKit::RunRisingTexts(MenuManger* manager, std::vector<std::string>& texts,
                                   const engine::Point& at) {
    if (texts.empty()) return;
    CCGameLayer* layer = MenuLayer(manager);
    OtherEffectNode* node = layer ? OtherEffectNode::create() : nullptr;
    if (node) {
        node->setPosition(at);
        layer->addChild(node, kRisingTextZ);
        node->runEffect(texts);
    }
    texts.clear();
}

void CCTrainingKit::RemoveFromBag(MenuManger* manager, const std::vector<unsigned>& bagIds) {
    if (CCBagList* list = manager ? manager->GetBagList() : nullptr) {
        for (unsigned id : bagIds)
            if (!list->DelItem(id)) engine::log("---CCTrainingKit::RemoveFromBag: no bag id %u", id);
        return;
    }
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    for (unsigned id : bagIds) {
        auto& bag = user.m_vecBag;
        auto it = std::find_if(bag.begin(), bag.end(), [id](const SUserBagGeneralInfo* e) {
            return e && e->m_pGeneral && static_cast<unsigned>(e->m_pGeneral->m_nBagId) == id;
        });
        if (it == bag.end()) {
            engine::log("---CCTrainingKit::RemoveFromBag: no bag id %u", id);
            continue;
        }
        delete *it;
        bag.erase(it);
    }
    user.ResetGeneralTeamInfo();
}
