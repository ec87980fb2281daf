// A single-line text entry. A click focuses it; while focused it takes the text typed each frame
// (Input::TextThisFrame), Backspace removes the last character, and Return ends the editing, as does
// a press anywhere else: then `onEndEdit(text)`. Every frame whose typing changed the text raises
// `onValueChanged(text)` once. `characterLimit` (0: none) counts characters, not bytes; the integer
// content type takes digits, and a minus sign only in front. `textComponent` shows the text and
// `placeholder` shows while the text is empty. On a touch device the system's text input (its
// on-screen keyboard) is started on focus and stopped when editing ends.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEnums.h"

class InputField : public Selectable {
public:
    std::string text;
    Handle<Label> textComponent;
    Handle<Label> placeholder;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // Sets the text (cut to the limit and the content type) and shows it; raises onValueChanged
    // when it changed.
    void SetText(const std::string& value);
    void ActivateInputField();
    void DeactivateInputField();  // ends editing: onEndEdit
    bool IsFocused() const { return focused; }

    // The field being edited, if any.
    static InputField* Focused();

private:
    // Appends typed text as the limit and content type allow; true when anything was added.
    bool Append(const std::string& typed);
    bool Backspace();
    void ShowText();

    bool focused = false;
    long pressedFrame = -1;  // the frame in which a pointer last went down on this field
};
