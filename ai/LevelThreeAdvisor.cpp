#include "ai/LevelThreeAdvisor.h"

#include "platform/engine/UserDefault.h"

bool SettingsFirstTurnFlag::get() { return engine::UserDefault::getInstance()->getBoolForKey(kKey, false); }

void SettingsFirstTurnFlag::set(bool value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Written every round: skip the write when nothing changes.
    if (store->getBoolForKey(kKey, false) != value) store->setBoolForKey(kKey, value);
}
