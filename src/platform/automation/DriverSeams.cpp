/*
 * Registers, with the driver, the functions that answer its named logs and those that add keys to
 * each object that find reports.
 */
#include "platform/automation/DriverSeams.h"

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/automation/Driver.h"
#include "platform/services/Analytics.h"
#include "platform/services/Toasts.h"
#include "platform/services/WebPages.h"
#include "platform/ui/UiInfo.h"

void InstallDriverSeams() {
    Driver::RegisterLog("events", &Analytics::SentAsJson);
    Driver::RegisterLog("sounds", &Audio::PlaysAsJson);
    Driver::RegisterLog("toasts", &Toasts::ShownAsJson);
    Driver::RegisterLog("urls", &WebPages::OpenedAsJson);
    // Interface elements: their screen rectangle, text, alpha and interactable flag.
    Driver::RegisterFindDetail("interface", &UiInfo::Describe);
    // An object without an Animator gets no "state" key at all, so a script can tell it from one
    // that has a state.
    Driver::RegisterFindDetail("state", [](const GameObject& object, Json& entry) {
        if (const Animator* animator = object.GetComponent<Animator>())
            entry["state"] = animator->CurrentStateName();
    });
}
