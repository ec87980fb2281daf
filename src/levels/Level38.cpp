/*
 * Schedules a single change of parent after the start; the chicken's handle is tested when that
 * task runs.
 */
#include "levels/Level38.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

void Level38::OnStart() {
    Invoke(
        [this] {
            if (!chicken) {
                Log::Error("Level38: ", Object()->Path(), " has no chicken to set free");
                return;
            }
            // The true keeps its place in the world under the new parent.
            chicken->SetParent(Object(), true);
        },
        DETACH_SECONDS);
}

DECLARE_COMPONENT(Level38) {
    t.Base<Component>();
    t.Field("chicken", &Level38::chicken);
}
