#pragma once

#include <functional>
#include <memory>

#include "core/card_played_response.h"
#include "table/TableHooks.h"

// An online table's watch over its game-room channel and the device's
// connection: it notices a lost channel, rejoins the room and hands the
// room state the server sends back to the game controller, and gives up
// after 65 s. The table screen owns one and lends it what it needs through
// `Link`; every timer is an engine schedule on the watch.
//
// Beyond the plain protocol it holds three safety rules: a rejoin asked for
// because a record did not fit always asks the server for a fresh state
// (never the kept one); the short-absence rejoin also arms the give-up and
// the server check; after the give-up no late reply revives the game.
class TableConnectionWatch {
public:
    static constexpr float kCheckInterval = 3.f;
    static constexpr float kRejoinDelay = 2.f;
    static constexpr float kShortRejoinDelay = 0.5f;
    static constexpr float kGiveUpDelay = 65.f;
    static constexpr int kPopupConnectionLost = 2;
    static constexpr int kPopupRecorder = 3;
    static constexpr int kPopupNoInternet = 9;

    using StateCallback = std::function<void(std::shared_ptr<card_played_response>)>;

    struct Link {
        std::function<bool()> socketConnected;
        std::function<bool()> networkAvailable;
        std::function<int()> popupType;  // the pop-up's recorded type
        std::function<void(int)> setPopupType;
        std::function<bool()> popupVisible;
        std::function<void()> hidePopup;
        std::function<void(const TablePopupMessage&)> showPopup;
        std::function<void(bool shown)> showIndicator;  // "Reconnecting game"
        std::function<std::shared_ptr<card_played_response>()> keptRoomState;
        std::function<void(StateCallback)> setJoinCallback;  // one-shot; an empty one clears it
        std::function<void(std::function<void()> onConnected)> connectSocket;
        std::function<void(StateCallback)> sendJoinRoom;
        // The controller: rebuild from the state and install its callbacks again.
        StateCallback rejoined;
        std::function<void()> rescheduleAfterReconnecting;
        std::function<void()> dropGamePlayCallbacks;
        std::function<void()> removeSocketFailedListener;
        // QUIT: leave request or socket release, then the main menu.
        std::function<void()> quitToMainMenu;
    };

    explicit TableConnectionWatch(Link link);
    ~TableConnectionWatch();
    TableConnectionWatch(const TableConnectionWatch&) = delete;
    TableConnectionWatch& operator=(const TableConnectionWatch&) = delete;

    // Starts the internet check and the server check.
    void start();
    void showInternetErrorPopup();
    void internetCheck();
    void serverConnectedCheck();
    // A lost channel, a long absence, RETRY: one rejoin in 2 s, the give-up in 65 s.
    void scheduleServerCallbacks();
    // The controller found a record that does not fit the table.
    void requestResync();
    // Back after less than 3 s in the background.
    void scheduleServerCallbacksForBelow3Seconds();
    void setServerGameCallbacks();
    void notAbleToReconnect();
    // The app goes to the background.
    void deleteServerCallbacks();
    void unscheduleAll();

    bool isReconnectAllowed() const { return reconnectAllowed_; }
    // A seat gave the game up (its lost-connection pop-up): no rejoin follows.
    void forbidReconnect() { reconnectAllowed_ = false; }
    bool hasGivenUp() const { return gaveUp_; }

private:
    void joinRoomCallback(std::shared_ptr<card_played_response> state, unsigned attempt);
    StateCallback replyFor(unsigned attempt);
    void startChecks();
    void startServerCheck();
    void armRejoin(float delay);
    void armGiveUp();
    int popupType() const;

    Link link_;
    bool reconnectAllowed_ = true;
    bool gaveUp_ = false;
    bool freshStateNeeded_ = false;
    unsigned attempt_ = 0;  // replies to an older attempt, or after the give-up, are ignored
};
