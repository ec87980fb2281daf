#include "puzzle/components/AnswerText.h"

#include <cstdint>

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The upper-case form of a code point from the two-byte UTF-8 ranges, or the code point itself.
uint32_t UpperOf(uint32_t c) {
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
    if (c == 0xFF) return 0x178;                               // ÿ
    if (c == 0x131) return 'I';                                // dotless i
    if (c >= 0x100 && c <= 0x137) return c & ~1u;              // pairs: upper even, lower odd
    if (c >= 0x139 && c <= 0x148) return c % 2 == 0 ? c - 1 : c;
    if (c >= 0x14A && c <= 0x177) return c & ~1u;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 0 ? c - 1 : c;
    if (c == 0x3C2) return 0x3A3;                   // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;  // Greek α..ω
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // Cyrillic ѐ..џ
    return c;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}
}  // namespace

std::string AnswerText::Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string AnswerText::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead >= 'a' && lead <= 'z') {
            out += static_cast<char>(lead - 'a' + 'A');
            continue;
        }
        // A two-byte sequence (U+0080..U+07FF) is decoded; longer ones and stray bytes pass as they are.
        bool twoBytes = (lead & 0xE0) == 0xC0 && i + 1 < text.size() &&
                        (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!twoBytes) {
            out += static_cast<char>(lead);
            continue;
        }
        uint32_t code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        AppendUtf8(out, UpperOf(code));
        ++i;
    }
    return out;
}
