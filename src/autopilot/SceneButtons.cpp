/*
 * Searches object trees depth first for a button, matching either the handler its click is bound
 * to or the name of its object, with null when nothing matches. The scene-wide search tries the
 * roots in order and stops at the first hit. The house advertisement lookup reuses the subtree
 * search but keeps its results in static handles, so a tree is walked again only while its handle
 * is empty.
 */
#include "autopilot/SceneButtons.h"

#include "app/AppServices.h"
#include "monetization/MInterstitialAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace SceneButtons {

Button* BoundTo(const GameObject* root, const std::string& method) {
    if (!root) return nullptr;
    for (Button* button : root->GetComponents<Button>())
        for (const EventBinding& binding : button->onClick.bindings)
            if (binding.method == method) return button;
    for (const auto& child : root->Children())
        if (Button* found = BoundTo(child.get(), method)) return found;
    return nullptr;
}

Button* BoundTo(const Scene& scene, const std::string& method) {
    for (const auto& root : scene.roots)
        if (Button* found = BoundTo(root.get(), method)) return found;
    return nullptr;
}

Button* Named(const GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    // A matching object without a button does not end the search: its children and later siblings
    // are still tried.
    if (root->name == name)
        if (Button* button = root->GetComponent<Button>()) return button;
    for (const auto& child : root->Children())
        if (Button* found = Named(child.get(), name)) return found;
    return nullptr;
}

Button* ShownHouseAdClose() {
    // Our own card, or the picture of one of our games once the promotion list is in.
    static Handle<Button> cardClose, pictureClose;
    AppServices* services = AppServices::instance.Get();
    GameObject* card = services ? services->houseAd.Get() : nullptr;
    // While the card shows, its result is final, even null; the picture is not tried.
    if (card && card->ActiveInHierarchy()) {
        if (!cardClose) cardClose = BoundTo(card, "CloseHouseAd");
        return cardClose.Get();
    }
    MInterstitialAdRoot* root = MInterstitialAd::root.Get();
    GameObject* picture = root ? root->content.Get() : nullptr;
    if (picture && picture->ActiveInHierarchy()) {
        if (!pictureClose) pictureClose = BoundTo(picture, "Close");
        return pictureClose.Get();
    }
    return nullptr;
}

}  // namespace SceneButtons
