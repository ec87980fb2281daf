// The size of an SVG picture, read from the text of its root <svg> element without rasterising it:
// a scene load only needs a picture's proportions, and rasterising a whole picture to learn them costs
// more than the rest of the load.
//
// The answer is the size the rasteriser would give the picture at scale 1: `width` and `height` in
// pixels at 96 per inch (px, pt, pc, mm, cm, in, or no unit), each falling back to the `viewBox`'s when
// it is missing or a percentage, rounded up to whole pixels. Anything this reader cannot be sure of (no
// root element, a malformed number, em or ex units, a size that is not positive) answers nothing, and
// the caller asks the rasteriser instead.
#pragma once

#include <optional>
#include <string_view>

struct SvgSize {
    int width = 0;
    int height = 0;
    bool operator==(const SvgSize&) const = default;
};

std::optional<SvgSize> ReadSvgSize(std::string_view text);
