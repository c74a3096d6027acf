package bridge;

import java.util.ArrayList;
import java.util.List;

// Offers the service class's methods with the bridge's signatures; records
// every call and answers with the values the test sets.
public final class HostService {
    public static final List<String> calls = new ArrayList<>();
    public static boolean network = false;
    public static String language = "ko";
    public static String version = "2.5.1";
    public static boolean portrait = true;
    public static float timeZone = 9.5f;
    public static String bundle = null;

    private HostService() {}

    public static void reset() {
        calls.clear();
    }

    public static String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static boolean isNetworkAvailable() {
        calls.add("isNetworkAvailable");
        return network;
    }

    public static String getDeviceLanguageCode() {
        calls.add("getDeviceLanguageCode");
        return language;
    }

    public static String getDeviceCountryCode() {
        calls.add("getDeviceCountryCode");
        return "";
    }

    public static String getAppVersion() {
        calls.add("getAppVersion");
        return version;
    }

    // Answers null unless a test sets a package; null is read as "".
    public static String getAppBundleID() {
        calls.add("getAppBundleID");
        return bundle;
    }

    public static void onHostMessageConfirmed(int id) {
        calls.add("onHostMessageConfirmed " + id);
    }

    public static float getDeviceTimeZone() {
        calls.add("getDeviceTimeZone");
        return timeZone;
    }

    public static boolean getPortraitOnDevice() {
        calls.add("getPortraitOnDevice");
        return portrait;
    }

    public static void setKeepScreenOn(boolean on) {
        calls.add("setKeepScreenOn " + on);
    }

    public static void openIntent(String url) {
        calls.add("openIntent " + url);
    }

    public static boolean isAppInstalled(String pkg) {
        calls.add("isAppInstalled " + pkg);
        return pkg.equals("com.example.installed");
    }

    public static void playVibration(int ms) {
        calls.add("playVibration " + ms);
    }

    public static void setLocalNotification(int id, String name, String message, int a, int b) {
        calls.add("setLocalNotification " + id + "|" + name + "|" + message + "|" + a + "|" + b);
    }

    public static void sendEventUsingGA(String tid, String cid, String cat, String act, String label, int value) {
        calls.add("sendEventUsingGA " + tid + "|" + cid + "|" + cat + "|" + act + "|" + label + "|" + value);
    }

    // The wrong signature on purpose: the bridge looks for "()Z" and must
    // not call this one.
    public static int isNetworkReachability3G() {
        calls.add("isNetworkReachability3G");
        return 1;
    }

    // Throws: the bridge gives its default and clears the exception.
    public static String getDeviceModel() {
        calls.add("getDeviceModel");
        throw new IllegalStateException("no model");
    }

    static native void nativeSetExternalPath(String path);
    static native void nativeChangedNetworkState();
    static native void nativePerformDeviceOrientation(boolean portrait);
    static native void nativeShowHostMessage(String message, int actionId);
    static native void nativeTelCalling();

    // Calls the natives from a thread of Java's own, as a host does.
    public static void callNativesFromThread(String path) throws InterruptedException {
        Thread t = new Thread(() -> {
            nativeSetExternalPath(path);
            nativeChangedNetworkState();
        });
        t.start();
        t.join();
    }

    // A message to show and a phone call, from a thread of Java's own.
    public static void messageAndCallFromThread(String message, int actionId) throws InterruptedException {
        Thread t = new Thread(() -> {
            nativeShowHostMessage(message, actionId);
            nativeTelCalling();
        });
        t.start();
        t.join();
    }
}
