#pragma once

#include <string>

namespace engine {
class Node;
}

namespace desktop {

// Numbered pictures of the running screen in a folder, for `--snap-dir`:
// "screen-0001.png", "screen-0002.png", ... in the order they are taken.
class PictureRoll {
public:
    PictureRoll(std::string folder, std::string prefix);

    // Saves the scene as picture `number` (the next one when 0); false, with
    // the reason in error(), when it cannot be written.
    bool take(engine::Node* scene, int number = 0);
    int taken() const { return taken_; }
    const std::string& lastPath() const { return lastPath_; }
    const std::string& error() const { return error_; }

private:
    std::string folder_;
    std::string prefix_;
    int next_ = 1;
    int taken_ = 0;
    std::string lastPath_;
    std::string error_;
};

}  // namespace desktop
