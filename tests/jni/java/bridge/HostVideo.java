package bridge;

// One video network's class: records calls and reports back through its
// natives from a thread of its own.
public final class HostVideo {
    public static final StringBuilder log = new StringBuilder();

    private HostVideo() {}

    public static void Java_connectUnityAds(String a, String b) {
        log.append("connect ").append(a).append('|').append(b).append(';');
    }

    public static void Java_showRewardedVideo() {
        log.append("show;");
    }

    static native void nativeUnityAdsReady(boolean ready);
    static native void nativeUnityAdsFinish(boolean finished);

    public static void reportFromThread() throws InterruptedException {
        Thread t = new Thread(() -> {
            nativeUnityAdsReady(true);
            nativeUnityAdsFinish(true);
        });
        t.start();
        t.join();
    }
}
