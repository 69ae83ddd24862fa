package test.host;

/** An activity that records every call and answers what the test set. */
public class RecordingActivity {
    public static volatile boolean network;
    public static volatile boolean pushLaunch;
    public static volatile int recordAnswer;

    public boolean isConnetToNetwork() { Calls.record("isConnetToNetwork()"); return network; }
    public boolean isPressedPushNotification() { Calls.record("isPressedPushNotification()"); return pushLaunch; }
    public void loadAudioPicker(boolean single) { Calls.record("loadAudioPicker(" + single + ")"); }
    public int startRecording() { Calls.record("startRecording()"); return recordAnswer; }
    public void stopAudioRecording(boolean send) { Calls.record("stopAudioRecording(" + send + ")"); }
    public void playBroadcastAudio(String path) { Calls.record("playBroadcastAudio(" + path + ")"); }
    public static void stopBroadCastPlayer() { Calls.record("stopBroadCastPlayer()"); }
    public void loadCacheAds(String slot) { Calls.record("loadCacheAds(" + slot + ")"); }
    public void showAdAt(String slot) { Calls.record("showAdAt(" + slot + ")"); }
    public void hideAdAt(String slot) { Calls.record("hideAdAt(" + slot + ")"); }
}
