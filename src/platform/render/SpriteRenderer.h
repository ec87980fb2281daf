// Draws a sprite at its object's world pose through the main camera. In data:
//   { "type": "SpriteRenderer", "sprite": "emoji/1f431", "material": "Red", "color": "#FFFFFF",
//     "flipX": false, "flipY": false, "drawMode": "simple" | "tiled", "size": [4, 1], "sortingOrder": 2 }
// Simple draws the sprite at its native size; tiled fills `size` world units with whole copies of
// it at its native size, laid from the bottom-left corner and cut at the top and right edges (a
// floor, a growing bar). Both are placed by the sprite's pivot and then go through the object's
// scale (a negative one mirrors), rotation and position. A flip mirrors about the pivot. The tint is
// the renderer's colour times its material's.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

class DrawList;
struct RenderView;

enum class SpriteDrawMode { Simple, Tiled };

template <>
struct Codec<SpriteDrawMode> {
    static const char* Name() { return "drawMode"; }
    static Json ToJson(const SpriteDrawMode& m, const WriteContext*) {
        return m == SpriteDrawMode::Tiled ? "tiled" : "simple";
    }
    static bool FromJson(SpriteDrawMode& m, const Json& in, const ResolveContext&, std::string& e) {
        if (in == "simple" || in == 0) {
            m = SpriteDrawMode::Simple;
            return true;
        }
        if (in == "tiled" || in == 1) {
            m = SpriteDrawMode::Tiled;
            return true;
        }
        e = "expected \"simple\" or \"tiled\"";
        return false;
    }
    static int Match(const Json& j) { return j.is_string() || j.is_number_integer() ? 2 : 0; }
};

class SpriteRenderer : public Renderer {
public:
    static constexpr int MAX_TILES = 4096;  // more than this draws one stretched copy (logged once)

    const Sprite* sprite = nullptr;
    Material* material = nullptr;
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // tiled: the area filled, world units before the object's scale

    // The colour drawn with: colour times the material's colour.
    Color Tint() const { return Material::Tint(material, color); }
    // The drawn rectangle in the object's space (before its scale), around the pivot; empty without a sprite.
    Rect LocalBounds() const;

    void Draw(const RenderView& view, DrawList& list) const;

private:
    mutable bool warnedTiles = false;
};
