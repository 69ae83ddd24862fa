package test.host;

/** An audio player that records every call. */
public class RecordingAudioPlayer {
    public static void initialise() { Calls.record("initialise()"); }
    public static void stopAudioPlayer() { Calls.record("stopAudioPlayer()"); }
    public static void playAudio(String path, boolean loop) { Calls.record("playAudio(" + path + ", " + loop + ")"); }
    public void setIsBGMNeedFullVolume(boolean full) { Calls.record("setIsBGMNeedFullVolume(" + full + ")"); }
    public static void pauseTheAudio() { Calls.record("pauseTheAudio()"); }
    public static void resumeTheAudio() { Calls.record("resumeTheAudio()"); }
}
