#include "levels/Hamster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/CircleCollider.h"
#include "platform/time/Random.h"
#include "platform/time/Tween.h"

void Hamster::OnStart() {
    // Picking "another hole" again and again needs two different ones, or it would never end.
    std::vector<GameObject*> distinct;
    for (auto& hole : holes)
        if (hole && std::find(distinct.begin(), distinct.end(), hole.Get()) == distinct.end())
            distinct.push_back(hole.Get());
    if (distinct.size() < 2) {
        Log::Error("Hamster: ", Object()->Path(), " needs at least two different holes (has ",
                   distinct.size(), "); it stays put and ignores taps and hammers");
        refused = true;
        return;
    }
    InHole(GetRandomHole(), 0.2f);
}

GameObject* Hamster::GetRandomHole() {
    if (refused) return nullptr;
    GameObject* hole = nullptr;
    do {
        hole = holes[Random::Below(static_cast<uint32_t>(holes.size()))].Get();
    } while (!hole || currentHole == hole);
    currentHole = hole;
    return hole;
}

void Hamster::InHole(GameObject* hole, float time) {
    if (refused || !hole) return;
    GameObject* self = Object();
    // An earlier duck may still be moving it; it jumps from the new hole.
    Tweens::Get().KillTarget(self->Id(), "position.y");
    Vec3 p = hole->Position() + Vec3{0, HOLE_OFFSET, 0};
    self->SetPosition(p);
    DoMoveY(self, p.y + POP_HEIGHT, time);
    Handle<Hamster> me = this;
    DoMoveY(self, p.y + UP_HEIGHT, SETTLE_TIME).SetEase(Ease::Linear).SetDelay(time).OnComplete([me] {
        if (me) me->EnableCollider(true);
    });
}

void Hamster::OutHole(float time) {
    if (refused) return;
    GameObject* self = Object();
    Tweens::Get().KillTarget(self->Id(), "position.y");
    DoMoveY(self, self->Position().y - DUCK_DEPTH, time);
}

// One escape at a time: a mallet held near a hole asks for a duck on every frame, and each of those
// would send the hamster to another hole in turn, on and on, for as long as it is held there.
void Hamster::OnClick() {
    if (refused || escaping) return;
    EnableCollider(false);
    if (currentHole && Vec3::Distance(Object()->Position(), currentHole->Position()) < IN_HOLE_DISTANCE)
        OutHole(0.05f);
    Escape(0.06f, 0.12f);
}

void Hamster::OnHammer() {
    if (refused || escaping) return;
    OutHole(0.1f);
    Escape(0.11f, 0.2f);
}

void Hamster::Escape(float after, float popTime) {
    escaping = true;
    Handle<Hamster> me = this;
    Invoke(
        [me, popTime] {
            if (!me) return;
            me->escaping = false;
            me->InHole(me->GetRandomHole(), popTime);
        },
        after);
}

void Hamster::EnableCollider(bool enabled) {
    if (auto* collider = GetComponent<CircleCollider>())
        collider->SetEnabled(enabled);
    else
        Log::Error("Hamster: ", Object()->Path(), " has no circle collider");
}

DECLARE_COMPONENT(Hamster) {
    t.Base<Component>();
    t.Field("holes", &Hamster::holes);
    t.Field("currentHole", &Hamster::currentHole);
    t.Method("OnClick", &Hamster::OnClick);
    t.Method("OnHammer", &Hamster::OnHammer);
    t.Method("InHole", &Hamster::InHole);
    t.Method("OutHole", &Hamster::OutHole);
    t.Method("GetRandomHole", &Hamster::GetRandomHole);
}
