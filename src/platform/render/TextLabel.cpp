#include "platform/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderView.h"

namespace {

constexpr float REFERENCE_PIXELS_PER_UNIT = 100;
constexpr float MIN_PIXELS = 2;  // smaller than this is not text any more
// Far beyond any map; they keep the pixel sizes computed from them within an int.
constexpr float MAX_FONT_SIZE = 1000;
constexpr float MAX_WRAP_WIDTH = 10000;

// Wrap width in texture pixels; bounded so that a huge width cannot overflow the int.
int WrapPixels(float wrapWidth, float unitsPerPixel) {
    if (!(wrapWidth > 0)) return 0;
    double pixels =
        std::min(static_cast<double>(wrapWidth) / unitsPerPixel, double(TextRender::MAX_SURFACE_SIDE));
    return std::max(1, static_cast<int>(pixels));
}

// Text is rendered at a few sizes only, so that a label that pops in (its scale animating) does
// not render every size it passes through; the quad scales the rest of the way.
int QuantisedSize(float pixels) {
    int p = static_cast<int>(std::ceil(std::min(pixels, float(TextRender::MAX_PIXEL_SIZE))));
    int step = p <= 32 ? 2 : p <= 128 ? 4 : 8;
    return std::min(TextRender::MAX_PIXEL_SIZE, (p + step - 1) / step * step);
}

// The box of a text of `w` x `h` units around the anchor.
Rect Box(float w, float h, TextAlign align) {
    float x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? -w : -w / 2;
    return {x, -h / 2, w, h};
}

}  // namespace

Rect TextLabel::LocalBounds() const {
    if (text.empty() || fontSize <= 0) return {};
    int pixels = QuantisedSize(fontSize * REFERENCE_PIXELS_PER_UNIT);
    float unitsPerPixel = fontSize / pixels;
    int wrap = WrapPixels(wrapWidth, unitsPerPixel);
    SDL_Point size = TextRender::Measure(text, pixels, bold, wrap);
    return Box(size.x * unitsPerPixel, size.y * unitsPerPixel, alignment);
}

void TextLabel::Draw(const RenderView& view, DrawList& list) const {
    if (text.empty() || fontSize <= 0 || color.a <= 0) return;
    const GameObject* object = Object();
    // The letters' height on the output decides the size they are rendered at.
    Vec2 origin = view.ToOutput(object->TransformPoint({0, 0}));
    float shown = Vec2::Distance(view.ToOutput(object->TransformPoint({0, fontSize})), origin);
    if (shown < MIN_PIXELS) return;
    int pixels = QuantisedSize(shown);
    float unitsPerPixel = fontSize / pixels;  // object space, per texture pixel
    int wrap = WrapPixels(wrapWidth, unitsPerPixel);
    TextTexture t = TextRender::Render(text, pixels, bold, wrap, alignment);
    if (!t.texture) return;
    Rect box = Box(t.width * unitsPerPixel, t.height * unitsPerPixel, alignment);

    // Under a mirroring transform the picture is mirrored back, so the letters read the right way.
    Vec2 ax = view.ToOutput(object->TransformPoint({1, 0})) - origin;
    Vec2 ay = view.ToOutput(object->TransformPoint({0, 1})) - origin;
    bool mirrored = Vec2::Cross(ax, ay) > 0;  // output y points down: an unmirrored view turns clockwise
    Rect uv = mirrored ? Rect{1, 0, -1, 1} : Rect{0, 0, 1, 1};

    auto quad = [&](Vec2 offset, Color c) {
        Vec3 local[4] = {{box.x, box.y + box.height},
                         {box.x + box.width, box.y + box.height},
                         {box.x + box.width, box.y},
                         {box.x, box.y}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = view.ToOutput(object->TransformPoint(local[i])) + offset;
        if (view.MayShow(corners, 4)) list.AddQuad(0, sortingOrder, t.texture, corners, uv, c);
    };
    if (outline && outlineWidth > 0) {
        // The rim: the letters stamped round a circle of the outline's width, under the fill.
        float rim = outlineWidth / fontSize * shown;
        int stamps = rim > 3 ? 16 : 8;
        // Where every stamp overlaps, together they reach the outline's alpha, so a fading label's
        // rim fades with its letters instead of staying dark.
        float alpha = std::clamp(outlineColor.a * color.a, 0.0f, 1.0f);
        float stampAlpha = alpha >= 1 ? 1 : 1 - std::pow(1 - alpha, 1.0f / stamps);
        Color c{outlineColor.r, outlineColor.g, outlineColor.b, stampAlpha};
        for (int i = 0; i < stamps; ++i) {
            float a = 6.28318530718f * i / stamps;
            quad({rim * std::cos(a), rim * std::sin(a)}, c);
        }
    }
    quad({0, 0}, color);
}

DECLARE_COMPONENT(TextLabel) {
    t.Base<Renderer>();
    t.Field("text", &TextLabel::text).Within(0, TextRender::MAX_TEXT_BYTES);
    t.Field("fontSize", &TextLabel::fontSize).Within(0, MAX_FONT_SIZE);
    t.Field("alignment", &TextLabel::alignment);
    t.Field("bold", &TextLabel::bold);
    t.Field("outline", &TextLabel::outline);
    t.Field("outlineColor", &TextLabel::outlineColor);
    t.Field("outlineWidth", &TextLabel::outlineWidth);
    t.Field("wrapWidth", &TextLabel::wrapWidth).Within(0, MAX_WRAP_WIDTH);
}
