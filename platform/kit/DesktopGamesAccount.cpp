/*
 * Keeps a local player profile in files of the writable folder and reports sign-in results to a
 * listener. signIn loads or makes the player id, sets the signed-in flag and then queues the
 * notification. Achievements are not cached: unlocking, listing and showing them read the file
 * afresh, so the file is the only record.
 */
#include "platform/kit/DesktopGamesAccount.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/AchievementsPopup.h"

namespace kit {

namespace {

std::string writableFile(const char* name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// Strips the newline that loadOrMakePlayerId writes after the id, and any blanks around it; text
// of blanks alone becomes empty and so counts as no id.
std::string trimmed(std::string text) {
    const auto isSpace = [](unsigned char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && isSpace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// Sixteen random hex digits carry 64 bits, which makes a clash between two desktops very unlikely.
std::string newPlayerId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id = "desktop-";
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

}  // namespace

void DesktopGamesAccount::signIn(bool /*interactive*/) {
    if (!loadOrMakePlayerId()) {
        notify(kSignInUnavailable);
        return;
    }
    // Set before the notification is queued, so the listener finds the account signed in and the
    // id readable.
    signedIn_ = true;
    notify(kSignedIn);
}

bool DesktopGamesAccount::loadOrMakePlayerId() {
    // signOut leaves the id in place, so signing in again needs no file access.
    if (!playerId_.empty()) return true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = writableFile(kPlayerIdFile);
    std::string id = trimmed(files->getStringFromFile(path));
    if (id.empty()) {
        id = newPlayerId();
        if (!files->writeStringToFile(id + "\n", path)) {
            engine::log("games account: cannot keep the player id in %s", path.c_str());
            // playerId_ stays empty here: an id that could not be stored would differ at the next
            // launch. A later signIn tries again.
            return false;
        }
    }
    playerId_ = id;
    return true;
}

std::string DesktopGamesAccount::getAccountField(const std::string& field) const {
    if (!signedIn_ || field != "name") return std::string();
    return engine::UserDefault::getInstance()->getStringForKey(kNameSetting, "Player");
}

void DesktopGamesAccount::unlockAchievement(const std::string& name) {
    // The file holds one name a line, so a name with a newline would come back as two, and an
    // empty one would be skipped on reading.
    if (!signedIn_ || name.empty() || name.find('\n') != std::string::npos) return;
    std::vector<std::string> unlocked = getAchievements();
    // Unlocking twice changes nothing and keeps the original position.
    if (std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end()) return;
    unlocked.push_back(name);
    std::string text;
    for (const std::string& each : unlocked) text += each + "\n";
    const std::string path = writableFile(kAchievementsFile);
    if (!engine::FileUtils::getInstance()->writeStringToFile(text, path)) {
        engine::log("games account: cannot keep the achievements in %s", path.c_str());
    }
}

void DesktopGamesAccount::showAchievements() {
    const std::vector<std::string> unlocked = getAchievements();
    engine::log("games account: %zu achievement(s) unlocked", unlocked.size());
    for (const std::string& name : unlocked) engine::log("  %s", name.c_str());
    // Laid over the game, as a phone's games service shows them.
    AchievementsPopup::showOverRunningScene(unlocked);
}

std::vector<std::string> DesktopGamesAccount::getAchievements() const {
    std::vector<std::string> unlocked;
    std::istringstream lines(engine::FileUtils::getInstance()->getStringFromFile(writableFile(kAchievementsFile)));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) unlocked.push_back(line);
    }
    return unlocked;
}

// The listener is looked up when the queued call runs, so one replaced or cleared meanwhile is
// respected.
void DesktopGamesAccount::notify(int status) {
    runOnMainThread(lifeline_.guard([this, status] {
        if (listener_ != nullptr) listener_->onConnectionStatusChanged(status);
    }));
}

}  // namespace kit
