#pragma once

#include <string>
#include <vector>

#include "platform/kit/GamesAccount.h"
#include "platform/kit/MainThread.h"

namespace kit {

// The games account of a desktop: a local profile. The player id is made
// once and kept in the writable folder; the name comes from the setting
// "DesktopPlayerName" ("Player" when unset). Unlocked achievements are kept
// in the writable folder too, one name a line, and shown over the running
// screen when asked for.
class DesktopGamesAccount : public GamesAccount {
public:
    static constexpr const char* kPlayerIdFile = "games_account_id";
    static constexpr const char* kAchievementsFile = "games_account_achievements";
    static constexpr const char* kNameSetting = "DesktopPlayerName";

    void init(GamesAccountListener* listener) override { listener_ = listener; }
    bool isSignedIn() const override { return signedIn_; }
    void signIn(bool interactive) override;
    void signOut() override { signedIn_ = false; }
    std::string getPlayerId() const override { return signedIn_ ? playerId_ : std::string(); }
    std::string getAccountField(const std::string& field) const override;
    void unlockAchievement(const std::string& name) override;
    void showAchievements() override;

    // The unlocked achievements, in the order they were unlocked.
    std::vector<std::string> getAchievements() const;

private:
    bool loadOrMakePlayerId();
    void notify(int status);

    GamesAccountListener* listener_ = nullptr;
    bool signedIn_ = false;
    std::string playerId_;
    Lifeline lifeline_;
};

}  // namespace kit
