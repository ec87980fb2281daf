// One level's button in the level selector's grid. Its level is its place among its siblings (the
// first child of the grid is level 1), so the grid needs no list of levels. Before its first frame
// it shows the level's mark from the stored progress (solved, next or locked; the box on every
// playable level), its two-digit number and its sprites, which repeat every six levels. Bind the
// button's click to OnClick: it plays the level, unless the level is still locked.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

class Image;
class Label;

class LevelButton : public Component {
public:
    int32_t level = 0;
    Handle<GameObject> boxIcon;
    Handle<GameObject> doneIcon;
    Handle<GameObject> questionIcon;
    Handle<GameObject> lockedIcon;
    Handle<Label> levelText;
    Handle<Image> boxImage;
    Handle<Image> background;
    std::vector<const Sprite*> boxes;
    std::vector<const Sprite*> backgrounds;

    void OnStart() override;
    void OnClick();

private:
    void ShowMark(int unlockedLevel);
    void ShowSprites();
};
