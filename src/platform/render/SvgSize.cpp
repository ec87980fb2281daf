#include "platform/render/SvgSize.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

constexpr double DPI = 96;  // the rasteriser's pixels per inch

struct Length {
    enum class Kind { Missing, Percent, Pixels, Unreadable };
    Kind kind = Kind::Missing;
    double pixels = 0;
};

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A number at the start of `s` (without the locale), advancing past it.
bool TakeNumber(std::string_view& s, double& value) {
    const char* begin = s.data();
    if (!s.empty() && s.front() == '+') ++begin;  // from_chars takes no plus sign
    auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return false;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}

double UnitPixels(std::string_view unit) {
    if (unit.empty() || unit == "px") return 1;
    if (unit == "pt") return DPI / 72;
    if (unit == "pc") return DPI / 6;
    if (unit == "mm") return DPI / 25.4;
    if (unit == "cm") return DPI / 2.54;
    if (unit == "in") return DPI;
    return 0;
}

Length ParseLength(std::string_view text) {
    std::string_view s = Trim(text);
    double value = 0;
    if (!TakeNumber(s, value)) return {Length::Kind::Unreadable};
    if (s == "%") return {Length::Kind::Percent};  // of a viewport the root does not have: the viewBox's
    double perUnit = UnitPixels(s);
    if (perUnit == 0 || value <= 0) return {Length::Kind::Unreadable};
    return {Length::Kind::Pixels, value * perUnit};
}

// "min-x min-y width height", separated by spaces and/or commas; false unless the size is positive.
bool ParseViewBox(std::string_view s, double& width, double& height) {
    double numbers[4];
    for (double& n : numbers) {
        while (!s.empty() && (IsSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
        if (!TakeNumber(s, n)) return false;
    }
    if (!Trim(s).empty()) return false;
    width = numbers[2];
    height = numbers[3];
    return width > 0 && height > 0;
}

// Skips comments, the XML declaration, processing instructions and a doctype; answers the text
// from the first element's name on, or nothing.
std::optional<std::string_view> FirstElement(std::string_view text) {
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            size_t end = rest.find("-->");
            if (end == std::string_view::npos) return std::nullopt;
            at += end + 3;
        } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
            size_t end = rest.find('>');
            if (end == std::string_view::npos) return std::nullopt;
            at += end + 1;
        } else {
            return rest.substr(1);
        }
    }
    return std::nullopt;
}

struct RootAttributes {
    std::string_view width, height, viewBox;
    bool hasWidth = false, hasHeight = false, hasViewBox = false;
};

// The attributes of an element whose text starts at its name; false when it is not an <svg> element
// or its tag is malformed.
bool ReadRoot(std::string_view element, RootAttributes& out) {
    if (!element.starts_with("svg")) return false;
    std::string_view s = element.substr(3);
    if (s.empty() || !(IsSpace(s.front()) || s.front() == '>' || s.front() == '/')) return false;
    for (;;) {
        while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
        if (s.empty()) return false;
        if (s.front() == '>' || s.front() == '/') return true;
        size_t nameEnd = 0;
        while (nameEnd < s.size() && !IsSpace(s[nameEnd]) && s[nameEnd] != '=' && s[nameEnd] != '>')
            ++nameEnd;
        std::string_view name = s.substr(0, nameEnd);
        s.remove_prefix(nameEnd);
        while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
        if (s.empty() || s.front() != '=') return false;
        s.remove_prefix(1);
        while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
        if (s.empty() || (s.front() != '"' && s.front() != '\'')) return false;
        size_t close = s.find(s.front(), 1);
        if (close == std::string_view::npos) return false;
        std::string_view value = s.substr(1, close - 1);
        s.remove_prefix(close + 1);
        if (name == "width") out.width = value, out.hasWidth = true;
        if (name == "height") out.height = value, out.hasHeight = true;
        if (name == "viewBox") out.viewBox = value, out.hasViewBox = true;
        if (name == "style") return false;  // a size given in a style is the rasteriser's to read
    }
}

// One side: its own length, or the viewBox's when it has none.
std::optional<double> Side(bool has, std::string_view text, bool hasViewBox, double viewBoxSide) {
    Length length = has ? ParseLength(text) : Length{};
    if (length.kind == Length::Kind::Pixels) return length.pixels;
    if (length.kind == Length::Kind::Unreadable || !hasViewBox) return std::nullopt;
    return viewBoxSide;
}

}  // namespace

std::optional<SvgSize> ReadSvgSize(std::string_view text) {
    std::optional<std::string_view> element = FirstElement(text);
    RootAttributes root;
    if (!element || !ReadRoot(*element, root)) return std::nullopt;
    double boxWidth = 0, boxHeight = 0;
    bool hasViewBox = root.hasViewBox && ParseViewBox(root.viewBox, boxWidth, boxHeight);
    if (root.hasViewBox && !hasViewBox) return std::nullopt;
    std::optional<double> width = Side(root.hasWidth, root.width, hasViewBox, boxWidth);
    std::optional<double> height = Side(root.hasHeight, root.height, hasViewBox, boxHeight);
    if (!width || !height) return std::nullopt;
    // The rasteriser sizes its surface in whole pixels, rounding up, in single precision.
    return SvgSize{static_cast<int>(std::ceil(static_cast<float>(*width))),
                   static_cast<int>(std::ceil(static_cast<float>(*height)))};
}
