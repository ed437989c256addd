#pragma once

#include <jni.h>

// TEST ONLY: natives of libmendova_testing, the test build of the library (libmendova's own
// code plus these hooks). Only the real-JVM test loads it; libmendova.so has none of them.
extern "C" {

// class com.tolvane.mendova.testing.NativeTestHooks
//   static native void debugOfflineHttp()            before nativeInit: no network client
//   static native String debugRunningLayer()         class of the running scene's layer ("")
//   static native float debugRunningLayerScaleY()    its vertical scale (NaN without one)
//   static native boolean debugCallStatic(String cls, String method, String signature)
//   static native boolean debugCallStaticFromNativeThread(String cls, String method,
//                                                         String signature)
//   static native int debugReadSetting(String key)   -1 absent, 0 false, 1 true
//   static native int debugHttpRequestCount()        requests sent (-1: not the recording client)
//   static native String debugFindAsset(String name) the file the game would load ("": none)
//   static native void debugShowStethoscope(int character)  the stethoscope treatment replaces
//                                                           every scene
JNIEXPORT void JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugOfflineHttp(JNIEnv*,
                                                                                         jclass);
JNIEXPORT jstring JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugRunningLayer(JNIEnv*, jclass);
JNIEXPORT jfloat JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugRunningLayerScaleY(JNIEnv*, jclass);
JNIEXPORT jboolean JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugCallStatic(
    JNIEnv*, jclass, jstring, jstring, jstring);
JNIEXPORT jboolean JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugCallStaticFromNativeThread(JNIEnv*, jclass,
                                                                                 jstring, jstring,
                                                                                 jstring);
JNIEXPORT jint JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugReadSetting(JNIEnv*,
                                                                                         jclass,
                                                                                         jstring);
JNIEXPORT jint JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugHttpRequestCount(JNIEnv*, jclass);

JNIEXPORT jstring JNICALL Java_com_tolvane_mendova_testing_NativeTestHooks_debugFindAsset(JNIEnv*,
                                                                                          jclass,
                                                                                          jstring);
JNIEXPORT void JNICALL
Java_com_tolvane_mendova_testing_NativeTestHooks_debugShowStethoscope(JNIEnv*, jclass, jint);

} // extern "C"
