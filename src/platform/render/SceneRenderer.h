// Draws a frame: the main camera's background, then every active world renderer (shapes, sprites,
// world text) in draw order, equal orders in scene order, then whatever the passes add (the
// interface), all through one draw list sorted by layer and order. Without a camera there is no
// world: the frame is black, and the passes still draw.
//
// One reference pixel is (output height / reference height) output pixels, which is Screen::Scale()
// when the output is the window.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/RenderView.h"

class GameObject;

class SceneRenderer {
public:
    using Pass = std::function<void(DrawList&)>;

    // A pass adds its items after the world's, before the list is drawn; passes run in the order
    // they were added. The id removes it again.
    static int AddPass(Pass pass);
    static void RemovePass(int id);

    // Draws into the renderer's whole output (it does not present). The renderer becomes the
    // texture cache's current one.
    static void DrawFrame(SDL_Renderer* renderer);
    // Adds every active renderer of an active subtree as it is, a static batch in it or on it
    // drawn as plain renderers: what a static batch bakes.
    static void AddSubtree(const GameObject& root, const RenderView& view, DrawList& list);
    // Draws a frame into a surface through a software renderer of its own, made and released here.
    static bool DrawToSurface(SDL_Surface* surface);

    // The world's view of the frame being drawn (valid during DrawFrame, for the passes).
    static const RenderView& View() { return view; }

private:
    static inline RenderView view;
};
