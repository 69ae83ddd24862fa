package game.donkey.host;

import java.util.Locale;

/**
 * Desktop settings of the host classes: a system property "donkey.host.NAME",
 * else the environment variable "DONKEY_HOST_NAME". A setting given as the
 * empty text is set (to nothing), unlike a missing one.
 */
final class HostSettings {
    private HostSettings() {}

    static String get(String name) {
        String value = System.getProperty("donkey.host." + name);
        if (value == null) {
            value = System.getenv("DONKEY_HOST_" + name.toUpperCase(Locale.ROOT));
        }
        return value;
    }

    static boolean isSet(String name) {
        String value = get(name);
        return value != null && !value.isEmpty();
    }

    static boolean flag(String name, boolean fallback) {
        if (!isSet(name)) {
            return fallback;
        }
        String value = get(name);
        switch (value.toLowerCase(Locale.ROOT)) {
            case "1": case "true": case "yes": case "on":
                return true;
            case "0": case "false": case "no": case "off":
                return false;
            default:
                return fallback;
        }
    }

    static void log(String line) {
        System.err.println("host: " + line);
    }
}
