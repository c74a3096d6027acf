/*
 * Runs JniHost against a real JVM created inside the test process, with Java test classes playing
 * the phone's side. Calls in one direction go from the fixture's host object to static Java
 * methods, which record themselves in a list that takeCalls() empties for comparison. In the other
 * direction, natives bound by registerNatives are called from Java threads, and their work waits
 * in a MainQueue until the test runs it. The JVM, the Java static fields and the C++ singletons
 * outlive each test, so a test that changes them in a way others would notice puts them back.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "CommonSrc3/_common/jni/JniHost.h"
#include "CommonSrc3/_common/jni/JniStrings.h"
#include "CommonSrc3/_common/paths/PathManager.h"
#include "tests/common/HostFakes.h"

// The JVM handles its own SIGSEGV (implicit null checks) and keeps its
// memory until the process ends, so under AddressSanitizer its signals are
// left to it and the leak check, which would list the JVM's heap, is off for
// this executable only.
extern "C" const char* __asan_default_options() {
    // The sanitizer runtime finds this hook by its unmangled name and reads it at start-up, before
    // the JVM exists. Options in the ASAN_OPTIONS variable are applied after these and override
    // them, so the leak check can still come on.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// A leak check asked for from outside (CI's ASAN_OPTIONS) still passes over
// the JVM's own heap.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

namespace {

using host_test::MainQueue;

// One JVM for the whole process (a process may create only one), with the
// test host's classes on its class path and JNI's own checks on.
JavaVM* jvm() {
    // Initialised on first use and kept for the process. A failed creation is kept as null too and
    // is not tried again, so each later SetUp fails on it.
    static JavaVM* vm = [] {
        // The options hold plain pointers into these two strings, so both have to live until
        // JNI_CreateJavaVM returns. They are not const because optionString is a char*.
        std::string classPath = "-Djava.class.path=" QZ_JNI_CLASSES;
        std::string check = "-Xcheck:jni";
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[0].extraInfo = nullptr;
        options[1].optionString = check.data();
        options[1].extraInfo = nullptr;
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not know makes the creation fail instead of being passed over in
        // silence.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The creating thread is attached to the JVM by this call. The env it hands back is
        // dropped here, and SetUp asks for it again.
        return JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) == JNI_OK ? created
                                                                                           : nullptr;
    }();
    return vm;
}

class JniHostTest : public ::testing::Test {
  protected:
    // A fatal failure here skips the test body, so the tests can use env without checking it.
    void SetUp() override {
        ASSERT_NE(jvm(), nullptr);
        // GetEnv succeeds only on a thread attached to the JVM, which holds because the tests run
        // on the thread that created it.
        ASSERT_EQ(jvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        // The record is static on the Java side, so calls left by an earlier test are thrown away
        // before this one counts its own.
        takeCalls();
    }
    // A pending Java exception stays with the thread and would upset the JNI calls of the next
    // test, so one left uncleared is reported against the test that caused it.
    void TearDown() override { EXPECT_FALSE(env->ExceptionCheck()); }

    // The calls HostService recorded since the last take.
    std::vector<std::string> takeCalls() {
        jclass cls = env->FindClass("bridge/HostService");
        jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, take));
        EXPECT_FALSE(env->ExceptionCheck());
        std::vector<std::string> calls;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            calls.push_back(jni_strings::fromJava(env, s));
            // This thread runs no Java frame whose return would free local references, so each one
            // is released by hand or it would pile up for the whole run.
            env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(array);
        env->DeleteLocalRef(cls);
        return calls;
    }

    // Reads a static String field; className takes the slash form and must name a class that has
    // the field, as the lookups are not checked.
    std::string staticString(const char* className, const char* field) {
        jclass cls = env->FindClass(className);
        jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
        auto value = static_cast<jstring>(env->GetStaticObjectField(cls, id));
        std::string out = jni_strings::fromJava(env, value);
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(cls);
        return out;
    }

    // The new value stays in the Java class after the test ends, so a caller has to put back what
    // other tests expect. The field keeps its own reference, which is why the local one can be
    // deleted.
    void setStaticString(const char* className, const char* field, const std::string& text) {
        jclass cls = env->FindClass(className);
        jstring value = jni_strings::toJava(env, text);
        env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, field, "Ljava/lang/String;"), value);
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(cls);
    }

    // Handles void methods with no argument or a single String. A null arg means "no argument",
    // not a Java null, and the signature has to agree with that choice.
    void callStatic(const char* className, const char* method, const char* signature, jstring arg = nullptr) {
        jclass cls = env->FindClass(className);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        if (arg != nullptr) {
            env->CallStaticVoidMethod(cls, id, arg);
        } else {
            env->CallStaticVoidMethod(cls, id);
        }
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
    }

    JNIEnv* env = nullptr;
    // Members are initialised before SetUp, so the first test's fixture is what creates the JVM.
    // The class names go by position, and the empty ones name no class.
    JniHost host{
        jvm(), {"bridge/HostService", "bridge/HostSocial", "bridge/NoFacebook", "", "", "bridge/HostVideo"}};
};

TEST_F(JniHostTest, CallsReachTheHostWithTheirArgumentsAndAnswers) {
    jclass cls = env->FindClass("bridge/HostService");
    // Set to true because false is also the answer when the Java call fails; only true shows that
    // the method was reached.
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "network", "Z"), JNI_TRUE);
    env->DeleteLocalRef(cls);

    EXPECT_TRUE(host.isNetworkAvailable());
    EXPECT_EQ(host.getDeviceLanguageCode(), "ko");
    EXPECT_EQ(host.getDeviceCountryCode(), "en");  // the host answered ""
    EXPECT_EQ(host.getAppVersion(), "2.5.1");
    EXPECT_EQ(host.getAppBundleID(), "");  // the host answered null
    EXPECT_FLOAT_EQ(host.getDeviceTimeZone(), 9.5f);
    EXPECT_TRUE(host.getPortraitOnDevice());
    // Landscape is worked out from the portrait method: the list below holds getPortraitOnDevice
    // twice and no landscape call.
    EXPECT_FALSE(host.getLandscapeOnDevice());
    // The multi-byte UTF-8 character has to reach Java and come back in the record with the same
    // bytes.
    EXPECT_TRUE(host.openIntent("https://example.com/?q=\xED\x95\x9C"));
    EXPECT_TRUE(host.isAppInstalled("com.example.installed"));
    EXPECT_FALSE(host.isAppInstalled("com.example.other"));
    host.setKeepScreenOn(true);
    host.playVibration(30);
    host.setLocalNotification(3, "Bridgeline", "Come back", 1, 2);
    host.sendEventUsingGA("UA-1", "cid", "play", "clear", "pack", 7);

    // The whole list is compared in order, so a missing, extra or repeated Java call fails as
    // surely as a wrong argument.
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{
                  "isNetworkAvailable", "getDeviceLanguageCode", "getDeviceCountryCode", "getAppVersion",
                  "getAppBundleID", "getDeviceTimeZone", "getPortraitOnDevice", "getPortraitOnDevice",
                  "openIntent https://example.com/?q=\xED\x95\x9C", "isAppInstalled com.example.installed",
                  "isAppInstalled com.example.other", "setKeepScreenOn true", "playVibration 30",
                  "setLocalNotification 3|Bridgeline|Come back|1|2",
                  "sendEventUsingGA UA-1|cid|play|clear|pack|7"}));
}

TEST_F(JniHostTest, WrongSignatureOrAThrowingMethodGivesTheDefault) {
    EXPECT_FALSE(host.isNetworkReachability3G());  // offered as "()I", looked up as "()Z"
    // This method does run, as the record below shows, and then throws; the caller gets the
    // default and the exception is cleared.
    EXPECT_EQ(host.getDeviceModel(), "");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"getDeviceModel"});
    // Methods the class does not offer at all.
    EXPECT_EQ(host.getAppDisplayName(), "");
    // A void call has no default to compare, so the test is that it leaves no record and, by
    // TearDown, no exception.
    host.runSystemGC();
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JniHostTest, MissingClassGivesEveryDefault) {
    JniHost missing(jvm(), {"bridge/Missing", "bridge/Missing", "", "", "", ""});
    EXPECT_FALSE(missing.isNetworkAvailable());
    // The defaults "en", "1.0" and 0 differ from the "ko", "2.5.1" and 9.5 of the Java class, so
    // an answer shows where it came from.
    EXPECT_EQ(missing.getDeviceLanguageCode(), "en");
    EXPECT_EQ(missing.getAppVersion(), "1.0");
    EXPECT_EQ(missing.getDeviceTimeZone(), 0.0f);
    EXPECT_FALSE(missing.getLandscapeOnDevice());
    EXPECT_FALSE(missing.openIntent("https://example.com/"));
    EXPECT_FALSE(missing.openShareLink("t", "m", "/p.png"));
    EXPECT_FALSE(missing.availableKakao());
    missing.fbLogin();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(takeCalls().empty());
}

// The phone's store is what the phone's host is; it asks no Java method for
// that, so the host's classes keep exactly the methods they have.
TEST_F(JniHostTest, StorePagesAreOfferedWithoutAJavaCall) {
    // With the classes missing no Java method could answer, so the yes below must come from the
    // C++ side.
    JniHost missing(jvm(), {"bridge/Missing", "bridge/Missing", "", "", "", ""});
    EXPECT_TRUE(missing.offers(HostBridge::Capability::StorePages));
    EXPECT_FALSE(missing.offers(HostBridge::Capability::OfflineShare));
    EXPECT_TRUE(host.offers(HostBridge::Capability::StorePages));
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JniHostTest, EmojiInAShareTitleArrivesWhole) {
    // The literal is split because a hex escape takes every hex digit that follows: written
    // together, \x97 and 7 would be read as the single escape \x977.
    const std::string title =
        "Solved \xF0\x9F\x8E\x89 7\xC3\x97"
        "7";
    EXPECT_TRUE(host.openShareLink(title, "Bridgeline", "/doc/capture.png"));
    EXPECT_EQ(staticString("bridge/HostSocial", "lastTitle"), title);
    EXPECT_EQ(staticString("bridge/HostSocial", "lastPath"), "/doc/capture.png");
    jclass cls = env->FindClass("bridge/HostSocial");
    // Java counts the characters itself, since a mistake made alike in toJava and fromJava would
    // cancel out in the comparison above. The sum is 7 for "Solved ", 1 for the emoji and 4 for "
    // 7×7".
    jint codePoints =
        env->CallStaticIntMethod(cls, env->GetStaticMethodID(cls, "lastTitleCodePoints", "()I"));
    env->DeleteLocalRef(cls);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(codePoints, 12);  // "Solved ", one emoji, " 7×7": a split emoji would count two

    // And the other way: an answer outside the basic plane.
    setStaticString("bridge/HostService", "language", "\xF0\x9F\x8C\x8F");
    EXPECT_EQ(host.getDeviceLanguageCode(), "\xF0\x9F\x8C\x8F");
    setStaticString("bridge/HostService", "language", "ko");
}

TEST_F(JniHostTest, ThreadNotAttachedToTheJvmGetsTheDefaults) {
    // Starts as the opposite of the expected default, so the check cannot pass on a value that was
    // never assigned.
    bool network = true;
    std::string version;
    // A JNIEnv belongs to one thread, and this new one has none. The results are read only after
    // join(), so the two threads never touch them at once.
    std::thread([&] {
        network = host.isNetworkAvailable();
        version = host.getAppVersion();
    }).join();
    EXPECT_FALSE(network);
    EXPECT_EQ(version, "1.0");
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JniHostTest, NativesCalledFromAJavaThreadReachTheMainThreadQueue) {
    // The result is the number of natives bound to the class, and 0 for a class that is not found.
    // Binding has to come before any Java code calls them.
    EXPECT_EQ(JniHost::registerNatives(env, "bridge/HostService"), 5);
    EXPECT_EQ(JniHost::registerNatives(env, "bridge/HostVideo"), 2);
    EXPECT_EQ(JniHost::registerNatives(env, "bridge/Missing"), 0);
    EXPECT_FALSE(env->ExceptionCheck());

    // Must exist before the Java threads start, because their work is collected here until run()
    // is called.
    MainQueue queue;
    int networkChanges = 0;
    PlatformManager::getInstance()->setNetworkChangedCallback([&] { ++networkChanges; });
    std::vector<std::string> video;
    HostEvents::get().videoReady = [&](VideoNetwork n, bool ok) {
        video.push_back(std::string("ready ") + (n == VideoNetwork::UnityAds ? "unity " : "? ") +
                        (ok ? "1" : "0"));
    };
    HostEvents::get().videoFinish = [&](VideoNetwork, bool ok) {
        video.push_back(ok ? "finish 1" : "finish 0");
    };

    const std::string path = "/tmp/qz-jni-card-\xF0\x9F\x8E\x89";
    jstring jpath = jni_strings::toJava(env, path);
    // Nothing waits before the queue is counted below, so this Java method and the next must
    // return only once their threads have finished.
    callStatic("bridge/HostService", "callNativesFromThread", "(Ljava/lang/String;)V", jpath);
    env->DeleteLocalRef(jpath);
    callStatic("bridge/HostVideo", "reportFromThread", "()V");
    ASSERT_FALSE(env->ExceptionCheck());

    // Nothing ran on the Java threads; four pieces of work wait for the frame.
    EXPECT_EQ(networkChanges, 0);
    EXPECT_TRUE(video.empty());
    // The effects checked after run() are one network change, two video reports and the card path.
    EXPECT_EQ(queue.size(), 4u);
    queue.run();
    EXPECT_EQ(networkChanges, 1);
    EXPECT_EQ(video, (std::vector<std::string>{"ready unity 1", "finish 1"}));
    // Compares one character more than the path, which shows that a closing slash was added;
    // whatever follows it is not looked at.
    EXPECT_EQ(PathManager::getInstance()->getSDCardPath(nullptr).substr(0, path.size() + 1), path + "/");

    // The callbacks hold references to this test's local variables, so they are removed before
    // those go out of scope, and the shared path is set back as well.
    PathManager::getInstance()->setSDCardPath(PathManager::desktopDataHome());
    PlatformManager::getInstance()->removeNetworkChangedCallback();
    HostEvents::get() = HostEvents{};
}

// Keeps the alerts it is asked to show.
struct RecordingPresenter : NoticePresenter {
    // Keeps the buttons along with the text, so a test can press one later by calling its action.
    // Returning true reports the alert as shown.
    bool showAlert(const std::string& text, std::vector<NoticeButton> buttons) override {
        alerts.push_back({text, std::move(buttons)});
        return true;
    }
    struct Alert {
        std::string text;
        std::vector<NoticeButton> buttons;
    };
    std::vector<Alert> alerts;
};

// The start-up's handlers, registered as the game registers them: a message
// the host sends from its own thread becomes an alert on the main thread,
// whose OK tells the host which message was confirmed; a phone call reaches
// the phone-call handler.
TEST_F(JniHostTest, HostMessagesAndPhoneCallsReachTheStartUpHandlers) {
    ASSERT_EQ(JniHost::registerNatives(env, "bridge/HostService"), 5);
    // The current host and presenter are raw pointers to objects that end with this test, so both
    // are cleared at the bottom.
    HostBridge::setCurrent(&host);
    RecordingPresenter presenter;
    NoticePresenter::setCurrent(&presenter);
    PlatformManager* platform = PlatformManager::getInstance();
    // Has to come before init(): with no handler set, both calls report false, and the same
    // phone-call event returns true once one is registered.
    EXPECT_FALSE(platform->showHostMessage("before start-up", [] {}));  // nothing registered yet
    EXPECT_FALSE(platform->runTelCallingEvent());
    appCustomizeInfo::init();
    appCustomizeInfo::registerPhoneCallHandler();
    EXPECT_TRUE(platform->runTelCallingEvent());  // the game's own handler
    int calls = 0;
    // Replaces the game's handler with a counter, so the call from the Java thread can be seen.
    platform->setTelCallingEvent([&] { ++calls; });

    MainQueue queue;
    const std::string message = "Maintenance tonight \xF0\x9F\x94\xA7";
    jstring jmessage = jni_strings::toJava(env, message);
    jclass cls = env->FindClass("bridge/HostService");
    // The 7 is the message's number and comes back in the confirmation at the end. It is written
    // as a jint because variadic arguments are not converted to the Java type.
    env->CallStaticVoidMethod(
        cls, env->GetStaticMethodID(cls, "messageAndCallFromThread", "(Ljava/lang/String;I)V"), jmessage,
        jint{7});
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(jmessage);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(presenter.alerts.empty()) << "nothing is shown on the Java thread";
    EXPECT_EQ(calls, 0);
    queue.run();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(presenter.alerts.size(), 1u);
    EXPECT_EQ(presenter.alerts[0].text, message);
    ASSERT_EQ(presenter.alerts[0].buttons.size(), 1u);
    EXPECT_EQ(presenter.alerts[0].buttons[0].type, 0);  // OK
    // Empties the record first, so that the list after the button press holds the confirmation
    // alone.
    takeCalls();
    presenter.alerts[0].buttons[0].action();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"onHostMessageConfirmed 7"});

    platform->setTelCallingEvent(nullptr);
    platform->setAlertHandler(nullptr);
    NoticePresenter::setCurrent(nullptr);
    HostBridge::setCurrent(nullptr);
}

// The earlier version kept its files in the application's private folder,
// named after the package the host reports.
TEST_F(JniHostTest, LegacyFolderIsThePackagesDataFolder) {
    const struct {
        const char* package;  // null: the host answers null
        const char* folder;
    } cases[] = {
        {"com.example.bridgeline", "/data/data/com.example.bridgeline/"},
        {nullptr, ""},
        {"", ""},
        {"../etc", ""},
        {"..", ""},
    };
    // Only a plain package name becomes a folder. A null or empty answer gives no folder, and
    // neither does a name such as ".." or "../etc", which would lead out of /data/data/.
    for (const auto& c : cases) {
        jclass cls = env->FindClass("bridge/HostService");
        jstring value = c.package != nullptr ? jni_strings::toJava(env, c.package) : nullptr;
        env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, "bundle", "Ljava/lang/String;"), value);
        if (value != nullptr) {
            env->DeleteLocalRef(value);
        }
        env->DeleteLocalRef(cls);
        EXPECT_EQ(host.getLegacyDataDirectory(), c.folder) << (c.package != nullptr ? c.package : "null");
    }
    jclass cls = env->FindClass("bridge/HostService");
    // Back to null, the answer the first test expects from getAppBundleID, so the order of the
    // tests does not matter.
    env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, "bundle", "Ljava/lang/String;"), nullptr);
    env->DeleteLocalRef(cls);
    takeCalls();
}

}  // namespace
