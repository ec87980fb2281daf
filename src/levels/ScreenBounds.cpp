/*
 * Reads the main camera afresh on each call, so a changed size or aspect counts at once.
 */
#include "levels/ScreenBounds.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

std::optional<Vec2> ScreenBounds::HalfSize(const char* who) {
    const Camera* camera = Camera::Main();
    if (!camera) {
        Log::Error(who, ": no main camera, so the screen's edges are unknown");
        return std::nullopt;
    }
    // Size 5 with aspect 0.5 gives (2.5, 5).
    return Vec2{camera->orthographicSize * camera->Aspect(), camera->orthographicSize};
}
