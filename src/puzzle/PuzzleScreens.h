// The puzzle screen's panels that open over the level: the side menu, which slides in from the
// left, the level selector, which fades in, and the other-games screen. A full-screen click blocker
// stands behind the menu and the selector while they are open. Every frame the selector's grid
// cells are sized to the screen's width (two across a phone, a fixed size on a wide screen).
// The puzzle controller owns this part and forwards its buttons here.
#pragma once

#include "platform/core/Component.h"

class CanvasGroup;
class GridLayoutGroup;
class RectTransform;

class PuzzleScreens : public Component {
public:
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float FADE_SECONDS = 0.3f;

    Handle<CanvasGroup> levelSelectorCG;
    Handle<GridLayoutGroup> levelsGrid;
    Handle<RectTransform> rootCanvas;  // its width drives the slide and the grid
    Handle<GameObject> menuScreen;
    Handle<GameObject> promoScreen;
    Handle<GameObject> blockClick;
    int32_t screenWidth = 0;  // the window's width in pixels when the grid was last sized

    void ShowMenuScreen();
    void HideMenuScreen();
    void ShowPromoScreen();
    void HidePromoScreen();
    void ShowLevelSelector();
    void HideLevelSelector();
    // Sizes the grid's cells when the window's width changed since the last frame.
    void FitGrid();

private:
    float CanvasWidth() const;
    void SlideMenuTo(float localX, bool hideWhenDone);
};
