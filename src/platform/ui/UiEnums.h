// Small enumerations of the interface, written in data by name ("top-left", "preferred", ...) or by
// their number, so hand-written scenes stay readable.
#pragma once

#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

// Where a label's text, or a layout group's children, sit in their rectangle.
enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// 0 (left) .. 1 (right), and 0 (bottom) .. 1 (top), for an anchor.
inline float AnchorX(TextAnchor a) {
    // The enumerators run in rows of three, so the remainder is the column: Right is 5, 5 % 3 = 2,
    // which gives 1. Reordering TextAnchor would break this and AnchorY.
    return static_cast<int>(a) % 3 * 0.5f;
}
inline float AnchorY(TextAnchor a) {
    // The division is between integers and yields the row, counted from the top: Right is 5, 5 / 3
    // = 1, which gives 0.5; BottomLeft is 6, row 2, which gives 0.
    return 1 - static_cast<int>(a) / 3 * 0.5f;
}

enum class FitMode { Unconstrained, PreferredSize };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class InputContentType { Standard, IntegerNumber };
enum class CanvasRenderMode { ScreenSpace, WorldSpace };
enum class TextOverflow { Overflow, Truncate };

namespace ui_detail {
// The names of an enumeration's values, in order.
template <class E>
struct EnumNames;
// An enumerator's value is its index in the table, so a new or moved enumerator needs the same
// change here.
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<const char*, 9> NAMES{
        "top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"};
};
template <>
struct EnumNames<FitMode> {
    static constexpr std::array<const char*, 2> NAMES{"unconstrained", "preferred"};
};
template <>
struct EnumNames<GridConstraint> {
    static constexpr std::array<const char*, 3> NAMES{"flexible", "columns", "rows"};
};
template <>
struct EnumNames<InputContentType> {
    static constexpr std::array<const char*, 2> NAMES{"standard", "integer"};
};
template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::array<const char*, 2> NAMES{"screen", "world"};
};
template <>
struct EnumNames<TextOverflow> {
    static constexpr std::array<const char*, 2> NAMES{"overflow", "truncate"};
};

// Serves each Codec specialisation below; another enumeration needs its own EnumNames table and a
// Codec that derives from this.
template <class E>
struct NamedEnumCodec {
    static const char* Name() { return "enum"; }
    static Json ToJson(const E& v, const WriteContext*) {
        size_t i = static_cast<size_t>(v);
        // A value beyond the table is written as its number, so the table is never read past its
        // end.
        return i < EnumNames<E>::NAMES.size() ? Json(EnumNames<E>::NAMES[i]) : Json(static_cast<int>(i));
    }
    static bool FromJson(E& v, const Json& in, const ResolveContext&, std::string& e) {
        const auto& names = EnumNames<E>::NAMES;
        if (in.is_number_integer()) {
            // Read wide and range-checked before the cast, so a huge or negative number is refused
            // instead of being narrowed into a valid value.
            long long i = in.get<long long>();
            if (i >= 0 && i < static_cast<long long>(names.size())) {
                v = static_cast<E>(i);
                return true;
            }
        } else if (in.is_string()) {
            // Names must match exactly, including case.
            for (size_t i = 0; i < names.size(); ++i)
                if (in.get<std::string>() == names[i]) {
                    v = static_cast<E>(i);
                    return true;
                }
        }
        // Replaces the message and leaves v as it was; for CanvasRenderMode it reads: expected one
        // of "screen", "world".
        e = "expected one of";
        for (size_t i = 0; i < names.size(); ++i) e += std::string(i ? ", \"" : " \"") + names[i] + "\"";
        return false;
    }
    // Judges by the JSON type alone, so an unknown name still matches here and is refused by
    // FromJson, with the list of names.
    static int Match(const Json& j) { return j.is_string() || j.is_number_integer() ? 2 : 0; }
};
}  // namespace ui_detail

template <>
struct Codec<TextAnchor> : ui_detail::NamedEnumCodec<TextAnchor> {};
template <>
struct Codec<FitMode> : ui_detail::NamedEnumCodec<FitMode> {};
template <>
struct Codec<GridConstraint> : ui_detail::NamedEnumCodec<GridConstraint> {};
template <>
struct Codec<InputContentType> : ui_detail::NamedEnumCodec<InputContentType> {};
template <>
struct Codec<CanvasRenderMode> : ui_detail::NamedEnumCodec<CanvasRenderMode> {};
template <>
struct Codec<TextOverflow> : ui_detail::NamedEnumCodec<TextOverflow> {};
