#pragma once

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "table/CardBorrowDetail.h"
#include "table/GameTypes.h"

class VNGameManager;
class VNPlayer;

// Keeps the card requests that wait for the end of the round and, at the
// round's end, carries them out one by one on a fixed timetable before the
// next round starts. Online, the server's list of the round is run instead.
class CardBorrowController : public engine::Ref {
public:
    static CardBorrowController* create(VNGameManager* manager, GameMode mode);
    ~CardBorrowController() override;

    // Queues a request; the same pair twice is ignored.
    void addCardBorrowDetail(VNPlayer* lender, VNPlayer* borrower);
    bool checkIsPlayerAlreadyRequested(const VNPlayer* seat) const;
    void clearData();
    // The waiting requests in the order they are carried out (bot games).
    engine::Vector<CardBorrowDetail*> getCardFinalBorrowDetails(int leader) const;
    // Runs the requests for the seat that leads the next round, then the
    // completion. A run started while one is on replaces it.
    void showCardBorrowFromAllRequest(int leader, std::function<void()> completion);

    const engine::Vector<CardBorrowDetail*>& getQueue() const { return queue_; }
    bool isRunning() const { return running_; }
    // Stops a run without its completion (the table is being torn down).
    void cancelRun();

private:
    CardBorrowController() = default;
    engine::Vector<CardBorrowDetail*> onlineRequests() const;
    void endRun(unsigned run);

    VNGameManager* manager_ = nullptr;
    engine::Vector<CardBorrowDetail*> queue_;
    int orderCounter_ = 0;
    int leader_ = -1;
    std::function<void()> completion_;
    GameMode mode_ = GameModeBot;
    engine::Vector<CardBorrowDetail*> runList_;  // kept until the run's end step
    bool running_ = false;
    unsigned runSerial_ = 0;
};
