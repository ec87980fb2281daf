/*
 * Applies a character's look and name to the parts it has, answers questions about its animator
 * state and spreads one base draw order over its renderers. Colour and hat are looked up by index
 * in the shared tables, and a colour also renames the character. Missing parts are skipped, while
 * the fields still record what was asked for. The draw order runs over a cached list of body
 * renderers that BodyParts rebuilds when the scene structure or the body changes.
 */
#include "characters/CPlayer.h"

#include "app/SharedData.h"
#include "characters/FinishWalkingStep.h"
#include "match/AGameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

void CPlayer::SetUsername(const std::string& name) {
    username = name;
    if (usernameText) usernameText->text = name;
}

void CPlayer::SetMaterial(Material* newMaterial) {
    material = newMaterial;
    if (!spriteTr) return;
    if (auto* body = spriteTr->GetComponent<SpriteRenderer>()) body->material = newMaterial;
}

void CPlayer::SetColor(int index) {
    // Stored before the lookups, so the field holds the requested index even when the table or the
    // entry is missing and the look stays unchanged.
    colorIndex = index;
    if (!SharedData::instance) {
        Log::Error(Object()->Path(), ": no colour table in the scene");
        return;
    }
    Material* colour = SharedData::instance->MaterialAt(index);
    if (!colour) return;
    SetMaterial(colour);
    // This overwrites the current name, so a name of the caller's own has to be set after the
    // colour.
    SetUsername(colour->name);
}

void CPlayer::SetHat(int index) {
    hatIndex = index;
    if (!SharedData::instance) {
        Log::Error(Object()->Path(), ": no hat table in the scene");
        return;
    }
    const Hat* entry = SharedData::instance->HatAt(index);
    if (!entry) return;
    if (hat) {
        hat->sprite = entry->sprite;
        // Index 0 still takes its sprite and offset from the table, but its renderer is switched
        // off.
        hat->SetEnabled(index != 0);
        // The offset goes to the hat's parent, not to the hat itself. A table x of 150 becomes 150
        // / 300 = 0.5 world units.
        if (GameObject* anchor = hat->Object()->Parent()) {
            anchor->localPosition = {entry->localPosition.x / HAT_UNITS_PER_WORLD_UNIT,
                                     entry->localPosition.y / HAT_UNITS_PER_WORLD_UNIT, 0};
        }
    }
    isFrontHat = entry->isFront;
}

bool CPlayer::IsIdle() const {
    return anim && anim->IsInState("Idle");
}

bool CPlayer::IsWalking() const {
    return anim && anim->IsInState("Walking");
}

bool CPlayer::IsJumping() const {
    return anim && (anim->IsInState("JumpIn") || anim->IsInState("JumpOut"));
}

// Only leaves a request, which the derived classes act on at the end of a walk step. It is ignored
// outside the walking state, so that it cannot cut short a later walk.
void CPlayer::NeedIdle() {
    if (IsWalking()) needIdle = true;
}

void CPlayer::SetTrigger(const std::string& trigger) {
    if (anim) anim->SetTrigger(trigger);
}

void CPlayer::Face(float dx) {
    // Zero has to leave here, as the test below would turn it to the left.
    if (!spriteTr || dx == 0) return;
    // Replaces the whole local scale, so any other scaling of this object is lost.
    spriteTr->localScale = {dx > 0 ? 1.0f : -1.0f, 1, 1};
}

// The draw order is set every frame: the body's tree is walked again only after the scene's
// structure changed (or the body was replaced), not each time.
const std::vector<Handle<SpriteRenderer>>& CPlayer::BodyParts() {
    Engine* engine = Engine::Current();
    uint64_t version = engine ? engine->StructureVersion() : 0;
    // Without an engine there is no version to compare, so the list is rebuilt on each call.
    if (engine && version == bodyPartsVersion && spriteTr.RawId() == bodyPartsRoot) return bodyParts;
    bodyParts.clear();
    if (spriteTr)
        for (SpriteRenderer* part : spriteTr->GetComponentsInChildren<SpriteRenderer>(true))
            bodyParts.emplace_back(part);
    bodyPartsVersion = version;
    bodyPartsRoot = spriteTr.RawId();
    return bodyParts;
}

// The loop passes over the hat, whose order depends on isFrontHat, and over sRenderer, which is
// set directly and so is covered even if it lies outside the body's tree.
void CPlayer::SetDrawOrder(int base) {
    if (sRenderer) sRenderer->sortingOrder = base;
    // The face plate and other details drawn on the body share its order; scene order puts them
    // over it.
    for (const Handle<SpriteRenderer>& handle : BodyParts())
        if (SpriteRenderer* part = handle.Get(); part && part != hat.Get() && part != sRenderer.Get())
            part->sortingOrder = base;
    // With base 10 the body gets 10, a front hat 11, a back hat 9 and the label 12. One character
    // thus spans four orders, and bases less than four apart let neighbours interleave.
    if (hat) hat->sortingOrder = isFrontHat ? base + 1 : base - 1;
    if (usernameText) usernameText->sortingOrder = base + 2;
}

DECLARE_COMPONENT(CPlayer) {
    t.Base<Component>();
    t.Field("anim", &CPlayer::anim);
    t.Field("finishWalkingStep", &CPlayer::finishWalkingStep);
    t.Field("spriteTr", &CPlayer::spriteTr);
    t.Field("sRenderer", &CPlayer::sRenderer);
    t.Field("usernameText", &CPlayer::usernameText);
    t.Field("hat", &CPlayer::hat);
    t.Field("gameController", &CPlayer::gameController);
    t.Field("isDead", &CPlayer::isDead);
    t.Field("deadTime", &CPlayer::deadTime);
    t.Field("material", &CPlayer::material);
    t.Field("startingPoint", &CPlayer::startingPoint);
    t.Field("isImpostor", &CPlayer::isImpostor);
    t.Field("needIdle", &CPlayer::needIdle);
    t.Field("colorIndex", &CPlayer::colorIndex);
    t.Field("hatIndex", &CPlayer::hatIndex);
    t.Field("isFrontHat", &CPlayer::isFrontHat);
    t.Field("speedCoef", &CPlayer::speedCoef);
    // Registered with its setter, so writing the name this way updates the label too.
    t.Property("Username", &CPlayer::Username, &CPlayer::SetUsername);
    t.Method("SetMaterial", &CPlayer::SetMaterial);
    t.Method("SetColor", &CPlayer::SetColor);
    t.Method("SetHat", &CPlayer::SetHat);
    t.Method("IsIdle", &CPlayer::IsIdle);
    t.Method("IsWalking", &CPlayer::IsWalking);
    t.Method("IsJumping", &CPlayer::IsJumping);
    t.Method("NeedIdle", &CPlayer::NeedIdle);
    t.Method("SetDrawOrder", &CPlayer::SetDrawOrder);
}
