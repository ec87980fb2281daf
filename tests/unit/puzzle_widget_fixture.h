// The answer widgets on a real engine with the interface: buttons on a 1920 x 1080 screen canvas
// whose clicks are scene-style bindings to the widget's handlers (a handler name and, for a digit
// key, its digit), pressed by real taps through the input queue.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "ui_fixture.h"

class PuzzleWidgetTest : public UiTest {
protected:
    // A button at `centre` whose click calls `method` on `target`, with `argument` when given.
    GameObject* MakeHandlerButton(const std::string& name, GameObject* parent, Vec2 centre,
                                  const Entity& target, const std::string& method,
                                  const Json& argument = nullptr) {
        Button* button = MakeButton(name, parent, centre, {80, 80});
        EventBinding binding{target.Id(), method, !argument.is_null(), argument, {}};
        button->onClick.bindings.push_back(binding);
        return button->Object();
    }
    // Writes "correct" and "incorrect" into `answers` as the widget raises them.
    void RecordAnswers(Event<>& onCorrect, Event<>& onIncorrect) {
        onCorrect.AddListener([this] { answers.push_back("correct"); });
        onIncorrect.AddListener([this] { answers.push_back("incorrect"); });
    }
    void TapObject(const GameObject& button) { Tap(button.GetComponent<RectTransform>()->anchoredPosition); }

    std::vector<std::string> answers;
};
