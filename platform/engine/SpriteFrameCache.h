#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, filled from frame-sheet plists ("frames" and
// "metadata"; the packer formats 0 to 3). A sheet whose picture is missing
// still gets its frames, over a transparent texture, so that names and sizes
// hold without the art. Main thread.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The picture is the metadata's texture file (beside the plist), else the
    // plist's name with ".png". Names already present are kept. A missing or
    // malformed plist is logged and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // From an already parsed plist.
    void addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                       const std::string& source);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (logged) when there is no frame of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Null and quiet: for probing.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void addFrames(const ValueMap& dict, Texture2D* texture, const std::string& source,
                   const std::string& plistKey);
    std::string plistKey(const std::string& plist) const;

    std::unordered_map<std::string, SpriteFrame*> frames_;  // retained
    std::unordered_map<std::string, std::set<std::string>> framesOfFile_;
    std::set<std::string> loadedFiles_;
};

}  // namespace engine
