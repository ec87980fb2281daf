/*
 * Sets up one promotion tile when it starts and handles its press. The creator must fill in
 * `appID` and `appName` first, since the label is written only once, in OnStart.
 */
#include "monetization/PromoItem.h"

#include "platform/core/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebPages.h"
#include "platform/time/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void PromoItem::OnStart() {
    Object()->SetActive(isEnabled);
    if (nameText) nameText->SetText(appName);
    GameObject* parent = Object()->Parent();
    // The tile is itself among the children, so the bound is at least 1. A tile without a parent
    // keeps its place.
    if (parent)
        Object()->SetSiblingIndex(
            static_cast<int>(Random::Below(static_cast<uint32_t>(parent->ChildCount()))));
}

void PromoItem::PlayClick() {
    WebPages::OpenStorePage(appID);  // the identifier is URL-encoded into the page's address
    Button::PlayButtonSound();
    Analytics::Send("Promote Item: " + appName);
}

DECLARE_COMPONENT(PromoItem) {
    t.Base<Component>();
    t.Field("appID", &PromoItem::appID);
    t.Field("appName", &PromoItem::appName);
    t.Field("nameText", &PromoItem::nameText);
    t.Field("isEnabled", &PromoItem::isEnabled);
    t.Method("PlayClick", &PromoItem::PlayClick);
}
