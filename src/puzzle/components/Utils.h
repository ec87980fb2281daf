// Small text helpers of the puzzle mode.
#pragma once

#include <string>
#include <vector>

struct Utils {
    // The lines of a text, in order, without the empty ones. A line ends at "\n"; a "\r" just
    // before it belongs to the separator, so a file saved with either line ending reads the same.
    static std::vector<std::string> GetLines(const std::string& text);
};
