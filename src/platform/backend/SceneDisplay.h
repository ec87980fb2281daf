// What both backends need from a scene's settings: its reference resolution. A scene declares
//   "settings": { "referenceResolution": [1080, 1920], "orientation": "portrait" }
// (either key may be left out; the default is 1920 x 1080 landscape). When only the orientation is
// given, the default resolution is turned to match it; when both are given and disagree, the
// orientation wins and the resolution is turned, with a warning.
#pragma once

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

struct ReferenceResolution {
    int width = 1920;
    int height = 1080;
    bool operator==(const ReferenceResolution&) const = default;
};

// Never fails: a malformed value is logged (naming the scene) and the default is used.
ReferenceResolution ReferenceResolutionOf(const Json& settings, const std::string& sceneName = "");

// Keeps Screen's reference resolution on the loaded scene's, before the scene's own hooks run, and
// tells the backend (which may follow it with its window).
class SceneDisplay : public EngineModule {
public:
    explicit SceneDisplay(Engine& engine);
    ~SceneDisplay() override;
    SceneDisplay(const SceneDisplay&) = delete;
    SceneDisplay& operator=(const SceneDisplay&) = delete;

    std::function<void(ReferenceResolution)> onReferenceChanged;

    void OnSceneLoaded(Scene& scene) override;

private:
    Engine& engine;
};
