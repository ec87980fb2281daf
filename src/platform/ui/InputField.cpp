/*
 * Edits one line of UTF-8 text for the field holding the focus, which is tracked in one handle
 * shared by all fields. A pointer down stamps the frame, a click takes the focus from the previous
 * holder, and OnUpdate then ends the edit or feeds in Backspace and typed text. Typing and SetText
 * both go through Append, so the limit and content type apply alike. The pointer down must arrive
 * before OnUpdate in the same frame, or a press on the field itself would end the edit.
 */
#include "platform/ui/InputField.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEventData.h"

namespace {

Handle<InputField> focusedField;

// The UTF-8 sequences of a text, one per character.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three, 0xF0 four. A byte
        // below 0xC0, a stray continuation byte included, counts as one character.
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool AnyPointerWentDown() {
    if (Input::PrimaryPointer().pressed) return true;
    for (const Touch& t : Input::Touches())
        if (t.pressed) return true;
    return false;
}

}  // namespace

InputField* InputField::Focused() {
    return focusedField.Get();
}

void InputField::OnStart() {
    ShowText();
}

void InputField::OnPointerDown(const PointerEventData&) {
    pressedFrame = Time::frame;
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::ActivateInputField() {
    if (focused) return;
    // The other field ends first, so its onEndEdit and SDL_StopTextInput come before this field
    // takes the focus and starts text input.
    if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
    focused = true;
    focusedField = this;
    if (!Input::IsDesktop()) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before onEndEdit is raised, so a handler that calls back in returns at the guard and
    // the event fires once per edit.
    focused = false;
    if (focusedField == this) focusedField.Reset();
    if (!Input::IsDesktop()) SDL_StopTextInput();
    onEndEdit.Invoke(text);
}

void InputField::OnDisabled() {
    DeactivateInputField();
}

void InputField::OnUpdate() {
    if (focused) {
        // A press that did not land on this field takes the focus away, as on any text box.
        if (AnyPointerWentDown() && pressedFrame != Time::frame) {
            DeactivateInputField();
        } else if (!IsInteractable()) {
            DeactivateInputField();
        } else {
            bool changed = false;
            if (Input::GetKeyDown("Backspace")) changed = Backspace();
            // Append stands first so that it runs even after a Backspace; with the operands
            // swapped, the short circuit would drop the typed text.
            changed = Append(Input::TextThisFrame()) || changed;
            if (changed) {
                ShowText();
                onValueChanged.Invoke(text);
            }
            // Checked after the typing, so text arriving in the same frame is part of what
            // onEndEdit receives.
            if (Input::GetKeyDown("Return")) DeactivateInputField();
        }
    }
    // Repeated on every update, so text assigned straight to the field shows too.
    ShowText();
}

bool InputField::Append(const std::string& typed) {
    size_t count = Characters(text).size();
    bool added = false;
    for (const std::string& ch : Characters(typed)) {
        if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
        if (ch == "\n" || ch == "\r") continue;  // one line only
        if (contentType == InputContentType::IntegerNumber) {
            bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // The text grows inside this loop, so "-5-3" typed into an empty field gives "-53".
            bool leadingMinus = ch == "-" && text.empty();
            if (!digit && !leadingMinus) continue;
        }
        text += ch;
        ++count;
        added = true;
    }
    return added;
}

bool InputField::Backspace() {
    if (text.empty()) return false;
    std::vector<std::string> chars = Characters(text);
    // Removes all bytes of the last character, so a two-byte letter does not leave half of itself
    // behind.
    text.resize(text.size() - chars.back().size());
    return true;
}

void InputField::SetText(const std::string& value) {
    std::string before = text;
    text.clear();
    Append(value);
    ShowText();
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::ShowText() {
    if (Label* shown = textComponent.Get()) shown->text = text;
    if (Label* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

DECLARE_COMPONENT(InputField) {
    t.Base<Selectable>();
    t.Field("text", &InputField::text);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("contentType", &InputField::contentType);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("SetText", &InputField::SetText);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
    t.Method("DeactivateInputField", &InputField::DeactivateInputField);
    t.Property("isFocused", &InputField::IsFocused);
}
