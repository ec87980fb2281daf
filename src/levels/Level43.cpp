/*
 * Counts rubbing time in Clean and turns each full STEP_TIME into one colour change of the stain.
 * OnStart checks the fields first and, if they are incomplete, sets the flag that makes every
 * Clean call return at once.
 */
#include "levels/Level43.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "puzzle/RightAnswer.h"

void Level43::OnStart() {
    if (!paint || colors.size() < static_cast<size_t>(STEPS)) {
        Log::Error("Level43: ", Object()->Path(), " needs a paint renderer and at least ", STEPS,
                   " colours (has ", colors.size(), "); the stain cannot be cleaned");
        refused = true;
    }
}

void Level43::Clean() {
    if (refused) return;
    totalTime += Time::deltaTime;
    if (totalTime <= STEP_TIME) return;
    // Rubbing goes on after the last step until the controller stops the relays; the stain keeps
    // its last look then.
    if (numClean < static_cast<int>(colors.size())) paint->color = colors[numClean];
    numClean++;
    // Only one step is taken off, so the excess counts towards the next: 0.31 s leaves 0.01 s.
    totalTime -= STEP_TIME;
    if (numClean == STEPS) {
        RightAnswer::ShowOn(this);
    }
}

DECLARE_COMPONENT(Level43) {
    t.Base<Component>();
    t.Field("paint", &Level43::paint);
    t.Field("colors", &Level43::colors);
    t.Field("numClean", &Level43::numClean);
    t.Field("totalTime", &Level43::totalTime);
    t.Method("Clean", &Level43::Clean);
}
