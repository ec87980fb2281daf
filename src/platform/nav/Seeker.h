// The path-finding agent a character carries. StartPath asks the map's grid for a path and calls
// back on a later frame. Only the newest request of a seeker is answered: a new one withdraws the
// one still pending. Callbacks are the seeker's own delayed tasks, so they never run once the
// seeker's object is destroyed or deactivated.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/nav/NavGrid.h"

class Seeker : public Component {
public:
    void StartPath(Vec3 from, Vec3 to, std::function<void(const Path&)> callback);
    // Withdraws the pending request, if any; its callback will not run.
    void CancelCurrentPathRequest();
    // No request is waiting for its answer.
    bool IsDone() const { return pending == 0; }
    // The last path handed to a callback (for the driver and for debugging).
    const Path& LastPath() const { return lastPath; }
    int LastPathLength() const { return static_cast<int>(lastPath.vectorPath.size()); }

    void OnDisabled() override;

private:
    TaskId pending = 0;
    Path lastPath;
};
