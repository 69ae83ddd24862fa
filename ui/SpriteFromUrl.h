#pragma once

#include <string>

#include "platform/engine/Size.h"
#include "platform/engine/Sprite.h"

namespace engine {
class Texture2D;
namespace network {
struct HttpResponse;
}
}  // namespace engine

// An avatar: shows its placeholder at once, then the picture at an address
// (downloaded once into a disk cache in the writable folder) or in a local
// file, fitted to the placeholder, or cut to the placeholder's shape.
class SpriteFromUrl : public engine::Sprite {
public:
    // An empty sprite (nothing fetched) when the placeholder cannot be
    // loaded. `unused` has no effect.
    static SpriteFromUrl* create(const char* address, const char* placeholder, bool cutToShape, bool unused,
                                 bool isLocal);

    // The cache file of an address: a hash of the whole address, with the
    // address's picture extension when it has a plain one.
    static std::string cacheFileName(const std::string& address);

    // Nothing for a null or empty address.
    void setURL(const char* address);
    // The cached file when it loads, else a download for the target.
    void requestForImage(const std::string& address, SpriteFromUrl* target);
    // Loads writable path + name; false when it is not a picture.
    bool setTextureFromFilePath(const std::string& fileName);
    // A reply for this sprite; null means no response at all.
    void onHttpRequestCompleted(const engine::network::HttpResponse* response);

    // The shape cut: the picture masked by the placeholder, centred on this sprite.
    void createCircleImage(engine::Sprite* picture);
    // The point is not used.
    static SpriteFromUrl* maskedSpriteWithSprite(engine::Sprite* picture, engine::Sprite* mask,
                                                 const engine::Vec2& point);

    const std::string& getPlaceholder() const { return placeholder_; }
    bool isCutToShape() const { return cutToShape_; }
    bool isLocalFile() const { return isLocal_; }
    // The child that shows the cut picture (null before one arrived).
    engine::Sprite* getCutSprite() const { return cut_; }

    static constexpr int kCutTag = 0x0C17;

protected:
    SpriteFromUrl() = default;

private:
    void applyTexture(engine::Texture2D* texture);

    std::string placeholder_;
    bool cutToShape_ = false;
    bool isLocal_ = false;
    engine::Size placeholderSize_;
    engine::Sprite* cut_ = nullptr;  // child
};
