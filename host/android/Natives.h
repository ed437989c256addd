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
//   static native void nativeSetAssetFolder(String path)  the folder of the game's assets
//                                                         (before the first nativeInit)
//   static native void nativeInit(int width, int height)   surface created (first: start)
//   static native void nativeRender()                       one frame (1/60 s)
//   static native void nativeTouchesBegin(int id, float x, float y)
//   static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys)
//   static native void nativeTouchesEnd(int id, float x, float y)
//   static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys)
//   static native boolean nativeKeyDown(int keyCode)        true when the game took the key
//   static native void nativeOnPause()                      app goes to the background
//   static native void nativeOnResume()                     app comes back
JNIEXPORT void JNICALL Java_com_tolvane_mendova_engine_EngineRenderer_nativeSetAssetFolder(JNIEnv*,
                                                                                           jclass,
                                                                                           jstring);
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

} // extern "C"
