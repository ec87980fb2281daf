/*
 * One check, run on demand, that keeps no state: each call reads the field afresh and raises
 * exactly one of the two events, unless the gate is closed or the InputField is missing.
 */
#include "puzzle/components/EnterField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/InputField.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/components/AnswerText.h"

void EnterField::CheckCorrect() {
    if (!PuzzleHost::Interactable()) return;
    const InputField* field = GetComponent<InputField>();
    if (!field) {
        Log::Error(Object()->Path(), ": EnterField needs an InputField on its object");
        return;
    }
    // Both sides are upper-cased before comparing: with "Paris" as the correct value, " paris "
    // becomes "PARIS" and matches.
    std::string entered = AnswerText::ToUpper(AnswerText::Trim(field->text));
    if (entered == AnswerText::ToUpper(correctValue))
        onCorrect.Invoke();
    else
        onIncorrect.Invoke();
}

DECLARE_COMPONENT(EnterField) {
    t.Base<Component>();
    t.Field("correctValue", &EnterField::correctValue);
    t.Field("onCorrect", &EnterField::onCorrect);
    t.Field("onIncorrect", &EnterField::onIncorrect);
    t.Method("CheckCorrect", &EnterField::CheckCorrect);
}
