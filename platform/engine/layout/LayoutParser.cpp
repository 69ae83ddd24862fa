/*
 * Turns the text of a JSON layout file into a LayoutDesc: a tree of nodes and an optional
 * timeline. parse() checks the JSON and its top level, then readNode() walks the nodes by
 * recursion, and readTimeline() follows only if that went well. The readers write problems into
 * one shared error string, where the first one stays, and their loops stop as soon as it is
 * filled. An empty error string is therefore the sign of success throughout.
 */
#include "platform/engine/layout/LayoutParser.h"

#include <algorithm>

#include <rapidjson/error/en.h>

#include "platform/engine/layout/JsonFields.h"

namespace engine {
namespace layout {

namespace {

constexpr float kMaxCoord = 1.0e6f;

using timeline::FrameEventKey;
using timeline::Keyframe;
using timeline::KeyTrack;
using timeline::TimelineData;
using timeline::TrackProperty;
using timeline::Tween;

void readNode(const rapidjson::Value& value, const std::string& path, int depth, NodeDesc& node,
              std::string& error);

void readOutline(JsonFields& f, NodeDesc& node, std::string& error) {
    // member() also answers after an error, so ok() is tested here as well. The member may be a
    // plain true or false, or an object.
    const rapidjson::Value* v = f.member("outline");
    if (v == nullptr || !f.ok()) {
        return;
    }
    if (v->IsBool()) {
        node.outline.enabled = v->GetBool();
        return;
    }
    JsonFields o(*v, f.path() + ".outline", error);
    // Giving an object switches the outline on unless it says otherwise: {"size": 2} enables it,
    // {"enabled": false} does not. A value that is neither kind has already failed in the
    // constructor of o.
    node.outline.enabled = true;
    o.readBool("enabled", node.outline.enabled);
    o.readColor("color", node.outline.color);
    o.readInt("size", node.outline.size, 0, 100);
}

void readCapInsets(JsonFields& f, NodeDesc& node) {
    const rapidjson::Value* v = f.member("capInsets");
    if (v == nullptr || !f.ok()) {
        return;
    }
    if (!v->IsArray() || v->Size() != 4) {
        f.fail("\"capInsets\" is not [x, y, width, height]");
        return;
    }
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        double d = 0.0;
        if (!f.numberIn((*v)[i], 0.0, kMaxCoord, d)) {
            f.fail("\"capInsets\" has a part out of range");
            return;
        }
        node.capInsets[i] = static_cast<float>(d);
    }
    // Set only after four good parts, so the flag never stands for a half-read array.
    node.hasCapInsets = true;
}

void readNode(const rapidjson::Value& value, const std::string& path, int depth, NodeDesc& node,
              std::string& error) {
    JsonFields f(value, path, error);
    if (!f.ok()) {
        return;
    }
    // The JSON parser does not recurse but this function does, so the limit bounds the stack here.
    // The root has depth 0, so kMaxDepth levels of children below it are accepted.
    if (depth > LayoutParser::kMaxDepth) {
        f.fail("nodes nested too deeply");
        return;
    }
    f.readString("type", node.type);
    f.readString("name", node.name);
    f.readInt("tag", node.tag, -1000000000, 1000000000);
    f.readInt("zOrder", node.zOrder, -1000000, 1000000);
    f.readVec2("position", node.position, -kMaxCoord, kMaxCoord);
    // An absent anchor leaves the default (0, 0), which a file may also state; the flag tells the
    // two apart. The flags set from has() further down work the same way.
    node.hasAnchor = f.has("anchor");
    f.readVec2("anchor", node.anchor, -100.0f, 100.0f);
    f.readVec2("size", node.size, 0.0f, kMaxCoord);
    // A single number scales both axes: 2 is read as (2, 2).
    f.readVec2("scale", node.scale, -1000.0f, 1000.0f, true);
    f.readFloat("rotation", node.rotation, -36000.0f, 36000.0f);
    f.readBool("visible", node.visible);
    f.readInt("opacity", node.opacity, 0, 255);
    f.readColor("color", node.color);

    node.hasTouchEnabled = f.has("touchEnabled");
    f.readBool("touchEnabled", node.touchEnabled);
    f.readBool("swallowTouches", node.swallowTouches);
    f.readBool("enabled", node.enabled);
    f.readBool("bright", node.bright);
    node.hasPressZoom = f.has("pressZoom");
    f.readBool("pressZoom", node.pressZoom);
    f.readBool("propagateTouches", node.propagateTouches);

    f.readString("text", node.text);
    f.readString("font", node.font);
    f.readFloat("fontSize", node.fontSize, 0.0f, 2000.0f);
    f.readColor("textColor", node.textColor);
    readOutline(f, node, error);
    f.readString("hAlign", node.hAlign);
    f.readString("vAlign", node.vAlign);
    f.readString("placeholder", node.placeholder);
    f.readColor("placeholderColor", node.placeholderColor);
    f.readInt("maxLength", node.maxLength, 0, 1000000);
    f.readBool("password", node.password);

    f.readString("image", node.image);
    f.readString("pressedImage", node.pressedImage);
    f.readString("disabledImage", node.disabledImage);
    f.readString("crossImage", node.crossImage);
    readCapInsets(f, node);

    f.readBool("selected", node.selected);
    f.readFloat("percent", node.percent, 0.0f, 100.0f);
    f.readString("direction", node.direction);
    node.hasInnerSize = f.has("innerSize");
    f.readVec2("innerSize", node.innerSize, 0.0f, kMaxCoord);
    f.readBool("scrollBar", node.scrollBar);
    f.readBool("bounce", node.bounce);
    f.readString("backgroundColorType", node.backgroundColorType);
    f.readColor("backgroundColor", node.backgroundColor);
    f.readInt("backgroundOpacity", node.backgroundOpacity, 0, 255);
    node.hasClipping = f.has("clipping");
    f.readBool("clipping", node.clipping);

    f.readString("file", node.file);

    const rapidjson::Value* children = f.array("children");
    if (children == nullptr || !f.ok()) {
        return;
    }
    // Sized once before the loop: the recursion fills each child through a reference into this
    // vector, which growth would invalidate.
    node.children.resize(children->Size());
    for (rapidjson::SizeType i = 0; i < children->Size() && error.empty(); ++i) {
        // The path grows with the recursion, giving root.children[0].children[3] for the fourth
        // child of the root's first child.
        readNode((*children)[i], path + ".children[" + std::to_string(i) + "]", depth + 1,
                 node.children[i], error);
    }
}

// Names match exactly, case included; out keeps its value when none does.
bool propertyFromName(const std::string& name, TrackProperty& out) {
    static const struct {
        const char* name;
        TrackProperty property;
    } kNames[] = {{"position", TrackProperty::Position},
                  {"scale", TrackProperty::Scale},
                  {"opacity", TrackProperty::Opacity},
                  {"visible", TrackProperty::Visible},
                  {"rotation", TrackProperty::Rotation}};
    for (const auto& entry : kNames) {
        if (name == entry.name) {
            out = entry.property;
            return true;
        }
    }
    return false;
}

bool tweenFromName(const std::string& name, Tween& out) {
    static const struct {
        const char* name;
        Tween tween;
    } kNames[] = {{"linear", Tween::Linear},
                  {"step", Tween::Step},
                  {"easeIn", Tween::EaseIn},
                  {"easeOut", Tween::EaseOut},
                  {"easeInOut", Tween::EaseInOut}};
    for (const auto& entry : kNames) {
        if (name == entry.name) {
            out = entry.tween;
            return true;
        }
    }
    return false;
}

// Stores the value as a pair of floats whatever the property: position and scale use both, opacity
// and rotation the first, visible 1 or 0 in the first. The property decides how the value is read,
// so it must be known before the keys are.
void readKeyValue(JsonFields& k, TrackProperty property, Keyframe& key) {
    // A missing member would otherwise pass silently, leaving a default in the key.
    if (!k.has("value")) {
        k.fail("key without \"value\"");
        return;
    }
    switch (property) {
    case TrackProperty::Position: {
        Vec2Desc v;
        k.readVec2("value", v, -kMaxCoord, kMaxCoord);
        key.value = {v.x, v.y};
        break;
    }
    case TrackProperty::Scale: {
        Vec2Desc v;
        k.readVec2("value", v, -1000.0f, 1000.0f, true);
        key.value = {v.x, v.y};
        break;
    }
    case TrackProperty::Opacity: {
        int opacity = 255;
        k.readInt("value", opacity, 0, 255);
        key.value = {static_cast<float>(opacity), 0.0f};
        break;
    }
    case TrackProperty::Rotation:
        k.readFloat("value", key.value.x, -36000.0f, 36000.0f);
        break;
    case TrackProperty::Visible: {
        bool visible = true;
        k.readBool("value", visible);
        key.value = {visible ? 1.0f : 0.0f, 0.0f};
        break;
    }
    }
}

void readTrack(const rapidjson::Value& value, const std::string& path, KeyTrack& track,
               std::string& error) {
    JsonFields f(value, path, error);
    f.readString("target", track.target);
    std::string property;
    f.readString("property", property);
    // A track that gives no property fails here too, since its name stays empty.
    if (f.ok() && !propertyFromName(property, track.property)) {
        f.fail("unknown property \"" + property + "\"");
    }
    const rapidjson::Value* keys = f.array("keys");
    // Separates a list of the wrong kind, which has its own message, from an absent one, reported
    // below.
    if (!f.ok()) {
        return;
    }
    if (keys == nullptr || keys->Size() == 0) {
        f.fail("track without keys");
        return;
    }
    track.keys.resize(keys->Size());
    for (rapidjson::SizeType i = 0; i < keys->Size() && error.empty(); ++i) {
        JsonFields k((*keys)[i], path + ".keys[" + std::to_string(i) + "]", error);
        Keyframe& key = track.keys[i];
        if (k.ok() && !k.has("frame")) {
            k.fail("key without \"frame\"");
        }
        k.readInt("frame", key.frame, 0, LayoutParser::kMaxFrame);
        readKeyValue(k, track.property, key);
        // Starts afresh for each key, so a key without a tween is linear whatever the key before
        // it used.
        std::string tween = "linear";
        k.readString("tween", tween);
        if (k.ok() && !tweenFromName(tween, key.tween)) {
            k.fail("unknown tween \"" + tween + "\"");
        }
    }
    // Keys may come in any order in the file; the stable sort keeps those on the same frame in
    // file order. readTimeline() relies on this when it takes the last key as the latest frame.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
}

void readTimeline(const rapidjson::Value& value, TimelineData& data, std::string& error) {
    JsonFields f(value, "timeline", error);
    // -1 lies outside the range readInt() accepts, so it can only mean that no duration was given.
    int duration = -1;
    f.readInt("duration", duration, 0, LayoutParser::kMaxFrame);
    int lastFrame = 0;

    if (const rapidjson::Value* clips = f.array("clips")) {
        data.clips.resize(clips->Size());
        for (rapidjson::SizeType i = 0; i < clips->Size() && error.empty(); ++i) {
            JsonFields c((*clips)[i], "timeline.clips[" + std::to_string(i) + "]", error);
            timeline::Clip& clip = data.clips[i];
            c.readString("name", clip.name);
            c.readInt("start", clip.startFrame, 0, LayoutParser::kMaxFrame);
            c.readInt("end", clip.endFrame, 0, LayoutParser::kMaxFrame);
            if (c.ok() && clip.name.empty()) {
                c.fail("clip without a name");
            }
            if (c.ok() && clip.endFrame < clip.startFrame) {
                c.fail("clip ends before it starts");
            }
            lastFrame = std::max(lastFrame, clip.endFrame);
        }
    }
    if (const rapidjson::Value* tracks = f.array("tracks")) {
        data.tracks.resize(tracks->Size());
        for (rapidjson::SizeType i = 0; i < tracks->Size() && error.empty(); ++i) {
            readTrack((*tracks)[i], "timeline.tracks[" + std::to_string(i) + "]", data.tracks[i],
                      error);
            // A track that was read without error has at least one key, which makes back() valid.
            if (error.empty()) {
                lastFrame = std::max(lastFrame, data.tracks[i].keys.back().frame);
            }
        }
    }
    if (const rapidjson::Value* events = f.array("events")) {
        data.events.resize(events->Size());
        for (rapidjson::SizeType i = 0; i < events->Size() && error.empty(); ++i) {
            JsonFields e((*events)[i], "timeline.events[" + std::to_string(i) + "]", error);
            FrameEventKey& key = data.events[i];
            e.readInt("frame", key.frame, 0, LayoutParser::kMaxFrame);
            e.readString("target", key.target);
            e.readString("name", key.name);
            if (e.ok() && key.name.empty()) {
                e.fail("frame event without a name");
            }
            lastFrame = std::max(lastFrame, key.frame);
        }
        // Events on the same frame keep their file order.
        std::stable_sort(data.events.begin(), data.events.end(),
                         [](const FrameEventKey& a, const FrameEventKey& b) { return a.frame < b.frame; });
    }
    if (!error.empty()) {
        return;
    }
    // Without a duration the timeline ends at the last frame in use: a clip ending at 60 and a key
    // at 45 give 60. A stated 50 would then fail, and 90 is kept.
    if (duration < 0) {
        data.duration = lastFrame;
    } else if (duration < lastFrame) {
        f.fail("\"duration\" is shorter than its clips, keys or events");
    } else {
        data.duration = duration;
    }
}

}  // namespace

bool LayoutParser::parse(const std::string& text, LayoutDesc& out, std::string& error) {
    error.clear();
    // Clears what an earlier call left. After a failure out may hold a partly read layout, so the
    // caller must go by the return value.
    out = LayoutDesc{};
    // The readers keep references into doc, so it has to outlive them; out receives copies and
    // does not depend on it.
    rapidjson::Document doc;
    // Iterative parsing: a file of deeply nested brackets must not exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        error = std::string("not valid JSON at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the file is not a JSON object";
        return false;
    }
    JsonFields top(doc, "layout", error);
    const rapidjson::Value* root = top.object("root");
    // A root of the wrong kind has recorded its own error by now, so null with an empty error
    // means it is absent.
    if (error.empty() && root == nullptr) {
        error = "layout: no \"root\" node";
    }
    if (!error.empty()) {
        return false;
    }
    readNode(*root, "root", 0, out.root, error);
    // A bad node tree ends the work here, so its error is the one reported. The timeline is
    // optional: when absent, hasTimeline stays false.
    if (const rapidjson::Value* tl = error.empty() ? top.object("timeline") : nullptr) {
        out.hasTimeline = true;
        readTimeline(*tl, out.timeline, error);
    }
    return error.empty();
}

}  // namespace layout
}  // namespace engine
