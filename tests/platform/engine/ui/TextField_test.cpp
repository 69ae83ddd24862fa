/*
 * Types into TextFields the way a player would: a tap attaches a field to the shared TextInput,
 * which passes typed text and deletions on to that one field until it is detached. Fields report
 * what happens as events, which the fixture gathers in one list so that the order between two
 * fields can be checked too. The limits and deletions count UTF-8 characters, not bytes, and the
 * Utf8 helper is tested on its own for that.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextInput.h"
#include "platform/engine/ui/Utf8.h"
#include "tests/platform/engine/ui/UiFixture.h"

using engine::Size;
using engine::Vec2;
using engine::ui::TextField;
using engine::ui::TextFieldEventType;
using engine::ui::TextInput;
using engine::ui::Utf8;

namespace {

class TextFieldTest : public uitest::UiTest {
protected:
    // The tag goes in front of each event name to tell fields apart. The lambda keeps its own
    // copy, since it is called long after this function has returned.
    TextField* addField(float x, const std::string& tag) {
        TextField* f = TextField::create("Name", "Fonts/arial.ttf", 30);
        f->setContentSize(Size(200, 40));
        f->setPosition(Vec2(x, 100));
        f->addEventListener([this, tag](engine::Ref*, TextFieldEventType t) {
            // Indexed by the enum's value, so the names must stay in the order of
            // TextFieldEventType.
            static const char* names[] = {"attach", "detach", "insert", "delete"};
            events_.push_back(tag + names[static_cast<int>(t)]);
        });
        scene->addChild(f);
        return f;
    }
    std::vector<std::string> events_;
};

// The four characters take 1, 2, 3 and 4 bytes, so a cut at the wrong byte would show. Asking for
// more characters than there are gives the whole string.
TEST(Utf8, CountsAndCutsByCharacters) {
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, é, €, an emoji
    EXPECT_EQ(Utf8::length(s), 4u);
    EXPECT_EQ(Utf8::prefix(s, 2), "a\xC3\xA9");
    EXPECT_EQ(Utf8::prefix(s, 9), s);
    EXPECT_EQ(Utf8::dropLast(s), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf8::dropLast("a"), "");
    EXPECT_EQ(Utf8::dropLast(""), "");
}

TEST_F(TextFieldTest, TouchAttachesAndTypingArrivesWithEvents) {
    TextField* f = addField(200, "");
    EXPECT_EQ(f->getDisplayedText(), "Name");
    tap(200, 100);
    EXPECT_TRUE(f->isAttachedWithIME());
    TextInput::getInstance()->insertText("Bo");
    TextInput::getInstance()->deleteBackward();
    // The text before the line break is inserted first and the field detached after it, which is
    // why the expected list ends with insert, then detach. The break itself does not end up in the
    // string.
    TextInput::getInstance()->insertText("b\n");  // the return key closes the keyboard
    EXPECT_EQ(f->getString(), "Bb");
    EXPECT_FALSE(f->isAttachedWithIME());
    EXPECT_EQ(events_, (std::vector<std::string>{"attach", "insert", "delete", "insert", "detach"}));
    TextInput::getInstance()->insertText("x");  // nobody is listening now
    EXPECT_EQ(f->getString(), "Bb");
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersOfMultiByteText) {
    TextField* f = addField(200, "");
    f->setMaxLength(5);
    f->attachWithIME();
    // Drops the attach event, so the lists below hold only what typing caused.
    events_.clear();
    // An insertion that is too long is cut to what fits, not refused: five characters of it stay,
    // and that makes one insert event.
    f->insertText("h\xC3\xA9llo w\xC3\xB6rld");  // 11 characters, 13 bytes
    EXPECT_EQ(f->getString(), "h\xC3\xA9llo");
    EXPECT_EQ(f->getStringLength(), 5u);
    f->insertText("\xE2\x82\xAC");  // full: nothing fits, no event
    EXPECT_EQ(events_, std::vector<std::string>{"insert"});
    f->deleteBackward();
    f->deleteBackward();
    f->deleteBackward();
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "h");  // é went as one character
    // One character is in the field and the limit is five, so four of these five are taken.
    f->insertText("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    EXPECT_EQ(f->getString(), "h\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    f->setString("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // from code: cut too
    EXPECT_EQ(f->getStringLength(), 5u);
    f->setString("");
    const size_t before = events_.size();
    f->deleteBackward();  // nothing to delete: no event
    EXPECT_EQ(events_.size(), before);
}

TEST_F(TextFieldTest, AttachingAnotherFieldDetachesTheFirst) {
    // The fields are 200 wide and 400 apart, so each tap can hit only one of them.
    TextField* a = addField(200, "a ");
    TextField* b = addField(600, "b ");
    tap(200, 100);
    tap(600, 100);
    EXPECT_FALSE(a->isAttachedWithIME());
    EXPECT_TRUE(b->isAttachedWithIME());
    EXPECT_EQ(TextInput::getInstance()->getAttachedField(), b);
    // The old field is told it lost the keyboard before the new one is told it has it, so two
    // fields are never attached at once.
    EXPECT_EQ(events_, (std::vector<std::string>{"a attach", "a detach", "b attach"}));
    TextInput::getInstance()->closeKeyboard();
    EXPECT_EQ(events_.back(), "b detach");
}

TEST_F(TextFieldTest, ADestroyedFieldLeavesTheKeyboard) {
    TextField* f = addField(200, "");
    tap(200, 100);
    f->removeFromParent();
    frames(2);  // the pool lets it go
    EXPECT_EQ(TextInput::getInstance()->getAttachedField(), nullptr);
    // Typing after the field is gone must not reach it; a pointer left behind in TextInput would
    // be used here.
    TextInput::getInstance()->insertText("x");
}

}  // namespace
