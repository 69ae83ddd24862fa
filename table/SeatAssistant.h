#pragma once

#include <string>

class CardProperties;
class VNPlayer;

// The local seat's assistant as the table sees it: a computer player that
// never sits at the table, made by the computer players above the table
// (`ComputerPlayerHooks::makeAssistant`). The seat holds it as a hidden child
// and brings it in step with itself before each use.
class SeatAssistant {
public:
    // The assistant as a seat node (the local seat's hidden child): its hand
    // and facts are the mirror of the seat's.
    virtual VNPlayer& asSeat() = 0;
    // Brings it in step with the seat it plays for: the seat's hand in the
    // seat's order, facts and folded-round counts.
    virtual void mirror(const VNPlayer& seat) = 0;
    // The card it would play for the seat's turn as it stands (mirrored
    // first, and taking the seat's neighbours, which it keeps until the next
    // suggestion): one of the hand's entries; null only for an empty hand.
    virtual CardProperties* suggestFor(const VNPlayer& seat) = 0;
    // The coins the hand is worth by its suits' current ratings (0 to 1600).
    virtual int getGamePoint() const = 0;
    // The problem report's dump of what it knows.
    virtual std::string captureJsonResponse() const = 0;

protected:
    ~SeatAssistant() = default;
};
