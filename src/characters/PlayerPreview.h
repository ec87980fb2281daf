// A character's look drawn with interface images: the intro and end screens of the match and the
// lobby's customization panel.
#pragma once

#include "platform/core/Component.h"

class SharedData;
class Image;

class PlayerPreview : public Component {
public:
    Handle<SharedData> sharedData;
    Handle<Image> playerMainImage;
    Handle<Image> hatFront;
    Handle<Image> hatBack;

    void SetColor(int index);
    // Index 0 changes nothing; a caller that changes the hat hides both hat images first.
    void SetHat(int index);
};
