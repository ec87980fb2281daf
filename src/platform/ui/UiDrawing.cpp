/*
 * Turns the collected interface elements into textured quads in the draw list, in output pixels.
 * AddTo brings the layout up to date, then walks the entries, each inside its own clip if it has
 * one, and hands images and labels to their drawing functions. Geometry goes from local space
 * through UiTree::ScreenCorners to reference pixels, and is scaled to output pixels last. Text is
 * rendered at its final pixel size and measured back into local units, so that alignment and the
 * caret work in the element's own space.
 */
#include "platform/ui/UiDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRender.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTree.h"

namespace {

constexpr float CARET_WIDTH = 3;  // reference pixels
constexpr Ticks CARET_BLINK = TICKS_PER_SECOND / 2;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

SDL_Rect ToOutput(const Rect& r, float scale) {
    // Rounds outwards, so a partly covered pixel stays inside the clip: 10.4 to 20.2 becomes 10 to
    // 21, a width of 11.
    int x0 = static_cast<int>(std::floor(r.x * scale)), y0 = static_cast<int>(std::floor(r.y * scale));
    int x1 = static_cast<int>(std::ceil((r.x + r.width) * scale)),
        y1 = static_cast<int>(std::ceil((r.y + r.height) * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Output corners (top-left, top-right, bottom-right, bottom-left) of a local rectangle.
void OutputCorners(const UiEntry& e, const Rect& local, float scale, Vec2 out[4]) {
    UiTree::ScreenCorners(*e.canvas, *e.graphic->Object(), local, out);
    for (int i = 0; i < 4; ++i) out[i] = out[i] * scale;
}

// Turns a mirrored quad the right way round again (letters must not read backwards).
void Unmirror(Vec2 c[4]) {
    // With y down, the top edge crossed with the left edge is positive for an unmirrored quad.
    // Swapping left and right corners keeps the covered area and reverses only the texture's
    // direction.
    if (Vec2::Cross(c[1] - c[0], c[3] - c[0]) >= 0) return;
    std::swap(c[0], c[1]);
    std::swap(c[2], c[3]);
}

void DrawImage(DrawList& list, const UiEntry& e, const Image& image, float scale) {
    Vec2 corners[4];
    OutputCorners(e, image.DrawnRect(), scale, corners);
    SDL_Texture* texture = nullptr;
    if (image.sprite) {
        Rect bounds = UiTree::Bounds(corners);
        // Asks for a texture by the larger side of the quad's output bounds, so the choice follows
        // the size on screen and not the element's local size.
        texture = image.sprite->TextureFor(std::max(bounds.width, bounds.height));
        // A null texture would draw a plain coloured quad, which is meant only for images without
        // a sprite.
        if (!texture) return;
    }
    list.AddQuad(e.layer, e.order, texture, corners, {0, 0, 1, 1}, Multiply(image.Tint(), e.tint));
}

TextAlign LineAlign(TextAnchor a) {
    float x = AnchorX(a);
    return x < 0.25f ? TextAlign::Left : x > 0.75f ? TextAlign::Right : TextAlign::Center;
}

// Output pixels per local unit of the element, measured along its height.
float PixelsPerUnit(const UiEntry& e, const Rect& r, float scale) {
    Vec2 c[4];
    // Sides of at least 1 keep an empty rectangle from giving a zero length or a division by zero.
    // A label 50 units high that covers 100 output pixels gives 2.
    OutputCorners(e, {r.x, r.y, std::max(r.width, 1.0f), std::max(r.height, 1.0f)}, scale, c);
    return Vec2::Distance(c[0], c[3]) / std::max(r.height, 1.0f);
}

void DrawCaret(DrawList& list, const UiEntry& e, const Label& label, const Rect& block, float scale) {
    // Even half seconds show the caret and odd ones hide it: visible from 0 to 0.5 s, hidden from
    // 0.5 to 1 s.
    if ((Time::now / CARET_BLINK) % 2 != 0) return;
    const Rect r = label.GetRectTransform()->GetRect();
    float lineHeight = static_cast<float>(label.fontSize) * 1.2f;
    float x = block.width > 0 ? block.x + block.width : r.x + r.width * AnchorX(label.alignment);
    float y = block.height > 0 ? block.y : r.y + (r.height - lineHeight) * AnchorY(label.alignment);
    float h = block.height > 0 ? block.height : lineHeight;
    Vec2 corners[4];
    OutputCorners(e, {x + 1, y, CARET_WIDTH, h}, scale, corners);
    list.AddQuad(e.layer, e.order, nullptr, corners, {0, 0, 1, 1}, Multiply(label.color, e.tint));
}

bool IsFocusedText(const Label& label) {
    const InputField* field = InputField::Focused();
    return field && field->textComponent.Get() == &label;
}

void DrawLabel(DrawList& list, const UiEntry& e, const Label& label, float scale) {
    const Rect r = label.GetRectTransform()->GetRect();
    float perUnit = PixelsPerUnit(e, r, scale);
    // The font size follows the scale on screen, so the texture is not stretched: size 32 at 1.5
    // pixels per unit renders at 48.
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * perUnit));
    if (pixelSize < 1) return;
    bool clipped = label.overflow == TextOverflow::Truncate;
    if (clipped) {
        Vec2 corners[4];
        // Scale 1 leaves the corners in reference pixels, because ToOutput applies the scale
        // itself.
        OutputCorners(e, r, 1, corners);
        list.PushClip(ToOutput(UiTree::Bounds(corners), scale));
    }
    Rect block{};
    if (!label.text.empty()) {
        // The wrap width is in output pixels, like the font size, or lines would break at the
        // wrong place on a scaled screen.
        int wrapWidth = label.wrap ? static_cast<int>(std::floor(r.width * perUnit)) : 0;
        TextTexture t = TextRender::Render(label.text, pixelSize, label.bold, std::max(wrapWidth, 0),
                                           LineAlign(label.alignment));
        if (t.texture) {
            // Back to local units for alignment: a 300 pixel wide texture at 1.5 is 200 units, and
            // centred in a 500 wide rectangle it starts 150 from the left.
            float w = static_cast<float>(t.width) / perUnit, h = static_cast<float>(t.height) / perUnit;
            block = {r.x + (r.width - w) * AnchorX(label.alignment),
                     r.y + (r.height - h) * AnchorY(label.alignment), w, h};
            Vec2 corners[4];
            OutputCorners(e, block, scale, corners);
            Unmirror(corners);
            list.AddQuad(e.layer, e.order, t.texture, corners, {0, 0, 1, 1}, Multiply(label.color, e.tint));
        }
    }
    // Drawn after the text and before the clip is popped, so a truncating label cuts off its caret
    // too.
    if (IsFocusedText(label)) DrawCaret(list, e, label, block, scale);
    if (clipped) list.PopClip();
}

}  // namespace

namespace UiDrawing {

void AddTo(DrawList& list) {
    UiLayout::EnsureCurrent();  // what changed during the frame is laid out before it is drawn
    float scale = SceneRenderer::View().pixelsPerReference;
    for (const UiEntry& e : UiTree::Collect()) {
        if (e.clip) list.PushClip(ToOutput(*e.clip, scale));
        if (const auto* image = dynamic_cast<const Image*>(e.graphic))
            DrawImage(list, e, *image, scale);
        else if (const auto* label = dynamic_cast<const Label*>(e.graphic))
            DrawLabel(list, e, *label, scale);
        // Pops under the same condition as the push, so one entry's clip never reaches the next.
        if (e.clip) list.PopClip();
    }
}

}  // namespace UiDrawing
