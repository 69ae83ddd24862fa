package game.donkey.host;

/**
 * The desktop stand-in for the phone's music player: it plays nothing, logs
 * what it is asked and keeps the state for anyone to look at. Instance
 * methods run on an object whose constructor never ran, so state is static.
 */
public class HostAudioPlayer {
    private static final Object lock = new Object();
    private static boolean initialised;
    private static String track;
    private static boolean looping;
    private static boolean playing;
    private static boolean paused;
    private static boolean fullVolume = true;

    public static void initialise() {
        synchronized (lock) {
            initialised = true;
        }
        HostSettings.log("audio player ready");
    }

    public static void stopAudioPlayer() {
        synchronized (lock) {
            playing = false;
            paused = false;
        }
        HostSettings.log("music stopped");
    }

    public static void playAudio(String path, boolean loop) {
        synchronized (lock) {
            track = path;
            looping = loop;
            playing = true;
            paused = false;
        }
        HostSettings.log("music playing: " + path + (loop ? " (looping)" : ""));
    }

    public void setIsBGMNeedFullVolume(boolean full) {
        synchronized (lock) {
            fullVolume = full;
        }
        HostSettings.log("music volume " + (full ? "full" : "lowered"));
    }

    public static void pauseTheAudio() {
        synchronized (lock) {
            paused = true;
        }
        HostSettings.log("music paused");
    }

    public static void resumeTheAudio() {
        synchronized (lock) {
            paused = false;
        }
        HostSettings.log("music resumed");
    }

    /**
     * The current track came to its end (a desktop has no real playback, so
     * whoever drives the host says when): a track that does not loop asks
     * the library for the next one, as a phone's player does.
     */
    public static void trackEnded() {
        boolean askNext;
        synchronized (lock) {
            askNext = playing && !looping;
            playing = looping && playing;
        }
        if (askNext) {
            HostNatives.getNextSong();
        }
    }

    public static boolean isInitialised() { synchronized (lock) { return initialised; } }
    public static String currentTrack() { synchronized (lock) { return track; } }
    public static boolean isLooping() { synchronized (lock) { return looping; } }
    public static boolean isPlaying() { synchronized (lock) { return playing; } }
    public static boolean isPaused() { synchronized (lock) { return paused; } }
    public static boolean isFullVolume() { synchronized (lock) { return fullVolume; } }
}
