#pragma once

#include <functional>
#include <string>

class CardProperties;

// A message for the table screen's pop-up: type 1 shows one button, type 2
// two; the first callback belongs to the first button.
struct TablePopupMessage {
    int type = 1;
    std::string title;
    std::string text;
    std::string firstButton;
    std::string secondButton;
    std::function<void()> onFirst;
    std::function<void()> onSecond;
};

// Everything the game controller asks of the world outside the table's model:
// sound, the pop-up, the result screen, paying coins. The table screen wires
// these to the app's managers; headless games leave them empty or observe
// them. Every hook may be empty.
struct TableHooks {
    std::function<void(int effect)> playSoundEffect;       // sound effect number 1 to 12
    std::function<void(bool lowered)> setMusicLowered;     // the deal lowers the music
    std::function<void(const TablePopupMessage&)> showPopup;
    std::function<void()> hideBannerAd;
    std::function<void(int seatCount)> logBotPlayersEntered;
    // The local player finished a game on the device and won these coins.
    std::function<void(int coins)> payGameCoins;
    // The game is over: open the result screen (position -1 is a lost game).
    std::function<void(int position, int seatCount, int gameMode)> showResult;
    // The local player's seat, ranked: the sign-in manager refreshes its details.
    std::function<void()> refreshPlayerDetails;
    // The lost-connection pop-up's button: leave the table for the main menu.
    std::function<void()> leaveTable;
    // Online: send the local player's card ("card_decision") or borrow
    // request ("request_card", the lender's room player id) to the server.
    std::function<void(const CardProperties& card)> sendCardDecision;
    std::function<void(int lenderRoomPlayerId)> sendRequestCards;
    // Online: the table differs from the server's record; rebuild it.
    std::function<void()> serverResyncRequest;
    // Online: close the game-room channel (dropping the table's callbacks
    // first) and open the main menu: the way out of the "out of GAME" pop-up.
    std::function<void()> closeChannel;
    std::function<void()> openMainMenu;
    // The game data's game coins (the value of the local player's dealt hand).
    std::function<int()> gameCoins;
};

// Sound effect numbers the table plays.
enum TableSoundEffect : int {
    SfxClick = 1,
    SfxCardPlaced = 3,
    SfxCardCut = 4,
    SfxDealing = 10,
    SfxBorrow = 12,
};
