// The hamster of level 32: it pops up out of one of its holes and never sits still for a hit. A tap
// on it (or a hammer that misses) makes it vanish and come up at another hole; a hammer that comes
// near makes it duck and come up elsewhere. Its circle collider is off from a tap until it is up
// again, so it cannot be tapped while it moves. While it is on its way to another hole, further
// taps and mallets are ignored.
//
// It needs at least two different holes to choose from; a scene with fewer is refused with an
// error in the log and the hamster then stays where the scene put it and ignores every call.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GameObject;

class Hamster : public Component {
public:
    static constexpr float HOLE_OFFSET = 0.036f;  // where it sits in a hole, above the hole's point
    static constexpr float POP_HEIGHT = 0.8f;     // the top of its jump out of the hole
    static constexpr float UP_HEIGHT = 0.75f;     // where it settles, above its place in the hole
    static constexpr float SETTLE_TIME = 0.15f;
    static constexpr float DUCK_DEPTH = 0.75f;
    static constexpr float IN_HOLE_DISTANCE = 0.05f;

    std::vector<Handle<GameObject>> holes;
    Handle<GameObject> currentHole;

    void OnStart() override;

    void OnClick();
    void OnHammer();
    void InHole(GameObject* hole, float time);
    void OutHole(float time);
    GameObject* GetRandomHole();

    bool Refused() const { return refused; }

    bool Escaping() const { return escaping; }

private:
    void EnableCollider(bool enabled);
    // After `after` s, comes up at another hole in `popTime` s; taps and mallets wait till then.
    void Escape(float after, float popTime);
    bool refused = false;
    bool escaping = false;
};
