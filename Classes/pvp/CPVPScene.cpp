/*
 * Builds the duel replay scene: scene() forwards to create(), and init() names and logs it once
 * the base succeeds.
 */
#include "CPVPScene.h"

#include "engine/Log.h"

engine::Scene* CPVPScene::scene() {
    return create();
}

CPVPScene* CPVPScene::create() {
    return engine::CreateInitialised<CPVPScene>();
}

bool CPVPScene::init() {
    if (!engine::Scene::init()) return false;
    setName("CPVPScene");
    engine::log("--CPVPScene::init: duel replay scene started");
    return true;
}
