#pragma once

#include <functional>
#include <string>

#include "table/GameTypes.h"

namespace engine {
class Node;
}
class CardProperties;
class PlayerProperties;
class RoundResult;
class SeatAssistant;
class VNGameManager;
class VNPlayer;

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
    // Online, as the lost-connection pop-up comes: the loading indicator
    // goes and the table tries no further rejoin.
    std::function<void()> stopReconnecting;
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

// What the table asks of the computer players, who sit above it: their
// seats, the top level's advisor and the local seat's assistant. The
// application fills these once at start-up (`installComputerPlayers`), as do
// the tests that open tables; headless games of computer seats make their
// seats themselves. An empty hook makes nothing.
struct ComputerPlayerHooks {
    // A computer seat of a game on the device.
    std::function<VNPlayer*(GameMode mode, BotLevel level, PlayerProperties* record, int seatIndex,
                            engine::Node* tableNode, RoundResult* banners)>
        makeSeat;
    // Level 3: sets up the advisor once the seats exist.
    std::function<void(VNGameManager& manager)> makeAdvisor;
    // The local seat's assistant, its hand the record's cards.
    std::function<SeatAssistant*(GameMode mode, PlayerProperties* record)> makeAssistant;
};

// The one set the table screen and the local seat read.
ComputerPlayerHooks& computerPlayerHooks();

// Sound effect numbers the table plays.
enum TableSoundEffect : int {
    SfxClick = 1,
    SfxCardPlaced = 3,
    SfxCardCut = 4,
    SfxDealing = 10,
    SfxBorrow = 12,
};
