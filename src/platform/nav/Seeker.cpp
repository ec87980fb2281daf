#include "platform/nav/Seeker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace {

// Destruction takes effect at the end of the frame; an answer due earlier in that frame must not
// reach a seeker that is already on its way out.
bool Live(const Seeker* seeker) {
    const GameObject* o = seeker->Object();
    if (!o || o->IsDestroyPending() || !seeker->IsActiveAndEnabled()) return false;
    auto all = o->GetComponents<Seeker>();
    return std::find(all.begin(), all.end(), seeker) != all.end();
}

}  // namespace

void Seeker::StartPath(Vec3 from, Vec3 to, std::function<void(const Path&)> callback) {
    CancelCurrentPathRequest();
    if (!Live(this)) {
        Log::Warn("seeker: ", Object() ? Object()->Path() : std::string("(no object)"),
                  " is inactive or going away; its path request is dropped");
        return;
    }
    pending = PathFinder::RequestPath(
        from, to,
        [this, callback = std::move(callback)](const Path& path) {
            if (!Live(this)) return;
            pending = 0;  // before the callback, which may well ask for the next path
            lastPath = path;
            if (callback) callback(path);
        },
        this);
}

void Seeker::CancelCurrentPathRequest() {
    if (pending) Scheduler::Get().Cancel(pending);
    pending = 0;
}

void Seeker::OnDisabled() {
    CancelCurrentPathRequest();
}

DECLARE_COMPONENT(Seeker) {
    t.Base<Component>();
    t.Property("done", &Seeker::IsDone);
    t.Property("lastPath", &Seeker::LastPath);
    t.Property("lastPathLength", &Seeker::LastPathLength);
    t.Method("CancelCurrentPathRequest", &Seeker::CancelCurrentPathRequest);
}
