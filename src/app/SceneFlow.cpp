/*
 * Load hands the scene change to the fader, which runs it once the screen is dark, and Reload is a
 * Load of the current scene's index.
 */
#include "app/SceneFlow.h"

#include "app/ScreenFader.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

void SceneFlow::Load(int index) {
    Engine* engine = Engine::Current();
    if (!engine || IsChanging()) return;
    if (!ScreenFader::instance) {  // no services object (a bare test scene): change at once
        engine->LoadScene(index);
        return;
    }
    ScreenFader::instance->FadeThrough([index] {
        // Runs after the fade-out, so the engine is looked up afresh.
        if (Engine* e = Engine::Current()) e->LoadScene(index);
    });
}

void SceneFlow::Reload() {
    if (Engine* engine = Engine::Current()) Load(engine->CurrentScene().index);
}

// Both halves count: without a fader only the engine knows of a change, and with one the fade
// outlasts the engine's part.
bool SceneFlow::IsChanging() {
    Engine* engine = Engine::Current();
    return (engine && engine->SceneChangePending()) ||
           (ScreenFader::instance && ScreenFader::instance->IsFading());
}

DECLARE_STATICS(SceneFlow) {
    t.StaticMethod("Load", &SceneFlow::Load);
    t.StaticMethod("Reload", &SceneFlow::Reload);
    t.StaticProperty("changing", &SceneFlow::IsChanging);
}
