package test.host;

import game.donkey.host.HostEngine;

/**
 * A Java host that loads the library (args[0]), starts the game with the
 * writable folder args[1], runs five seconds of frames and leaves as args[2]
 * says: "end" (the orderly end, then back from main), "return" (back from
 * main with the game running) or "exit" (System.exit(0) with the game
 * running).
 */
public final class LaunchAndLeave {
    private LaunchAndLeave() {}

    public static void main(String[] args) {
        System.load(args[0]);
        if (!HostEngine.start(960, 640, args[1], null)) {
            System.exit(3);
        }
        for (int frame = 0; frame < 300; frame++) {
            HostEngine.step(0);
        }
        switch (args[2]) {
            case "end":
                HostEngine.end();
                break;
            case "return":
                break;
            case "exit":
                System.exit(0);
                break;
            default:
                throw new IllegalArgumentException(args[2]);
        }
    }
}
