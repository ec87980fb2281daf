// Level 89: a balance with two pans and weighable things. Things dropped near a pan lie in it and
// ride with it as the beam turns; anywhere else they glide home. The beam leans to the heavier side
// and, when both sides weigh the same (an empty scale too), settles level and solves the level a
// second later.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class Level89 : public Component {
public:
    static constexpr float PAN_REACH = 0.7f;
    static constexpr float HOME_SECONDS = 0.2f;
    static constexpr float LEAN_DEGREES = 30;
    static constexpr float TURN_SECONDS = 1;
    static constexpr float SOLVE_DELAY = 1;

    // --- set in the level ---
    Handle<GameObject> balance;                     // the beam, turned about z
    std::vector<Handle<GameObject>> objs;           // the weighable things
    std::vector<Handle<GameObject>> initPositions;  // each thing's home, index-aligned with objs
    std::vector<int32_t> weights;                   // index-aligned with objs
    Handle<GameObject> slot1Tr;                     // the left pan
    Handle<GameObject> slot2Tr;                     // the right pan

    void OnStart() override;
    void OnUpdate() override;
    void OnObjectMouseDown(GameObject* objTr);
    void OnObjectMouseUp(GameObject* objTr);

    int Sum(const std::vector<Handle<GameObject>>& slot) const;
    const std::vector<Handle<GameObject>>& Slot1() const { return slot1; }
    const std::vector<Handle<GameObject>>& Slot2() const { return slot2; }

private:
    int IndexOf(const GameObject* obj) const;
    void UpdateBalance();
    void TurnBeamTo(float degrees);

    std::vector<Handle<GameObject>> slot1;
    std::vector<Handle<GameObject>> slot2;
};
