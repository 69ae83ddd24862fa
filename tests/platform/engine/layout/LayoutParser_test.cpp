/*
 * Feeds JSON text to LayoutParser::parse and checks the LayoutDesc it fills or the message it
 * leaves. One sample, kPopup, serves both the node test and the timeline test, while a table of
 * damaged texts covers the refusals. On failure parse returns false and puts the reason into the
 * error string, which the tests of good input print when their first assertion fails. Each parse
 * gets a new LayoutDesc and a new string, so nothing carries over from one text to the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/layout/LayoutParser.h"

using engine::layout::LayoutDesc;
using engine::layout::LayoutParser;
using engine::timeline::TrackProperty;
using engine::timeline::Tween;

namespace {

const char* kPopup = R"({
  "root": {
    "type": "Node", "name": "rootNode", "size": [1248, 576],
    "children": [
      {"type": "Layout", "name": "center", "position": [624, 288], "anchor": [0.5, 0.5],
       "size": [800, 600], "backgroundColorType": "solid", "backgroundColor": [10, 20, 30],
       "backgroundOpacity": 128, "clipping": true,
       "children": [
         {"type": "Text", "name": "txtTitle", "text": "Ti\u00e9tle", "fontSize": 40,
          "textColor": [1, 2, 3, 4], "outline": {"color": [91, 0, 0, 255], "size": 2}},
         {"type": "TextField", "name": "txtInput", "placeholder": "Name", "maxLength": 12,
          "placeholderColor": [191, 191, 191]},
         {"type": "Button", "name": "btnOK", "tag": 7, "scale": 0.5, "pressZoom": false,
          "text": "OK", "visible": false},
         {"type": "ProjectNode", "name": "switch", "file": "Switch.csb", "tag": 12}
       ]}
    ]
  },
  "timeline": {
    "clips": [{"name": "Appear", "start": 0, "end": 30}, {"name": "Disappear", "start": 31, "end": 50}],
    "tracks": [
      {"target": "center", "property": "scale",
       "keys": [{"frame": 30, "value": 1}, {"frame": 0, "value": [0.2, 0.4], "tween": "easeOut"}]},
      {"target": "center/btnOK", "property": "visible", "keys": [{"frame": 10, "value": true}]}
    ],
    "events": [{"frame": 40, "name": "sound", "target": "center"}, {"frame": 5, "name": "flash"}]
  }
})";

TEST(LayoutParser, ReadsNestedNodesAndTheirFields) {
    LayoutDesc layout;
    std::string error;
    // An assertion, because everything below indexes into the result.
    ASSERT_TRUE(LayoutParser::parse(kPopup, layout, error)) << error;
    EXPECT_EQ(layout.root.name, "rootNode");
    EXPECT_FLOAT_EQ(layout.root.size.x, 1248.0f);
    ASSERT_EQ(layout.root.children.size(), 1u);
    // A reference into layout, good as long as layout lives and its children are not changed.
    const auto& center = layout.root.children[0];
    EXPECT_EQ(center.type, "Layout");
    EXPECT_TRUE(center.hasAnchor);
    EXPECT_FLOAT_EQ(center.anchor.y, 0.5f);
    EXPECT_EQ(center.backgroundColorType, "solid");
    EXPECT_EQ(center.backgroundColor.g, 20);
    EXPECT_EQ(center.backgroundOpacity, 128);
    EXPECT_TRUE(center.clipping);
    // Guards the indices 0 to 3 used below.
    ASSERT_EQ(center.children.size(), 4u);
    EXPECT_EQ(center.children[0].text, "Ti\xC3\xA9tle");
    // The fourth number of a colour is its alpha.
    EXPECT_EQ(center.children[0].textColor.a, 4);
    EXPECT_TRUE(center.children[0].outline.enabled);
    EXPECT_EQ(center.children[0].outline.size, 2);
    EXPECT_EQ(center.children[1].maxLength, 12);
    EXPECT_EQ(center.children[1].placeholderColor.r, 191);
    const auto& ok = center.children[2];
    EXPECT_EQ(ok.tag, 7);
    // The file gives scale as the single number 0.5, which fills both x and y.
    EXPECT_FLOAT_EQ(ok.scale.x, 0.5f);
    EXPECT_FLOAT_EQ(ok.scale.y, 0.5f);
    // The flag tells a pressZoom given as false from one not given at all.
    EXPECT_TRUE(ok.hasPressZoom);
    EXPECT_FALSE(ok.pressZoom);
    EXPECT_FALSE(ok.visible);
    EXPECT_EQ(center.children[3].file, "Switch.csb");
}

TEST(LayoutParser, ReadsTheTimelineSortedWithItsDurationFromTheContent) {
    LayoutDesc layout;
    std::string error;
    ASSERT_TRUE(LayoutParser::parse(kPopup, layout, error)) << error;
    ASSERT_TRUE(layout.hasTimeline);
    const auto& tl = layout.timeline;
    // Without a duration in the file the last frame used counts: the clips end at 50, the events
    // at 40 and the keys at 30.
    EXPECT_EQ(tl.duration, 50);
    ASSERT_NE(tl.findClip("Disappear"), nullptr);
    EXPECT_EQ(tl.findClip("Disappear")->startFrame, 31);
    // An unknown clip name is answered with null, not with an error.
    EXPECT_EQ(tl.findClip("Gone"), nullptr);
    ASSERT_EQ(tl.tracks.size(), 2u);
    EXPECT_EQ(tl.tracks[0].property, TrackProperty::Scale);
    ASSERT_EQ(tl.tracks[0].keys.size(), 2u);
    EXPECT_EQ(tl.tracks[0].keys[0].frame, 0);  // sorted
    // The tween moves along with its key: easeOut stands second in the file, on the key for frame
    // 0.
    EXPECT_EQ(tl.tracks[0].keys[0].tween, Tween::EaseOut);
    EXPECT_FLOAT_EQ(tl.tracks[0].keys[0].value.y, 0.4f);
    // This key's value is the single number 1, which fills y as well, while the pair on the other
    // key sets x and y apart.
    EXPECT_FLOAT_EQ(tl.tracks[0].keys[1].value.y, 1.0f);
    EXPECT_EQ(tl.tracks[1].target, "center/btnOK");
    // A bool key is stored as a number in x, true as 1.
    EXPECT_FLOAT_EQ(tl.tracks[1].keys[0].value.x, 1.0f);
    ASSERT_EQ(tl.events.size(), 2u);
    // Events are sorted by frame too, so flash at 5 comes before sound at 40.
    EXPECT_EQ(tl.events[0].name, "flash");
    EXPECT_EQ(tl.events[1].target, "center");
}

TEST(LayoutParser, LayoutWithoutTimelineHasNone) {
    LayoutDesc layout;
    std::string error;
    // The smallest layout accepted is an empty root object. Its type falls back to Node, and
    // leaving out the timeline is no error.
    ASSERT_TRUE(LayoutParser::parse(R"({"root": {}})", layout, error)) << error;
    EXPECT_FALSE(layout.hasTimeline);
    EXPECT_EQ(layout.root.type, "Node");
}

TEST(LayoutParser, DamagedFilesAreRefusedWithAMessage) {
    // A row passes only if the message contains inMessage, so a text refused for some other reason
    // still fails the test. The piece is the field's name, the path to the node
    // (root.children[0].children[0]) or the bad word itself, such as wobble. Several rows sit at
    // or near a limit: 256 is one more than a colour part can be, -1 is one below the first frame,
    // and 1e300 is whole but fits no int.
    struct Case {
        const char* what;
        std::string text;
        const char* inMessage;
    } cases[] = {
        {"empty", "", "JSON"},
        {"truncated", R"({"root": {"name": "a")", "JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no root", R"({"timeline": {}})", "root"},
        {"root not an object", R"({"root": 3})", "root"},
        {"name not a string", R"({"root": {"name": 5}})", "name"},
        {"tag not whole", R"({"root": {"tag": 1.5}})", "tag"},
        {"tag too large", R"({"root": {"tag": 1e300}})", "tag"},
        {"position not a pair", R"({"root": {"position": [1]}})", "position"},
        {"position of strings", R"({"root": {"position": ["1", "2"]}})", "position"},
        {"size negative", R"({"root": {"size": [-1, 2]}})", "size"},
        {"colour part out of range", R"({"root": {"color": [256, 0, 0]}})", "color"},
        {"visible not bool", R"({"root": {"visible": 1}})", "visible"},
        {"children not a list", R"({"root": {"children": {}}})", "children"},
        {"child not an object", R"({"root": {"children": [1]}})", "children[0]"},
        {"deep child wrong", R"({"root": {"children": [{"children": [{"opacity": 300}]}]}})",
         "root.children[0].children[0]"},
        {"clip backwards", R"({"root": {}, "timeline": {"clips": [{"name": "a", "start": 9, "end": 3}]}})",
         "ends before"},
        {"clip without name", R"({"root": {}, "timeline": {"clips": [{"start": 0, "end": 3}]}})", "name"},
        {"negative frame", R"({"root": {}, "timeline": {"clips": [{"name": "a", "start": -1, "end": 3}]}})",
         "start"},
        {"unknown property", R"({"root": {}, "timeline": {"tracks": [{"property": "colour", "keys": [{"frame": 0, "value": 1}]}]}})",
         "colour"},
        {"track without keys", R"({"root": {}, "timeline": {"tracks": [{"property": "scale", "keys": []}]}})",
         "keys"},
        {"key value of the wrong kind", R"({"root": {}, "timeline": {"tracks": [{"property": "visible", "keys": [{"frame": 0, "value": 1}]}]}})",
         "value"},
        {"key without frame", R"({"root": {}, "timeline": {"tracks": [{"property": "scale", "keys": [{"value": 1}]}]}})",
         "frame"},
        {"unknown tween", R"({"root": {}, "timeline": {"tracks": [{"property": "scale", "keys": [{"frame": 0, "value": 1, "tween": "wobble"}]}]}})",
         "wobble"},
        {"duration too short", R"({"root": {}, "timeline": {"duration": 5, "clips": [{"name": "a", "start": 0, "end": 30}]}})",
         "duration"},
        {"event without name", R"({"root": {}, "timeline": {"events": [{"frame": 3}]}})", "name"},
        {"invalid UTF-8", std::string("{\"root\": {\"name\": \"\xC3\x28\"}}"), "JSON"},
        {"nested too deeply", [] {
             // Builds well-formed JSON, so that only the depth can be refused. Each of the 60
             // rounds opens an object and a list, which with the outer object and the innermost {}
             // makes 122 levels. The lambda is called on the spot to give the row its text.
             std::string s = R"({"root": )";
             for (int i = 0; i < 60; ++i) s += R"({"children": [)";
             s += "{}";
             // Closes in reverse what the first loop opened, and must run as many rounds as it
             // did.
             for (int i = 0; i < 60; ++i) s += "]}";
             return s + "}";
         }(),
         "deeply"},
        {"brackets nested past any stack", std::string(200000, '['), "JSON"},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so a message left by an earlier row cannot satisfy the search
        // below.
        LayoutDesc layout;
        std::string error;
        // An expectation rather than an assertion, so that one bad row does not hide the rest.
        // Returning at all is part of the test for the last row, whose 200000 open brackets would
        // exhaust the stack of a parser that recursed once for each.
        EXPECT_FALSE(LayoutParser::parse(c.text, layout, error)) << c.what;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
