// Text in the world, drawn with the game's font through the main camera and sorted with the
// sprites by its draw order. In data:
//   { "type": "TextLabel", "text": "Blue", "fontSize": 0.4, "color": "#FFFFFF", "alignment": "center",
//     "bold": true, "outline": true, "outlineColor": "#1B1B2A", "outlineWidth": 0.04, "sortingOrder": 20 }
// The object's position is the anchor: the text's left edge, centre or right edge (by alignment),
// centred vertically. fontSize and outlineWidth are world units at scale 1 (0.36 is 36 reference
// pixels); both follow the object's scale and rotation. A label never reads mirrored: under a
// flipping scale it keeps its letters the right way round (a name over a character that turns).
// The outline is a dark rim drawn round the letters so that a name reads on any floor.
#pragma once

#include <string>

#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRender.h"

class DrawList;
struct RenderView;

template <>
struct Codec<TextAlign> {
    static const char* Name() { return "alignment"; }
    static Json ToJson(const TextAlign& a, const WriteContext*) {
        return a == TextAlign::Left ? "left" : a == TextAlign::Right ? "right" : "center";
    }
    static bool FromJson(TextAlign& a, const Json& in, const ResolveContext&, std::string& e) {
        if (in == "left" || in == 0) {
            a = TextAlign::Left;
            return true;
        }
        if (in == "center" || in == 1) {
            a = TextAlign::Center;
            return true;
        }
        if (in == "right" || in == 2) {
            a = TextAlign::Right;
            return true;
        }
        e = "expected \"left\", \"center\" or \"right\"";
        return false;
    }
    static int Match(const Json& j) { return j.is_string() || j.is_number_integer() ? 2 : 0; }
};

class TextLabel : public Renderer {
public:
    std::string text;
    float fontSize = 0.36f;  // world units
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool outline = false;
    Color outlineColor{0.106f, 0.106f, 0.165f, 1};
    float outlineWidth = 0.04f;  // world units
    float wrapWidth = 0;         // world units; 0: one line per line of the text

    // The text's box in the object's space (before its scale), relative to the anchor.
    Rect LocalBounds() const;

    void Draw(const RenderView& view, DrawList& list) const;
};
