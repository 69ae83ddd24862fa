package game.donkey.host;

/**
 * A whole bot game with no input, as donkey play --autoplay plays it: the
 * table opens straight at a level with a seed, the local seat's turns time
 * out and its assistant plays them. Called on the engine's main thread
 * between steps (see HostEngine); refused otherwise, with a log line.
 */
public final class HostAutoplay {
    private HostAutoplay() {}

    /**
     * Opens the table at level 0, 2 or 3 in place of the running screen. The
     * lines to print first (with the notice that the game runs at the
     * phone's pace when asked), or null when no table opened.
     */
    public static native String[] open(int level, long seed, boolean phonesPace);

    /** The game's lines since the last poll: every card played, each round, each seat going out. */
    public static native String[] poll();

    /** The game has ended, or run past its limit of game time. */
    public static native boolean isDone();

    /** Whether it ended (rather than running past its limit). */
    public static native boolean isOver();

    /** The last line: "Result: ranks ...; loser: ...". */
    public static native String result();
}
