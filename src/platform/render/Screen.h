// The screen as the game sees it. Interface canvases match the screen's height to the scene's
// reference resolution, so one reference pixel is (window height / reference height) window pixels
// and the reference width follows the window's aspect ratio.
#pragma once

#include "platform/core/Math.h"

class Screen {
public:
    static void SetWindowSize(int width, int height);
    static void SetReferenceResolution(int width, int height);
    static int WindowWidth() { return windowWidth; }
    static int WindowHeight() { return windowHeight; }
    static int ReferenceWidth() { return referenceWidth; }
    static int ReferenceHeight() { return referenceHeight; }
    // The screen in reference pixels: its height is the reference height, its width follows the aspect.
    static float Width() { return referenceHeight * static_cast<float>(windowWidth) / windowHeight; }
    static float Height() { return static_cast<float>(referenceHeight); }
    static float Aspect() { return static_cast<float>(windowWidth) / windowHeight; }
    // Window pixels per reference pixel.
    static float Scale() { return static_cast<float>(windowHeight) / referenceHeight; }
    static Vec2 WindowToReference(Vec2 windowPixels) { return windowPixels / Scale(); }
    static Vec2 ReferenceToWindow(Vec2 referencePixels) { return referencePixels * Scale(); }
    static bool IsLandscape() { return referenceWidth >= referenceHeight; }

private:
    static inline int windowWidth = 1920, windowHeight = 1080;
    static inline int referenceWidth = 1920, referenceHeight = 1080;
};
