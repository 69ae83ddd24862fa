#pragma once

#include <map>
#include <string>

namespace engine {

// What the headless 3D stand-ins know of a model file (".c3b" and the
// like): our own small JSON text, for example
//   {"size": [1, 2, 0.5], "animations": {"Take 001": {"duration": 1.5}}}
// Nothing is rendered, so the meshes themselves are not needed.
struct Model3DAsset {
    float width = 0.f, height = 0.f, depth = 0.f;
    std::map<std::string, float> clipDurations;  // seconds by clip name

    // Reads the file through the search paths; false (logged) when missing
    // or not such JSON.
    static bool load(const std::string& path, Model3DAsset& out, std::string* fullPath = nullptr);
};

}  // namespace engine
