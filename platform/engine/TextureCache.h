#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

// Loaded textures by file, so a picture is decoded once. Keys are the full
// path the search paths resolve to; lookups accept the name as given too.
// Main thread.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture and the singleton (tests).
    static void destroyInstance();

    // The texture of the file, loaded on first use; null (logged) when the
    // file is missing or not a picture. Failures are not cached.
    Texture2D* addImage(const std::string& path);
    // A texture of the image under the key (the cached one when the key is
    // already taken).
    Texture2D* addImage(Image* image, const std::string& key);
    // Decodes the file again and replaces the pixels of its texture.
    bool reloadTexture(const std::string& path);

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Textures nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& path) const;
    Texture2D* loadImage(const std::string& path);
    void forgetNames();

    std::unordered_map<std::string, Texture2D*> textures_;  // each retained
    // Names as asked for -> their textures in textures_, valid while the file
    // look-ups keep namesGeneration_: most sprites are made by name.
    std::unordered_map<std::string, Texture2D*> byName_;
    std::uint64_t namesGeneration_ = 0;
};

}  // namespace engine
