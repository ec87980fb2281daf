/*
 * Passes one menu row's state both ways: the menu code pushes in the caption, language and mark,
 * and a click writes the language to Prefs and hands over to Localization.
 */
#include "puzzle/LanguageItem.h"

#include "app/Prefs.h"
#include "platform/core/Registry.h"
#include "platform/ui/Label.h"
#include "puzzle/Localization.h"

void LanguageItem::SetText(const std::string& value) {
    if (Label* label = text.Get()) label->SetText(value);
}

void LanguageItem::SetLanguage(int value) {
    language = value;
}

void LanguageItem::SetSelected(bool selected) {
    if (Label* label = text.Get()) label->SetColor(selected ? selectedColor : Color{0, 0, 0, 1});
}

void LanguageItem::OnClick() {
    // The store has to come first: OnLanguageSelected takes no argument and rebuilds the table
    // from the language it reads back from Prefs.
    Prefs::SetCurrentLang(language);
    Localization::OnLanguageSelected();
}

DECLARE_COMPONENT(LanguageItem) {
    t.Base<Component>();
    t.Field("text", &LanguageItem::text);
    t.Field("selectedColor", &LanguageItem::selectedColor);
    t.Field("language", &LanguageItem::language);
    t.Method("SetText", &LanguageItem::SetText);
    t.Method("SetLanguage", &LanguageItem::SetLanguage);
    t.Method("SetSelected", &LanguageItem::SetSelected);
    t.Method("OnClick", &LanguageItem::OnClick);
}
