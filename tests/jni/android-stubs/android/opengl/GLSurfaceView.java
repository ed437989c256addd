package android.opengl;

import android.content.Context;
import android.view.View;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class GLSurfaceView extends View {
    public static final int RENDERMODE_CONTINUOUSLY = 1;

    public GLSurfaceView(Context context) {
        super(context);
    }

    public void setEGLContextClientVersion(int version) { throw new RuntimeException("stub"); }

    public void setPreserveEGLContextOnPause(boolean preserve) { throw new RuntimeException("stub"); }

    public void setRenderer(Renderer renderer) { throw new RuntimeException("stub"); }

    public void setRenderMode(int mode) { throw new RuntimeException("stub"); }

    public void queueEvent(Runnable event) { throw new RuntimeException("stub"); }

    public void onPause() { throw new RuntimeException("stub"); }

    public void onResume() { throw new RuntimeException("stub"); }

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }
}
