/*
 * Turns a scene's settings into a reference resolution and passes it on at each scene load. The
 * parsing is a free function, so a backend can also call it for a scene that was loaded before
 * SceneDisplay registered with the engine.
 */
#include "platform/backend/SceneDisplay.h"

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace {
constexpr int RESOLUTION_MAX = 16384;
}

ReferenceResolution ReferenceResolutionOf(const Json& settings, const std::string& sceneName) {
    ReferenceResolution r;
    if (!settings.is_object()) return r;
    std::string where = sceneName.empty() ? "scene settings" : "scene " + sceneName;

    bool sized = false;
    if (auto it = settings.find("referenceResolution"); it != settings.end()) {
        const Json& v = *it;
        // The tests run left to right, so the array and size checks guard the indexing. The range
        // is compared as long long, so 4294967297 is refused instead of being narrowed to 1.
        bool valid = v.is_array() && v.size() == 2 && v[0].is_number_integer() && v[1].is_number_integer() &&
                     v[0].get<long long>() >= 1 && v[1].get<long long>() >= 1 &&
                     v[0].get<long long>() <= RESOLUTION_MAX && v[1].get<long long>() <= RESOLUTION_MAX;
        if (valid) {
            r = {v[0].get<int>(), v[1].get<int>()};
            sized = true;
        } else {
            Log::Warn(where, ": referenceResolution should be [width, height] in whole pixels, not ",
                      v.dump(), "; using 1920 x 1080");
        }
    }
    if (auto it = settings.find("orientation"); it != settings.end()) {
        std::string o = it->is_string() ? it->get<std::string>() : "";
        if (o != "landscape" && o != "portrait") {
            Log::Warn(where, ": orientation should be \"landscape\" or \"portrait\", not ", it->dump());
            return r;
        }
        bool wantPortrait = o == "portrait";
        bool isPortrait = r.height > r.width;
        // With only "portrait" given, the default 1920 x 1080 becomes 1080 x 1920. A square fits
        // either orientation and is left alone.
        if (wantPortrait != isPortrait && r.width != r.height) {
            if (sized)
                Log::Warn(where, ": referenceResolution ", r.width, " x ", r.height, " is not ", o,
                          "; turning it to ", r.height, " x ", r.width);
            std::swap(r.width, r.height);
        }
    }
    return r;
}

SceneDisplay::SceneDisplay(Engine& e) : engine(e) {
    engine.AddModule(this);
}

SceneDisplay::~SceneDisplay() {
    engine.RemoveModule(this);
}

void SceneDisplay::OnSceneLoaded(Scene& scene) {
    ReferenceResolution r = ReferenceResolutionOf(scene.settings, scene.name);
    Screen::SetReferenceResolution(r.width, r.height);
    // Called after Screen is updated, so the callback can already read the new reference size
    // there.
    if (onReferenceChanged) onReferenceChanged(r);
}
