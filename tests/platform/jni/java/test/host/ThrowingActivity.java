package test.host;

/** Host methods that throw: the library must take the fallback and go on. */
public class ThrowingActivity {
    public boolean isConnetToNetwork() { throw new IllegalStateException("no network service"); }
    public int startRecording() { throw new SecurityException("no microphone"); }
    public void showAdAt(String slot) { throw new IllegalStateException("no ads"); }
}
