// Installs the interface into the engine, once, after the input layer (Input::Install): its layout
// pass and pointer events in every frame's input phase (see UiEvents), the seam through which
// interface raycast targets keep presses from the colliders behind them (Picking), and its drawing
// pass (SceneRenderer). Uninstall takes all three out again.
#pragma once

class Engine;

namespace UiSystem {
void Install(Engine& engine);
void Uninstall(Engine& engine);
}  // namespace UiSystem
