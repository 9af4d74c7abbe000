#include "LoginSence.h"

#include "engine/Log.h"

engine::Scene* LoginSence::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("LoginSence");
    if (LoginSence* layer = LoginSence::create()) scene->addChild(layer);
    return scene;
}

LoginSence* LoginSence::create() {
    return engine::CreateInitialised<LoginSence>();
}

bool LoginSence::init() {
    if (!engine::Layer::init()) return false;
    engine::log("--LoginSence::init: login scene started");
    return true;
}
