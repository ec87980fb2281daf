#include "app/ScreenFader.h"

#include "platform/core/Registry.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/CanvasGroup.h"

namespace {
constexpr int MAX_PREPARING_FRAMES = 30;  // half a second: a scene too big for that shows as it is
}

void ScreenFader::OnCreated() {
    instance = this;
    ShowOverlay(0, false);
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
    bool preparing = TextureCache::BeginPreparing(MAX_PREPARING_FRAMES);
    whileDark();
    co_await NextFrame();  // the scene changes at the end of the frame that asked for it
    if (preparing) {
        co_await Until([] { return TextureCache::Prepared() || !TextureCache::IsPreparing(); });
        TextureCache::EndPreparing();
    }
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
