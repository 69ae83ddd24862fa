package game.donkey.host;

import java.io.Console;
import java.io.File;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;

/**
 * The desktop stand-in for the phone's activity. The library calls these
 * methods on an object whose constructor never ran, so all state is static.
 *
 * Settings (system property "donkey.host.NAME" or variable DONKEY_HOST_NAME):
 * network (reachability, default true), pushLaunch (opened from a
 * notification, default false), tracks (the music picker's answer, paths
 * separated by the path separator; when missing, the picker asks on the
 * console, when empty it picks nothing), recorder (a clip file handed over as
 * the recording; without it recording is not permitted).
 */
public class HostActivity {
    /** startRecording's answer when recording is not permitted. */
    public static final int RECORDING_NOT_PERMITTED = 3;
    /** startRecording's answer when a recording started. */
    public static final int RECORDING_STARTED = 1;

    private static final Object lock = new Object();
    private static boolean recording;
    private static String broadcastPath;
    private static boolean broadcasting;
    private static final Set<String> visibleAds = new TreeSet<>();

    public boolean isConnetToNetwork() {
        return HostSettings.flag("network", true);
    }

    public boolean isPressedPushNotification() {
        return HostSettings.flag("pushLaunch", false);
    }

    /**
     * Answers as a phone's picker would, later and on its own thread: the
     * picked tracks through updateSongData (only the first one when single),
     * then updateSongTitle.
     */
    public void loadAudioPicker(boolean single) {
        final List<String> tracks = pickTracks();
        if (tracks.isEmpty()) {
            HostSettings.log("music picker: nothing picked");
            return;
        }
        Thread picker = new Thread(() -> {
            for (String track : single ? tracks.subList(0, 1) : tracks) {
                HostNatives.updateSongData(track, single);
            }
            HostNatives.updateSongTitle();
        }, "music-picker");
        picker.setDaemon(true);
        picker.start();
    }

    private static List<String> pickTracks() {
        String named = HostSettings.get("tracks");
        if (named == null) {
            Console console = System.console();
            if (console == null) {
                return Collections.emptyList();
            }
            named = console.readLine("Music tracks (separated by '%s'): ", File.pathSeparator);
            if (named == null) {
                return Collections.emptyList();
            }
        }
        List<String> tracks = new ArrayList<>();
        for (String track : named.split(File.pathSeparator)) {
            if (!track.trim().isEmpty()) {
                tracks.add(track.trim());
            }
        }
        return tracks;
    }

    public int startRecording() {
        if (!HostSettings.isSet("recorder")) {
            return RECORDING_NOT_PERMITTED;
        }
        synchronized (lock) {
            recording = true;
        }
        HostSettings.log("recording started");
        return RECORDING_STARTED;
    }

    /** Ends a recording; with send, the configured clip is handed over. */
    public void stopAudioRecording(boolean send) {
        boolean wasRecording;
        synchronized (lock) {
            wasRecording = recording;
            recording = false;
        }
        String clip = HostSettings.get("recorder");
        // Whether the clip reaches the table is the game's to say.
        HostSettings.log("recording stopped" + (send ? ", handed over to the game" : ""));
        if (wasRecording && send && HostSettings.isSet("recorder")) {
            HostNatives.sendRecordedAudioPath(clip);
        }
    }

    public void playBroadcastAudio(String path) {
        synchronized (lock) {
            broadcastPath = path;
            broadcasting = true;
        }
        HostSettings.log("voice clip playing: " + path);
    }

    public static void stopBroadCastPlayer() {
        synchronized (lock) {
            broadcasting = false;
        }
        HostSettings.log("voice clip stopped");
    }

    /** A desktop has no ad network: every slot is ready at once. */
    public void loadCacheAds(String slot) {
        HostSettings.log("ad slot loaded: " + slot);
        if ("BannerAd".equals(slot)) {
            HostNatives.isBannerAdIsReady();
        } else if ("InteristialAd".equals(slot)) {
            HostNatives.isInterstitialReady();
        }
    }

    public void showAdAt(String slot) {
        synchronized (lock) {
            visibleAds.add(slot);
        }
        HostSettings.log("ad shown: " + slot);
    }

    public void hideAdAt(String slot) {
        boolean closedInterstitial;
        synchronized (lock) {
            closedInterstitial = visibleAds.remove(slot) && "InteristialAd".equals(slot);
        }
        HostSettings.log("ad hidden: " + slot);
        if (closedInterstitial) {
            onInterstitialAdClosed();
        }
    }

    public native void onInterstitialAdClosed();

    // What a desktop user (or a test) can see.
    public static boolean isRecording() {
        synchronized (lock) {
            return recording;
        }
    }

    public static boolean isBroadcasting() {
        synchronized (lock) {
            return broadcasting;
        }
    }

    public static String broadcastPath() {
        synchronized (lock) {
            return broadcastPath;
        }
    }

    public static String visibleAds() {
        synchronized (lock) {
            return String.join(",", visibleAds);
        }
    }
}
