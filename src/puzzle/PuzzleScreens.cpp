/*
 * Opens and closes panels by pairing immediate changes, such as the click blocker and activation,
 * with a tween for the menu and the selector. Closing either of these leaves the object active
 * until its tween completes, so it stays visible on the way out.
 */
#include "puzzle/PuzzleScreens.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/Screen.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/Progress.h"

float PuzzleScreens::CanvasWidth() const {
    // Without a canvas the width is 0, so the menu is not shifted before its slide and a grid cell
    // comes out with size 0.
    return rootCanvas ? rootCanvas->Size().x : 0;
}

// The menu waits one canvas width to the left of where it is laid out and slides to x = 0.
void PuzzleScreens::ShowMenuScreen() {
    SetActiveIfSet(blockClick, true);
    if (!menuScreen) return;
    menuScreen->SetActive(true);
    Vec3 at = menuScreen->localPosition;
    menuScreen->localPosition = {at.x - CanvasWidth(), at.y, at.z};
    SlideMenuTo(0, false);
    Audio::PlayEffect("page", 1);
}

void PuzzleScreens::HideMenuScreen() {
    SetActiveIfSet(blockClick, false);
    if (menuScreen) SlideMenuTo(-CanvasWidth(), true);
}

void PuzzleScreens::SlideMenuTo(float localX, bool hideWhenDone) {
    // The callback captures this local handle by value, so it needs nothing of this component when
    // the slide ends.
    Handle<GameObject> menu = menuScreen;
    Vec3 at = menu->localPosition;
    // Ends a slide still running on the menu, so that two tweens never write the same position.
    Tweens::Get().KillTarget(menu->Id(), "localPosition");
    Tween slide = DoLocalMove(menu.Get(), {localX, at.y, at.z}, SLIDE_SECONDS);
    if (hideWhenDone)
        slide.OnComplete([menu] {
            if (menu) menu->SetActive(false);
        });
}

void PuzzleScreens::ShowPromoScreen() {
    SetActiveIfSet(promoScreen, true);
}

void PuzzleScreens::HidePromoScreen() {
    SetActiveIfSet(promoScreen, false);
    Button::PlayButtonSound();
}

void PuzzleScreens::ShowLevelSelector() {
    SetActiveIfSet(blockClick, true);
    if (!levelSelectorCG) return;
    levelSelectorCG->Object()->SetActive(true);
    // Alpha is reset before the fade, so an opening starts from fully transparent whatever value
    // the last fade left.
    levelSelectorCG->SetAlpha(0);
    DoFade(levelSelectorCG.Get(), 1, FADE_SECONDS);
    Audio::PlayEffect("page", 1);
}

void PuzzleScreens::HideLevelSelector() {
    SetActiveIfSet(blockClick, false);
    if (!levelSelectorCG) return;
    // Held as a handle because the panel may be destroyed during the fade; the callback tests it
    // first.
    Handle<GameObject> panel = levelSelectorCG->Object();
    DoFade(levelSelectorCG.Get(), 0, FADE_SECONDS).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
}

void PuzzleScreens::FitGrid() {
    int width = Screen::WindowWidth();
    // The field starts at 0, so the first call with a real window width sizes the grid.
    if (width == screenWidth) return;
    screenWidth = width;
    // The pixel width only triggers the resizing; the cell size comes from the canvas width, so a
    // canvas 840 wide gives cells of 400.
    if (levelsGrid) levelsGrid->cellSize = Progress::GridCellSize(CanvasWidth());
}

DECLARE_COMPONENT(PuzzleScreens) {
    t.Base<Component>();
    t.Field("levelSelectorCG", &PuzzleScreens::levelSelectorCG);
    t.Field("levelsGrid", &PuzzleScreens::levelsGrid);
    t.Field("rootCanvas", &PuzzleScreens::rootCanvas);
    t.Field("menuScreen", &PuzzleScreens::menuScreen);
    t.Field("promoScreen", &PuzzleScreens::promoScreen);
    t.Field("blockClick", &PuzzleScreens::blockClick);
    t.Field("screenWidth", &PuzzleScreens::screenWidth);
    t.Method("HidePromoScreen", &PuzzleScreens::HidePromoScreen);
}
