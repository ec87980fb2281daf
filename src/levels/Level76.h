// Level 76: letter tiles are tapped into a row of answer places; the answer is "OO", the two
// letters that look like a pair of glasses. A tapped tile glides to the next free place and adds
// its letter; Check judges the row. A wrong row is shown for a second, then every tile goes home.
// A tap when every place is taken is ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class BoxCollider;

class Level76 : public Component {
public:
    static constexpr const char* ANSWER = "OO";
    static constexpr float GLIDE_SECONDS = 0.2f;
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    std::vector<Handle<GameObject>> positions;     // the answer places, in order
    std::vector<Handle<BoxCollider>> allCollider;  // the letter tiles' colliders

    // --- run-time state ---
    int32_t index = 0;
    std::string result;
    bool interactable = true;

    void OnStart() override;
    void OnClick(GameObject* tr);
    void Check();

private:
    void Restore();
    static std::string LetterOf(const GameObject* tile);
    std::vector<Vec3> homes;  // where each tile started, in the order of allCollider
};
