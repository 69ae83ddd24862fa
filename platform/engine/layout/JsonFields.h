#pragma once

#include <string>

#include <rapidjson/document.h>

#include "platform/engine/layout/LayoutDesc.h"

namespace engine {
namespace layout {

// Checked reads of the members of one JSON object from an outside file. An
// absent member leaves the target as it was; a member of the wrong type or
// out of range records the first error (with its path) and every later read
// does nothing, so a reader can read all its fields and check once.
class JsonFields {
public:
    JsonFields(const rapidjson::Value& object, std::string path, std::string& error);

    bool ok() const { return error_.empty(); }
    const std::string& path() const { return path_; }
    void fail(const std::string& what);

    bool has(const char* key) const;
    // The member itself, or null when absent (never fails).
    const rapidjson::Value* member(const char* key) const;

    void readString(const char* key, std::string& out);
    void readBool(const char* key, bool& out);
    void readInt(const char* key, int& out, int min, int max);
    void readFloat(const char* key, float& out, float min, float max);
    // [x, y]; with allowScalar a single number n stands for [n, n].
    void readVec2(const char* key, Vec2Desc& out, float min, float max, bool allowScalar = false);
    // [r, g, b] or [r, g, b, a], each 0..255.
    void readColor(const char* key, ColorDesc& out);
    // The member must be an array (when present); null when absent or wrong.
    const rapidjson::Value* array(const char* key);
    const rapidjson::Value* object(const char* key);

    // Checks a bare value in the same way (array elements).
    bool numberIn(const rapidjson::Value& value, double min, double max, double& out) const;

private:
    const rapidjson::Value& object_;
    std::string path_;
    std::string& error_;
};

}  // namespace layout
}  // namespace engine
