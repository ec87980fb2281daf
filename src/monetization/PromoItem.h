// One tile of the other-games screen: the game's picture (the tile's own image) and name; a press
// opens the game's store page. When it starts it takes a random place among its siblings, so the
// screen shows the games in a new order at every opening.
#pragma once

#include <string>

#include "platform/core/Component.h"

class Label;

class PromoItem : public Component {
public:
    std::string appID;
    std::string appName;
    Handle<Label> nameText;
    bool isEnabled = true;

    void OnStart() override;
    void PlayClick();
};
