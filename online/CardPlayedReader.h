#pragma once

#include <memory>
#include <string>

#include "core/card_played_response.h"

// Turns the text of one "card_played" message into a game-state record. The
// message comes from the network, so the reader checks all of it before it
// builds anything the table could see: a message with a missing or mistyped
// key, an unknown card code or too deep a nesting is refused whole (with the
// reason), and the expected response id is then left as it was.
class CardPlayedReader {
public:
    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr std::size_t kMaxListItems = 64;

    // `expectedResponseId` is the channel's counter: when the message carries
    // "response_id", an id above it marks the record for a resync, and the
    // counter moves to id + 1. An id below it is an old or repeated state and
    // is refused, so that the table never goes back in time, except for the
    // reply to a (re)join (`restart`), which is the room's new starting point
    // whatever its id: it is marked for a resync when the id is not the one
    // expected.
    static std::shared_ptr<card_played_response> read(const std::string& text, int& expectedResponseId,
                                                      std::string& error, bool restart = false);

    // The same without the response-id rule (the record's resync flag stays false).
    static std::shared_ptr<card_played_response> readRecord(const std::string& text, std::string& error);

    // The log text of a record: "CPR ID", "RI ", "CP " and the rest.
    static std::string describe(const card_played_response& record);
    // The same text up to and with the finished players.
    static std::string describeThroughFinished(const card_played_response& record);
};
