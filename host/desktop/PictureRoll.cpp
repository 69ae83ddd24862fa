/*
 * Saves scenes as numbered PNG files in one folder.
 */
#include "host/desktop/PictureRoll.h"

#include <cstdio>
#include <filesystem>

#include "host/desktop/ScreenPicture.h"

namespace desktop {

PictureRoll::PictureRoll(std::string folder, std::string prefix)
    : folder_(std::move(folder)), prefix_(std::move(prefix)) {}

bool PictureRoll::take(engine::Node* scene, int number) {
    if (number <= 0) number = next_;
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04d.png", prefix_.c_str(), number);
    const std::string path = (std::filesystem::path(folder_) / name).string();
    if (!picture::save(scene, path, error_)) return false;
    // Counting goes on from an explicit number: after picture 12 the default is 13. A failed save
    // returns earlier, so its number is used again.
    next_ = number + 1;
    ++taken_;
    lastPath_ = path;
    return true;
}

}  // namespace desktop
