// Draws the world as plain shapes: the main camera's background, then every active ShapeRenderer
// in draw order (equal orders in scene order), through its object's transform and the camera. It
// stands in until the sprite renderer exists, so it keeps to this one job.
//
// A shape fills its size exactly; its outline lies inside that edge, `outlineWidth` world units wide
// whatever the object's scale, so what is seen matches the collider that is pressed. The renderer's
// alpha fades the outline with the fill. Without a camera there is no view: the frame is black.
#pragma once

struct SDL_Renderer;

namespace ShapeDrawing {
// Draws into the renderer's whole output; one reference pixel is (output height / reference
// height) output pixels, which is Screen::Scale() when the output is the window.
void DrawScene(SDL_Renderer* renderer);
}  // namespace ShapeDrawing
