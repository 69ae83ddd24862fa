/*
 * Turns frame sheets into sprite frames and hands them out by name. The file overloads skip a
 * sheet that is already loaded, read its plist and settle on a texture; they and the dictionary
 * overload meet in addFrames, which parses the entries and stores the results. Three containers
 * must stay in step: frames by name, names by sheet, and loaded sheets, the last two keyed by
 * plistKey. The cache holds one reference for each stored name, and the removal methods give it
 * back.
 */
#include "platform/engine/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/engine/Bitmap.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {

// Returns the pointer by reference, so getInstance can fill the slot and destroyInstance can empty
// it; a later getInstance then builds a new, empty cache.
SpriteFrameCache*& instanceSlot() {
    static SpriteFrameCache* instance = nullptr;
    return instance;
}

// The numbers of a packer string such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot looks like the start of a number but converts to nothing.
            // Stepping over it is what keeps the loop from standing still.
            if (end == p) {
                ++p;
                continue;
            }
            // An overflowing number such as "1e999" becomes 0 but still takes its place, so the
            // numbers after it keep their positions.
            out.push_back(std::isfinite(v) ? v : 0.f);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Reads origin, then size: "{{1,2},{3,4}}" gives origin 1,2 and size 3x4. With fewer than four
// numbers the result is a default rectangle, and extra numbers are ignored.
Rect rectOf(const Value& v) {
    std::vector<float> n = numbersOf(v.asString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pointOf(const Value& v) {
    std::vector<float> n = numbersOf(v.asString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeOf(const Value& v) {
    std::vector<float> n = numbersOf(v.asString());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

// A missing key yields the shared Null value, so callers can chain conversions without checking
// first. The reference points into the map and lasts only as long as the entry does.
const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/hud.plist" gives "ui/",
// and a bare "hud.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One sheet entry in a form that no longer depends on the packer format; aliases are further names
// for the same frame.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

// Fills out from one entry; false tells addFrames to skip it. Format 0 has plain number fields, 1
// and 2 pack their numbers into strings, and 3 has its own key names and adds aliases. Rotation is
// read only for formats 2 and 3.
bool parseFrame(const std::string& name, const ValueMap& f, int format, ParsedFrame& out) {
    out.name = name;
    switch (format) {
        case 0:
            out.rect = Rect(field(f, "x").asFloat(), field(f, "y").asFloat(),
                            field(f, "width").asFloat(), field(f, "height").asFloat());
            out.offset = Vec2(field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat());
            out.original = Size(std::abs(field(f, "originalWidth").asFloat()),
                                std::abs(field(f, "originalHeight").asFloat()));
            break;
        case 1:
        case 2:
            out.rect = rectOf(field(f, "frame"));
            out.rotated = format == 2 && field(f, "rotated").asBool();
            out.offset = pointOf(field(f, "offset"));
            out.original = sizeOf(field(f, "sourceSize"));
            break;
        case 3: {
            Size size = sizeOf(field(f, "spriteSize"));
            Rect r = rectOf(field(f, "textureRect"));
            // spriteSize takes precedence over the size in textureRect: "{{2,4},{30,10}}" with
            // spriteSize "{10,30}" gives origin 2,4 and size 10x30. Without a positive width
            // there, the 30x10 is kept.
            out.rect = Rect(r.origin, size.width > 0 ? size : r.size);
            out.rotated = field(f, "textureRotated").asBool();
            out.offset = pointOf(field(f, "spriteOffset"));
            out.original = sizeOf(field(f, "spriteSourceSize"));
            for (const Value& alias : field(f, "aliases").asValueVector()) {
                out.aliases.push_back(alias.asString());
            }
            break;
        }
        default:
            return false;
    }
    // Format 0 values do not pass through numbersOf, so non-finite numbers are caught here, before
    // the size comparisons below.
    const float all[] = {out.rect.origin.x, out.rect.origin.y, out.rect.size.width,
                         out.rect.size.height, out.offset.x,  out.offset.y,
                         out.original.width, out.original.height};
    for (float v : all) {
        if (!std::isfinite(v)) return false;
    }
    // An entry without a usable untrimmed size counts as untrimmed. A rectangle without area
    // rejects the entry.
    if (out.original.width <= 0 || out.original.height <= 0) out.original = out.rect.size;
    return out.rect.size.width > 0 && out.rect.size.height > 0;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    SpriteFrameCache*& slot = instanceSlot();
    if (!slot) slot = new SpriteFrameCache();
    return slot;
}

void SpriteFrameCache::destroyInstance() {
    SpriteFrameCache*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

// Keys a sheet by its resolved path, so different spellings that resolve to the same file count as
// one sheet. An unresolved name serves as its own key.
std::string SpriteFrameCache::plistKey(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string key = plistKey(plist);
    if (loadedFiles_.count(key)) return;
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) {
        log("SpriteFrameCache: no frames in %s", plist.c_str());
        // Nothing is recorded for the sheet, so a later call tries the file again.
        return;
    }
    std::string textureFile;
    const ValueMap& meta = field(dict, "metadata").asValueMap();
    textureFile = field(meta, "realTextureFileName").asString();
    // realTextureFileName is preferred, and textureFileName is used when it is empty.
    if (textureFile.empty()) textureFile = field(meta, "textureFileName").asString();
    if (!textureFile.empty()) {
        textureFile = directoryOf(plist) + textureFile;
    } else {
        // Without a name in the metadata, "ui/hud.plist" leads to "ui/hud.png".
        std::size_t dot = plist.find_last_of('.');
        textureFile = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    // The texture may be null here; addFrames supplies a blank one.
    addFrames(dict, texture, plist, key);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFile));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string key = plistKey(plist);
    if (loadedFiles_.count(key)) return;
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) {
        log("SpriteFrameCache: no frames in %s", plist.c_str());
        return;
    }
    addFrames(dict, texture, plist, key);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                     const std::string& source) {
    // The empty key means there is no file behind these frames: they are not tracked by sheet, and
    // removeSpriteFramesFromFile does not find them.
    addFrames(dict, texture, source, "");
}

// Parses the entries first and stores frames afterwards, so a bad entry costs only itself. A sheet
// without a frames map or with an unknown format returns before anything is stored or marked as
// loaded.
void SpriteFrameCache::addFrames(const ValueMap& dict, Texture2D* texture,
                                 const std::string& source, const std::string& plistKey) {
    const Value& framesValue = field(dict, "frames");
    if (framesValue.getType() != Value::Type::MAP) {
        log("SpriteFrameCache: %s has no \"frames\" dictionary", source.c_str());
        return;
    }
    int format = field(field(dict, "metadata").asValueMap(), "format").asInt();
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: %s has unknown format %d", source.c_str(), format);
        return;
    }
    std::vector<ParsedFrame> parsed;
    for (const auto& entry : framesValue.asValueMap()) {
        ParsedFrame frame;
        if (entry.second.getType() != Value::Type::MAP ||
            !parseFrame(entry.first, entry.second.asValueMap(), format, frame)) {
            log("SpriteFrameCache: %s: bad frame %s", source.c_str(), entry.first.c_str());
            continue;
        }
        parsed.push_back(std::move(frame));
    }
    if (!texture) {
        // Keep the names and sizes without the art: one transparent texel
        // (sampling clamps to it) rather than a sheet-sized blank.
        log("SpriteFrameCache: %s: picture missing, frames are blank", source.c_str());
        texture = Texture2D::createWithBitmap(Bitmap(1, 1), true);
    }
    for (const ParsedFrame& f : parsed) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.original);
        if (!frame) continue;
        // Each alias stores the same frame object under another name, with a reference of its own.
        // Names already in the cache keep their earlier frame.
        if (frames_.count(f.name) == 0) addSpriteFrame(frame, f.name);
        for (const std::string& alias : f.aliases) {
            if (!alias.empty() && frames_.count(alias) == 0) addSpriteFrame(frame, alias);
        }
        if (!plistKey.empty()) framesOfFile_[plistKey].insert(f.name);
    }
    // Marks the sheet as loaded even if some entries were skipped, so loading it again does
    // nothing until it is removed.
    if (!plistKey.empty()) loadedFiles_.insert(plistKey);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(plistKey(plist)) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the old frame is released: storing the same frame again under its name could
    // otherwise destroy it in between.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) log("SpriteFrameCache: frame \"%s\" not found", name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    // The entry goes before the reference does, so the map never holds a pointer to a destroyed
    // frame.
    frames_.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string key = plistKey(plist);
    auto it = framesOfFile_.find(key);
    if (it != framesOfFile_.end()) {
        for (const std::string& name : it->second) removeSpriteFrameByName(name);
        framesOfFile_.erase(it);
    }
    // Clearing the mark lets the next addSpriteFramesWithFile read the sheet again.
    loadedFiles_.erase(key);
}

void SpriteFrameCache::removeSpriteFrames() {
    // The frames are moved aside and the containers emptied before any release, so code that runs
    // as a frame is destroyed finds an empty cache.
    auto old = std::move(frames_);
    frames_.clear();
    framesOfFile_.clear();
    loadedFiles_.clear();
    for (auto& entry : old) entry.second->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache's own reference is the last one. A frame also held
        // elsewhere stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // A file whose frames went may be loaded again.
    for (auto it = framesOfFile_.begin(); it != framesOfFile_.end();) {
        bool any = false;
        // A sheet stays marked as loaded while at least one of its names is still present; it is
        // forgotten once the last has gone.
        for (const std::string& name : it->second) any = any || frames_.count(name);
        if (!any) {
            loadedFiles_.erase(it->first);
            it = framesOfFile_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
