/*
 * Shows a placeholder, then replaces it with a picture from a local file, the disk cache or a
 * download. setURL() picks the source; a remote address is hashed to a file name, tried in the
 * writable folder and requested over HTTP on a miss. The reply is checked, written under that same
 * name and loaded back from disk, so cached and fresh pictures take one path into applyTexture().
 * That either stretches the texture over this sprite or renders a masked copy and shows it as a
 * child.
 */
#include "ui/SpriteFromUrl.h"

#include <openssl/sha.h>

#include <cctype>
#include <memory>

#include "platform/engine/BlendFunc.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/network/HttpClient.h"

namespace {

// The address's extension (".png") when it is a short plain one, else "".
std::string pictureExtension(const std::string& address) {
    // The query and fragment are cut off first, so dots in them do not count: "/a/b.PNG?v=1.2"
    // gives ".png".
    std::string path = address.substr(0, address.find_first_of("?#"));
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a host or folder name, not to the file.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    // The size includes the dot, so one to four characters may follow it: ".jpeg" passes, "." and
    // ".jpeg2" do not.
    if (ext.size() < 2 || ext.size() > 5) return "";
    for (std::size_t i = 1; i < ext.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(ext[i]);
        if (!std::isalnum(c)) return "";
        ext[i] = static_cast<char>(std::tolower(c));
    }
    return ext;
}

}  // namespace

std::string SpriteFromUrl::cacheFileName(const std::string& address) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(address.data()), address.size(), digest);
    static const char hex[] = "0123456789abcdef";
    std::string name = "pic_";
    // Each byte gives two digits, high half first: 0xA7 becomes "a7". With the prefix, the name
    // has 68 characters before the extension.
    for (unsigned char b : digest) {
        name += hex[b >> 4];
        name += hex[b & 0x0F];
    }
    return name + pictureExtension(address);
}

SpriteFromUrl* SpriteFromUrl::create(const char* address, const char* placeholder, bool cutToShape, bool,
                                     bool isLocal) {
    SpriteFromUrl* sprite = new SpriteFromUrl();
    sprite->autorelease();
    if (placeholder == nullptr || !sprite->initWithFile(placeholder)) {
        engine::log("SpriteFromUrl: placeholder %s cannot be loaded", placeholder != nullptr ? placeholder : "(null)");
        sprite->init();
        return sprite;
    }
    // These fields must be set before setURL(): a local or cached picture is applied within that
    // call and reads them. The size is taken while the sprite still shows the placeholder.
    sprite->placeholder_ = placeholder;
    sprite->cutToShape_ = cutToShape;
    sprite->isLocal_ = isLocal;
    sprite->placeholderSize_ = sprite->getContentSize();
    sprite->setURL(address);
    return sprite;
}

void SpriteFromUrl::setURL(const char* address) {
    if (address == nullptr || *address == '\0') return;
    // A local picture is loaded at once from the given path, with no request and no copy in the
    // writable folder.
    if (isLocal_) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(address);
        if (texture == nullptr) {
            engine::log("SpriteFromUrl: local picture %s cannot be loaded", address);
            return;
        }
        applyTexture(texture);
        return;
    }
    requestForImage(address, this);
}

void SpriteFromUrl::requestForImage(const std::string& address, SpriteFromUrl* target) {
    if (target == nullptr) return;
    const std::string fileName = cacheFileName(address);
    // A cached file that exists but does not load falls through to a new download, whose reply
    // overwrites it.
    if (engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->getWritablePath() + fileName) &&
        target->setTextureFromFilePath(fileName))
        return;

    engine::network::HttpRequest request;
    request.url = address;
    // The tag carries the cache file name to onHttpRequestCompleted(), which writes the reply
    // under it.
    request.tag = fileName;
    request.owner = target;
    // The request keeps the sprite alive until its reply (or the client) goes.
    target->retain();
    // The deleter balances the retain() above. It runs once, when the last copy of the callback is
    // destroyed, so copies of the request do not release the sprite twice.
    std::shared_ptr<SpriteFromUrl> keep(target, [](SpriteFromUrl* s) { s->release(); });
    request.callback = [keep](const engine::network::HttpResponse& response) {
        keep->onHttpRequestCompleted(&response);
    };
    engine::network::HttpClient::getInstance()->sendImmediate(std::move(request));
}

bool SpriteFromUrl::setTextureFromFilePath(const std::string& fileName) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + fileName;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (texture == nullptr) return false;
    applyTexture(texture);
    return true;
}

void SpriteFromUrl::onHttpRequestCompleted(const engine::network::HttpResponse* response) {
    if (response == nullptr) {
        engine::log("No Response");
        return;
    }
    if (!response->succeeded) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->error.c_str());
        return;
    }
    // Only a real picture goes into the cache.
    engine::Image* image = engine::Image::create();
    // The decoded image serves only as a test; the texture that is shown comes from the file
    // written below.
    if (image == nullptr ||
        !image->initWithImageData(reinterpret_cast<const unsigned char*>(response->body.data()), response->body.size())) {
        engine::log("SpriteFromUrl: the reply for %s is not a picture (%zu bytes)", response->tag.c_str(),
                    response->body.size());
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + response->tag;
    if (!files->writeStringToFile(response->body, path)) {
        engine::log("SpriteFromUrl: cannot write the picture cache %s", path.c_str());
        return;
    }
    // A picture cached earlier under the name is replaced by the new one.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    if (!setTextureFromFilePath(response->tag)) engine::log("SpriteFromUrl: cached picture %s cannot be loaded", path.c_str());
}

void SpriteFromUrl::applyTexture(engine::Texture2D* texture) {
    if (texture == nullptr) return;
    if (!cutToShape_) {
        // The picture fills the placeholder's size, whatever its own.
        const engine::Size size = texture->getContentSize();
        setTexture(texture);
        setTextureRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
        // Each axis is scaled on its own, so the aspect ratio is not kept: a 300 × 150 picture on
        // a 100 × 100 placeholder gets the scales 1/3 and 2/3.
        setScale(placeholderSize_.width / size.width, placeholderSize_.height / size.height);
        return;
    }
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    if (picture != nullptr) createCircleImage(picture);
}

void SpriteFromUrl::createCircleImage(engine::Sprite* picture) {
    if (picture == nullptr) return;
    engine::Sprite* mask = engine::Sprite::create(placeholder_);
    if (mask == nullptr) {
        engine::log("SpriteFromUrl: mask %s cannot be loaded", placeholder_.c_str());
        return;
    }
    const engine::Size m = mask->getContentSize();
    const engine::Size p = picture->getContentSize();
    // Empty sizes stop here, before the picture's size is used as a divisor and the mask's as the
    // size of the render texture.
    if (m.width <= 0 || m.height <= 0 || p.width <= 0 || p.height <= 0) return;
    picture->setScale(m.width / p.width, m.height / p.height);
    mask->setPosition(m.width / 2.0f, m.height / 2.0f);
    SpriteFromUrl* cut = maskedSpriteWithSprite(picture, mask, engine::Vec2::zero());
    if (cut == nullptr) return;
    cut->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    // A newer picture replaces the older cut instead of piling on it.
    if (cut_ != nullptr) removeChild(cut_, true);
    addChild(cut, 0, kCutTag);
    cut_ = cut;
}

SpriteFromUrl* SpriteFromUrl::maskedSpriteWithSprite(engine::Sprite* picture, engine::Sprite* mask,
                                                     const engine::Vec2&) {
    if (picture == nullptr || mask == nullptr) return nullptr;
    const engine::Size m = mask->getContentSize();
    const engine::Size p = picture->getContentSize();
    // With the mask at half its own size, as createCircleImage() places it, the mask terms cancel
    // out. A picture 200 wide at scale 0.5 over a mask 100 wide gets x = 50 + 50 - 50 = 50, the
    // middle of the render texture.
    picture->setPosition(p.width * picture->getScaleX() / 2.0f + m.width / 2.0f - mask->getPositionX(),
                         p.height * picture->getScaleY() / 2.0f + m.height / 2.0f - mask->getPositionY());
    engine::RenderTexture* rt =
        engine::RenderTexture::create(static_cast<int>(m.width), static_cast<int>(m.height));
    if (rt == nullptr) return nullptr;
    // The mask must be drawn first: ONE, ZERO stores it unchanged, alpha included. The picture is
    // then multiplied by that stored alpha and replaces the mask's colour, so mask alpha 0 leaves
    // nothing, 0.5 leaves half and 1 leaves the picture as it is.
    mask->setBlendFunc({engine::BlendFactor::ONE, engine::BlendFactor::ZERO});
    picture->setBlendFunc({engine::BlendFactor::DST_ALPHA, engine::BlendFactor::ZERO});
    if (mask->getTexture() != nullptr) mask->getTexture()->setAntiAliasTexParameters();
    if (picture->getTexture() != nullptr) picture->getTexture()->setAntiAliasTexParameters();
    rt->begin();
    rt->drawNode(mask);
    rt->drawNode(picture);
    rt->end();

    SpriteFromUrl* out = new SpriteFromUrl();
    out->autorelease();
    if (!out->initWithTexture(rt->getTexture())) return nullptr;
    // The rendered picture is stored bottom up, so the sprite shows it flipped.
    out->setFlippedY(true);
    if (out->getTexture() != nullptr) out->getTexture()->setAntiAliasTexParameters();
    return out;
}
