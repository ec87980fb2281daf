/*
 * Stateless helpers: one turns a screen point into a world point through the main camera, the
 * other calls a feedback component by name through the registry, so no feedback header is needed
 * here.
 */
#include "puzzle/components/PuzzleInput.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"

std::optional<Vec3> PuzzleInput::WorldPoint(Vec2 screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return Vec3(camera->ScreenToWorld(screen));
}

void PuzzleInput::ShowFeedback(GameObject* object, const char* typeName) {
    if (!object) return;
    Component* feedback = object->GetComponentByTypeName(typeName);
    if (!feedback) {
        Log::Error("puzzle: ", object->Path(), " has no ", typeName, " to show");
        return;
    }
    Json result;
    std::string error;
    // Show is called without arguments and its result is ignored; a failed call is logged with the
    // registry's reason.
    if (!Registry::Call(feedback, Registry::Of(feedback), "Show", {}, ResolveContext::ByPath(), result,
                        error))
        Log::Error("puzzle: ", object->Path(), ": ", typeName, ".Show: ", error);
}
