/*
 * Dresses a set of interface images from the shared colour and hat tables. SetColor swaps the main
 * image's material and SetHat fills either the front or the back hat image; a failed lookup leaves
 * the preview as it was.
 */
#include "characters/PlayerPreview.h"

#include "app/SharedData.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

void PlayerPreview::SetColor(int index) {
    if (!sharedData) {
        Log::Error(Object()->Path(), ": a preview without a colour table");
        return;
    }
    Material* colour = sharedData->MaterialAt(index);
    if (colour && playerMainImage) playerMainImage->material = colour;
}

void PlayerPreview::SetHat(int index) {
    if (index == 0) return;
    if (!sharedData) {
        Log::Error(Object()->Path(), ": a preview without a hat table");
        return;
    }
    const Hat* entry = sharedData->HatAt(index);
    if (!entry) return;
    // The image not chosen is left alone and may still show an earlier hat.
    Handle<Image> image = entry->isFront ? hatFront : hatBack;
    if (!image) return;
    image->sprite = entry->sprite;
    // Used undivided, since the table is already in interface units.
    image->Object()->localPosition = {entry->localPosition.x, entry->localPosition.y, 0};
    image->SetEnabled(true);
    image->Object()->SetActive(true);
    // Comes after the sprite is assigned, because the native size is taken from it.
    image->SetNativeSize();
}

DECLARE_COMPONENT(PlayerPreview) {
    t.Base<Component>();
    t.Field("sharedData", &PlayerPreview::sharedData);
    t.Field("playerMainImage", &PlayerPreview::playerMainImage);
    t.Field("hatFront", &PlayerPreview::hatFront);
    t.Field("hatBack", &PlayerPreview::hatBack);
    t.Method("SetColor", &PlayerPreview::SetColor);
    t.Method("SetHat", &PlayerPreview::SetHat);
}
