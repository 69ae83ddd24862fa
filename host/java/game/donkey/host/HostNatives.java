package game.donkey.host;

/**
 * The library's exported native methods that the host calls. Each returns at
 * once; the library does the work on its own main thread at its next frame.
 */
public final class HostNatives {
    private HostNatives() {}

    public static native void SendFirebaseToken(String token);
    public static native void LoadNotificationScene();
    public static native void sendRecordedAudioPath(String path);
    public static native void updateSongData(String path, boolean single);
    public static native void getNextSong();
    public static native void updateSongTitle();
    public static native void decreaseBGMForBroadCastingAudio();
    public static native void increaseBGMForBroadCastingAudioCompleted();
    public static native void isInterstitialReady();
    public static native void isBannerAdIsReady();
}
