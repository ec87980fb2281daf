/*
 * At start a listener is added to the button of the first object tagged QuestionText, and its id
 * is kept so that OnDestroyed can remove it. A tap shows the right answer first and then changes
 * the sorting order of the icon this made.
 */
#include "levels/Level12.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/RightIcon.h"

void Level12::OnStart() {
    Engine* engine = Engine::Current();
    std::vector<GameObject*> tagged =
        engine ? engine->FindWithTag("QuestionText") : std::vector<GameObject*>{};
    Button* button = tagged.empty() ? nullptr : tagged.front()->GetComponent<Button>();
    if (!button) {
        Log::Error("Level12: no button on an object tagged QuestionText; the question cannot be tapped");
        return;
    }
    questionButton = button;
    Handle<Level12> self = this;
    // The button sits on another object and can outlive this component, so the callback checks a
    // handle before calling in.
    listener = button->onClick.AddListener([self] {
        if (self) self->OnQuestionTextClick();
    });
}

void Level12::OnDestroyed() {
    // Nothing is removed when the button has gone first, or when OnStart found none and listener
    // is still 0.
    if (questionButton && listener) questionButton->onClick.RemoveListener(listener);
    listener = 0;
}

void Level12::OnQuestionTextClick() {
    RightAnswer* right = GetComponent<RightAnswer>();
    if (!right) {
        Log::Error("Level12: no RightAnswer on ", Object()->Path());
        return;
    }
    // Must come before the search below, which takes the last icon in the list as the new one.
    right->Show();
    // The icon just made is the newest root: the last right icon in scene order.
    std::vector<RightIcon*> icons = Engine::Current()->FindObjectsOfType<RightIcon>(true);
    if (icons.empty()) return;
    if (auto* renderer = icons.back()->GetComponent<SpriteRenderer>())
        renderer->sortingOrder = RIGHT_ICON_ORDER;
}

DECLARE_COMPONENT(Level12) {
    t.Base<Component>();
    t.Method("OnQuestionTextClick", &Level12::OnQuestionTextClick);
}
