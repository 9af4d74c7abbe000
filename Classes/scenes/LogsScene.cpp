/*
 * Shows a logo centred on a black background for a fixed time, then replaces itself with the login
 * scene. A delayed callback on the logo drives the change, with no per-frame update here.
 */
#include "LogsScene.h"

#include "LoginSence.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "ui/ResFactory.h"

namespace {
const char kLogoPicture[] = "brenmologo.png";
}

engine::Scene* LogsScene::Scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("LogsScene");
    if (LogsScene* layer = LogsScene::create()) scene->addChild(layer);
    return scene;
}

LogsScene* LogsScene::create() {
    return engine::CreateInitialised<LogsScene>();
}

bool LogsScene::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height));
    engine::Sprite* logo = engine::Sprite::create(kLogoPicture);
    logo->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(logo);
    // The sequence runs its steps in order, so AnimateOver() is called only after the delay of
    // kLogoSeconds has ended.
    logo->runAction(engine::Sequence::createWith(engine::DelayTime::create(kLogoSeconds),
                                                 engine::CallFunc::create([this] { AnimateOver(); })));
    return true;
}

void LogsScene::AnimateOver() {
    engine::trace("------Animate Over");
    // Building the scene already creates and initialises its login manager, before the logo scene
    // is replaced.
    engine::Scene* next = LoginSence::scene();
    ResFactory::Instance()->AddMask(next);
    engine::Director::getInstance().replaceScene(next);
}
