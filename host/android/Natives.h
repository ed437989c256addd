#pragma once

#include <jni.h>

// Every native of libmendova.so, as the Java host declares it. All of them run on the host's
// rendering thread (see NativeSession); the host posts calls from other threads there (e.g.
// GLSurfaceView.queueEvent). No C++ exception leaves any of them.
//
// Touch coordinates are surface pixels, origin top left; ids identify pointers.
extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);

// class com.tolvane.mendova.engine.EngineRenderer
//   static native void nativeInit(int width, int height)   surface created (first: start)
//   static native void nativeRender()                       one frame (1/60 s)
//   static native void nativeTouchesBegin(int id, float x, float y)
//   static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys)
//   static native void nativeTouchesEnd(int id, float x, float y)
//   static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys)
//   static native boolean nativeKeyDown(int keyCode)        true when the game took the key
//   static native void nativeOnPause()                      app goes to the background
//   static native void nativeOnResume()                     app comes back
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                                 jint, jint);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeRender(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint, jfloat, jfloat);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv*, jclass, jintArray, jfloatArray, jfloatArray);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*,
                                                                                       jclass, jint,
                                                                                       jfloat,
                                                                                       jfloat);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv*, jclass, jintArray, jfloatArray, jfloatArray);
JNIEXPORT jboolean JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeKeyDown(JNIEnv*,
                                                                                        jclass,
                                                                                        jint);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeOnPause(JNIEnv*,
                                                                                    jclass);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeOnResume(JNIEnv*,
                                                                                     jclass);

// class com.tolvane.mendova.AndroidJNI (the bridge)
//   static native void ScaleMyView(String text)     a banner is shown; text starts with its
//                                                   percentage (may come before nativeInit)
//   static native void isAdColonyAdAvailable()
//   static native void AdColonyVideoShown()
JNIEXPORT void JNICALL Java_com_tolvane_mendova_AndroidJNI_ScaleMyView(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_tolvane_mendova_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass);

// TEST ONLY (built when MENDOVA_JNI_TEST_HOOKS is on): class
// com.tolvane.mendova.testing.NativeTestHooks, used by the real-JVM test, never by the app.
//   static native void debugOfflineHttp()            before nativeInit: no network client
//   static native String debugRunningLayer()         class of the running scene's layer ("")
//   static native float debugRunningLayerScaleY()    its vertical scale (NaN without one)
//   static native boolean debugCallStatic(String cls, String method, String signature)
//   static native boolean debugCallStaticFromNativeThread(String cls, String method,
//                                                         String signature)
//   static native int debugReadSetting(String key)   -1 absent, 0 false, 1 true
//   static native int debugHttpRequestCount()        requests sent (-1: not the recording client)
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

} // extern "C"
