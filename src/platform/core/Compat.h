// What the browser build's older toolchain (Emscripten 3.1.6: clang 14 and its libc++ 13) lacks,
// made up in one place so that the rest of the game is written in plain C++20. The desktop build
// takes none of it. The web build includes this file first in every source file.
#pragma once

#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
// clang 14 already looks the coroutine types up in std::experimental; the game names them in std.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif

// Whether work may go to threads of its own (sounds made ahead, scene files parsed ahead). A page
// has none without cross-origin isolation, so there the same work is done on the main thread, a
// piece at a time or when it is needed.
#ifdef __EMSCRIPTEN__
inline constexpr bool BACKGROUND_THREADS = false;
#else
inline constexpr bool BACKGROUND_THREADS = true;
#endif

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// libc++ 13 converts integers only. Floating-point numbers are written in their shortest form that
// reads back exactly (fixed or scientific, whichever is shorter) and read without leading space, a
// plus sign or a hexadecimal prefix, as the standard's functions do. The C library's conversions
// underneath are locale-free in the browser.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace std {
namespace charconv_compat {

inline float ParseAs(const char* text, char** end, float) {
    return std::strtof(text, end);
}
inline double ParseAs(const char* text, char** end, double) {
    return std::strtod(text, end);
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);  // "0x1p3" reads as the 0 in front of the x
    char* end = nullptr;
    errno = 0;
    T parsed = ParseAs(text.c_str(), &end, T{});
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc{}};
}

inline to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

template <class T>
to_chars_result ToChars(char* first, char* last, T value, chars_format format) {
    if (std::isnan(value)) return Copy(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Copy(first, last, value < 0 ? "-inf" : "inf");
    // The fewest significant digits that read back as the same value.
    char e[64];
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(e, sizeof e, "%.*e", precision - 1, static_cast<double>(value));
        if (ParseAs(e, nullptr, T{}) == value) break;
    }
    std::string sign = e[0] == '-' ? "-" : "";
    const char* mantissa = e + sign.size();
    const char* exponentAt = std::strchr(mantissa, 'e');
    std::string digits;
    for (const char* c = mantissa; c < exponentAt; ++c)
        if (*c != '.') digits += *c;
    int exponent = std::atoi(exponentAt + 1);

    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;

    std::string fixed = sign;
    if (exponent >= 0) {
        size_t whole = static_cast<size_t>(exponent) + 1;
        fixed += digits.size() > whole ? digits.substr(0, whole) + "." + digits.substr(whole)
                                       : digits + std::string(whole - digits.size(), '0');
    } else {
        fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (format == chars_format::fixed) return Copy(first, last, fixed);
    if (format == chars_format::scientific) return Copy(first, last, scientific);
    return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace charconv_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return charconv_compat::ToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return charconv_compat::ToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return charconv_compat::ToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return charconv_compat::ToChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return charconv_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return charconv_compat::FromChars(first, last, value);
}

}  // namespace std
#endif
