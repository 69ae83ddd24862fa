package game.donkey.host;

/**
 * The engine's entry points for the host, in the order a host calls them.
 *
 * The thread that calls start becomes the engine's main thread: it calls
 * step for every display refresh, and end. Everything else may be called
 * from any thread; the engine does it on its main thread at the next step,
 * in the order the calls came. A call before start or after end, or a step
 * or end from another thread, is refused with a line in the engine's log.
 */
public final class HostEngine {
    private HostEngine() {}

    /** The phone's key codes the game takes. */
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;
    public static final int KEYCODE_DEL = 67;
    public static final int KEYCODE_TAB = 61;
    public static final int KEYCODE_ENTER = 66;
    public static final int KEYCODE_SPACE = 62;
    public static final int KEYCODE_DPAD_UP = 19;
    public static final int KEYCODE_DPAD_DOWN = 20;
    public static final int KEYCODE_DPAD_LEFT = 21;
    public static final int KEYCODE_DPAD_RIGHT = 22;

    /**
     * Starts the engine on a drawing surface of width x height pixels and
     * launches the game. The writable folder (made when missing) and the
     * asset folder are used when given, else found (null or empty).
     */
    public static native boolean start(int width, int height, String writableFolder, String assetFolder);

    /**
     * Lets seconds of game time pass, running the frames due in it (at most
     * 0.1 s a step); 0 runs one frame at the engine's interval. False once
     * the engine has ended.
     */
    public static native boolean step(double seconds);

    /** The app went to the background. */
    public static native void pause();

    /** The app came back to the foreground. */
    public static native void resume();

    /** Fingers by id, at surface pixels, y down from the top. */
    public static native void touchesBegan(int[] ids, float[] xs, float[] ys);
    public static native void touchesMoved(int[] ids, float[] xs, float[] ys);
    public static native void touchesEnded(int[] ids, float[] xs, float[] ys);
    public static native void touchesCancelled(int[] ids, float[] xs, float[] ys);

    public static native void keyPressed(int keyCode);
    public static native void keyReleased(int keyCode);

    /** Typed text for the text field that has the keyboard; a line break closes it. */
    public static native void insertText(String text);
    public static native void deleteBackward();

    /** The surface's new size in pixels. */
    public static native void surfaceChanged(int width, int height);

    /** The orderly end: the game and the engine close down. */
    public static native void end();

    /**
     * From any thread: the engine's log is appended to the file, or goes to
     * the standard error again for null or "". False when the file cannot be
     * opened (the log stays where it was).
     */
    public static native boolean setLogFile(String path);
}
