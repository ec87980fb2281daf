// The root of an interface: everything below it with a RectTransform is laid out in its rectangle,
// drawn by the interface pass and hit by the interface's pointer raycasts.
//
// Screen space (the default): the canvas is the screen in reference pixels, Screen::Width() x
// Screen::Height(), so its height is the scene's reference height and its width follows the window's
// aspect. The layout pass places the canvas over its camera's view (the main camera unless
// `worldCamera` is set), one reference pixel to the camera's units per pixel, so an element's world
// position is where that camera shows it: code may convert a pointer with the camera and set an
// element's position. Each screen-space canvas draws on its own layer above the world, in the order
// of `sortingOrder` (equal orders in scene order).
//
// World space: the canvas object's own transform places it in the world (a scale of 0.01 makes one
// canvas unit one reference pixel); its rectangle is its RectTransform's size around the pivot. It
// draws through its camera on the world's layer with `sortingOrder` as its draw order, among sprites.
//
// A canvas below another is part of its parent's interface; with `overrideSorting` it draws with its
// own `sortingOrder` instead.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiEnums.h"

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Handle<Camera> worldCamera;  // null: the main camera

    void OnCreated() override;

    bool IsScreenSpace() const;
    // The outermost canvas of this one's interface (itself when it is a root).
    const Canvas* RootCanvas() const;
    bool IsRoot() const { return RootCanvas() == this; }
    Camera* RenderCamera() const;
    // The canvas's rectangle in its own space, as the last layout pass found it.
    Rect GetRect() const;

    // A world point as the screen shows it (reference pixels), and back: the point of the canvas's
    // plane under a screen position.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    // The outermost active canvas an object belongs to, or nullptr.
    static const Canvas* Of(const GameObject* object);
};
