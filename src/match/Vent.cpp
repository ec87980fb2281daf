/*
 * Puts direction arrows around a vent and takes them away again, with the matching animation and
 * sound. OpenIn creates the arrows and OpenOut destroys them; both work through the shared arrows
 * list, which is how a later call finds what an earlier one made. The animator and the audio
 * source are optional: without them a vent still shows its arrows.
 */
#include "match/Vent.h"

#include <cmath>

#include "match/Arrow.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace {
void PlaySound(const Vent& vent) {
    if (auto* source = vent.GetComponent<AudioSource>()) source->Play();
}
}  // namespace

void Vent::OnStart() {
    anim = GetComponent<Animator>();
}

void Vent::OpenIn() {
    if (anim) anim->SetTrigger("open_in");
    ShowVentDirections();
    PlaySound(*this);
}

void Vent::OpenOut() {
    if (anim) anim->SetTrigger("open_out");
    RemoveDirections();
    PlaySound(*this);
}

void Vent::ShowVentDirections() {
    Engine* engine = Engine::Current();
    Vec3 here = Object()->Position();
    for (const Handle<Vent>& connected : connectedVents) {
        if (!connected) continue;
        Vec3 d = connected->Object()->Position() - here;
        // Flattened before normalising, so a difference in depth between two vents cannot shorten
        // the arrow's offset on the map.
        d.z = 0;
        GameObject* arrowObject = engine->Instantiate(arrowTemplate);
        if (!arrowObject) {
            Log::Error(Object()->Path(), ": no arrow template \"", arrowTemplate, "\"");
            // Every connection uses the same template, so the first failure ends the loop instead
            // of being logged once per vent.
            return;
        }
        arrowObject->SetPosition(here + d.Normalized() * ARROW_DISTANCE);
        // Radians to degrees: for d = (0, 3) the arrow sits at here + (0, 0.7) and is turned by
        // 90.
        arrowObject->SetRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f);
        if (auto* arrow = arrowObject->GetComponent<Arrow>()) {
            arrow->fromVent = this;
            arrow->toVent = connected;
        } else {
            Log::Error(Object()->Path(), ": the arrow template \"", arrowTemplate, "\" has no Arrow");
        }
        arrows.push_back(arrowObject);
    }
}

void Vent::RemoveDirections() {
    Engine* engine = Engine::Current();
    for (const Handle<GameObject>& arrow : arrows)
        if (arrow) engine->Destroy(arrow.Get());
    arrows.clear();
}

DECLARE_COMPONENT(Vent) {
    t.Base<Component>();
    t.Field("connectedVents", &Vent::connectedVents);
    t.Field("arrowTemplate", &Vent::arrowTemplate);
    t.Field("anim", &Vent::anim);
    t.Field("arrows", &Vent::arrows);
    t.Method("OpenIn", &Vent::OpenIn);
    t.Method("OpenOut", &Vent::OpenOut);
    t.Method("ShowVentDirections", &Vent::ShowVentDirections);
    t.Method("RemoveDirections", &Vent::RemoveDirections);
}
