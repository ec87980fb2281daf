/*
 * Compares the window width with the last one seen and restarts the fitter when they differ.
 */
#include "puzzle/components/UpdateContentSizeFilter.h"

#include "platform/core/Registry.h"
#include "platform/render/Screen.h"
#include "platform/ui/ContentSizeFitter.h"

void UpdateContentSizeFilter::OnEnabled() {
    RefitIfWidthChanged();
}

void UpdateContentSizeFilter::OnUpdate() {
    RefitIfWidthChanged();
}

void UpdateContentSizeFilter::RefitIfWidthChanged() {
    int32_t width = Screen::WindowWidth();
    if (width == screenWidth) return;
    if (auto* fitter = GetComponent<ContentSizeFitter>()) {
        // Switching the fitter off and on again makes it start over with the new width.
        fitter->SetEnabled(false);
        fitter->SetEnabled(true);
    }
    // Stored even when there is no fitter, so one added later waits for the next width change.
    screenWidth = width;
}

DECLARE_COMPONENT(UpdateContentSizeFilter) {
    t.Base<Component>();
    t.Field("screenWidth", &UpdateContentSizeFilter::screenWidth);
}
