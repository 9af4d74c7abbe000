/*
 * Builds one warning box for each kind of upgrade failure, closes the one whose OK is pressed, and
 * plays a one-shot level-up animation. create hands the new menu straight to InitMenu, which fills
 * m_pPopup in the order of EPopup. PopupOfStatus turns a status into that same index, and GetPopup
 * turns the index into a box. OnEnded ties the boxes to the model, as closing one also resets the
 * upgrade fields in GameInfo. The animation leaves no state in the menu: its sprite lives on a UI
 * layer and removes itself.
 */
#include "menu/generals/CCSoldierTeamMenu.h"

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"

namespace {
struct PopupTexts {
    const char* title;
    const char* text;
};
// Indexed by EPopup, so the rows must stay in the order of the enum; a swapped row would show the
// wrong reason for a failure.
const PopupTexts kPopupTexts[CCSoldierTeamMenu::kPopupCount] = {
    {"MainPanelTitleError", "SpecializationWarning_0017"},
    {"MainPanelSoldierNotEnoughMoney", "SpecializationWarning_0089"},
    {"MainPanelSoldierNotEnoughLevel", "SpecializationWarning_0090"},
    {"MainPanelSoldierNotEnoughWine", "SpecializationWarning_0091"},
    {"MainPanelTitleNetworkWeak", "SpecializationWarning_0017"},
};
const char kLevelUpFramePrefix[] = "ClearLevelUp";
}  // namespace

CCSoldierTeamMenu* CCSoldierTeamMenu::create(MenuManger* manager) {
    auto* menu = new CCSoldierTeamMenu();
    menu->InitMenu(manager);
    return menu;
}

CCSoldierTeamMenu::~CCSoldierTeamMenu() {
    for (CCWarnInfoPopup*& popup : m_pPopup) {
        delete popup;
        popup = nullptr;
    }
}

void CCSoldierTeamMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    for (int i = 0; i < kPopupCount; ++i) {
        m_pPopup[i] = CCWarnInfoPopup::create(this, false);
        m_pPopup[i]->SetTitle(kPopupTexts[i].title);
        m_pPopup[i]->SetInfo(kPopupTexts[i].text);
    }
}

void CCSoldierTeamMenu::FixedUpdate() {
    for (CCWarnInfoPopup* popup : m_pPopup)
        if (popup) popup->FixedUpdate();
}

// The loop stops at the first box whose OK button is the sender. A sender that matches no box
// leaves the model untouched.
void CCSoldierTeamMenu::OnEnded(void* sender, std::string) {
    for (CCWarnInfoPopup* popup : m_pPopup) {
        if (!popup || !popup->IsOkButton(sender)) continue;
        popup->OnMoveOut();
        GameInfo::s_gameInfo.m_nSoldierUpgradeState = 0;
        GameInfo::s_gameInfo.m_unSoldierUpgradeValue = 0;
        return;
    }
}

CCSoldierTeamMenu::EPopup CCSoldierTeamMenu::PopupOfStatus(int status) {
    switch (status) {
        case 2:
            return kPopupMoney;
        case 3:
            return kPopupLevel;
        case 4:
            return kPopupMaterial;
        default:
            return kPopupNetwork;
    }
}

// Gives null for kPopupCount or any other value outside the array, so test the result before use.
CCWarnInfoPopup* CCSoldierTeamMenu::GetPopup(EPopup which) const {
    return which >= 0 && which < kPopupCount ? m_pPopup[which] : nullptr;
}

void CCSoldierTeamMenu::LevelUpCallBack(engine::Object* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) node->removeFromParentAndCleanup(true);
}

void CCSoldierTeamMenu::PlayLevelUp() {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_10) : nullptr;
    if (!layer) return;
    std::vector<engine::SpriteFrame*> frames;
    // A missing frame is skipped and does not end the search, so a gap in the names just shortens
    // the animation. With the full set it lasts 26 * 0.05 = 1.3 seconds.
    for (int i = 1; i <= kLevelUpFrames; ++i) {
        const std::string name = kLevelUpFramePrefix + std::to_string(i) + ".png";
        if (engine::SpriteFrame* frame = ResFactory::Instance()->GetSpriteFrame("", name))
            frames.push_back(frame);
    }
    if (frames.empty()) {
        engine::log("---CCSoldierTeamMenu::PlayLevelUp: no frames \"%s\"", kLevelUpFramePrefix);
        return;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames.front());
    if (!sprite) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    sprite->setScale(kLevelUpScale);
    layer->addChild(sprite, kLevelUpZ);
    // RemoveSelf has to come last: it takes the sprite off the layer when the frames have run, and
    // without it the picture would stay there.
    sprite->runAction(engine::Sequence::createWith(
        engine::Animate::create(engine::Animation::create(frames, kLevelUpFrameSeconds, 1)),
        engine::RemoveSelf::create()));
}
