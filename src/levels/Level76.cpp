/*
 * Builds a word from tapped tiles: OnClick sends a tile to positions[index] and appends its letter
 * to result, and Check compares result with the answer. A wrong answer blocks both until Restore
 * empties the row and sends the tiles back to homes, which OnStart filled in the order of
 * allCollider.
 */
#include "levels/Level76.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

void Level76::OnStart() {
    homes.clear();
    for (const Handle<BoxCollider>& tile : allCollider)
        homes.push_back(tile ? tile->Object()->Position() : Vec3{});
}

// Looks on the tile itself first, then on its direct children, and takes the first label found;
// labels nested deeper are not searched.
std::string Level76::LetterOf(const GameObject* tile) {
    if (const TextLabel* label = tile->GetComponent<TextLabel>()) return label->text;
    for (const auto& child : tile->Children())
        if (const TextLabel* label = child->GetComponent<TextLabel>()) return label->text;
    return "";
}

void Level76::OnClick(GameObject* tr) {
    if (!interactable || !tr) return;
    if (index >= static_cast<int32_t>(positions.size()) || !positions[index]) return;  // the row is full
    // A disabled collider keeps a used tile from being tapped again and adding its letter twice;
    // Restore turns it back on.
    if (BoxCollider* collider = tr->GetComponent<BoxCollider>()) collider->SetEnabled(false);
    Tweens::Get().KillTarget(tr->Id(), "position");
    DoMove(tr, positions[index]->Position(), GLIDE_SECONDS);
    // The letter counts at the tap and not on arrival, so Check may judge the row while a tile is
    // still gliding.
    result += LetterOf(tr);
    index += 1;
}

void Level76::Check() {
    if (!interactable) return;
    // The whole row must match, so a single O or three of them are wrong.
    if (result == ANSWER) {
        RightAnswer::ShowOn(this);
        return;
    }
    WrongAnswer::ShowOn(this);
    interactable = false;
    Invoke([this] { Restore(); }, RESTORE_SECONDS);
}

void Level76::Restore() {
    interactable = true;
    index = 0;
    result.clear();
    for (size_t i = 0; i < allCollider.size() && i < homes.size(); ++i) {
        if (!allCollider[i]) continue;
        GameObject* tile = allCollider[i]->Object();
        allCollider[i]->SetEnabled(true);
        // A glide still running would pull the tile back towards the answer row.
        Tweens::Get().KillTarget(tile->Id(), "position");
        tile->SetPosition(homes[i]);
    }
}

DECLARE_COMPONENT(Level76) {
    t.Base<Component>();
    t.Field("positions", &Level76::positions);
    t.Field("allCollider", &Level76::allCollider);
    t.Field("index", &Level76::index);
    t.Field("result", &Level76::result);
    t.Field("interactable", &Level76::interactable);
    t.Method("OnClick", &Level76::OnClick);
    t.Method("Check", &Level76::Check);
}
