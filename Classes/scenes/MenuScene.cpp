#include "MenuScene.h"

#include "engine/Log.h"
#include "ui/CCGameLayer.h"

engine::Scene* MenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("MenuScene");
    CCGameLayer::InitSence(scene);
    if (MenuScene* layer = MenuScene::create()) scene->addChild(layer);
    return scene;
}

MenuScene* MenuScene::create() {
    return engine::CreateInitialised<MenuScene>();
}

bool MenuScene::init() {
    if (!engine::Layer::init()) return false;
    engine::log("--MenuScene::init: main-menu scene started");
    return true;
}
