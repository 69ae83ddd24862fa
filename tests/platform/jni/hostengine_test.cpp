// The engine's entry points as a Java host calls them: every call here goes
// through the Java class game.donkey.host.HostEngine (or HostAutoplay) and
// its native methods, on this thread, which starts the engine and so
// becomes its main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "core/HXJniCommunicator.h"
#include "core/Random.h"
#include "host/desktop/TableView.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/TextField.h"
#include "platform/host/Shutdown.h"
#include "platform/jni/JniHelper.h"
#include "platform/jni/LocalRef.h"
#include "tests/platform/jni/JavaTestHost.h"
#include "tests/support/TempDir.h"

using engine::Director;
using engine::JniHelper;
using engine::LocalRef;

namespace {

// FindClass takes class names with slashes, not dots.
constexpr const char* kEngine = "game/donkey/host/HostEngine";
constexpr const char* kAutoplay = "game/donkey/host/HostAutoplay";

// One static method of a host class, called through JNI as Java would.
class JavaCall {
public:
    JavaCall(const char* className, const char* method, const char* signature)
        : env_(javatest::env()), class_(env_, env_->FindClass(className)) {
        // A method that is not found fails the test just below and leaves method_ null. The
        // calling methods check for that and return false or an empty value instead of calling
        // through it.
        if (class_) method_ = env_->GetStaticMethodID(class_.get(), method, signature);
        EXPECT_NE(method_, nullptr) << className << "." << method << signature;
    }
    // The arguments go on as C varargs, which JNI does not check against the signature, so callers
    // must cast to the exact JNI type: a 32-bit value where the signature says J would be read
    // wrongly.
    template <typename... Args>
    bool boolean(Args... args) {
        const bool result = method_ && env_->CallStaticBooleanMethod(class_.get(), method_, args...) != JNI_FALSE;
        check();
        return result;
    }
    template <typename... Args>
    void plain(Args... args) {
        if (method_) env_->CallStaticVoidMethod(class_.get(), method_, args...);
        check();
    }
    template <typename... Args>
    std::vector<std::string> lines(Args... args) {
        std::vector<std::string> out;
        if (!method_) return out;
        LocalRef<jobjectArray> array(
            env_, static_cast<jobjectArray>(env_->CallStaticObjectMethod(class_.get(), method_, args...)));
        // A pending exception must be cleared before further JNI calls such as GetArrayLength, so
        // the check comes first; a null array then gives an empty list.
        check();
        if (!array) return out;
        for (jsize i = 0; i < env_->GetArrayLength(array.get()); ++i) {
            LocalRef<jstring> line(env_, static_cast<jstring>(env_->GetObjectArrayElement(array.get(), i)));
            out.push_back(JniHelper::getString(env_, line.get()));
        }
        return out;
    }
    template <typename... Args>
    std::string text(Args... args) {
        if (!method_) return std::string();
        LocalRef<jstring> out(env_, static_cast<jstring>(env_->CallStaticObjectMethod(class_.get(), method_, args...)));
        check();
        return JniHelper::getString(env_, out.get());
    }
    JNIEnv* env() const { return env_; }

private:
    // Clearing the exception keeps JNI usable for the rest of the test, which ADD_FAILURE marks as
    // failed without stopping it.
    void check() {
        if (env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            env_->ExceptionClear();
            ADD_FAILURE() << "a Java exception";
        }
    }
    // Declared ahead of class_, since members are initialised in declaration order and class_ is
    // built with env_.
    JNIEnv* env_;
    LocalRef<jclass> class_;
    jmethodID method_ = nullptr;
};

// Asks for one frame. The frame limits in the tests count 60 steps as one second of play.
bool step() { return JavaCall(kEngine, "step", "(D)Z").boolean(0.0); }

// Fingers at surface pixels, as int[] and float[] arrays.
void touches(const char* phase, const std::vector<std::pair<int, engine::Vec2>>& fingers) {
    // The phase is the Java method's name; the three touch methods share one signature. Entry i of
    // each array describes the same finger, so all three are made with the same length.
    JavaCall call(kEngine, phase, "([I[F[F)V");
    JNIEnv* env = call.env();
    const jsize n = static_cast<jsize>(fingers.size());
    LocalRef<jintArray> ids(env, env->NewIntArray(n));
    LocalRef<jfloatArray> xs(env, env->NewFloatArray(n));
    LocalRef<jfloatArray> ys(env, env->NewFloatArray(n));
    for (jsize i = 0; i < n; ++i) {
        const jint id = fingers[i].first;
        const jfloat x = fingers[i].second.x;
        const jfloat y = fingers[i].second.y;
        env->SetIntArrayRegion(ids.get(), i, 1, &id);
        env->SetFloatArrayRegion(xs.get(), i, 1, &x);
        env->SetFloatArrayRegion(ys.get(), i, 1, &y);
    }
    call.plain(ids.get(), xs.get(), ys.get());
}

// Returns the game's first lines, which a test must keep if it compares the whole game later.
std::vector<std::string> openGame(int level, long seed) {
    return JavaCall(kAutoplay, "open", "(IJZ)[Ljava/lang/String;").lines(static_cast<jint>(level),
                                                                           static_cast<jlong>(seed), JNI_FALSE);
}

// Takes the lines that came up since the last call, so a loop that needs them has to add them to
// its own list.
std::vector<std::string> poll() { return JavaCall(kAutoplay, "poll", "()[Ljava/lang/String;").lines(); }

bool gameDone() { return JavaCall(kAutoplay, "isDone", "()Z").boolean(); }

// SetUp leaves the engine stopped; a test calls startEngine() itself, which lets one test end the
// engine and start it a second time.
class JavaHostEngine : public ::testing::Test {
protected:
    void SetUp() override {
        engine::shutdown();
        engine::UserDefault::setDatabasePath(dir_.file("settings.sqlite"));
        HXJniCommunicator::sharedManager()->setHostClasses("", "");
        // Emptied here so that a warning found in TearDown comes from this test.
        javatest::clearJvmOutput();
        // The observer captures the fixture, so TearDown has to remove it before log_ is gone.
        engine::setLogObserver([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        // The end also goes through the entry point, ahead of the look at the JVM's output, so a
        // warning it causes counts too.
        JavaCall(kEngine, "end", "()V").plain();
        engine::setLogObserver(nullptr);
        engine::shutdown();
        engine::UserDefault::setDatabasePath("");
        // -Xcheck:jni says nothing of what the test did through the entry points.
        EXPECT_EQ(javatest::jvmOutput().find("WARNING"), std::string::npos) << javatest::jvmOutput();
    }

    // The library's load made the application; the host starts it.
    void startEngine() {
        // Seeded at each start because one test compares two games: numbers drawn by the first
        // would otherwise change the names in the second, and its lines would differ.
        Random::setSeed(Random::kInitialSeed);  // the bots' names, as in a new process
        GameApplication::createForHost();
        LocalRef<jstring> data(javatest::env(), JniHelper::newString(javatest::env(), dir_.file("data")));
        ASSERT_TRUE(JavaCall(kEngine, "start", "(IILjava/lang/String;Ljava/lang/String;)Z")
                        .boolean(static_cast<jint>(960), static_cast<jint>(640), data.get(), nullptr));
    }
    // A whole bot game stepped from Java to its end, its lines gathered.
    std::vector<std::string> playToTheEnd(std::vector<std::string> lines) {
        // The limit of 216,000 frames, an hour of play, keeps a game that never finishes from
        // hanging the test.
        for (int frame = 0; frame < 60 * 3600 && !gameDone(); ++frame) {
            step();
            for (std::string& line : poll()) lines.push_back(std::move(line));
        }
        // Polled once more because the loop does not run at all for a game that is already done.
        for (std::string& line : poll()) lines.push_back(std::move(line));
        // The result becomes the last line, so comparing two lists compares the outcomes as well.
        lines.push_back(JavaCall(kAutoplay, "result", "()Ljava/lang/String;").text());
        return lines;
    }
    // Matches part of a line among those kept since log_ was last cleared; clear it before the
    // call under test, or an older line may satisfy the check.
    bool logged(const std::string& part) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    testsupport::TempDir dir_;
    std::vector<std::string> log_;
};

// Touches sent through the Java entry points drag a card of the local hand
// onto the table in the local seat's turn: it is played at once, long
// before the turn would run out.
TEST_F(JavaHostEngine, TouchesPlayACardOfTheLocalHand) {
    startEngine();
    ASSERT_FALSE(openGame(0, 5).empty());
    desktop::TableView table;
    // Points at an entry of table.hand(), so the loop stops once it is set and the table is not
    // read again while the pointer is in use.
    const desktop::TableView::HandCard* card = nullptr;
    for (int frame = 0; frame < 60 * 120 && card == nullptr; ++frame) {
        step();
        poll();
        table.read(Director::getInstance()->getRunningScene());
        const desktop::TableView::Seat* me = table.findSeat(0);
        // Turns with under 8 seconds left are passed over. The drag and the wait after it take at
        // most 65 frames, little more than a second, so a play seen by then cannot come from the
        // turn running out.
        if (!table.myTurn() || me == nullptr || me->secondsLeft < 8) continue;
        for (const auto& c : table.hand())
            if (c.enabled) {
                card = &c;
                break;
            }
    }
    ASSERT_NE(card, nullptr) << "the local seat's turn never came";
    const std::string played = "seat 0 (you) plays " + card->text;
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    // The table gives points in design coordinates, while the touch entry points take surface
    // pixels.
    const engine::Vec2 from = view->designToFrame(card->point);
    const engine::Vec2 to = view->designToFrame(table.dropPoint());
    touches("touchesBegan", {{7, from}});
    step();
    // Moves to a quarter, half, three quarters and the whole of the way, with a frame after each.
    // The divisor is a float because i / 4 in whole numbers would be 0 for the first three.
    for (int i = 1; i <= 4; ++i) {
        touches("touchesMoved", {{7, from + (to - from) * (i / 4.f)}});
        step();
    }
    touches("touchesEnded", {{7, to}});
    std::vector<std::string> lines;
    for (int frame = 0; frame < 60 && std::find(lines.begin(), lines.end(), played) == lines.end(); ++frame) {
        step();
        for (std::string& line : poll()) lines.push_back(std::move(line));
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), played), lines.end())
        << "within a second of the drag; the lines were:\n" << ::testing::PrintToString(lines);
}

// A game paused in the middle stands still, whatever frames the host asks
// for, and after the resume goes on to the same end as one never paused.
TEST_F(JavaHostEngine, AGamePausedAndResumedEndsAsOneNeverPaused) {
    startEngine();
    // The run to compare with; the second game must open with the same level and seed.
    const std::vector<std::string> straight = playToTheEnd(openGame(3, 7));
    JavaCall(kEngine, "end", "()V").plain();

    startEngine();
    std::vector<std::string> lines = openGame(3, 7);
    // Runs until 12 plays have been seen, so the pause falls in the middle of the game; the limit
    // is ten minutes of frames.
    for (int frame = 0; frame < 60 * 600 && std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                                                return l.find(" plays ") != std::string::npos;
                                            }) < 12;
         ++frame) {
        step();
        for (std::string& line : poll()) lines.push_back(std::move(line));
    }
    JavaCall(kEngine, "pause", "()V").plain();
    // Lines from before the pause may still be waiting. This step and poll collect them, so the
    // loop below can demand empty polls and the comparison at the end misses nothing.
    step();
    for (std::string& line : poll()) lines.push_back(std::move(line));
    const double pausedAt = Director::getInstance()->getTotalFrames();
    // Half a minute of requested frames, 1800 steps, none of which may add to the engine's total.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        step();
        EXPECT_TRUE(poll().empty()) << "a move while paused";
    }
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), pausedAt);
    EXPECT_TRUE(engine::Application::getInstance()->isInBackground());
    JavaCall(kEngine, "resume", "()V").plain();
    // Play goes on from the lines gathered so far, so a line lost, doubled or moved by the pause
    // makes the lists differ.
    EXPECT_EQ(playToTheEnd(lines), straight);
    EXPECT_FALSE(engine::Application::getInstance()->isInBackground());
}

// What the Java side hands over arrives as the engine takes it: the phone's
// key codes, text with characters outside the basic plane, the surface's
// size; arrays that are missing or do not match are refused, and leave no
// Java exception behind.
TEST_F(JavaHostEngine, TheEntryPointsConvertWhatTheyAreGiven) {
    startEngine();
    step();
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    std::vector<engine::KeyCode> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::KeyCode key, engine::Event*) { keys.push_back(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    // Each row pairs the host's key number with the engine key that must arrive; 1000 has no
    // engine key and must give a log line and no event.
    const struct {
        int hostKey;
        engine::KeyCode key;  // None: refused
    } codes[] = {{4, engine::KeyCode::Back},        {82, engine::KeyCode::Menu},
                 {67, engine::KeyCode::Backspace},  {66, engine::KeyCode::Enter},
                 {21, engine::KeyCode::LeftArrow},  {1000, engine::KeyCode::None}};
    for (const auto& c : codes) {
        // Emptied for each row, so the comparison below also fails if one press arrives twice.
        keys.clear();
        log_.clear();
        JavaCall(kEngine, "keyPressed", "(I)V").plain(static_cast<jint>(c.hostKey));
        step();
        if (c.key == engine::KeyCode::None) {
            EXPECT_TRUE(keys.empty()) << c.hostKey;
            // The text names 1000 outright, so another refused row would need its own number here.
            EXPECT_TRUE(logged("key 1000 refused")) << c.hostKey;
        } else {
            EXPECT_EQ(keys, std::vector<engine::KeyCode>{c.key}) << c.hostKey;
        }
    }

    auto* field = engine::ui::TextField::create();
    scene->addChild(field);
    // Typed text goes to the field attached to the input method, so this has to come before
    // insertText.
    field->attachWithIME();
    const std::string text = "ab \xF0\x9F\x83\x8F";  // a 4-byte character at the end
    LocalRef<jstring> typed(javatest::env(), JniHelper::newString(javatest::env(), text));
    JavaCall(kEngine, "insertText", "(Ljava/lang/String;)V").plain(typed.get());
    // Java holds the last character as two UTF-16 units, yet one deletion must remove all of it
    // and leave "ab " with its space.
    JavaCall(kEngine, "deleteBackward", "()V").plain();
    JavaCall(kEngine, "surfaceChanged", "(II)V").plain(static_cast<jint>(1920), static_cast<jint>(1080));
    step();
    EXPECT_EQ(field->getString(), "ab ");
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize().width, 1920.f);

    log_.clear();
    // Called directly because touches() makes its arrays equal in length. The first call has no
    // ids; the second has two ids for one x and one y, hence the 2, 1 and 1 in the expected line.
    JavaCall began(kEngine, "touchesBegan", "([I[F[F)V");
    LocalRef<jintArray> two(javatest::env(), javatest::env()->NewIntArray(2));
    LocalRef<jfloatArray> one(javatest::env(), javatest::env()->NewFloatArray(1));
    began.plain(nullptr, one.get(), one.get());
    began.plain(two.get(), one.get(), one.get());
    EXPECT_TRUE(logged("touches refused: an array is missing"));
    EXPECT_TRUE(logged("touches refused: 2 ids, 1 x and 1 y"));
    EXPECT_FALSE(javatest::env()->ExceptionCheck());
}

}  // namespace
