/*
 * Stores the window and reference sizes, raising each side to at least 1 because Screen.h divides
 * by the heights.
 */
#include "platform/render/Screen.h"

#include <algorithm>

void Screen::SetWindowSize(int width, int height) {
    windowWidth = std::max(1, width);
    windowHeight = std::max(1, height);
}

void Screen::SetReferenceResolution(int width, int height) {
    referenceWidth = std::max(1, width);
    referenceHeight = std::max(1, height);
}
