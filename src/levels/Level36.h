// Level 36: of the look-alikes only the fake is loose. Its position is recorded before the first
// frame; at its release it must lie more than 0.7 from there (right), anything less is wrong. The
// level restores nothing: the fake stays wherever it was let go.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Level36 : public Component {
public:
    Handle<GameObject> fake;
    Vec3 fakePosition;  // recorded before the first frame

    void OnStart() override;
    // Bound to the release of the fake.
    void CheckComplete();
};
