// A number with minus and plus buttons, for levels whose answer is a count. The scene binds the
// buttons to OnLeftClick and OnRightClick and a check button to CheckCorrect, which raises
// `onCorrect` when the number is `correctValue` and `onIncorrect` otherwise, as often as it is
// pressed. Minus stops at `minValue`; plus has no ceiling (the number saturates at the largest
// int rather than wrapping round).
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/TextLabel.h"

class NumberSelector : public Component {
public:
    int32_t correctValue = 0;
    int32_t defaultValue = 0;  // shown at the start
    Handle<TextLabel> text;    // shows `value`
    int32_t minValue = 0;
    Event<> onCorrect;
    Event<> onIncorrect;
    int32_t value = 0;

    void OnStart() override;

    void OnLeftClick();
    void OnRightClick();
    void SetValue(int32_t v);
    void CheckCorrect();

private:
    void ShowValue();

    bool reportedMissingText = false;
};
