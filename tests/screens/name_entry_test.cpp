// The name entry pop-up: the name check, the terms, the save and its
// replies, and the picture choice with the social login it may need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UserDefaultManager.h"
#include "online/ServerHandler.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "tests/screens/MenuFixture.h"
#include "ui/CommonPopup.h"

namespace menutest {
namespace {

// Equal counts still pass: "ab12" has two letters against two digits, "ab123" two against three.
// Spaces count with the rest, so "a b c" passes with three against two and "a   b" fails with two
// against three. The empty name passes here; it is the separate length check that refuses it when
// saving.
TEST(NameCheck, LettersMustBeAtLeastAsManyAsTheRestAndTheFirstByteNoSpace) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {" Anna", false}, {"Anna", true},  {"ab12", true},  {"ab123", false}, {"abc", true},
        {"", true},       {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", false},  // four non-ASCII letters: eight non-letters
        {"Jo-Ann", true}, {"a b c", true}, {"a   b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerProfileBasicPopup::validateInput(c.name), c.valid) << "\"" << c.name << "\"";
}

class NameEntryTest : public MenuFixture {
protected:
    // The running screen is the one whose common pop-up is handed to the entry, so popupShows,
    // popupTitle and answerPopup all look at the pop-up the entry uses.
    void SetUp() override {
        MenuFixture::SetUp();
        screen = StandIn::create("profile");
        engine::Director::getInstance()->runWithScene(screen);
        driver.frame();
        names = engine::EventListenerCustom::create(PlayerProfileBasicPopup::kNameUpdatedEvent,
                                                    [this](engine::EventCustom*) { ++nameEvents; });
        // A listener with a fixed priority belongs to no node, so no scene takes it away; TearDown
        // has to remove it.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(names, 1);
    }
    // The listener's callback counts in this fixture, so it is removed first, before the base
    // class ends the app.
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(names);
        MenuFixture::TearDown();
    }
    // Each call makes a new entry on the same screen and points entry at it, without removing an
    // earlier one. The counters closes and nameEvents run on over all openings within a test.
    PlayerProfileBasicPopup* open() {
        entry = PlayerProfileBasicPopup::create(screen->getCommonPopup(), screen->getLoadingIndicator(),
                                                [this] { ++closes; });
        EXPECT_NE(entry, nullptr);
        screen->addChild(entry, 30);
        entry->show();
        pass(0.5f);
        return entry;
    }
    // Puts the text straight into the field and taps SAVE. The button answers only once the terms
    // are accepted, so tests set the stored flag before open. The half second does not promise
    // that a server reply has come; tests that depend on one wait for it themselves.
    void save(const std::string& name) {
        entry->getNameField()->setString(name);
        driver.tap(entry->getSaveButton());
        pass(0.5f);
    }
    UserDefaultManager* settings() const { return UserDefaultManager::getInstance(); }

    StandIn* screen = nullptr;
    PlayerProfileBasicPopup* entry = nullptr;
    engine::EventListenerCustom* names = nullptr;
    int nameEvents = 0;
    int closes = 0;
};

TEST_F(NameEntryTest, TheTermsEnableTheSaveButtonAndAreRemembered) {
    open();
    EXPECT_FALSE(entry->getTermsCheckBox()->isSelected());
    EXPECT_FALSE(entry->getSaveButton()->isEnabled());
    EXPECT_FALSE(entry->getSaveButton()->isBright());
    driver.tap(entry->getTermsCheckBox());
    EXPECT_TRUE(entry->getSaveButton()->isEnabled());
    EXPECT_TRUE(settings()->isEulaClicked());
    driver.tap(entry->getTermsCheckBox());
    EXPECT_FALSE(entry->getSaveButton()->isEnabled());
    EXPECT_FALSE(settings()->isEulaClicked());
    // The flag is stored before the second opening, so the new entry has to read it from the
    // settings; nobody taps its check box.
    settings()->setEulaClicked(true);
    open();
    EXPECT_TRUE(entry->getTermsCheckBox()->isSelected());
    EXPECT_TRUE(entry->getSaveButton()->isEnabled());
}

TEST_F(NameEntryTest, InvalidOrShortNamesAreRefusedHereAndNothingIsSent) {
    settings()->setEulaClicked(true);
    signIn();
    open();
    const struct {
        const char* name;
        const char* says;
    } cases[] = {{" Anna", "Please enter valid name"},
                 {"ab123", "Please enter valid name"},
                 {"abc", "Please enter name with\nat least 4 character"},
                 {"", "Please enter name with\nat least 4 character"}};
    // Counted beforehand, so that only updates sent by the four refused saves would show as a
    // difference.
    const std::size_t sent = control().queries("user.update").size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two names fail the name check. "abc" passes it with three letters and is
        // refused for its length, and so is the empty name. The entry stays open after each
        // refusal, so one entry serves all four cases.
        save(c.name);
        ASSERT_TRUE(popupShows());
        EXPECT_EQ(popupTitle(), "Your Name");
        EXPECT_EQ(screen->getCommonPopup()->getDescriptionText()->getString(), c.says);
        answerPopup(true);
        EXPECT_TRUE(entry->isVisible());
    }
    EXPECT_EQ(control().queries("user.update").size(), sent);
    EXPECT_EQ(closes, 0);
}

TEST_F(NameEntryTest, ANameWithoutAServerSessionIsKeptHereAndTheEntryCloses) {
    // An offline first player: there is no user to send the name for.
    settings()->setEulaClicked(true);
    open();
    save("Anna");
    // No signIn came before, so there is no reply to wait for: the pass inside save is enough for
    // the name to be stored and for the entry to close and announce it once.
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(settings()->getPlayerName(), "Anna");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(nameEvents, 1);
}

TEST_F(NameEntryTest, ANameThatGetsNoValidReplyCountsAsSaved) {
    settings()->setEulaClicked(true);
    signIn();
    open();
    // The body is no JSON, so the reply cannot be read as a refusal either. It is scripted before
    // the save that is to receive it.
    control().script(R"({"method":"user.update","body":"<html>"})");
    save("Anna Lee");
    ASSERT_TRUE(waitFor([this] { return closes == 1; }));
    EXPECT_EQ(settings()->getPlayerName(), "Anna Lee");
}

TEST_F(NameEntryTest, TheSavesReplyIsItsOwnWhateverOtherUpdatesGoMeanwhile) {
    settings()->setEulaClicked(true);
    signIn();
    open();
    // The save's answer comes late and refuses the name; a picture change
    // sent meanwhile is answered at once and must not close the entry.
    control().script(R"({"method":"user.update","code":237,"msg":{},"delay":300})");
    entry->getNameField()->setString("offensive person");
    driver.tap(entry->getSaveButton());
    // The picture change uses the same server method, so the test first waits until the query
    // carrying the name has arrived. Otherwise the picture's update might be the one to meet the
    // scripted refusal.
    ASSERT_TRUE(waitFor([this] {
        for (const std::string& query : control().queries("user.update"))
            if (query.find("&name=") != std::string::npos) return true;
        return false;
    }));
    driver.tap(entry->getPictureButton(2));
    ASSERT_TRUE(waitFor([this] { return popupShows(); }));
    EXPECT_EQ(popupTitle(), "Player Name!");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(closes, 0);
    EXPECT_NE(settings()->getPlayerName(), "offensive person");
}

TEST_F(NameEntryTest, TheSocialPictureWithoutTheSocialLoginAsksForItAndCancelTakesTheFemalePicture) {
    settings()->setEulaClicked(true);
    // The social picture is already the stored choice when the entry opens, so it is the save, not
    // a tap on the picture, that brings up the question.
    settings()->setPlayerProfilePicPreference(3);
    signIn();
    open();
    save("Anna Lee");
    EXPECT_EQ(popupTitle(), "Please allow facebook login");
    answerPopup(false);
    EXPECT_EQ(settings()->getPlayerProfilePicPreference(), 2);
    // The button of the chosen picture is disabled and the others can be tapped, so the enabled
    // state shows which one is selected.
    EXPECT_FALSE(entry->getPictureButton(2)->isEnabled()) << "shown as chosen";
    EXPECT_TRUE(entry->getPictureButton(3)->isEnabled());
    EXPECT_TRUE(entry->isVisible());
}

TEST_F(NameEntryTest, TheSocialPictureNotSignedInAsksForTheSignInAndKeepsThePlainPicture) {
    // Run from both plain pictures, to show that the stored choice is kept and not set to a fixed
    // default.
    for (int stored : {1, 2}) {
        SCOPED_TRACE(stored);
        settings()->setPlayerProfilePicPreference(stored);
        open();
        driver.tap(entry->getPictureButton(3));
        pass(0.3f);
        EXPECT_EQ(popupTitle(), "Player login needed");
        EXPECT_EQ(settings()->getPlayerProfilePicPreference(), stored);
        answerPopup(false);
    }
}

TEST_F(NameEntryTest, TheSocialPictureIsChosenOnlyOnceTheSocialLoginHasSucceeded) {
    signIn();
    kit->socialNetwork().script.graphReplies["me"] = R"({"id":"4242","name":"Social Name"})";
    // The failed login comes first because nameEvents is not reset between the rounds: it must
    // still be 0 after that round, and only the successful one may raise it.
    for (bool loginOk : {false, true}) {
        SCOPED_TRACE(loginOk);
        settings()->setPlayerProfilePicPreference(1);
        open();
        kit->socialNetwork().script.loginOk = loginOk;
        driver.tap(entry->getPictureButton(3));
        EXPECT_EQ(settings()->getPlayerProfilePicPreference(), 1) << "not while the login runs";
        // The chain runs its course; a question it asks is answered no.
        waitFor([this] {
            if (popupShows()) answerPopup(false);
            return !VNLoginManager::getInstance()->isLinking();
        });
        pass(0.5f);
        EXPECT_EQ(settings()->getPlayerProfilePicPreference(), loginOk ? 3 : 1);
        // The entry tells of the name the login brought (and so may the
        // social-network manager).
        if (loginOk) EXPECT_GE(nameEvents, 1);
        else EXPECT_EQ(nameEvents, 0);
    }
}

TEST_F(NameEntryTest, HidingCutsOffTheSignInTheEntryStarted) {
    open();
    driver.tap(entry->getPictureButton(3));
    pass(0.3f);
    ASSERT_EQ(popupTitle(), "Player login needed");
    // answerPopup lets half a second pass, so the chain is under way when the entry is hidden.
    answerPopup(true);  // LOGIN: a chain runs for the entry
    entry->hide();
    pass(0.5f);
    // The login manager no longer holds a pop-up to ask its questions in, so the chain cannot put
    // one over the screen after the entry has gone. Hiding alone also reports the close, once.
    EXPECT_EQ(VNLoginManager::getInstance()->getPromptPopup(), nullptr);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace menutest
