// The natives the host's Java layer declares, by name and signature; each
// forwards to host_natives (HostNatives.h), which posts its work to the main
// thread. Strings are copied out of Java before anything is posted.
//
//   nativeSetExternalPath            (Ljava/lang/String;)V
//   nativeApkExpansionFilePath       (Ljava/lang/String;)V
//   nativeChangedNetworkState        ()V
//   nativePerformDeviceOrientation   (Z)V
//   nativeShowHostMessage            (Ljava/lang/String;I)V  message, action id
//   nativeTelCalling                 ()V
//   nativeUnityAdsReady / Complete / Finish       (Z)V
//   nativeChartboostReady / Complete / Finish     (Z)V
//   nativeTapjoyConnectFinished      (Z)V
//   nativeTapjoyCurrency             (ZLjava/lang/String;I)V
//   nativeTapjoyReward               (I)V
//   nativeTapjoyDirectPlayClosed     ()V
//   nativeTapjoyOfferWallFinished    (Z)V
//   nativeTapjoyOfferWallClosed      ()V
//   nativeFBLoginSuccess             (five Strings)V
//   nativeFBLoginFail                ()V
//   nativeFBRequestComplete          (Ljava/lang/String;Ljava/lang/String;)V
#pragma once

#include <jni.h>

#include <vector>

namespace jni_natives {

const std::vector<JNINativeMethod>& table();

}  // namespace jni_natives
