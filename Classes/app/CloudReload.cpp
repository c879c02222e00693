// CloudReload: restart at the intro after a cloud load; see the header.
// Depends on: CloudKeyManager, ProfileSaver, IntroScene, engine/core/Director.
#include "app/CloudReload.h"

#include "app/IntroScene.h"
#include "app/ProfileSaver.h"
#include "engine/core/Director.h"
#include "profile/CloudKeyManager.h"

bool CloudReload::Check() {
    CloudKeyManager& cloud = CloudKeyManager::getInstance();
    if (cloud.cloudLoadEnded == 0) return false;
    cloud.cloudLoadEnded = 0;
    ProfileSaver::Reset();
    eng::Director::getInstance()->replaceScene(IntroScene::createScene());
    return true;
}
