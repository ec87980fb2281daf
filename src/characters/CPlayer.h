// The base of every character of the match and the lobby: its look (colour material, hat), its
// name label, its seat and death, and the animator-state tests the match rules read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class AGameController;
class Animator;
class FinishWalkingStep;
class Material;
class SpriteRenderer;
class TextLabel;

class CPlayer : public Component {
public:
    // The hat offsets of the table are interface units; a character's node uses world units.
    static constexpr float HAT_UNITS_PER_WORLD_UNIT = 300.0f;

    Handle<Animator> anim;
    Handle<FinishWalkingStep> finishWalkingStep;
    Handle<GameObject> spriteTr;
    Handle<SpriteRenderer> sRenderer;
    Handle<TextLabel> usernameText;
    Handle<SpriteRenderer> hat;
    Handle<AGameController> gameController;  // none in the lobby
    bool isDead = false;
    float deadTime = 0;  // game clock, seconds
    Material* material = nullptr;
    Vec3 startingPoint;
    bool isImpostor = false;
    bool needIdle = false;
    int colorIndex = 0;
    int hatIndex = 0;
    bool isFrontHat = false;
    float speedCoef = 1;

    const std::string& Username() const { return username; }
    void SetUsername(const std::string& name);

    void SetMaterial(Material* newMaterial);
    // Colours the character from the colour table and names it after the colour.
    void SetColor(int index);
    void SetHat(int index);

    bool IsIdle() const;
    bool IsWalking() const;
    bool IsJumping() const;
    void NeedIdle();

    // Sets a trigger on the animator, when there is one.
    void SetTrigger(const std::string& trigger);
    // Turns the body to face right (positive) or left (negative); zero keeps the facing.
    void Face(float dx);
    // Draw orders from a base: the body and its face at base, the hat just in front of or behind
    // it, the name label above both.
    void SetDrawOrder(int base);

private:
    // Every sprite renderer below the body (spriteTr), inactive ones too.
    const std::vector<Handle<SpriteRenderer>>& BodyParts();

    std::string username;
    std::vector<Handle<SpriteRenderer>> bodyParts;  // as of the structure version below
    uint64_t bodyPartsVersion = 0;
    EntityId bodyPartsRoot;
};
