/*
 * `value` is the number itself and the label merely mirrors it, so each change of `value` here is
 * followed by ShowValue. Checking compares `value` and never reads the label, so the answer still
 * works when no label is set.
 */
#include "puzzle/components/NumberSelector.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

void NumberSelector::OnStart() {
    value = defaultValue;
    ShowValue();
}

void NumberSelector::OnLeftClick() {
    // The guard keeps value - 1 from overflowing. With minValue 0, 3 goes to 2 and 0 stays 0; a
    // value of -5 given by SetValue is lifted to 0.
    if (value > std::numeric_limits<int32_t>::min()) value = std::max(value - 1, minValue);
    ShowValue();
}

void NumberSelector::OnRightClick() {
    if (value < std::numeric_limits<int32_t>::max()) ++value;
    ShowValue();
}

void NumberSelector::SetValue(int32_t v) {
    // Taken as given: minValue is not applied here, nor to defaultValue in OnStart.
    value = v;
    ShowValue();
}

void NumberSelector::CheckCorrect() {
    if (value == correctValue)
        onCorrect.Invoke();
    else
        onIncorrect.Invoke();
}

void NumberSelector::ShowValue() {
    if (text) {
        text->text = std::to_string(value);
        return;
    }
    // ShowValue runs on every button press, so the flag keeps a missing label to one error in the
    // log.
    if (!reportedMissingText) Log::Error(Object()->Path(), ": NumberSelector has no text");
    reportedMissingText = true;
}

DECLARE_COMPONENT(NumberSelector) {
    t.Base<Component>();
    t.Field("correctValue", &NumberSelector::correctValue);
    t.Field("defaultValue", &NumberSelector::defaultValue);
    t.Field("text", &NumberSelector::text);
    t.Field("minValue", &NumberSelector::minValue);
    t.Field("onCorrect", &NumberSelector::onCorrect);
    t.Field("onIncorrect", &NumberSelector::onIncorrect);
    t.Field("value", &NumberSelector::value);
    t.Method("OnLeftClick", &NumberSelector::OnLeftClick);
    t.Method("OnRightClick", &NumberSelector::OnRightClick);
    t.Method("SetValue", &NumberSelector::SetValue);
    t.Method("CheckCorrect", &NumberSelector::CheckCorrect);
}
