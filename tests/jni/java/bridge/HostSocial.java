package bridge;

// The social handler: keeps what it was asked to share.
public final class HostSocial {
    public static String lastTitle;
    public static String lastMessage;
    public static String lastPath;

    private HostSocial() {}

    public static void openShareLink(String title, String message, String path) {
        lastTitle = title;
        lastMessage = message;
        lastPath = path;
    }

    public static boolean availableKakao() {
        return true;
    }

    // Number of UTF-16 units and of code points of the last title, so the
    // test sees that an emoji arrived as one character.
    public static int lastTitleCodePoints() {
        return lastTitle == null ? -1 : lastTitle.codePointCount(0, lastTitle.length());
    }
}
