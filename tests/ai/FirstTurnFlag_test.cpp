#include <gtest/gtest.h>

#include "ai/LevelThreeAdvisor.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/TempDir.h"

namespace {

// The flag lives in the settings store under "PlayerFirstTurn", where the
// local seat writes it; a fresh store reads false.
TEST(FirstTurnFlagTest, KeptInTheSettingsStore) {
    testsupport::TempDir dir;
    engine::UserDefault::setDatabasePath(dir.file("settings.sqlite"));
    SettingsFirstTurnFlag flag;
    EXPECT_FALSE(flag.get());
    engine::UserDefault::getInstance()->setBoolForKey("PlayerFirstTurn", true);
    EXPECT_TRUE(flag.get());
    flag.set(false);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("PlayerFirstTurn", true));
    flag.set(true);
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(SettingsFirstTurnFlag().get());
    engine::UserDefault::setDatabasePath("");
    engine::UserDefault::destroyInstance();
}

}  // namespace
