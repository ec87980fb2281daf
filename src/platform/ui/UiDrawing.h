// The interface's drawing pass: every graphic of UiTree's list into the frame's draw list, after a
// layout pass. Images are textured quads (flat ones without a sprite; an image whose sprite fails
// to load draws nothing), labels one texture of their text; both follow their element's scale and
// rotation, cut to the scroll views above them, in their colour times the tint of the hierarchy.
// A label never reads mirrored: under a flipping scale its letters stay the right way round. The
// focused input field shows a blinking caret after its text.
#pragma once

class DrawList;

namespace UiDrawing {
// The pass; SceneRenderer runs it while it draws a frame (UiSystem registers it).
void AddTo(DrawList& list);
}  // namespace UiDrawing
