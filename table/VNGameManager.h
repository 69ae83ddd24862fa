#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "core/PlayerProperties.h"
#include "core/card_played_response.h"
#include "platform/engine/Node.h"
#include "platform/engine/Vector.h"
#include "table/AIMemory.h"
#include "table/GamePause.h"
#include "table/GameTypes.h"
#include "table/TableHooks.h"
#include "table/VNCard.h"

class CardBorrowController;
class CommonPopup;
class RoundResult;
class SocketServerHandler;
class TableTutorial;
class VNCard;
class VNPlayer;
class VNScoreManager;

namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class Text;
}
}  // namespace engine

// The game controller: one per game. It builds the seats, deals, gives the
// turn, moves played cards onto the table, ends rounds with a fold-away or a
// cut, carries out card borrowing, ranks the players who finish and ends the
// game. The rules live here and in the records; sprites only show them.
class VNGameManager {
public:
    static constexpr int kTableCardTag = 4913;
    static constexpr int kMinSeats = 2;
    static constexpr int kMaxSeats = 4;
    // Online rooms hold up to seven players (the room-size chooser's largest).
    static constexpr int kMaxOnlineSeats = 7;

    // Makes the seat object of seat index i from its record (the local
    // player's seat, a computer seat, a remote seat): the table screen knows
    // the seat classes, the controller does not.
    using SeatFactory =
        std::function<VNPlayer*(VNGameManager& manager, int seatIndex, PlayerProperties* record)>;

    struct Services {
        SeatFactory makeSeat;
        TableHooks hooks;
        TableTutorial* tutorial = nullptr;
        // Online: the local player's room player id (the server client's).
        int localRoomPlayerId = 0;
        // On the device: the local player's own detail (the settings store's),
        // copied into seat record 0.
        std::function<BuddyDetail()> localPlayerDetail;
        // On the device: seeds the computer seats' names, once before they
        // are named; then a computer seat's borrowed identity (name, gender).
        std::function<void()> seedComputerNames;
        std::function<void(int seat, BuddyDetail& detail)> nameComputerSeat;
        // Level 3: sets up the advisor once the seats exist.
        std::function<void(VNGameManager& manager)> makeAdvisor;
    };

    // A game on the device (bot and tutorial games): one record per seat,
    // seat i holding the cards of the dealer's list i + 1. Null (logged) when
    // the table cannot be set up.
    static std::unique_ptr<VNGameManager> create(engine::timeline::ActionTimeline* timeline,
                                                 GameMode mode, BotLevel level,
                                                 const PlayerRecordList& records,
                                                 engine::Node* layoutRoot, RoundResult* roundResult,
                                                 CommonPopup* popup, engine::Node* problemReportButton,
                                                 int packSize, Services services);
    // An online game from the join reply: its player_cards are the records.
    static std::unique_ptr<VNGameManager> createOnline(
        engine::timeline::ActionTimeline* timeline, GameMode mode,
        std::shared_ptr<card_played_response> joinReply, engine::Node* layoutRoot,
        RoundResult* roundResult, CommonPopup* popup, engine::Node* problemReportButton,
        int packSize, Services services);

    struct Passkey {
    private:
        friend class VNGameManager;
        Passkey() = default;
    };
    explicit VNGameManager(Passkey);
    ~VNGameManager();
    VNGameManager(const VNGameManager&) = delete;
    VNGameManager& operator=(const VNGameManager&) = delete;

    // --- called by the seats -----------------------------------------------
    // The local seat placed a card (its sprite when it has one).
    void cardPlacedByPlayer(CardProperties* card, VNCard* sprite, bool countsNow);
    // A computer or remote seat played the card (already out of its hand).
    void cardPlacedByOpponent(CardProperties* card, bool countsNow);
    void setPlayerTurn(RoundType type);
    void setCurrentGameState(GameState state) { gameState = state; }
    // The debug overlay: the local seat turns it on (five taps on its icon).
    void setIsDebugEnabled(bool enabled);
    // Online: the room, the latest record's response and round ids and the
    // build, written while the table's music plays.
    void setServerResponseData();
    bool isPaused() const { return pause.isPaused(); }
    void allCardsAreEnabled();
    void playerTurnIsFirst();

    // --- borrowing -----------------------------------------------------------
    void mainPlayerTouched(VNPlayer* seat);
    // Why the local player's touch of the seat's icon asks nothing now (a
    // reason a player can read), or null when it goes on to ask (or to say
    // in a pop-up that only a neighbour may be asked).
    const char* localBorrowRefusal(const VNPlayer* seat) const;
    bool cardBorrow(VNPlayer* borrower, VNPlayer* lender);
    bool cardBorrowServer(int requesterRoomId, int lenderRoomId);
    bool cardBorrowWithoutServerSending(VNPlayer* borrower, VNPlayer* lender);
    bool cardBorrowAfterRoundFinish(int nextLeader, VNPlayer* borrower, VNPlayer* lender);

    // --- rounds --------------------------------------------------------------
    void checkRoundProgress();
    void clearRound();
    void cutHappen();
    void createRoundEndMemory(RoundEndType type, int cutter, int taker);

    // --- finishing -----------------------------------------------------------
    void rankSeat(VNPlayer* seat);
    void checkServerWinner();
    void createAndPlayEndGameAnimation();
    static std::string getRankString(int rank);
    bool isGameOver() const { return gameOver_; }

    // --- queries ---------------------------------------------------------------
    VNPlayer* getMainPlayer() const;
    VNPlayer* getSeat(int index) const;
    VNPlayer* getPlayerByPlayerRoomId(int roomId) const;
    int getPositionIdBasedOnRoomId(int roomId) const;
    // Seat index of a room player id, or -1 when no seat has it.
    int findSeatOfRoomId(int roomId) const;
    int playersHoldingCards() const;
    int playersLeft() const { return playerCount - finishedCount; }
    std::string getCurrentRoundCardsDetails() const;
    CardBorrowController* getBorrowController() const { return borrowController; }
    // Every dealt card is in exactly one place: a hand, the table, a seat's
    // pending choice, or folded away. Logs the first fault it finds.
    bool checkCardsAccountedFor(std::string* fault = nullptr) const;
    const CardList& foldedCards() const { return folded_; }

    // Online seat order: the local player first, then larger room ids
    // ascending, then smaller ones ascending.
    static void sortPlayerPropertiesBasedOnMyId(std::vector<PlayerProperties*>& records,
                                                int localRoomPlayerId);
    // Deal timing: the step of card k of a hand and its start for seat j.
    static double dealStepLength(int seatCount);
    static double dealCardStep(int k, double g);
    static double dealCardDelay(int seat, int k, int seatCount);

    // --- online play (the game-room channel's callbacks land here) --------
    // A game-state record from the server. Records are applied one at a time
    // in arrival order; one that arrives while a card is still flying, a
    // round result is still showing or the deal still runs waits for that to
    // end (a record with `resync` rebuilds the table at once).
    void serverGamePlayResponse(std::shared_ptr<card_played_response> record);
    // Checks latestResponse against the table; sets its mismatchFound and
    // resync on a difference.
    void compareServerResponseCards();
    // Rebuilds hands and table from a record (when latestResponse is none,
    // has resync set, or has another response id) and goes on from it.
    void syncGamePlay(std::shared_ptr<card_played_response> record);
    // After a reconnection: every armed leave timer starts its wait again.
    void rescheduleAfterReconnecting();
    // The server reports that a player left ("player_disconnect").
    void playerDisconnected(int roomId);
    // A table chat line, or the server's refusal of the local player's line.
    // The player's voice clip did not reach the table.
    void onVoiceClipNotSent();
    void onNewGroupMessage(const std::string& name, const std::string& text, const std::string& messageId,
                           int value);
    std::size_t pendingRecordCount() const { return pendingRecords_.size(); }
    // No record waits and the last one has fully landed: its card on the
    // table, its round result shown and followed up, its borrows done.
    bool isSettled() const { return pendingRecords_.empty() && !isBusyForRecords(); }
    // The table screen's chat badge, and the chat node's line list.
    std::function<void()> newMessageCallback;
    std::function<void(const std::string& name, const std::string& text, const std::string& messageId, int value)>
        addChatLine;
    // Empties the chat panel's send callback (deleteCallBacks does).
    std::function<void()> emptyChatSendCallback;

    // --- the game-room channel (online) ------------------------------------
    // Installs the channel's four callbacks (game states, card requests,
    // players leaving, chat lines) and the table link; each replaces the
    // previous one of its kind.
    void setGamePlayCallbacks();
    // Empties them: nothing from the channel reaches this table afterwards.
    void deleteGamePlayCallbacks();
    // A rejoin's room state: rebuilds the table as syncGamePlay does, and
    // also when the state carries the table's own response id but differs
    // from the table (a card played while the channel was down never
    // reached the server).
    void syncAfterRejoin(std::shared_ptr<card_played_response> state);
    // As deleteGamePlayCallbacks (the channel calls it after "player_left").
    void deleteCallBacks();
    // As deleteCallBacks, then the channel goes without a close handshake.
    void releaseSocket();
    // As deleteCallBacks, then the channel is closed.
    void closeChannel();
    std::shared_ptr<SocketServerHandler> socket;

    // The end of an online table's deal when a resync stops it midway: the
    // music and ad are restored, the first turn is not given.
    void interruptDeal();

    // --- state (read by the seats, the banners and the computer players) -----
    engine::timeline::ActionTimeline* timeline = nullptr;
    bool dealing = false;
    GameMode gameMode = GameModeBot;
    GameState gameState = GameStateBeforeDeal;
    CardSuitType ledSuit = CardSuitSpade;
    int playerCount = 0;
    int finishedCount = 0;
    int currentSeat = 0;
    int roundNumber = 1;
    int packSize = CardProperties::kPackSize;
    int nextRank = 1;
    int extraTableCards = 0;
    bool debugEnabled = false;
    engine::ui::Text* debugText = nullptr;  // "txtServerDebug" under "topLeft"; null without the layout
    std::function<void()> dealCompleted;
    std::function<void()> tutorialStart;
    BotLevel botLevel = BotLevelBasic;
    std::shared_ptr<card_played_response> latestResponse;
    engine::Node* centerNode = nullptr;
    engine::Node* handPanel = nullptr;
    engine::Node* tablePanel = nullptr;
    RoundResult* roundResult = nullptr;
    CommonPopup* popup = nullptr;
    engine::Node* problemReportButton = nullptr;
    VNPlayer* touchedSeat = nullptr;
    std::unique_ptr<VNScoreManager> scoreKeeper;
    PlayerRecordList seatRecords;
    engine::Vector<VNPlayer*> seats;
    CardList tableCards;  // the current round's cards in the order played
    // Their pictures (a card without one is still played); during the deal,
    // the local player's face-down cards.
    engine::Vector<VNCard*> tableSprites;
    engine::Vector<engine::Node*> tablePlaces;
    engine::Vector<engine::Node*> seatPlaces;
    engine::Vector<engine::Node*> resultPlaces;
    FactList facts;
    std::vector<int> roomIds;
    GamePause pause;
    int roundLeader = -1;
    std::string lastRoundLog;
    std::string roundLog;
    CardBorrowController* borrowController = nullptr;  // retained
    TableHooks hooks;
    TableTutorial* tutorial = nullptr;

private:
    bool init(engine::Node* layoutRoot, BotLevel level, Services& services);
    bool findLayout(engine::Node* layoutRoot);
    bool buildSeats(Services& services);
    void linkNeighbourRing();
    void createAndPlayCardDistributionAnimation(std::function<void()> callback);
    void dealCardLanded(int seat);
    void dealEndStep();
    void onDealComplete();
    void placeCardOnTable(CardProperties* card, VNCard* sprite, bool countsNow);
    void addPlacingParticles(VNCard* sprite);
    // Where a dealt card of the seat lands, in the table centre's space.
    engine::Vec2 dealTarget(const VNPlayer* seat) const;
    void dealCardSprite(VNPlayer* seat, CardProperties* card, int k, double delay, double flight,
                        const engine::Vec2& target);
    void clearTableSprites();
    void giveFactsToSeats(const std::vector<VNPlayer*>& except = {});
    void finishRoundWithBorrows();
    void rankSeatsWithoutCards();
    void cleanUpFactsAfterRanking(const std::vector<VNPlayer*>& ranked);
    void showPopup(TablePopupMessage message);
    void showBorrowedOutPopup(bool atRoundEnd);
    // The WATCH / RESULT pop-up of a local player who has gone out, shown once.
    // Online, `leaveRoomForResult` closes the game-room channel before RESULT
    // opens the result.
    void congratulateLocalFinish(const std::string& text, bool leaveRoomForResult = false);
    void reassignLenderTableCard(VNPlayer* lender, VNPlayer* borrower);
    void playEffect(int effect);
    void checkRoundProgressOnline();
    void afterOnlineRoundEnd(bool wasCut, const std::vector<VNCard*>& sprites);
    // Online play.
    bool isBusyForRecords() const;
    void applyRecord(std::shared_ptr<card_played_response> record, bool afterRebuild);
    void drainPendingRecords();
    void requestResync();
    void cancelWatchdogsOnGoodReply();
    void rebuildTableCards(const card_played_response& record, bool roundEnded);
    void recountFoldedCards();
    std::string scheduleKey(const char* what);
    void scheduleOnce(const char* what, float delay, std::function<void()> fn);

    CardList folded_;  // cards folded away so far
    CardList inFlight_;  // kept alive until their flight to the table ends
    bool gameOver_ = false;
    int dealtCards_ = 0;
    bool dealEnded_ = false;
    int dealFlightsLeft_ = 0;
    unsigned scheduleSerial_ = 0;
    // Raised by every rebuild: flights and follow-ups of the table before it
    // change nothing afterwards.
    unsigned tableGeneration_ = 0;
    std::deque<std::shared_ptr<card_played_response>> pendingRecords_;
    std::vector<std::string> dealKeys_;
    engine::Vector<engine::Node*> ownNodes_;  // stand-ins made when a layout lacks a node
};
