// Keeps a giraffe together while its neck (a tiled sprite, drawn around its centre) changes
// height: the neck's bottom stays where the level put it and the head, a sibling of the neck,
// rides on its top.
#pragma once

#include "platform/core/Component.h"

class SpriteRenderer;

class GiraffeNeck : public Component {
public:
    Handle<SpriteRenderer> neck;
    Handle<GameObject> head;
    float headOffset = 0;  // from the neck's top to the head's centre, world units

    void OnStart() override;
    void OnUpdate() override;

private:
    float bottom = 0;  // the neck's bottom, in the neck's parent space
    bool ready = false;
};
