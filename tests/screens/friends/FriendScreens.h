#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "online/VNFacebookManager.h"
#include "tests/support/ServerScreenTest.h"

class FbFriendListPlayer;

namespace friendstest {

// A friend on the social network who plays: the social user and the game
// server's player linked to it.
struct Friend {
    std::string socialId;
    std::string name;
    testsupport::ServerPlayer player;
};

// The friends' screens against the local server and its social network:
// the local player is the social user "100", whose friends the tests add,
// signed in to the games account, the server and the social network as
// the sign-in chain does it (the friend list fetched, refreshed every 5 s,
// each friend's details asked for).
class FriendScreenTest : public testsupport::ServerScreenTest {
protected:
    static constexpr const char* kMe = "100";
    void SetUp() override;

    // `playerJson` holds more fields of the game's player (is_online, ...).
    Friend addFriend(const std::string& socialId, const std::string& name, const std::string& playerJson = "{}");
    // A player of the game who is no friend.
    testsupport::ServerPlayer addStranger(const std::string& name);
    // Changes fields of a player on the server ({"is_online":3}).
    void change(const testsupport::ServerPlayer& player, const std::string& fieldsJson);
    // `from` sends a chat message to `to` on a chat connection of its own.
    bool chatFrom(const testsupport::ServerPlayer& from, std::uint64_t to, const std::string& text);
    // Signs in everywhere; true once `friends` friends are listed with their
    // details.
    bool signInWithFriends(std::size_t friends);
    static VNFacebookManager::BuddyPtr record(std::uint64_t userId);
    // The row's texts and controls as the desktop host prints them.
    std::string rowText(const FbFriendListPlayer* row);
    bool shows(const std::string& part) { return driver.screenText().find(part) != std::string::npos; }
    // Runs frames at the frame rate for `seconds` of game time.
    static void passAtFrameRate(double seconds);
};

}  // namespace friendstest
