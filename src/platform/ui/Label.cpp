/*
 * Measures text through TextRender, keeping the last result, and derives the size a label asks
 * for.
 */
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/render/TextRender.h"

Label::Label() {
    color = {0.12f, 0.12f, 0.15f, 1};  // near-black: most labels sit on light panels and buttons
    raycastTarget = false;
}

Vec2 Label::Measure(float width) const {
    int wrapWidth = width > 0 ? static_cast<int>(std::floor(width)) : 0;
    // The key must cover everything passed to TextRender::Measure, or a stale size would be
    // returned. The initial width of -1 matches no request, so the first call measures.
    if (cache.text != text || cache.fontSize != fontSize || cache.bold != bold || cache.width != wrapWidth) {
        SDL_Point p = TextRender::Measure(text, fontSize, bold, wrapWidth);
        cache = {text, fontSize, bold, wrapWidth, {static_cast<float>(p.x), static_cast<float>(p.y)}};
    }
    return cache.size;
}

Vec2 Label::PreferredSize(float width) const {
    Vec2 unwrapped = Measure(0);
    if (!wrap || width <= 0 || unwrapped.x <= width) return unwrapped;
    // The unwrapped width is kept: text 300 wide offered 200 asks for 300, with the height of its
    // lines broken at 200.
    return {unwrapped.x, Measure(width).y};
}

DECLARE_COMPONENT(Label) {
    t.Base<Graphic>();
    t.Field("text", &Label::text).Within(0, TextRender::MAX_TEXT_BYTES);
    t.Field("fontSize", &Label::fontSize);
    t.Field("alignment", &Label::alignment);
    t.Field("wrap", &Label::wrap);
    t.Field("overflow", &Label::overflow);
    t.Field("bold", &Label::bold);
    t.Method("SetText", &Label::SetText);
}
