// How the world maps onto the output while a frame is drawn: through the main camera, at
// (output height / reference height) output pixels per reference pixel. The draw list takes
// output pixels, so every world renderer goes through here.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"

struct RenderView {
    const Camera* camera = nullptr;
    float pixelsPerReference = 1;
    int outputWidth = 0, outputHeight = 0;

    // Without a camera there is no world: every point maps to the output's corner and nothing has
    // a size, so what is drawn through the view shows nothing.
    bool HasWorld() const { return camera != nullptr; }
    Vec2 ToOutput(Vec3 world) const { return camera ? camera->WorldToScreen(world) * pixelsPerReference : Vec2{}; }
    // Output pixels per world unit.
    float PixelsPerUnit() const { return camera ? pixelsPerReference / camera->UnitsPerPixel() : 0.0f; }

    // Whether a shape with these output corners can touch the output at all.
    bool MayShow(const Vec2* corners, size_t count) const {
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (size_t i = 1; i < count; ++i) {
            minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
        }
        return maxX >= 0 && maxY >= 0 && minX <= outputWidth && minY <= outputHeight;
    }
};
