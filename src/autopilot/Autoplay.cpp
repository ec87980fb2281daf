/*
 * Adds a self-playing object to each home, lobby or match scene as it loads, through one engine
 * module. Install stores the settings and registers the module; OnSceneLoaded then places a timed
 * button press or the autopilot, which gets its replay setting at that moment.
 */
#include "autopilot/Autoplay.h"

#include "app/SceneFlow.h"
#include "autopilot/AutoPress.h"
#include "autopilot/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/nav/Seeker.h"

namespace {

class AutoplayModule : public EngineModule {
public:
    AutoplaySettings settings;
    bool installed = false;

    void OnSceneLoaded(Scene& scene) override {
        Engine* engine = Engine::Current();
        if (!engine) return;
        switch (scene.index) {
            case SCENE_HOME:
                Press(*engine, "OnPlayClick", Autoplay::HOME_DELAY);
                break;
            case SCENE_LOBBY:
                Press(*engine, "OnStartClick", Autoplay::LOBBY_DELAY);
                break;
            case SCENE_MATCH:
                Pilot(*engine);
                break;
            default:
                break;  // the puzzle mode and the rest play by hand
        }
    }

private:
    void Press(Engine& engine, const char* method, float delay) {
        auto* press = engine.CreateObject("Autoplay")->AddComponent<AutoPress>();
        press->method = method;
        press->delay = delay;
    }
    void Pilot(Engine& engine) {
        GameObject* o = engine.CreateObject("Autopilot");
        // Added first, so the autopilot finds it in OnStart.
        o->AddComponent<Seeker>();
        o->AddComponent<Autopilot>()->pressReplay = settings.replay;
    }
};

// One instance for the whole process, so adding and removing use the same address.
AutoplayModule& AutoplayModuleInstance() {
    static AutoplayModule module;
    return module;
}

}  // namespace

void Autoplay::Install(Engine& engine, AutoplaySettings settings) {
    // Taken out first, so a repeated Install does not register the module twice.
    engine.RemoveModule(&AutoplayModuleInstance());
    AutoplayModuleInstance().settings = settings;
    AutoplayModuleInstance().installed = true;
    engine.AddModule(&AutoplayModuleInstance());
}

// Objects already placed in the current scene are not removed here.
void Autoplay::Uninstall(Engine& engine) {
    engine.RemoveModule(&AutoplayModuleInstance());
    AutoplayModuleInstance().installed = false;
}

bool Autoplay::IsInstalled() {
    return AutoplayModuleInstance().installed;
}
