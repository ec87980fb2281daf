#include "app/ScreenFader.h"

#include "platform/core/Registry.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/CanvasGroup.h"

namespace {
constexpr int MAX_PREPARING_FRAMES = 30;  // half a second: a scene too big for that shows as it is
constexpr int LAUNCH_BARE_FRAMES = 1;     // the window's first frame is only the dark overlay

// A frame found every texture it drew, or the preparing ran out of frames: either way, show it.
bool ReadyToShow() {
    return TextureCache::Prepared() || !TextureCache::IsPreparing();
}
}  // namespace

void ScreenFader::OnCreated() {
    instance = this;
    ShowOverlay(0, false);
    // The services come with the first scene, so this is the launch: it opens like the end of a
    // scene change, dark while the first scene's textures are made, so that the window shows at
    // once instead of after making them all. Headless draws nothing and starts as it is.
    if (!TextureCache::BeginPreparing(MAX_PREPARING_FRAMES, TextureCache::PREPARING_BUDGET_SECONDS,
                                      LAUNCH_BARE_FRAMES))
        return;
    fading = true;
    ShowOverlay(1, true);
    StartRoutine(FadeIn());
}

void ScreenFader::ShowOverlay(float alpha, bool blocking) {
    if (!overlay) return;
    overlay->alpha = alpha;
    overlay->blocksRaycasts = blocking;
    overlay->Object()->SetActive(blocking || alpha > 0);
}

void ScreenFader::FadeThrough(std::function<void()> whileDark) {
    if (fading) return;
    fading = true;
    StartRoutine(Fade(std::move(whileDark)));
}

Routine ScreenFader::Fade(std::function<void()> whileDark) {
    ShowOverlay(0, true);
    if (overlay) DoFade(overlay.Get(), 1, fadeOutSeconds).SetEase(Ease::Linear);
    co_await Wait(fadeOutSeconds);
    // The next scene's first frames are drawn under the dark overlay: they make its textures a few
    // per frame, and the screen fades in once a frame had them all, so no frame of the change stalls.
    TextureCache::BeginPreparing(MAX_PREPARING_FRAMES);
    whileDark();
    co_await NextFrame();  // the scene changes at the end of the frame that asked for it
    StartRoutine(FadeIn());
}

Routine ScreenFader::FadeIn() {
    // Counted here in game frames too: a run that draws only now and then (headless, where only a
    // screenshot draws) never tells the cache a frame was drawn, and must not stay dark for it.
    int framesWaited = 0;
    co_await Until([&framesWaited] { return ReadyToShow() || ++framesWaited > MAX_PREPARING_FRAMES; });
    TextureCache::EndPreparing();
    if (overlay) DoFade(overlay.Get(), 0, fadeInSeconds).SetEase(Ease::Linear);
    co_await Wait(fadeInSeconds);
    ShowOverlay(0, false);
    fading = false;
}

DECLARE_COMPONENT(ScreenFader) {
    t.Base<Component>();
    t.Field("overlay", &ScreenFader::overlay);
    t.Field("fadeOutSeconds", &ScreenFader::fadeOutSeconds);
    t.Field("fadeInSeconds", &ScreenFader::fadeInSeconds);
    t.Static("instance", &ScreenFader::instance);
    t.Property("fading", &ScreenFader::IsFading);
}
