// A text in its rectangle, drawn with the game's one font. `fontSize` is in reference pixels (the
// look asks for 24 at least; that is for the author to keep, nothing clamps it). The text block is
// placed in the rectangle by `alignment`, and each of its lines is aligned the same way
// horizontally. With `wrap` the lines break at the rectangle's width (a newline always breaks);
// text that runs past the rectangle is drawn (`overflow`) or cut at its edges (`truncate`).
// Labels are not raycast targets unless set so: text over a button or a picture lets the press
// through to it; a text that is itself a button sets "raycastTarget": true. In data:
//   { "type": "Label", "text": "Play", "fontSize": 48, "color": "#FFFFFF", "alignment": "center",
//     "wrap": true, "overflow": "overflow", "bold": true }
#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnums.h"

class Label : public Graphic {
public:
    Label();

    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::Center;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool bold = false;

    void SetText(const std::string& value) { text = value; }
    const std::string& GetText() const { return text; }

    // The size the text takes in reference pixels: its widest line, and its height when it wraps at
    // `width` (0: only at newlines).
    Vec2 Measure(float width) const;
    // The size it would like: unwrapped width; height wrapped at `width` when it wraps.
    Vec2 PreferredSize(float width) const;

private:
    struct MeasureCache {
        std::string text;
        int fontSize = -1;
        bool bold = false;
        int width = -1;
        Vec2 size;
    };
    mutable MeasureCache cache;
};
