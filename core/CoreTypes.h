#pragma once

// Small enumerations of the app core, kept by the game data and the
// settings store and stored as plain ints.

// The screen that is showing (and the one the back key returns to). The
// other screens record no type.
enum SceneType : int {
    SceneTypeNone = 0,
    SceneTypeMainMenu = 1,
    SceneTypeRoomSize = 2,        // room-size chooser
    SceneTypeBuddyPlayBack = 3,   // quick buddy play, as a back target only
    SceneTypeLoading = 6,         // the splash screen
    SceneTypeChatInbox = 7,
    SceneTypeGameTable = 8,
    SceneTypeWaitingRoom = 9,
    SceneTypeGameRules = 16,
    SceneTypeSavedRooms = 17,
    SceneTypeBuddyPlay = 18,
};

// The hand order of the local seat.
enum CardOrderType : int {
    CardOrderAscending = 1,
    CardOrderDescending = 2,
};

// The statistics, in the order of BuddyDetail::statistics.
enum PlayerStatistics : int {
    MATCH_PLAYED = 0,
    MATCH_WON = 1,
    MATCH_LOSE = 2,
    COINS_EARNED = 3,
    LEADERBOARD_RANK = 4,
};

enum ChatPrefrences : int {
    ChatPrefrencesNone = 0,
    ChatPrefrencesBuddies = 1,  // friends only
    ChatPrefrencesAll = 2,
};

enum CardOrderPreferences : int {
    CardOrderPreferencesAscending = 0,
    CardOrderPreferencesDescending = 1,
};

// Which music plays.
enum BGMtag : int {
    BGMtagNone = 0,
    BGMtagMainMenu = 1,
    BGMtagGamePlay = 2,
};

enum BGMVolumeState : int {
    BGMVolumeDucked = 1,  // music paused
    BGMVolumeFull = 10,
};

// The twelve sound effects.
enum SFXType : int {
    SFXButtonClick = 1,
    SFXAlert = 2,
    SFXPlaceCard = 3,
    SFXCardCut = 4,
    SFXWinning = 5,
    SFXCardFolding = 6,
    SFXTimer = 7,
    SFXLosing = 8,
    SFXWaiting = 9,
    SFXCardDealing = 10,
    SFXCardShuffling = 11,
    SFXCardBorrow = 12,
};
