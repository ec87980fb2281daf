// A picture filling its rectangle: a sprite (none: a flat rectangle of its colour), tinted by its
// colour times its material's. With `preserveAspect` the sprite keeps its proportions, centred in
// the rectangle. In data:
//   { "type": "Image", "sprite": "art/button", "color": "#FFFFFF", "material": "Red",
//     "preserveAspect": false, "raycastTarget": true }
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    Material* material = nullptr;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's own size (100 reference pixels per world unit).
    void SetNativeSize();
    void SetSprite(const Sprite* s) { sprite = s; }
    // The colour drawn with: colour times the material's colour.
    Color Tint() const { return Material::Tint(material, color); }
    // Where the picture goes within the local rectangle (all of it, unless the aspect is kept).
    Rect DrawnRect() const;
};
