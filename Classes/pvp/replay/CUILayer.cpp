/*
 * Builds the replay's buttons from a table, together with two hidden result banners, and switches
 * between the playing and the ended set. init() has to succeed first, because SetUI() and
 * fastSpeed() fetch the banners and items by tag and use them directly. A press goes either to
 * fastSpeed() here or to Action(), which hands it to BattlePlayer or PVPManager. Items at the same
 * edge share one spot, so visibility decides which of them is seen.
 */
#include "pvp/replay/CUILayer.h"

#include "pvp/replay/BattlePlayer.h"
#include "pvp/PVPInfoManager.h"
#include "pvp/replay/PVPManager.h"
#include "pvp/replay/PvpArt.h"
#include "battle/hud/CBattleVeil.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "foundation/ResourceManager.h"

namespace {
constexpr int kZBanner = 2, kZMenu = 3;

struct ItemDef {
    int tag;
    const char* normal;
    const char* pressed;
    bool right;  // at the right edge, else at the left
};
// The order matters to init(): the height it takes from the skip item is applied to the whole row
// afterwards.
const ItemDef kItems[] = {
    {CUILayer::kItemFast, "DuelFast.png", "DuelFastClick.png", false},
    {CUILayer::kItemFastOn, "DuelFastOn.png", "DuelFastOnClick.png", false},
    {CUILayer::kItemSkip, "DuelSkip.png", "DuelSkipClick.png", true},
    {CUILayer::kItemReplay, "DuelReplay.png", "DuelReplayClick.png", false},
    {CUILayer::kItemExit, "DuelExit.png", "DuelExitClick.png", true},
};

// The buttons that act on the sequencer and the manager.
void Action(int tag) {
    switch (tag) {
        case CUILayer::kItemSkip:
            BattlePlayer::Instance()->skip();
            break;
        case CUILayer::kItemReplay:
            PVPManager::Instance()->replay();
            break;
        case CUILayer::kItemExit:
            PVPManager::Instance()->quit();
            break;
        default:
            break;
    }
}
}  // namespace

CUILayer* CUILayer::create() {
    return engine::CreateInitialised<CUILayer>();
}

bool CUILayer::init() {
    if (!engine::Layer::init()) return false;
    // Both banners are made up front and hidden, so SetUI() only has to pick one by the duel's
    // result.
    for (int kind : {CBattleVeil::kVictory, CBattleVeil::kLose}) {
        CBattleVeil* banner = CBattleVeil::create(kind);
        if (!banner) return false;
        banner->setVisible(false);
        addChild(banner, kZBanner, kind == CBattleVeil::kVictory ? kTagVictory : kTagDefeat);
    }
    engine::Menu* menu = engine::Menu::create();
    if (!menu) return false;
    menu->setPosition(0, 0);
    addChild(menu, kZMenu, kTagMenu);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const bool tall = IsIphone5(win.width, win.height);
    float y = kTallButtonY;
    for (const ItemDef& def : kItems) {
        engine::Sprite* normal = PvpArt::MakeSprite("", def.normal);
        engine::Sprite* pressed = PvpArt::MakeSprite("", def.pressed);
        const int tag = def.tag;
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(normal, pressed, nullptr, [this, tag](engine::Object*) {
                // The two speed items are two faces of one toggle, so both lead to the same call.
                if (tag == kItemFast || tag == kItemFastOn)
                    fastSpeed();
                else
                    Action(tag);
            });
        if (!item) return false;
        // On other screens the row rests on the bottom edge: a skip item 60 high puts the centres
        // at 30 instead of 100.
        if (def.tag == kItemSkip && !tall) y = item->getContentSize().height / 2;
        menu->addChild(item, 0, def.tag);
    }
    // Positions need a second pass, since the fast items are made before the skip item has settled
    // y.
    for (const ItemDef& def : kItems) {
        engine::Node* item = menu->getChildByTag(def.tag);
        item->setPosition(def.right ? win.width - kButtonInset : kButtonInset, y);
    }
    getItem(kItemFastOn)->setVisible(false);
    return true;
}

engine::MenuItemSprite* CUILayer::getItem(int tag) const {
    engine::Node* menu = getChildByTag(kTagMenu);
    return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(tag)) : nullptr;
}

CBattleVeil* CUILayer::getBanner(bool won) const {
    return dynamic_cast<CBattleVeil*>(getChildByTag(won ? kTagVictory : kTagDefeat));
}

void CUILayer::SetUI(int state) {
    // An unknown state changes nothing, not even the speed.
    if (state != kPlaying && state != kEnded) return;
    const bool won = PVPInfoManager::Instance()->isDuelWon();
    CBattleVeil* banner = getBanner(won);
    getBanner(!won)->setVisible(false);
    const bool playing = state == kPlaying;
    getItem(kItemFast)->setVisible(playing);
    getItem(kItemFastOn)->setVisible(false);
    getItem(kItemSkip)->setVisible(playing);
    getItem(kItemReplay)->setVisible(!playing);
    getItem(kItemExit)->setVisible(!playing);
    // Normal speed goes with the hidden kItemFastOn above; a replay that ended fast therefore
    // starts again at 1 with the plain fast button.
    BattlePlayer::Instance()->setSpeed(1);
    if (playing) {
        banner->setVisible(false);
    } else {
        banner->setVisible(true);
        banner->play();
    }
}

void CUILayer::fastSpeed() {
    // The scheduler's time scale is the toggle's only state: at 1 the press asks for kFastScale
    // and shows kItemFastOn, at 5 it asks for 1 and shows kItemFast.
    const bool fast = engine::Director::getInstance().getScheduler()->getTimeScale() > 1;
    BattlePlayer::Instance()->setSpeed(fast ? 1 : kFastScale);
    getItem(kItemFastOn)->setVisible(!fast);
    getItem(kItemFast)->setVisible(fast);
}
