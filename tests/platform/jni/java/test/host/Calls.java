package test.host;

import game.donkey.host.HostActivity;
import game.donkey.host.HostAudioPlayer;
import game.donkey.host.HostNatives;
import java.util.ArrayList;
import java.util.List;

/** What the test host classes were asked, and ways to call the library from Java threads. */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();

    private Calls() {}

    /** Binds the native methods to the library linked into the test program. */
    public static void loadLibrary() {
        System.loadLibrary("donkey");
    }

    static synchronized void record(String call) {
        calls.add(call + " on " + Thread.currentThread().getName());
    }

    /** Every call recorded since the last take, one a line, then forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** The code points of a text, in hex: shows what Java really received. */
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (out.length() > 0) {
                out.append(' ');
            }
            out.append(Integer.toHexString(cp));
        });
        return out.toString();
    }

    /** A text made on the Java side from code points, for the other direction. */
    public static String fromCodePoints(int[] codePoints) {
        return new String(codePoints, 0, codePoints.length);
    }

    /**
     * Calls one exported method on a new Java thread and waits for it; text
     * and flag are its arguments where it takes them.
     */
    public static void onJavaThread(String method, String text, boolean flag) throws InterruptedException {
        Thread thread = new Thread(() -> {
            switch (method) {
                case "SendFirebaseToken": HostNatives.SendFirebaseToken(text); break;
                case "LoadNotificationScene": HostNatives.LoadNotificationScene(); break;
                case "sendRecordedAudioPath": HostNatives.sendRecordedAudioPath(text); break;
                case "updateSongData": HostNatives.updateSongData(text, flag); break;
                case "getNextSong": HostNatives.getNextSong(); break;
                case "updateSongTitle": HostNatives.updateSongTitle(); break;
                case "decreaseBGMForBroadCastingAudio": HostNatives.decreaseBGMForBroadCastingAudio(); break;
                case "increaseBGMForBroadCastingAudioCompleted":
                    HostNatives.increaseBGMForBroadCastingAudioCompleted(); break;
                case "isInterstitialReady": HostNatives.isInterstitialReady(); break;
                case "isBannerAdIsReady": HostNatives.isBannerAdIsReady(); break;
                case "onInterstitialAdClosed": new HostActivity().onInterstitialAdClosed(); break;
                case "trackEnded": HostAudioPlayer.trackEnded(); break;
                default: throw new IllegalArgumentException(method);
            }
        }, "java-host");
        thread.start();
        thread.join();
    }

    /** The calling thread, for a test to look at after the thread ended. */
    public static Thread currentThread() {
        return Thread.currentThread();
    }

    /** Waits until the daemon threads of the desktop host (the picker) are done. */
    public static void joinHostThread(String name) throws InterruptedException {
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) {
                thread.join();
            }
        }
    }
}
