// One entry of the puzzle scene's language menu: its label shows the language's name, in
// `selectedColor` when it is the stored language and in black otherwise. The entry's button calls
// OnClick, which stores the language and reloads the scene in it. Expects of the scene: `text`, the
// entry's label; `selectedColor`. `language` is filled by the controller from its language list.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Label;

class LanguageItem : public Component {
public:
    Handle<Label> text;
    Color selectedColor{1, 1, 1, 1};
    int language = 0;

    void SetText(const std::string& value);
    void SetLanguage(int value);
    void SetSelected(bool selected);
    void OnClick();
};
