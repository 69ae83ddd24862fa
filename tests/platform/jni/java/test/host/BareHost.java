package test.host;

/** A host class with none of the host methods: every call takes its fallback. */
public class BareHost {
    /** Same names with the wrong signatures must not be taken either. */
    public int isConnetToNetwork(int unused) { Calls.record("wrong isConnetToNetwork"); return unused; }
    public void startRecording(String unused) { Calls.record("wrong startRecording"); }
}
