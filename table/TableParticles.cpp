/*
 * Turns particle files into effects and places several at once on a node. The parsed contents are
 * cached, so repeated effects cost no further file reads.
 */
#include "table/TableParticles.h"

#include <memory>
#include <unordered_map>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Value.h"

namespace TableParticles {

engine::ParticleSystemQuad* create(const std::string& file) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(file);
    if (full.empty()) return nullptr;
    // Main thread only, like every table node; kept by the full path, so
    // another asset folder is read anew.
    static std::unordered_map<std::string, std::shared_ptr<const engine::ValueMap>> read;
    auto known = read.find(full);
    if (known == read.end()) {
        // The map is stored before it is looked at, so a file that yields an empty map keeps its
        // entry and later calls return null without reading it again.
        known = read.emplace(full, std::make_shared<const engine::ValueMap>(files->getValueMapFromFile(full))).first;
    }
    if (known->second->empty()) return nullptr;
    return engine::ParticleSystemQuad::create(*known->second);
}

void addBurst(engine::Node* node, std::initializer_list<const char*> files, const engine::Vec2& at, int z) {
    if (!node) return;
    for (const char* file : files) {
        engine::ParticleSystemQuad* effect = create(file);
        // One effect that cannot be made does not stop the others from being added.
        if (!effect) continue;
        effect->setAutoRemoveOnFinish(true);
        effect->setName(file);
        effect->setPosition(at);
        node->addChild(effect, z);
    }
}

}  // namespace TableParticles
