/*
 * Writes small JSON layouts into a temporary folder, loads them by their .csb names and checks the
 * node trees, timelines and log lines that come out. createNode gives the tree and createTimeline
 * the movements. A test has to add the tree to the running scene and run the timeline on it before
 * frames() can move anything. NodeFinder then picks nodes out of the loaded tree by name or by
 * slash path. The observer set in SetUp collects the log, so failures can be told apart by their
 * message as well as by a null result.
 */
#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "tests/platform/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::LayoutLoader;
using engine::Node;
using engine::timeline::ActionTimeline;
namespace ui = engine::ui;

namespace {

// Layout files in a temporary folder searched first; the log is watched.
class LayoutLoaderTest : public uitest::UiTest {
protected:
    // The base set-up comes first because it gives the test its fresh director and scene. The
    // folder is named "layouts" because that is the prefix fileForLayout puts before each name it
    // accepts, so the search path is its parent.
    void SetUp() override {
        UiTest::SetUp();
        FileUtils::getInstance()->createDirectory(dir.file("layouts"));
        FileUtils::getInstance()->addSearchPath(dir.path(), true);
        engine::setLogObserver([this](const std::string& line) { logged.push_back(line); });
    }
    // The observer is taken off first, since its lambda holds this and the fixture is about to go.
    // Destroying the FileUtils instance drops the search path too, so the next test does not look
    // in this one's folder.
    void TearDown() override {
        engine::setLogObserver(nullptr);
        FileUtils::destroyInstance();
        UiTest::TearDown();
    }
    // The ASSERT inside a helper leaves only the helper: if writing fails, the test is marked
    // failed but goes on to its next line. Writing the same name again replaces the file, which
    // the shared description test relies on.
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, dir.file("layouts/" + name)));
    }
    // Looks for a part of a line in everything logged since the last clear. A test that checks
    // several steps must clear the log between them, or an older line can satisfy a later check.
    bool loggedSomething(const std::string& part) const {
        for (const std::string& line : logged) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // The test framework builds a new fixture object for each test, so the folder and the log both
    // start empty.
    testsupport::TempDir dir;
    std::vector<std::string> logged;
};

// The knob's x runs 60, 20, 60 over frames 0, 10 and 20. So setStateOn takes it from 60 to 20 and
// setStateOff takes it back. Both clips share frame 10, where x is 20. The tests below count on
// these numbers.
const char* kSwitch = R"({
  "root": {"type": "Node", "name": "rootNode", "children": [
    {"type": "Button", "name": "Button", "size": [80, 40]},
    {"type": "Button", "name": "Knob", "size": [40, 40]}]},
  "timeline": {"clips": [{"name": "setStateOn", "start": 0, "end": 10},
                         {"name": "setStateOff", "start": 10, "end": 20}],
               "tracks": [{"target": "Knob", "property": "position",
                           "keys": [{"frame": 0, "value": [60, 20]}, {"frame": 10, "value": [20, 20]},
                                    {"frame": 20, "value": [60, 20]}]}]}
})";

// One screen with the widget types these tests look up, a nested layout and a type the loader does
// not know. It refers to Switch.csb, so Switch.json has to be written before this one is loaded.
// Tag 33 is what the nested timeline is later found by.
const char* kScreen = R"({
  "root": {"type": "Node", "name": "rootNode", "size": [1248, 576], "children": [
    {"type": "Layout", "name": "centerPanel", "size": [800, 500], "position": [224, 38], "children": [
      {"type": "Text", "name": "txtTitle", "text": "Settings", "fontSize": 40},
      {"type": "TextField", "name": "txtSearch", "maxLength": 10, "placeholder": "Search"},
      {"type": "CheckBox", "name": "EULA_CheckBox", "selected": true, "image": "box.png",
       "crossImage": "tick.png"},
      {"type": "ScrollView", "name": "buddyScrollView", "size": [400, 300], "innerSize": [400, 900],
       "scrollBar": false, "children": [{"type": "Node", "name": "startPosition_PH", "position": [10, 815]}]},
      {"type": "ProjectNode", "name": "musicSwitch", "file": "Switch.csb", "tag": 33, "position": [5, 6]},
      {"type": "Sparkles", "name": "odd"}
    ]}]},
  "timeline": {"clips": [{"name": "Appear", "start": 0, "end": 20}]}
})";

// Checks that what the JSON says reaches the widgets, going from plain properties to the scroll
// view's children and then the nested layout.
TEST_F(LayoutLoaderTest, BuildsTheTreeWithWidgetsAndNestedLayouts) {
    write("Switch.json", kSwitch);
    write("Settings.json", kScreen);
    Node* root = LayoutLoader::createNode("Settings.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "rootNode");

    auto* title = ui::NodeFinder::findAs<ui::Text>(root, "centerPanel/txtTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Settings");
    // The file gives this text no size, so a width above zero shows that it was measured from its
    // string and font.
    EXPECT_GT(title->getContentSize().width, 0.0f);
    auto* field = ui::NodeFinder::findAs<ui::TextField>(root, "txtSearch");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getMaxLength(), 10u);
    EXPECT_EQ(field->getPlaceHolder(), "Search");
    auto* box = ui::NodeFinder::findAs<ui::CheckBox>(root, "EULA_CheckBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    // Its mark, drawn over the box while it is selected.
    EXPECT_EQ(box->getBackgroundImage(), "box.png");
    EXPECT_EQ(box->getCrossImage(), "tick.png");

    auto* scroll = ui::NodeFinder::findAs<ui::ScrollView>(root, "buddyScrollView");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    EXPECT_EQ(scroll->getInnerContainerSize(), engine::Size(400, 900));
    // The lookup goes through the scroll view, yet the parent is the inner container: children
    // listed under a ScrollView are put among the scrolled content, not on the frame around it.
    Node* placeholder = scroll->getChildByName("startPosition_PH");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getParent(), scroll->getInnerContainer());

    // The nested layout takes the placing node's name, tag and place, and
    // runs its own timeline under that tag.
    Node* sw = ui::NodeFinder::find(root, "centerPanel/musicSwitch");
    // In the file the switch's own root is called rootNode. It is found as musicSwitch because the
    // placing node's name wins, and paths in the outer layout depend on that.
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->getTag(), 33);
    EXPECT_EQ(sw->getPosition(), engine::Vec2(5, 6));
    ASSERT_NE(sw->getChildByName("Knob"), nullptr);
    // The loader has already started this timeline on the nested root, so a caller fetches it by
    // tag instead of calling createTimeline. The cast gives null if the action under that tag is
    // of another kind.
    auto* tl = dynamic_cast<ActionTimeline*>(sw->getActionByTag(sw->getTag()));
    ASSERT_NE(tl, nullptr);
    EXPECT_TRUE(tl->hasClip("setStateOff"));

    // An unknown type still gives its node, and says so.
    EXPECT_NE(ui::NodeFinder::find(root, "odd"), nullptr);
    EXPECT_TRUE(loggedSomething("Sparkles"));
}

// Plays a nested clip from a resting pose to its end, using the timeline the loader attached.
TEST_F(LayoutLoaderTest, NestedTimelinePlaysOnTheNestedNodes) {
    write("Switch.json", kSwitch);
    write("Settings.json", kScreen);
    Node* root = LayoutLoader::createNode("Settings.csb");
    ASSERT_NE(root, nullptr);
    // The nested switch comes along as part of the tree, so adding the outer root is enough for
    // frames() to reach its timeline.
    scene->addChild(root);
    Node* sw = ui::NodeFinder::find(root, "musicSwitch");
    auto* tl = dynamic_cast<ActionTimeline*>(sw->getActionByTag(33));
    ASSERT_NE(tl, nullptr);
    // The pose is applied at once: no frame is run before the check, and x is already the 20 keyed
    // at frame 10.
    tl->gotoFrameAndPause(10);  // a switch resting "off"
    EXPECT_FLOAT_EQ(sw->getChildByName("Knob")->getPositionX(), 20.0f);
    bool called = false;
    // The callback is set before play so that the end of this clip is the one it reports.
    tl->setLastFrameCallFunc([&] { called = true; });
    tl->play("setStateOff", false);
    // The clip spans frames 10 to 20 and one director frame moves it one timeline frame, so ten
    // steps land on frame 20, where x is 60 again.
    frames(10);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(sw->getChildByName("Knob")->getPositionX(), 60.0f);
}

// Here the layout is the outermost one, so the test fetches the timeline and runs it on the root
// itself. The track finds Knob by name below the node the timeline runs on.
TEST_F(LayoutLoaderTest, TimelineRunsOnTheLoadedRoot) {
    write("Switch.json", kSwitch);
    Node* root = LayoutLoader::createNode("Switch.csb");
    ActionTimeline* tl = LayoutLoader::createTimeline("Switch.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(tl, nullptr);
    scene->addChild(root);
    root->runAction(tl);
    tl->play("setStateOn", false);
    frames(5);
    // Frame 5 is halfway between the keys at 0 and 10: 60 + (20 - 60) * 5 / 10 = 40. The small
    // tolerance allows for rounding in the interpolation.
    EXPECT_NEAR(root->getChildByName("Knob")->getPositionX(), 40.0f, 0.01f);
}

// Each way a layout can fail must give a null node, a log line that names the cause, and a
// timeline that callers can use without checking for null.
TEST_F(LayoutLoaderTest, MissingAndDamagedLayoutsAreLoggedAndGiveNothing) {
    // The three files fail at different stages: the first is cut off and is not valid JSON, the
    // second parses but has a string where a size belongs, and the third is well formed but has no
    // root.
    write("Broken.json", R"({"root": {"children": [)");
    write("WrongType.json", R"({"root": {"name": "x", "size": "big"}})");
    write("NoRoot.json", R"({"timeline": {}})");
    struct Case {
        const char* layout;
        const char* inLog;
    } cases[] = {
        {"Nowhere.csb", "no file"},
        {"Broken.csb", "damaged"},
        {"WrongType.csb", "size"},
        {"NoRoot.csb", "root"},
        {"../etc/passwd", "not a layout name"},
        {"", "not a layout name"},
    };
    for (const Case& c : cases) {
        // Without this, a line from an earlier case could make a later case pass.
        logged.clear();
        EXPECT_EQ(LayoutLoader::createNode(c.layout), nullptr) << c.layout;
        EXPECT_TRUE(loggedSomething(c.inLog)) << c.layout;
        // The timeline is empty, not null: playing it does nothing.
        ActionTimeline* tl = LayoutLoader::createTimeline(c.layout);
        ASSERT_NE(tl, nullptr);
        tl->play("Appear", false);
        // Any call of this lambda fails the test. FAIL returns from the function it stands in,
        // which works here because the lambda returns nothing.
        tl->setLastFrameCallFunc([] { FAIL() << "an empty timeline never ends a clip"; });
        tl->gotoFrameAndPlay(0);
        Node* holder = Node::create();
        scene->addChild(holder);
        // Running it for a few frames on a live node shows that an empty timeline also gets
        // through the stepping, not just the direct calls above.
        holder->runAction(tl);
        frames(3);
        // Takes the holder and its timeline out of the scene before the next case adds its own.
        holder->removeFromParent();
    }
}

// A bad nested reference costs only its own subtree. The outer layout still loads, and a node with
// the placing name stays, so code that looks it up by name still finds one.
TEST_F(LayoutLoaderTest, LayoutsThatIncludeThemselvesOrMissingOnesStillLoad) {
    write("Loop.json", R"({"root": {"name": "top", "children": [
        {"type": "ProjectNode", "name": "again", "file": "Loop.csb"},
        {"type": "ProjectNode", "name": "gone", "file": "Missing.csb"}]}})");
    Node* root = LayoutLoader::createNode("Loop.csb");
    ASSERT_NE(root, nullptr);
    Node* again = root->getChildByName("again");
    ASSERT_NE(again, nullptr);
    // If the loader followed the reference, this node would hold another "again" and "gone", and
    // so on without end.
    EXPECT_EQ(again->getChildrenCount(), 0u);  // a plain stand-in
    EXPECT_NE(root->getChildByName("gone"), nullptr);
    EXPECT_TRUE(loggedSomething("contains itself"));
    EXPECT_TRUE(loggedSomething("Missing.csb"));
}

// A layout is parsed once for its bytes and then handed out shared; a file
// rewritten with other bytes is read anew, and a damaged one gives nothing.
TEST_F(LayoutLoaderTest, SharedDescriptionsFollowTheFilesBytes) {
    write("Shared.json", R"({"root": {"name": "first"}})");
    const auto first = engine::LayoutLoader::readSharedLayout("Shared.csb");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->root.name, "first");
    // This compares the handles, not the contents: a second parse would give an equal description
    // at another address and fail here.
    EXPECT_EQ(engine::LayoutLoader::readSharedLayout("Shared.csb"), first);  // the same bytes: the same description

    write("Shared.json", R"({"root": {"name": "second"}})");
    const auto second = engine::LayoutLoader::readSharedLayout("Shared.csb");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->root.name, "second");
    EXPECT_EQ(first->root.name, "first");  // what was handed out stays as it was
    engine::layout::LayoutDesc copy;
    // readLayout fills a description the caller owns and reports success by its result, while
    // readSharedLayout hands out a common one. Both must see the rewritten file.
    ASSERT_TRUE(engine::LayoutLoader::readLayout("Shared.csb", copy));
    EXPECT_EQ(copy.root.name, "second");

    write("Shared.json", R"({"root": {"children": [)");
    // The last good description is not given out in place of the damaged file, even though it was
    // read a moment ago.
    EXPECT_EQ(engine::LayoutLoader::readSharedLayout("Shared.csb"), nullptr);
    EXPECT_TRUE(loggedSomething("is damaged"));
}

// Lookups that fail return null and log the path or name that was asked for, which tells a caller
// which node to look for in the layout.
TEST_F(LayoutLoaderTest, MissingNodesAreLoggedNulls) {
    write("Switch.json", kSwitch);
    Node* root = LayoutLoader::createNode("Switch.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ui::NodeFinder::find(root, "center/btnOK"), nullptr);
    EXPECT_TRUE(loggedSomething("center/btnOK"));
    logged.clear();
    // The node exists but has another type, so findAs gives null and logs it just like an absent
    // one. The last line of the test finds the same node as a Button.
    EXPECT_EQ(ui::NodeFinder::findAs<ui::ScrollView>(root, "Knob"), nullptr);  // a button, not a list
    EXPECT_TRUE(loggedSomething("Knob"));
    // A null root is accepted, so the result of a failed createNode can be passed straight in.
    EXPECT_EQ(ui::NodeFinder::find(nullptr, "Knob"), nullptr);
    EXPECT_NE(ui::NodeFinder::findAs<ui::Button>(root, "Knob"), nullptr);
}

// The track moves only the opacity of "center"; the text has no keys of its own. Its displayed
// opacity must still come down with its parent's.
TEST_F(LayoutLoaderTest, FadingAPanelFadesWhatIsInIt) {
    write("Fade.json", R"({"root": {"name": "rootNode", "children": [
        {"name": "center", "children": [{"type": "Text", "name": "txt", "text": "Hi"}]}]},
      "timeline": {"clips": [{"name": "Disappear", "start": 0, "end": 10}],
                   "tracks": [{"target": "center", "property": "opacity",
                               "keys": [{"frame": 0, "value": 255}, {"frame": 10, "value": 0}]}]}})");
    Node* root = LayoutLoader::createNode("Fade.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    ActionTimeline* tl = LayoutLoader::createTimeline("Fade.csb");
    root->runAction(tl);
    tl->play("Disappear", false);
    frames(10);
    // Ten frames reach the key at frame 10, where the panel is at 0. The displayed value is
    // checked because it takes the parents into account.
    EXPECT_EQ(ui::NodeFinder::find(root, "center/txt")->getDisplayedOpacity(), 0);
}

// Needs no fixture, since the mapping works on the name alone and touches no file. A .csb ending
// becomes .json, a name without an ending gets one, and subfolders are kept. Absolute paths and
// paths that climb with ".." do not map to anything under layouts/.
TEST(LayoutLoaderNames, MapEditorNamesToOurFiles) {
    EXPECT_EQ(LayoutLoader::fileForLayout("GameRoom.csb"), "layouts/GameRoom.json");
    EXPECT_EQ(LayoutLoader::fileForLayout("popups/Box.csb"), "layouts/popups/Box.json");
    EXPECT_EQ(LayoutLoader::fileForLayout("Plain"), "layouts/Plain.json");
    EXPECT_EQ(LayoutLoader::fileForLayout("/abs/X.csb"), "");
    EXPECT_EQ(LayoutLoader::fileForLayout("a/../../X.csb"), "");
}

}  // namespace
