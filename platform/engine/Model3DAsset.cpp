/*
 * Loads a small JSON description of a model into a Model3DAsset. The path is resolved first, then
 * the text is parsed, and the size and clip lengths are picked out. Missing or wrongly typed
 * members keep their zero defaults, and the load fails only when no file is found or the text is
 * not a JSON object.
 */
#include "platform/engine/Model3DAsset.h"

#include <rapidjson/document.h>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

bool Model3DAsset::load(const std::string& path, Model3DAsset& out, std::string* fullPath) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("Model3D: file not found: %s", path.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(full);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        log("Model3D: %s is not a model description", path.c_str());
        return false;
    }
    // Filled apart from out, so a failed load leaves the caller's asset unchanged.
    Model3DAsset asset;
    auto size = doc.FindMember("size");
    if (size != doc.MemberEnd() && size->value.IsArray()) {
        float* dims[3] = {&asset.width, &asset.height, &asset.depth};
        // Short lists are fine: [1, 2] leaves the depth at 0, and entries past the third are
        // ignored.
        for (rapidjson::SizeType i = 0; i < size->value.Size() && i < 3; ++i) {
            if (size->value[i].IsNumber()) *dims[i] = size->value[i].GetFloat();
        }
    }
    auto clips = doc.FindMember("animations");
    if (clips != doc.MemberEnd() && clips->value.IsObject()) {
        for (auto& clip : clips->value.GetObject()) {
            float duration = 0.f;
            if (clip.value.IsObject()) {
                auto d = clip.value.FindMember("duration");
                if (d != clip.value.MemberEnd() && d->value.IsNumber()) duration = d->value.GetFloat();
            }
            if (duration < 0.f) duration = 0.f;
            asset.clipDurations[std::string(clip.name.GetString(), clip.name.GetStringLength())] =
                duration;
        }
    }
    out = std::move(asset);
    if (fullPath) *fullPath = full;
    return true;
}

}  // namespace engine
