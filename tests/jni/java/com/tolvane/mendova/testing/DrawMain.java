package com.tolvane.mendova.testing;

import com.tolvane.mendova.engine.EngineRenderer;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/**
 * libmendova draws the game on the GL ES 2.0 context current on the rendering thread: the
 * splash's background shows in a box of the surface, and again after the context is re-created
 * and the renderer initialised a second time. Argument: the generated asset folder.
 */
public final class DrawMain {
    private static final int W = 1024;
    private static final int H = 768;
    // Plain background of the splash, away from the play sprite and the logo card.
    private static final int[] BOX = {40, 600, 60, 40};
    private static final double SAME = 24;

    private DrawMain() {}

    private static double[] pictureMean(File picture) throws IOException {
        BufferedImage image = ImageIO.read(picture);
        double[] sum = new double[3];
        for (int y = BOX[1]; y < BOX[1] + BOX[3]; ++y) {
            for (int x = BOX[0]; x < BOX[0] + BOX[2]; ++x) {
                int argb = image.getRGB(x, y);
                sum[0] += (argb >> 16) & 0xff;
                sum[1] += (argb >> 8) & 0xff;
                sum[2] += argb & 0xff;
            }
        }
        double n = (double) BOX[2] * BOX[3];
        return new double[] {sum[0] / n, sum[1] / n, sum[2] / n};
    }

    private static double distance(double[] a, double[] b) {
        double m = 0;
        for (int i = 0; i < 3; ++i) {
            m = Math.max(m, Math.abs(a[i] - b[i]));
        }
        return m;
    }

    private static boolean expectSplash(String what, double[] want) {
        double[] got = EglSurface.meanColour(BOX[0], BOX[1], BOX[2], BOX[3]);
        boolean ok = distance(got, want) <= SAME;
        System.out.printf("%s: %s: box %.1f %.1f %.1f (splash picture %.1f %.1f %.1f)%n",
                ok ? "PASS" : "FAIL", what, got[0], got[1], got[2], want[0], want[1], want[2]);
        return ok;
    }

    public static void main(String[] args) throws IOException {
        double[] want = pictureMean(new File(args[0], "splash_kivora_landscape.png"));
        System.loadLibrary("mendova_test_egl");
        String error = EglSurface.create(W, H);
        if (error != null) {
            System.out.println("FAIL: " + error);
            System.exit(1);
        }
        System.loadLibrary("mendova");
        EngineRenderer.nativeSetAssetFolder(args[0]); // as the app does, before its first init
        EngineRenderer.nativeInit(W, H);
        for (int i = 0; i < 10; ++i) {
            EngineRenderer.nativeRender();
        }
        boolean ok = expectSplash("the splash is drawn on GL ES 2.0", want);

        error = EglSurface.recreate();
        if (error != null) {
            System.out.println("FAIL: " + error);
            System.exit(1);
        }
        EngineRenderer.nativeInit(W, H); // the surface came back: only GL state is restored
        EngineRenderer.nativeRender();
        ok &= expectSplash("drawn again on a re-created context", want);
        System.exit(ok ? 0 : 1);
    }
}
