/*
 * Answers queries about one interface element by combining its components with the canvas and
 * groups it sits in. Describe runs the queries in turn and writes a key for those that apply, so a
 * missing key means the question does not fit the object. Nothing here runs a layout pass, so the
 * rectangles are as the last pass left them.
 */
#include "platform/ui/UiInfo.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

namespace {
Json Number(float v) {
    return registry_detail::WriteFloat(v);
}
}  // namespace

namespace UiInfo {

bool ScreenRect(const GameObject& object, Rect& out) {
    const RectTransform* r = RectTransform::Of(&object);
    const Canvas* canvas = Canvas::Of(&object);
    // An element that no pass has laid out yet has no rectangle to report; out is left untouched.
    if (!r || !canvas || !r->LaidOut()) return false;
    Vec2 corners[4];
    UiTree::ScreenCorners(*canvas, object, r->GetRect(), corners);
    out = UiTree::Bounds(corners);
    return true;
}

bool ScreenPoint(const GameObject& object, Vec2& out) {
    const Canvas* canvas = Canvas::Of(&object);
    if (!RectTransform::Of(&object) || !canvas) return false;
    out = canvas->WorldToScreen(object.Position());
    return true;
}

std::optional<std::string> Text(const GameObject& object) {
    // The field is asked first, so an object that carries both a field and a label reports the
    // field's text.
    if (const InputField* field = object.GetComponent<InputField>()) return field->text;
    if (const Label* label = object.GetComponent<Label>()) return label->text;
    return std::nullopt;
}

std::optional<float> Alpha(const GameObject& object) {
    if (!Canvas::Of(&object)) return std::nullopt;
    // The two multiply: a tint alpha of 0.5 over a graphic alpha of 0.8 gives 0.4.
    float alpha = UiTree::TintOf(object).a;
    if (const Graphic* g = object.GetComponent<Graphic>()) alpha *= g->color.a;
    return alpha;
}

std::optional<bool> Interactable(const GameObject& object) {
    if (const Selectable* s = object.GetComponent<Selectable>())
        return s->IsInteractable() && object.ActiveInHierarchy();
    if (object.GetComponent<CanvasGroup>()) return CanvasGroup::EffectOn(&object).interactable;
    return std::nullopt;
}

void Describe(const GameObject& object, Json& entry) {
    Rect rect;
    if (ScreenRect(object, rect))
        entry["rect"] =
            Json::array({Number(rect.x), Number(rect.y), Number(rect.width), Number(rect.height)});
    Vec2 point;
    if (ScreenPoint(object, point)) entry["screen"] = Json::array({Number(point.x), Number(point.y)});
    if (auto text = Text(object)) entry["text"] = *text;
    if (auto alpha = Alpha(object)) entry["alpha"] = Number(*alpha);
    // Tests whether there is an answer, not what it is, so a control that takes no input is still
    // written, as false.
    if (auto interactable = Interactable(object)) entry["interactable"] = *interactable;
}

}  // namespace UiInfo
