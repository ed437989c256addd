package com.tolvane.mendova.engine;

import android.app.Activity;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;

/**
 * The runtime's base activity: a GL ES 2.0 surface whose renderer thread drives the game (see
 * {@link EngineRenderer}), touches and the back key handed to that thread, pause and resume.
 */
public class EngineActivity extends Activity {
    private static final String TAG = "mendova";
    private static volatile EngineActivity current;

    private GLSurfaceView view;

    static {
        System.loadLibrary("mendova");
    }

    /** The activity on screen, or null. */
    public static EngineActivity current() {
        return current;
    }

    /**
     * Game to host: the lobby would like an interstitial ad.
     *
     * <p>PUBLISHER: a no-op that only logs. An ad for young children belongs behind a parental
     * gate and must follow the ad network's rules for child-directed apps.
     */
    public static void showInterstitialAd() {
        Log.i(TAG, "showInterstitialAd: no ads in the reference host");
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        EngineAudio.attach(getApplicationContext());
        view = new GLSurfaceView(this) {
            @Override
            public boolean onTouchEvent(MotionEvent event) {
                return deliverTouch(event);
            }
        };
        view.setEGLContextClientVersion(2);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new EngineRenderer(getApplicationContext()));
        view.setRenderMode(GLSurfaceView.RENDERMODE_CONTINUOUSLY); // one frame per vsync
        setContentView(view);
    }

    /** Runs `task` on the renderer thread, where every native must be called. */
    public void runOnRenderer(Runnable task) {
        view.queueEvent(task);
    }

    @Override
    protected void onPause() {
        super.onPause();
        view.queueEvent(EngineRenderer::nativeOnPause);
        view.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(EngineRenderer::nativeOnResume);
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
        }
        super.onDestroy();
        // The game's session belongs to the first renderer thread of the process and lives as
        // long as the process; a new activity would bring a new renderer thread, whose calls the
        // library ignores. So an activity that goes takes the process with it, and the next
        // start is a fresh one (as the game expects: nothing is kept between runs).
        System.exit(0);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) {
            return super.onKeyDown(keyCode, event);
        }
        // The game takes the back key; on the splash and the main menu it hands it back
        // (MendovaActivity.getInstance), which closes the app.
        view.queueEvent(() -> EngineRenderer.nativeKeyDown(keyCode));
        return true;
    }

    private boolean deliverTouch(MotionEvent event) {
        final int action = event.getActionMasked();
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                view.queueEvent(() -> EngineRenderer.nativeTouchesBegin(id, x, y));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                view.queueEvent(() -> EngineRenderer.nativeTouchesEnd(id, x, y));
                return true;
            case MotionEvent.ACTION_MOVE:
            case MotionEvent.ACTION_CANCEL: {
                final int count = event.getPointerCount();
                final int[] ids = new int[count];
                final float[] xs = new float[count];
                final float[] ys = new float[count];
                for (int i = 0; i < count; ++i) {
                    ids[i] = event.getPointerId(i);
                    xs[i] = event.getX(i);
                    ys[i] = event.getY(i);
                }
                if (action == MotionEvent.ACTION_MOVE) {
                    view.queueEvent(() -> EngineRenderer.nativeTouchesMove(ids, xs, ys));
                } else {
                    view.queueEvent(() -> EngineRenderer.nativeTouchesCancel(ids, xs, ys));
                }
                return true;
            }
            default:
                return false;
        }
    }
}
