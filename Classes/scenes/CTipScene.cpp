/*
 * Runs as a chain of callbacks: init starts the first picture, the end of its action sequence
 * starts the second, and the end of that one replaces the scene with the battle.
 */
#include "CTipScene.h"

#include "battle/BattleManager.h"
#include "battle/BattleSence.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "ui/ResFactory.h"

namespace {
const char kFirstPicture[] = "MainChooseWord1.png";
const char kSecondPicture[] = "MainChooseWord2.png";
}  // namespace

CTipScene* CTipScene::create() {
    return engine::CreateInitialised<CTipScene>();
}

bool CTipScene::init() {
    if (!engine::Scene::init()) return false;
    setName("CTipScene");
    ShowPicture(kFirstPicture, &CTipScene::ShowPic2);
    return true;
}

void CTipScene::ShowPic2() {
    ShowPicture(kSecondPicture, &CTipScene::DoEnd);
}

// With two seconds per picture, each fade takes one second, so DoEnd comes about four seconds
// after the start. The callback is the last action of the sprite's own sequence, so a sprite is
// needed even when its picture is missing.
void CTipScene::ShowPicture(const char* frame, void (CTipScene::*next)()) {
    engine::SpriteFrame* picture = ResFactory::Instance()->GetSpriteFrame("", frame);
    if (!picture) {
        engine::log("--CTipScene::ShowPicture: no picture \"%s\"", frame);
        picture = ResFactory::Instance()->GetPlaceholderFrame();
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(picture);
    if (!sprite) sprite = engine::Sprite::create();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    sprite->setOpacity(0);
    addChild(sprite);
    const float half = kPictureSeconds * 0.5f;
    sprite->runAction(
        engine::Sequence::createWith(engine::FadeIn::create(half), engine::FadeOut::create(half),
                                     engine::CallFunc::create([this, next] { (this->*next)(); })));
}

void CTipScene::DoEnd() {
    // The stage id is set before the battle scene is created, so it is in place while that scene
    // is built.
    BattleManager::s_stageID = kTutorialStage;
    engine::Director::getInstance().replaceScene(BattleSence::scene());
}
