// An orthographic world camera. Its object's position is the centre of the view; the orthographic
// size is half the view's height in world units (5.4 shows 1080 reference pixels at 100 pixels per
// unit). Screen positions are reference pixels, origin top-left, y down; the world has y up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Camera : public Component {
public:
    float orthographicSize = 5.4f;
    Color backgroundColor{0.106f, 0.141f, 0.251f, 1};  // night blue

    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first active camera (scene order) tagged "MainCamera", or else the first active camera;
    // nullptr when there is none. Costs no walk: it reads the engine's list of live cameras.
    static Camera* Main();

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    float Aspect() const;
    // World units per reference pixel.
    float UnitsPerPixel() const;
};
