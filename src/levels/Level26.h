// Level 26: a tap on the cloud (CloudClick) turns it to its rain colour and lets it rain: three drops
// one after another, then the water on the ground, and the worm crawls half a unit to the left. The
// level is solved by CheckComplete once every one of its `frames` is hidden; the level's data decides
// what hides them and when CheckComplete is asked.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SpriteRenderer;

class Level26 : public Component {
public:
    static constexpr float CLOUD_COLOR_SECONDS = 0.5f;
    static constexpr float DROP1_AT = 0.6f, DROP2_AT = 0.9f, DROP3_AT = 1.2f, WATER_AT = 1.5f;
    static constexpr float WORM_AT = 1.8f, WORM_SECONDS = 0.5f, WORM_DX = -0.5f;

    // --- set in the level ---
    Handle<SpriteRenderer> cloudRenderer;
    Color cloudToColor;
    Handle<GameObject> waterDrop1;
    Handle<GameObject> waterDrop2;
    Handle<GameObject> waterDrop3;
    Handle<GameObject> water;
    Handle<GameObject> worm;
    std::vector<Handle<GameObject>> frames;

    void CloudClick();
    void CheckComplete();

private:
    void ShowLater(Handle<GameObject> object, float seconds);
};
