/*
 * Creates answer icons from the templates named by the scene's one holder, which OnCreated puts in
 * `instance`. The static calls work from anywhere, but only once that holder exists.
 */
#include "puzzle/FeedbackIcons.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

void FeedbackIcons::OnCreated() {
    instance = this;
}

GameObject* FeedbackIcons::CreateRight(Vec3 worldPosition) {
    return Create(&FeedbackIcons::rightIcon, "right", worldPosition);
}

GameObject* FeedbackIcons::CreateWrong(Vec3 worldPosition) {
    return Create(&FeedbackIcons::wrongIcon, "wrong", worldPosition);
}

// `which` points to a member, so one body serves both templates; `what` is only for the log. The
// holder is checked before it is read through.
GameObject* FeedbackIcons::Create(const std::string FeedbackIcons::*which, const char* what,
                                  Vec3 worldPosition) {
    Engine* engine = Engine::Current();
    if (!engine || !instance) {
        Log::Error("feedback: no icon holder in the scene for the ", what, "-answer icon");
        return nullptr;
    }
    const std::string& templateName = instance.Get()->*which;
    GameObject* icon = engine->Instantiate(templateName, worldPosition);
    if (!icon) {
        Log::Error("feedback: the ", what, "-answer icon template '", templateName, "' did not load");
        return nullptr;
    }
    // Clears whatever rotation the new icon came with.
    icon->localRotation = 0;
    return icon;
}

DECLARE_COMPONENT(FeedbackIcons) {
    t.Base<Component>();
    t.Field("rightIcon", &FeedbackIcons::rightIcon);
    t.Field("wrongIcon", &FeedbackIcons::wrongIcon);
    t.Static("instance", &FeedbackIcons::instance);
}
