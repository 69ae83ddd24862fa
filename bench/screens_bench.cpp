// Opening the game's screens: each screen's first opening in a fresh process,
// the median and 99th percentile of later openings (creation, layout, the
// first frame), and the work of each frame while it runs. See
// bench/support/ScreenOpening.h; a screen joins by a case below.
#include <vector>

#include "bench/support/ChatScreenCases.h"
#include "bench/support/FriendScreenCases.h"
#include "bench/support/RoomScreenCases.h"
#include "bench/support/ScreenOpening.h"
#include "core/VNDataManager.h"
#include "screens/MainMenuScene.h"
#include "screens/RoomSelection.h"
#include "screens/WaitingRoom.h"
#include "screens/player/LeadeboardScreen.h"
#include "screens/player/PlayerPreferencesScreen.h"
#include "screens/settings/BlockedUserScreen.h"
#include "screens/settings/GameRuleScene.h"
#include "screens/settings/PrivacyPolicyScene.h"
#include "screens/settings/SettingsScene.h"
#include "screens/settings/SoundSelectionScene.h"

int main(int argc, char** argv) {
    std::vector<benchsupport::ScreenCase> cases = {
        // A returning player's menu, and a first-time player's with the name entry over it.
        {"MainMenu", [] { return MainMenuScene::createScene(false); },
         [] { VNDataManager::getInstance()->setBasicProfileUpdated(true); }},
        {"MainMenuNameEntry", [] { return MainMenuScene::createScene(false); },
         [] { VNDataManager::getInstance()->setBasicProfileUpdated(false); }},
        {"Settings", [] { return SettingsScene::createScene(); }, nullptr},
        {"SoundSelection", [] { return SoundSelectionScene::createScene(); }, nullptr},
        {"Leaderboard", [] { return LeadeboardScreen::createScene(); }, nullptr},
        {"BlockedPlayers", [] { return BlockedUserScreen::createScene(); }, nullptr},
        {"PlayerProfile", [] { return PlayerPreferencesScreen::createScene(); }, nullptr},
        {"GameRules", [] { return GameRuleScene::createScene(); }, nullptr},
        {"PrivacyPolicy", [] { return PrivacyPolicyScene::createScene(); }, nullptr},
        // No server: the room's status requests are refused and its channel cannot connect.
        {"WaitingRoom", [] { return WaitingRoom::createScene("Random Player", 4); }, nullptr},
        {"RoomSelection", [] { return RoomSelection::createScene(); }, nullptr},
    };
    for (const benchsupport::ScreenCase& chat : benchsupport::chatScreenCases()) cases.push_back(chat);
    for (const benchsupport::ScreenCase& room : benchsupport::roomScreenCases()) cases.push_back(room);
    for (const benchsupport::ScreenCase& friends : benchsupport::friendScreenCases()) cases.push_back(friends);
    return benchsupport::screenBenchMain(argc, argv, cases);
}
