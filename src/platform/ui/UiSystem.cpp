#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/Picking.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/UiDrawing.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace {

class InterfaceModule : public EngineModule {
public:
    // The layout runs in there only when something it reads changed (see UiLayout).
    void OnInputPhase() override { UiEvents::ProcessFrame(); }
    void OnSceneUnloading(Scene&) override { UiEvents::Reset(); }
};

InterfaceModule& InterfaceModuleInstance() {
    static InterfaceModule module;
    return module;
}

int drawPass = 0;

}  // namespace

namespace UiSystem {

void Install(Engine& engine) {
    Uninstall(engine);
    engine.AddModule(&InterfaceModuleInstance());
    UiEvents::Reset();
    UiLayout::MarkStale();
    // Picking may run before this module in a frame, so it lays out for itself when it must.
    Picking::interfaceBlocks = [](Vec2 screen) {
        UiLayout::EnsureCurrent();
        return UiEvents::BlocksAt(screen);
    };
    drawPass = SceneRenderer::AddPass(&UiDrawing::AddTo);
}

void Uninstall(Engine& engine) {
    engine.RemoveModule(&InterfaceModuleInstance());
    Picking::interfaceBlocks = nullptr;
    if (drawPass) SceneRenderer::RemovePass(drawPass);
    drawPass = 0;
    UiEvents::Reset();
}

}  // namespace UiSystem
