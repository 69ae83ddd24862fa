#pragma once

#include <string>
#include <vector>

#include "platform/engine/KeyCode.h"

namespace engine {

// The engine's entry points for a phone's host (the Java class
// game.donkey.host.HostEngine calls them): start on the drawing surface, a
// frame for each display refresh, pause and resume, touches, keys, typed
// text, the surface's size and the orderly end.
//
// The thread that starts the engine becomes its main thread: the frames and
// the end run there. Everything else may come from any thread and is taken
// to the main thread, to run at its next frame in the order it came, as the
// rest of the bridge's work is. A call before the start or after the end, a
// second start, a frame on another thread or from inside a frame, or an
// unusable argument is refused with a log line, and does nothing else.
class HostEngine {
public:
    enum class Touch { Began, Moved, Ended, Cancelled };

    // At most this much game time passes in one step: after a stall (a
    // debugger stop, a slow device) the game does not race to catch up.
    static constexpr double kLongestStep = 0.1;

    // The surface is width x height pixels. The writable folder (made when
    // missing) and the asset folder are taken when given, else found as the
    // engine finds them. Then the host's application is launched. False when
    // refused or when the launch failed.
    static bool start(int width, int height, const std::string& writableFolder,
                      const std::string& assetFolder);
    // On the main thread: lets `seconds` of game time pass, running the
    // frames due in it (one for a display refresh at the engine's 60 frames
    // a second); 0 or less runs one frame at the engine's interval. While
    // the application is in the background no frame runs, but the work
    // queued for the main thread does (the resume comes that way; frames
    // follow from the next step). False once the engine has ended, or when
    // refused.
    static bool step(double seconds);
    // The application goes to the background and comes back.
    static void pause();
    static void resume();
    // Fingers by id, at surface pixels (y down from the top). The three
    // lists are as long as each other.
    static void touches(Touch phase, const std::vector<int>& ids, const std::vector<float>& xs,
                        const std::vector<float>& ys);
    static void key(KeyCode key, bool pressed);
    // For the text field that has the keyboard (a line break closes it).
    static void insertText(const std::string& text);
    static void deleteBackward();
    // The surface's new size in pixels; only the last one queued is taken.
    static void surfaceChanged(int width, int height);
    // The orderly end (engine::shutdown). On the main thread between frames
    // it ends at once; asked inside a frame or from another thread, the
    // engine ends right after the main thread's next frame.
    static void end();

    static bool isRunning();
    // For other work of the host's that belongs to the main thread (a game
    // the host opens): true on the main thread between frames of a running
    // engine; otherwise false, with a log line naming the call.
    static bool mayRunHere(const char* call);
    // At process exit: true when the engine may be ended by the exiting
    // thread (no frame is being run), and from then on every call is refused.
    static bool endForExit();
};

}  // namespace engine
