// How the world maps onto the output while a frame is drawn: through the main camera, at
// (output height / reference height) output pixels per reference pixel. The draw list takes
// output pixels, so every world renderer goes through here.
//
// A baking view draws the world into a picture of its own instead: at a fixed scale, world (0, 0)
// at the picture's origin, y down, and nothing left out for being off the screen.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"

struct RenderView {
    const Camera* camera = nullptr;
    float pixelsPerReference = 1;
    int outputWidth = 0, outputHeight = 0;
    float bakingPixelsPerUnit = 0;  // above 0: a baking view

    static RenderView Baking(float pixelsPerUnit) {
        RenderView v;
        v.bakingPixelsPerUnit = pixelsPerUnit;
        return v;
    }
    bool IsBaking() const { return bakingPixelsPerUnit > 0; }

    // Without a camera there is no world: every point maps to the output's corner and nothing has
    // a size, so what is drawn through the view shows nothing.
    bool HasWorld() const { return camera != nullptr || IsBaking(); }
    Vec2 ToOutput(Vec3 world) const {
        if (IsBaking()) return {world.x * bakingPixelsPerUnit, -world.y * bakingPixelsPerUnit};
        return camera ? camera->WorldToScreen(world) * pixelsPerReference : Vec2{};
    }
    // Output pixels per world unit.
    float PixelsPerUnit() const {
        if (IsBaking()) return bakingPixelsPerUnit;
        return camera ? pixelsPerReference / camera->UnitsPerPixel() : 0.0f;
    }

    // Whether a shape with these output corners can touch the output at all.
    bool MayShow(const Vec2* corners, size_t count) const {
        if (IsBaking()) return true;
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (size_t i = 1; i < count; ++i) {
            minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
        }
        return maxX >= 0 && maxY >= 0 && minX <= outputWidth && minY <= outputHeight;
    }
};
