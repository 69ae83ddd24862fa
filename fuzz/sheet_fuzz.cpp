// libFuzzer target: frame-sheet and particle plists are read into frames
// and emitters; any dictionary must give frames or nothing, an emitter or
// null, and never harm.
#include <cstddef>
#include <cstdint>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Plist.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The lambda runs once, when the first input arrives, so later inputs reuse the log setting.
    static const bool quiet = [] {
        engine::setLogFile("/dev/null");
        return true;
    }();
    (void)quiet;
    engine::ValueMap dict =
        engine::plist::parseMap(reinterpret_cast<const char*>(data), size, "fuzz");
    if (dict.empty()) return 0;

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // A sheet of only 4 by 4 pixels lets a dictionary easily name frames that reach beyond it.
    engine::Texture2D* sheet = engine::Texture2D::createWithBitmap(engine::Bitmap(4, 4), true);
    cache->addSpriteFramesWithDictionary(dict, sheet, "fuzz");
    cache->addSpriteFramesWithDictionary(dict, nullptr, "fuzz");
    const auto& frames = dict["frames"].asValueMap();
    for (const auto& entry : frames) {
        // A name listed in the dictionary need not have become a frame, so a null sprite is an
        // accepted result.
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(entry.first)) {
            std::vector<engine::QuadDraw> quads;
            sprite->appendQuads(engine::AffineTransform::identity(), quads);
        }
    }
    // The cache is a shared instance: frames left in it would make the next input's result depend
    // on this one.
    cache->removeSpriteFrames();

    if (engine::ParticleSystemQuad* p = engine::ParticleSystemQuad::create(dict)) {
        // Eight steps of 0.25 s run the emitter for 2 s; it is then stopped, restarted and stepped
        // once more.
        for (int i = 0; i < 8; ++i) p->update(0.25f);
        p->stopSystem();
        p->resetSystem();
        p->update(0.1f);
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
