#pragma once

// 0 a game on the device against computer seats (also the tutorial game);
// 1 online. 2 is treated as online wherever the mode is tested; the guided
// first game is 3 on the table screen, which runs it as a bot game.
enum GameMode : int {
    GameModeBot = 0,
    GameModeOnline = 1,
    GameModeOnlineBuddy = 2,
    GameModeTutorial = 3,
};

inline bool isOnlineMode(int mode) { return mode == GameModeOnline || mode == GameModeOnlineBuddy; }

// The computer seats' level; the level choice offers 0, 2 and 3.
enum BotLevel : int {
    BotLevelBasic = 0,
    BotLevelIntermediate = 2,
    BotLevelAdvanced = 3,
};

enum GameState : int {
    GameStateBeforeDeal = 0,
    GameStatePlaying = 1,
    GameStateDealing = 2,
    GameStateBorrowing = 3,  // a seat is receiving borrowed cards
};

enum RoundType : int {
    RoundTypeLead = 0,
    RoundTypeFollow = 1,
};

enum PlayerType : int {
    PlayerTypeLocal = 1,
    PlayerTypeRemote = 2,
    PlayerTypeComputer = 3,
    PlayerTypeAssistant = 4,
};

enum SeatState : int {
    SeatStateActive = 1,
    SeatStateDisconnected = 2,
    SeatStateFinished = 3,
};

enum RoundEndType : int {
    RoundEndFoldAway = 0,
    RoundEndCut = 1,
};
