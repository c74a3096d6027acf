/*
 * Receives the calls Java makes into native code and forwards them to host_natives. Each function
 * turns its JNI arguments into C++ values, and table() pairs it with the Java name and signature
 * it answers to. JniHost::registerNatives() binds those pairs to a class. The functions are local
 * to this unit, so the JVM can't find them by symbol name: a class must be registered before its
 * Java code calls them.
 */
#include "CommonSrc3/_common/jni/JniNatives.h"

#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/jni/JniHost.h"
#include "CommonSrc3/_common/jni/JniStrings.h"

namespace jni_natives {

namespace {

using jni_strings::fromJava;

// The jstring is a local reference that ends when this function returns, so the text is copied
// into a std::string first. A null path arrives as "".
void setExternalPath(JNIEnv* env, jclass, jstring path) {
    host_natives::nativeSetExternalPath(fromJava(env, path));
}
void apkExpansionFilePath(JNIEnv* env, jclass, jstring path) {
    host_natives::nativeApkExpansionFilePath(fromJava(env, path));
}
void changedNetworkState(JNIEnv*, jclass) {
    host_natives::nativeChangedNetworkState();
}
// jboolean is an 8-bit integer, and the comparison with JNI_TRUE makes it a real bool.
void performDeviceOrientation(JNIEnv*, jclass, jboolean portrait) {
    host_natives::nativePerformDeviceOrientation(portrait == JNI_TRUE);
}
void showHostMessage(JNIEnv* env, jclass, jstring message, jint actionId) {
    host_natives::nativeShowHostMessage(fromJava(env, message), actionId);
}
void telCalling(JNIEnv*, jclass) {
    host_natives::nativeTelCalling();
}

// Java passes only the flag, so the network is fixed at compile time: each instance is a separate
// function with its own address, which the table can bind to that network's Java name.
template <VideoNetwork N>
void videoReady(JNIEnv*, jclass, jboolean flag) {
    host_natives::nativeVideoReady(N, flag == JNI_TRUE);
}
template <VideoNetwork N>
void videoComplete(JNIEnv*, jclass, jboolean flag) {
    host_natives::nativeVideoComplete(N, flag == JNI_TRUE);
}
template <VideoNetwork N>
void videoFinish(JNIEnv*, jclass, jboolean flag) {
    host_natives::nativeVideoFinish(N, flag == JNI_TRUE);
}

void tapjoyConnectFinished(JNIEnv*, jclass, jboolean ok) {
    host_natives::nativeTapjoyConnectFinished(ok == JNI_TRUE);
}
void tapjoyCurrency(JNIEnv* env, jclass, jboolean ok, jstring name, jint amount) {
    host_natives::nativeTapjoyCurrency(ok == JNI_TRUE, fromJava(env, name), amount);
}
void tapjoyReward(JNIEnv*, jclass, jint amount) {
    host_natives::nativeTapjoyReward(amount);
}
void tapjoyDirectPlayClosed(JNIEnv*, jclass) {
    host_natives::nativeTapjoyDirectPlayClosed();
}
void tapjoyOfferWallFinished(JNIEnv*, jclass, jboolean ok) {
    host_natives::nativeTapjoyOfferWallFinished(ok == JNI_TRUE);
}
void tapjoyOfferWallClosed(JNIEnv*, jclass) {
    host_natives::nativeTapjoyOfferWallClosed();
}

// The five strings have the same type, so their order must follow the Java declaration; neither
// the descriptor nor the compiler would notice a swap.
void fbLoginSuccess(JNIEnv* env, jclass, jstring a, jstring token, jstring userId, jstring userName,
                    jstring e) {
    host_natives::nativeFbLoginSuccess(fromJava(env, a), fromJava(env, token), fromJava(env, userId),
                                       fromJava(env, userName), fromJava(env, e));
}
void fbLoginFail(JNIEnv*, jclass) {
    host_natives::nativeFbLoginFail();
}
void fbRequestComplete(JNIEnv* env, jclass, jstring result, jstring requestId) {
    host_natives::nativeFbRequestComplete(fromJava(env, result), fromJava(env, requestId));
}

// The casts fit the non-const char* and void* fields of JNINativeMethod. They also erase the
// function's type, so nothing checks it against the signature: "(ZLjava/lang/String;I)V" has to be
// matched by hand with jboolean, jstring, jint. The names are not copied, so they must outlive the
// table, as string literals do.
template <typename F>
JNINativeMethod entry(const char* name, const char* signature, F* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

// Built at the first call and kept for the life of the process, so the returned reference stays
// valid.
const std::vector<JNINativeMethod>& table() {
    static const std::vector<JNINativeMethod> methods = {
        entry("nativeSetExternalPath", "(Ljava/lang/String;)V", setExternalPath),
        entry("nativeApkExpansionFilePath", "(Ljava/lang/String;)V", apkExpansionFilePath),
        entry("nativeChangedNetworkState", "()V", changedNetworkState),
        entry("nativePerformDeviceOrientation", "(Z)V", performDeviceOrientation),
        entry("nativeShowHostMessage", "(Ljava/lang/String;I)V", showHostMessage),
        entry("nativeTelCalling", "()V", telCalling),
        entry("nativeUnityAdsReady", "(Z)V", videoReady<VideoNetwork::UnityAds>),
        entry("nativeUnityAdsComplete", "(Z)V", videoComplete<VideoNetwork::UnityAds>),
        entry("nativeUnityAdsFinish", "(Z)V", videoFinish<VideoNetwork::UnityAds>),
        entry("nativeChartboostReady", "(Z)V", videoReady<VideoNetwork::Chartboost>),
        entry("nativeChartboostComplete", "(Z)V", videoComplete<VideoNetwork::Chartboost>),
        entry("nativeChartboostFinish", "(Z)V", videoFinish<VideoNetwork::Chartboost>),
        entry("nativeTapjoyConnectFinished", "(Z)V", tapjoyConnectFinished),
        entry("nativeTapjoyCurrency", "(ZLjava/lang/String;I)V", tapjoyCurrency),
        entry("nativeTapjoyReward", "(I)V", tapjoyReward),
        entry("nativeTapjoyDirectPlayClosed", "()V", tapjoyDirectPlayClosed),
        entry("nativeTapjoyOfferWallFinished", "(Z)V", tapjoyOfferWallFinished),
        entry("nativeTapjoyOfferWallClosed", "()V", tapjoyOfferWallClosed),
        entry("nativeFBLoginSuccess",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
              fbLoginSuccess),
        entry("nativeFBLoginFail", "()V", fbLoginFail),
        entry("nativeFBRequestComplete", "(Ljava/lang/String;Ljava/lang/String;)V", fbRequestComplete),
    };
    return methods;
}

}  // namespace jni_natives

// May be called once for each host class. A class that declares just the three UnityAds natives
// gives 3; a class that isn't found gives 0.
int JniHost::registerNatives(JNIEnv* env, const char* className) {
    jclass cls = env->FindClass(className);
    if (cls == nullptr) {
        // A failed FindClass leaves a Java exception pending, which would otherwise surface in the
        // caller's next JNI work.
        env->ExceptionClear();
        return 0;
    }
    int bound = 0;
    // One at a time: RegisterNatives stops at the first name the class does
    // not declare, and a host declares only the natives of its role.
    for (const JNINativeMethod& method : jni_natives::table()) {
        if (env->RegisterNatives(cls, &method, 1) == JNI_OK) {
            ++bound;
        } else {
            // The failed binding leaves NoSuchMethodError pending, and it must be gone before
            // RegisterNatives is called for the next entry.
            env->ExceptionClear();
        }
    }
    // Only the local reference is released; the bindings belong to the class and stay in force.
    env->DeleteLocalRef(cls);
    return bound;
}
