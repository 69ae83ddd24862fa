/*
 * Keeps one retained texture per key and hands out borrowed pointers to it. addImage() first tries
 * the short map from requested names, which holds while the file look-ups report the same
 * generation, and then loadImage(), which resolves the full path and decodes on a miss. textures_
 * owns the references while byName_ holds bare pointers, so the removal methods clear byName_
 * before they release anything.
 */
#include "platform/engine/TextureCache.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Texture2D.h"

namespace engine {

namespace {
TextureCache*& instanceSlot() {
    static TextureCache* instance = nullptr;
    return instance;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    TextureCache*& slot = instanceSlot();
    if (!slot) slot = new TextureCache();
    return slot;
}

void TextureCache::destroyInstance() {
    TextureCache*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

// A path that resolves to nothing is its own key, which is how textures added from an image under
// a free name are found.
std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::uint64_t generation = FileUtils::getInstance()->keptLookupGeneration(path);
    // Generation 0 means the name is not remembered, and the path is resolved afresh.
    if (generation == 0) return loadImage(path);
    // A changed generation drops all remembered names at once, since any of them may now resolve
    // to another file. The textures themselves stay cached.
    if (generation != namesGeneration_) {
        byName_.clear();
        namesGeneration_ = generation;
    }
    const auto named = byName_.find(path);
    if (named != byName_.end()) return named->second;
    Texture2D* texture = loadImage(path);
    // Only successes are remembered, so a missing file is looked for again on the next call.
    if (texture) byName_.emplace(path, texture);
    return texture;
}

void TextureCache::forgetNames() {
    byName_.clear();
}

Texture2D* TextureCache::loadImage(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        auto cached = textures_.find(path);  // added from an image under that key
        if (cached != textures_.end()) return cached->second;
        log("TextureCache: file not found: %s", path.c_str());
        return nullptr;
    }
    auto it = textures_.find(full);
    if (it != textures_.end()) return it->second;
    Image* image = Image::create();
    if (!image->initWithImageFile(full)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    // createWithImage() returns an autoreleased texture; this is the reference the cache owns and
    // gives up on removal.
    texture->retain();
    texture->setPath(full);
    textures_.emplace(full, texture);
    return texture;
}

// A taken key wins over the image, which is then ignored. With an empty key nothing is cached, and
// the caller must retain the texture to keep it.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    auto it = textures_.find(key);
    if (!key.empty() && it != textures_.end()) return it->second;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    if (!key.empty()) {
        texture->retain();
        texture->setPath(key);
        textures_.emplace(key, texture);
    }
    return texture;
}

// A texture not cached yet is simply loaded. Otherwise the decoded pixels go into the existing
// object, so pointers held by sprites and by byName_ remain valid. If decoding fails the old
// pixels stay.
bool TextureCache::reloadTexture(const std::string& path) {
    std::string key = keyFor(path);
    auto it = textures_.find(key);
    if (it == textures_.end()) return addImage(path) != nullptr;
    Image* image = Image::create();
    if (!image->initWithImageFile(key)) return false;
    Texture2D* fresh = Texture2D::createWithImage(image);
    if (!fresh) return false;
    it->second->updateWithBitmap(fresh->getBitmap(), fresh->hasPremultipliedAlpha());
    return true;
}

// Tries the key as given before resolving it, and never loads a file.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            // Names go first: the release may destroy the texture that they point to.
            forgetNames();
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    if (it == textures_.end()) return;
    Texture2D* texture = it->second;
    forgetNames();
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    forgetNames();
    // The entries are moved out so that the cache is already empty while the textures are being
    // released.
    auto old = std::move(textures_);
    textures_.clear();
    for (auto& entry : old) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else retains the texture.
        if (it->second->getReferenceCount() == 1) {
            forgetNames();
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
