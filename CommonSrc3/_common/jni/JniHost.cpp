/*
 * Carries the bridge's operations from C++ to static Java methods. An operation takes the calling
 * thread's JNIEnv from env(), picks a class name out of classes_, and builds a temporary JniCall
 * with the method's name and signature. Its call<R>() passes the arguments and gives back an
 * optional, and the operation turns an empty one into a default or ignores it. The VM pointer and
 * the class names are the only state, set once by the constructor, so no operation here depends on
 * an earlier one.
 */
#include "CommonSrc3/_common/jni/JniHost.h"

#include "CommonSrc3/_common/jni/JniCall.h"

namespace {

// Signatures are JNI descriptors: parameters inside the parentheses, the return type after them.
// The descriptor, the type given to call<>() and the arguments have to change together, since Java
// finds a method by its exact descriptor.
constexpr const char* kString = "()Ljava/lang/String;";
// Shared by both email operations, so a changed parameter list in one Java method needs a
// descriptor of its own.
constexpr const char* kStr4Void =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kStr2Void = "(Ljava/lang/String;Ljava/lang/String;)V";
// In order: id, app name, message, then the two trailing ints. Setting and clearing a notification
// both use it.
constexpr const char* kNotification = "(ILjava/lang/String;Ljava/lang/String;II)V";

// Covers two cases that value_or() would not: a failed call and an answer that is empty both give
// "en". So nullopt and "" become "en", while "ko" stays "ko".
std::string orEn(std::optional<std::string> code) {
    return code && !code->empty() ? *code : "en";
}

}  // namespace

// The VM is kept as a plain pointer and not owned. Null is accepted here: env() then gives null
// for every operation.
JniHost::JniHost(JavaVM* vm, Classes classes) : vm_(vm), classes_(std::move(classes)) {}

// A JNIEnv is valid only on its own thread, so it is looked up for each operation and never kept
// in a field. GetEnv does not attach the thread; on one the JVM doesn't know it reports an error
// and the result is null.
JNIEnv* JniHost::env() const {
    void* env = nullptr;
    // The null test has to stay first, because GetEnv is called through the pointer.
    if (vm_ == nullptr || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// A failed call reads as no network, so the caller can't tell the two apart.
bool JniHost::isNetworkAvailable() {
    return JniCall(env(), classes_.service, "isNetworkAvailable", "()Z").call<bool>().value_or(false);
}

bool JniHost::isNetworkReachability3G() {
    return JniCall(env(), classes_.service, "isNetworkReachability3G", "()Z").call<bool>().value_or(false);
}

std::string JniHost::getDeviceLanguageCode() {
    return orEn(JniCall(env(), classes_.service, "getDeviceLanguageCode", kString).call<std::string>());
}

std::string JniHost::getDeviceCountryCode() {
    return orEn(JniCall(env(), classes_.service, "getDeviceCountryCode", kString).call<std::string>());
}

// "1.0" replaces only a failed call. Unlike orEn(), value_or() keeps an answer that is present but
// empty.
std::string JniHost::getAppVersion() {
    return JniCall(env(), classes_.service, "getAppVersion", kString).call<std::string>().value_or("1.0");
}

std::string JniHost::getAppDisplayName() {
    return JniCall(env(), classes_.service, "getAppDisplayName", kString).call<std::string>().value_or("");
}

// getLegacyDataDirectory() builds on this value, and its test for an empty package relies on the
// "" given here after a failure.
std::string JniHost::getAppBundleID() {
    return JniCall(env(), classes_.service, "getAppBundleID", kString).call<std::string>().value_or("");
}

std::string JniHost::getDeviceModel() {
    return JniCall(env(), classes_.service, "getDeviceModel", kString).call<std::string>().value_or("");
}

std::string JniHost::getDeviceOSVersion() {
    return JniCall(env(), classes_.service, "getDeviceOSVersion", kString).call<std::string>().value_or("");
}

// A failed call gives 0, the same as a real answer of 0.
float JniHost::getDeviceTimeZone() {
    return JniCall(env(), classes_.service, "getDeviceTimeZone", "()F").call<float>().value_or(0.0f);
}

std::string JniHost::getMacAddress() {
    return JniCall(env(), classes_.service, "getMacAddress", kString).call<std::string>().value_or("");
}

std::string JniHost::getHttpUserAgent() {
    return JniCall(env(), classes_.service, "getHttpUserAgent", kString).call<std::string>().value_or("");
}

// The outcome of the call is dropped, so a failure goes unnoticed by the caller. The other
// operations that return void behave the same way.
void JniHost::setKeepScreenOn(bool on) {
    JniCall(env(), classes_.service, "setKeepScreenOn", "(Z)V").call<void>(on);
}

void JniHost::setPortraitOnDevice(bool portrait) {
    JniCall(env(), classes_.service, "setPortraitOnDevice", "(Z)V").call<void>(portrait);
}

bool JniHost::getPortraitOnDevice() {
    return JniCall(env(), classes_.service, "getPortraitOnDevice", "()Z").call<bool>().value_or(false);
}

// Asks the same Java method as getPortraitOnDevice() and inverts its answer, so the host needs no
// landscape method.
bool JniHost::getLandscapeOnDevice() {
    std::optional<bool> portrait =
        JniCall(env(), classes_.service, "getPortraitOnDevice", "()Z").call<bool>();
    // The optional is tested before inverting. Portrait true gives false, portrait false gives
    // true, and a failed call gives false; inverting a defaulted false would report landscape
    // after a failure. Both getters can therefore be false at once.
    return portrait ? !*portrait : false;
}

// The Java method returns nothing, so the result can only tell whether the call went through, not
// whether something opened the url.
bool JniHost::openIntent(const std::string& url) {
    return JniCall(env(), classes_.service, "openIntent", "(Ljava/lang/String;)V")
        .call<void>(url)
        .value_or(false);
}

// Here the answer is Java's own, with false standing for a failed call as well.
bool JniHost::isAppInstalled(const std::string& package) {
    return JniCall(env(), classes_.service, "isAppInstalled", "(Ljava/lang/String;)Z")
        .call<bool>(package)
        .value_or(false);
}

void JniHost::playVibration(int ms) {
    JniCall(env(), classes_.service, "playVibration", "(I)V").call<void>(ms);
}

void JniHost::setBadgeIconCount(int count) {
    JniCall(env(), classes_.service, "setBadgeIconCount", "(I)V").call<void>(count);
}

void JniHost::setLocalNotification(int id, const std::string& appName, const std::string& message, int a,
                                   int b) {
    JniCall(env(), classes_.service, "setLocalNotification", kNotification)
        .call<void>(id, appName, message, a, b);
}

// Takes the same five values in the same order as setLocalNotification(), and passes them all on
// to Java.
void JniHost::clearLocalNotification(int id, const std::string& appName, const std::string& message, int a,
                                     int b) {
    JniCall(env(), classes_.service, "clearLocalNotification", kNotification)
        .call<void>(id, appName, message, a, b);
}

void JniHost::clearAllLocalNotification() {
    JniCall(env(), classes_.service, "clearAllLocalNotification", "()V").call<void>();
}

void JniHost::sendFeedbackEmail(const std::string& to, const std::string& subject, const std::string& body,
                                const std::string& extra) {
    JniCall(env(), classes_.service, "sendFeedbackEmail", kStr4Void).call<void>(to, subject, body, extra);
}

void JniHost::sendInviteEmail(const std::string& a, const std::string& b, const std::string& htmlBody,
                              const std::string& c) {
    JniCall(env(), classes_.service, "sendInviteEmail", kStr4Void).call<void>(a, b, htmlBody, c);
}

void JniHost::runSystemGC() {
    JniCall(env(), classes_.service, "runSystemGC", "()V").call<void>();
}

void JniHost::hostMessageConfirmed(int id) {
    JniCall(env(), classes_.service, "onHostMessageConfirmed", "(I)V").call<void>(id);
}

// Asks Java for the package at each call and keeps nothing. "com.example.app" gives
// "/data/data/com.example.app/"; the closing slash lets a file name be appended directly. The
// folder itself is not checked for existence.
std::string JniHost::getLegacyDataDirectory() {
    const std::string package = getAppBundleID();
    // A package name is one path element: anything else names no folder of
    // this application.
    if (package.empty() || package.find('/') != std::string::npos || package == "." || package == "..") {
        return {};
    }
    return "/data/data/" + package + "/";
}

// No record is kept of whether a receiver is registered: each call goes straight to Java, so
// pairing it with unregistNetworkStateReceiver() is up to the caller.
void JniHost::registNetworkStateReceiver() {
    JniCall(env(), classes_.service, "registNetworkStateReceiver", "()V").call<void>();
}

void JniHost::unregistNetworkStateReceiver() {
    JniCall(env(), classes_.service, "unregistNetworkStateReceiver", "()V").call<void>();
}

void JniHost::sendHitScreenUsingGA(const std::string& trackingId, const std::string& clientId,
                                   const std::string& screenName) {
    JniCall(env(), classes_.service, "sendHitScreenUsingGA",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
        .call<void>(trackingId, clientId, screenName);
}

// The descriptor lists five strings and then the int, in the order of the parameters. Two strings
// swapped would still match it, so only the argument order keeps them right.
void JniHost::sendEventUsingGA(const std::string& trackingId, const std::string& clientId,
                               const std::string& category, const std::string& action,
                               const std::string& label, int value) {
    JniCall(env(), classes_.service, "sendEventUsingGA",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V")
        .call<void>(trackingId, clientId, category, action, label, value);
}

// Goes to the social class instead of the service class. As with openIntent(), true means that the
// call ran, not that anything was shared.
bool JniHost::openShareLink(const std::string& title, const std::string& message,
                            const std::string& imagePath) {
    return JniCall(env(), classes_.social, "openShareLink",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
        .call<void>(title, message, imagePath)
        .value_or(false);
}

bool JniHost::availableKakao() {
    return JniCall(env(), classes_.social, "availableKakao", "()Z").call<bool>().value_or(false);
}

void JniHost::openKakaoAppLink(const std::string& title, const std::string& message,
                               const std::string& params, const std::string& extra, int width, int height) {
    JniCall(env(), classes_.social, "openKakaoAppLink",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V")
        .call<void>(title, message, params, extra, width, height);
}

bool JniHost::availableLine() {
    return JniCall(env(), classes_.social, "availableLine", "()Z").call<bool>().value_or(false);
}

// "Java_" is part of the Java method's own name here and is looked up as written; it isn't the
// prefix JNI uses for exported native functions.
void JniHost::fbLogin() {
    JniCall(env(), classes_.facebook, "Java_FBLogin", "()V").call<void>();
}

void JniHost::fbRequestWritePermissions() {
    JniCall(env(), classes_.facebook, "Java_FBRequestWritePermissions", "()V").call<void>();
}

void JniHost::fbSendRequest(const std::string& message, const std::string& friendId,
                            const std::string& data) {
    JniCall(env(), classes_.facebook, "Java_FBSendRequest",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
        .call<void>(message, friendId, data);
}

void JniHost::connectTapjoy(const std::string& a, const std::string& b) {
    JniCall(env(), classes_.tapjoy, "Java_connectTapjoy", kStr2Void).call<void>(a, b);
}

// Each flag is followed by its placement, and the descriptor alternates boolean and string to
// match.
void JniHost::tapjoyMakeVideoUnit(bool directPlay, const std::string& directPlacement, bool offerwall,
                                  const std::string& offerwallPlacement) {
    JniCall(env(), classes_.tapjoy, "Java_makeVideoUnit", "(ZLjava/lang/String;ZLjava/lang/String;)V")
        .call<void>(directPlay, directPlacement, offerwall, offerwallPlacement);
}

bool JniHost::tapjoyIsDirectPlayAvailable() {
    return JniCall(env(), classes_.tapjoy, "Java_isDirectPlayAvailable", "()Z").call<bool>().value_or(false);
}

void JniHost::tapjoyShowDirectPlayVideo() {
    JniCall(env(), classes_.tapjoy, "Java_showDirectPlayVideo", "()V").call<void>();
}

// The Java method returns void, so no amount comes back from this call.
void JniHost::tapjoyGetTapPoints() {
    JniCall(env(), classes_.tapjoy, "Java_getTapPoints", "()V").call<void>();
}

void JniHost::tapjoyGetTapPointsEarn() {
    JniCall(env(), classes_.tapjoy, "Java_getTapPointsEarn", "()V").call<void>();
}

void JniHost::tapjoySpendTapPoints(int amount) {
    JniCall(env(), classes_.tapjoy, "Java_spendTapPoints", "(I)V").call<void>(amount);
}

void JniHost::tapjoyAwardTapPoints(int amount) {
    JniCall(env(), classes_.tapjoy, "Java_awardTapPoints", "(I)V").call<void>(amount);
}

void JniHost::connectChartBoost(const std::string& a, const std::string& b) {
    JniCall(env(), classes_.chartboost, "Java_connectChartBoost", kStr2Void).call<void>(a, b);
}

void JniHost::connectUnityAds(const std::string& a, const std::string& b) {
    JniCall(env(), classes_.unityAds, "Java_connectUnityAds", kStr2Void).call<void>(a, b);
}

// Both networks use the same Java method name, so the class alone decides which one shows the
// video. A network other than these two selects no host class.
void JniHost::showRewardedVideo(VideoNetwork network) {
    // One branch is a temporary, so the whole expression yields a new string, not a reference into
    // classes_. Binding it to a const reference keeps it alive to the end of the function.
    const std::string& cls = network == VideoNetwork::Chartboost ? classes_.chartboost
                             : network == VideoNetwork::UnityAds ? classes_.unityAds
                                                                 : std::string();
    JniCall(env(), cls, "Java_showRewardedVideo", "()V").call<void>();
}
