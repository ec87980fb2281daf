/*
 * Runs a timed screen for the demo video network. OnCreated leaves a callback in the network, and
 * calling it opens the content and starts a one-second repeating task. The countdown and Skip both
 * end in Close, which stops the task before handing the result to the network. Demo() gives null
 * when another network is in use, and those steps are then skipped.
 */
#include "monetization/DemoVideoScreen.h"

#include <cmath>

#include "monetization/DemoVideoNetwork.h"
#include "monetization/VideoAdController.h"
#include "platform/core/Registry.h"
#include "platform/ui/Label.h"

namespace {
DemoVideoNetwork* Demo() {
    return dynamic_cast<DemoVideoNetwork*>(&VideoAdController::Network());
}
}  // namespace

void DemoVideoScreen::OnCreated() {
    if (content) content->SetActive(false);
    Handle<DemoVideoScreen> self = this;
    if (DemoVideoNetwork* demo = Demo())
        demo->present = [self] {
            if (self) self->Open();
        };
}

void DemoVideoScreen::OnDestroyed() {
    if (DemoVideoNetwork* demo = Demo()) demo->present = nullptr;
}

void DemoVideoScreen::Open() {
    if (content) content->SetActive(true);
    left = std::max(1, static_cast<int>(std::ceil(seconds)));
    ShowLeft();
    // Opening again during a countdown would otherwise leave two tasks lowering `left`.
    CancelInvoke(ticking);
    ticking = InvokeRepeating([this] { Tick(); }, 1, 1);
}

void DemoVideoScreen::Tick() {
    // From 5, the ticks show 4, 3, 2 and 1, and the fifth closes without showing 0.
    if (--left > 0) {
        ShowLeft();
        return;
    }
    Close("completed");
}

void DemoVideoScreen::ShowLeft() {
    if (countdown) countdown->SetText(std::to_string(left));
}

void DemoVideoScreen::Close(const std::string& result) {
    CancelInvoke(ticking);
    ticking = 0;
    if (content) content->SetActive(false);
    if (DemoVideoNetwork* demo = Demo()) demo->Finish(result);
}

DECLARE_COMPONENT(DemoVideoScreen) {
    t.Base<Component>();
    t.Field("content", &DemoVideoScreen::content);
    t.Field("countdown", &DemoVideoScreen::countdown);
    t.Field("seconds", &DemoVideoScreen::seconds);
    t.Method("Skip", &DemoVideoScreen::Skip);
}
