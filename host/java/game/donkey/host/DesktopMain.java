package game.donkey.host;

import java.io.PrintStream;

/**
 * The game run from Java alone, as a phone's host runs it: the library is
 * loaded, the engine started on a surface and stepped frame by frame through
 * HostEngine, and ended in order. Plays a whole bot game with no input and
 * prints what donkey play --autoplay prints.
 *
 * The library is the file named by the setting "library" (system property
 * donkey.host.library or variable DONKEY_HOST_LIBRARY), else libdonkey.so on
 * java.library.path. With --data-dir the engine's log goes to donkey.log in
 * that folder, else to the standard error.
 */
public final class DesktopMain {
    private DesktopMain() {}

    static final int BAD_ARGUMENTS = 2;
    static final int MISSING_SETUP = 3;
    static final int WIDTH = 960;
    static final int HEIGHT = 640;
    static final long FRAME_NANOS = 16_666_667L;

    static final String USAGE =
        "usage: java -cp donkey-host.jar game.donkey.host.DesktopMain --autoplay [--fast] [--level 0|2|3]\n"
        + "         [--seed N] [--data-dir DIR] [--assets-dir DIR]\n"
        + "  --autoplay        a whole bot game with no input, every move printed, then the result\n"
        + "  --fast            no waits between frames (else the game runs at the phone's pace)\n"
        + "  --level L         the computer players' level (default 3)\n"
        + "  --seed N          the deal's seed, 0 to 4294967295 (default 1)\n"
        + "  --data-dir DIR    the writable folder (default: the per-user data folder)\n"
        + "  --assets-dir DIR  the game's asset folder (default: the one the library was built with)\n";

    /** The command line, read. */
    static final class Options {
        boolean autoplay;
        boolean fast;
        int level = 3;
        long seed = 1;
        String dataDir;
        String assetsDir;
        boolean help;
    }

    public static void main(String[] args) {
        System.exit(run(args, System.out, System.err));
    }

    static int run(String[] args, PrintStream out, PrintStream err) {
        Options options;
        try {
            options = parse(args);
        } catch (IllegalArgumentException e) {
            err.println("donkey: " + e.getMessage());
            err.print(USAGE);
            return BAD_ARGUMENTS;
        }
        if (options.help) {
            out.print(USAGE);
            return 0;
        }
        try {
            String library = HostSettings.get("library");
            if (library != null && !library.isEmpty()) {
                // Named from the working folder as readily as absolutely.
                System.load(new java.io.File(library).getAbsolutePath());
            } else {
                System.loadLibrary("donkey");
            }
        } catch (UnsatisfiedLinkError e) {
            err.println("donkey: the library cannot be loaded (" + e.getMessage()
                + "): build it with ./run play and name it with -Ddonkey.host.library=PATH");
            return MISSING_SETUP;
        }
        if (options.dataDir != null) {
            // As the desktop program does: the log is kept out of the game's lines.
            new java.io.File(options.dataDir).mkdirs();
            HostEngine.setLogFile(new java.io.File(options.dataDir, "donkey.log").getPath());
        }
        if (!HostEngine.start(WIDTH, HEIGHT, options.dataDir, options.assetsDir)) {
            err.println("donkey: the game did not start (the engine's log says why)");
            return MISSING_SETUP;
        }
        int code = autoplay(options, out, err);
        HostEngine.end();
        return code;
    }

    private static int autoplay(Options options, PrintStream out, PrintStream err) {
        String[] first = HostAutoplay.open(options.level, options.seed, !options.fast);
        if (first == null) {
            err.println("donkey: the table could not be set up");
            return 1;
        }
        print(out, first);
        long last = System.nanoTime();
        while (!HostAutoplay.isDone()) {
            if (options.fast) {
                HostEngine.step(0);
            } else {
                sleepUntil(last + FRAME_NANOS);
                long now = System.nanoTime();
                HostEngine.step((now - last) / 1e9);
                last = now;
            }
            print(out, HostAutoplay.poll());
        }
        print(out, HostAutoplay.poll());
        out.println(HostAutoplay.result());
        out.flush();
        return HostAutoplay.isOver() ? 0 : 1;
    }

    private static void print(PrintStream out, String[] lines) {
        if (lines == null) {
            return;
        }
        for (String line : lines) {
            out.println(line);
        }
        out.flush();
    }

    private static void sleepUntil(long deadline) {
        long wait;
        while ((wait = deadline - System.nanoTime()) > 0) {
            try {
                Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    static Options parse(String[] args) {
        Options o = new Options();
        java.util.Set<String> seen = new java.util.HashSet<>();
        for (int i = 0; i < args.length; i++) {
            String a = args[i];
            if (!seen.add(a)) {
                throw new IllegalArgumentException(a + " is given twice");
            }
            switch (a) {
                case "--autoplay": o.autoplay = true; break;
                case "--fast": o.fast = true; break;
                case "--help": o.help = true; break;
                case "--level":
                    o.level = (int) number(a, value(args, ++i, a), 3);
                    if (o.level != 0 && o.level != 2 && o.level != 3) {
                        throw new IllegalArgumentException("--level takes 0, 2 or 3");
                    }
                    break;
                case "--seed": o.seed = number(a, value(args, ++i, a), 4294967295L); break;
                case "--data-dir": o.dataDir = folder(a, value(args, ++i, a)); break;
                case "--assets-dir": o.assetsDir = folder(a, value(args, ++i, a)); break;
                default: throw new IllegalArgumentException("unknown argument " + a);
            }
        }
        if (!o.autoplay && !o.help) {
            throw new IllegalArgumentException("the Java host plays --autoplay games only");
        }
        return o;
    }

    private static String value(String[] args, int i, String option) {
        if (i >= args.length) {
            throw new IllegalArgumentException(option + " needs a value");
        }
        return args[i];
    }

    private static String folder(String option, String value) {
        if (value.isEmpty()) {
            throw new IllegalArgumentException(option + " needs a folder");
        }
        return value;
    }

    /** A plain number from 0 to max: digits only, no sign or blanks. */
    private static long number(String option, String value, long max) {
        if (value.isEmpty() || value.length() > 10 || !value.chars().allMatch(c -> c >= '0' && c <= '9')) {
            throw new IllegalArgumentException(option + " takes a number from 0 to " + max);
        }
        long n = Long.parseLong(value);
        if (n > max) {
            throw new IllegalArgumentException(option + " takes a number from 0 to " + max);
        }
        return n;
    }
}
