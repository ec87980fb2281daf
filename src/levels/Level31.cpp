#include "levels/Level31.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/components/UIDragManager.h"

namespace {
constexpr float SINK_TIME = 0.2f;     // a thing shrinks into the box
constexpr float SETTLE_TIME = 0.2f;   // the question glides onto the box
constexpr float SOLVED_DELAY = 0.3f;  // after the fifth thing
constexpr int THINGS = 5;
}  // namespace

void Level31::OnStart() {
    UIDragManager* drag = question.Attach("Level31");
    if (!drag) return;
    questionText = question.Label();
    drag->onEndDrag.AddListener([this] { OnQuestionTextEndDrag(); });
}

void Level31::OnDestroyed() {
    question.Detach();
}

void Level31::OnQuestionTextEndDrag() {
    if (!questionText || !box) return;
    Vec3 at = questionText->Position();
    Vec3 boxAt = box->Position();
    if (std::fabs(at.y - boxAt.y) < 1 && std::fabs(at.x - boxAt.x) < 2) {
        // The label stays on its canvas's plane: only x and y go to the box.
        DoMove(questionText.Get(), {boxAt.x, boxAt.y, at.z}, SETTLE_TIME).SetEase(Ease::Linear);
        CheckComplete(questionText.Get());
    }
}

void Level31::CheckComplete(GameObject* obj) {
    if (!obj) return;
    if (std::find(counted.begin(), counted.end(), obj->Id()) != counted.end()) return;
    counted.push_back(obj->Id());
    // Flat to nothing; z keeps its scale, so the object's transform stays invertible.
    DoScale(obj, Vec3{0, 0, obj->localScale.z}, SINK_TIME).SetEase(Ease::Linear);
    total += 1;
    if (total == THINGS) Invoke([this] { RightAnswer::ShowOn(this); }, SOLVED_DELAY);
}

DECLARE_COMPONENT(Level31) {
    t.Base<Component>();
    t.Field("box", &Level31::box);
    t.Field("questionText", &Level31::questionText);
    t.Field("total", &Level31::total);
    t.Method("CheckComplete", &Level31::CheckComplete);
    t.Method("OnQuestionTextEndDrag", &Level31::OnQuestionTextEndDrag);
}
