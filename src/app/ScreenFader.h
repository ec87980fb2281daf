// The screen fader of the app-wide services object: a full-screen overlay on the topmost canvas.
// Every scene change goes through it: the screen fades out, the scene loads, the screen fades in.
// While it runs its overlay catches every press, so nothing on screen acts twice during a change.
// The launch in a window is the end of such a change: dark until the first scene has its textures.
#pragma once

#include <functional>

#include "platform/core/Component.h"

class CanvasGroup;

class ScreenFader : public Component {
public:
    Handle<CanvasGroup> overlay;  // an image over the whole screen, under a group
    float fadeOutSeconds = 0.25f;
    float fadeInSeconds = 0.3f;

    static inline Handle<ScreenFader> instance;

    void OnCreated() override;
    bool IsFading() const { return fading; }
    // Fades out, runs `whileDark` (the scene change), then fades in once the next scene is there.
    void FadeThrough(std::function<void()> whileDark);

private:
    Routine Fade(std::function<void()> whileDark);
    Routine FadeIn();  // from the dark, once the scene under it has its textures
    void ShowOverlay(float alpha, bool blocking);
    bool fading = false;
};
