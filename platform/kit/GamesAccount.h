#pragma once

#include <string>
#include <vector>

namespace kit {

// Receives the games account's notifications, on the engine's main thread.
class GamesAccountListener {
public:
    virtual ~GamesAccountListener() = default;
    // 1000 signed in; 1001, 1002, 1003 failures.
    virtual void onConnectionStatusChanged(int status) = 0;
};

// The games account: sign-in, the player's id and name, achievements.
class GamesAccount {
public:
    static constexpr int kSignedIn = 1000;
    static constexpr int kSignInFailed = 1001;
    static constexpr int kSignInCancelled = 1002;
    static constexpr int kSignInUnavailable = 1003;

    virtual ~GamesAccount() = default;

    virtual void init(GamesAccountListener* listener) = 0;
    virtual bool isSignedIn() const = 0;
    // The outcome arrives later as onConnectionStatusChanged.
    virtual void signIn(bool interactive) = 0;
    virtual void signOut() = 0;
    // Empty when unknown.
    virtual std::string getPlayerId() const = 0;
    // Fields of the account; "name" is the player's name. Empty when unknown.
    virtual std::string getAccountField(const std::string& field) const = 0;
    virtual void unlockAchievement(const std::string& name) = 0;
    virtual void showAchievements() = 0;
};

}  // namespace kit
