#include "puzzle/LanguageFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";
constexpr const char* WHITE_SPACE = " \t\r\n\v\f";

std::string_view Trim(std::string_view line) {
    size_t first = line.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    size_t last = line.find_last_not_of(WHITE_SPACE);
    return line.substr(first, last - first + 1);
}

// Calls `visit(line, number)` for every line, numbered from 1 as an editor shows them, whatever the
// line ends: LF, CRLF, or a lone CR from an old editor. The first line that ends otherwise than in a
// plain LF is named in the log once, so a file saved the wrong way is found, but it still reads.
template <class Visit>
void ForEachLine(std::string_view text, const std::string& source, Visit visit) {
    bool namedLineEnd = false;
    int number = 1;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            visit(text.substr(start), number);
            return;
        }
        if (text[end] == '\r' && !namedLineEnd) {
            Log::Warn("lang: ", source, ":", number, ": CR line ends (CRLF or CR); read as plain line ends");
            namedLineEnd = true;
        }
        visit(text.substr(start, end - start), number++);
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

// A byte order mark is what many editors put first in a UTF-8 file; read past it, or it would
// become part of the first key and that key would never be found.
std::string_view WithoutBom(std::string_view text, const std::string& source) {
    if (!text.starts_with(BOM)) return text;
    Log::Warn("lang: ", source, ":1: byte order mark at the start; read past it");
    return text.substr(BOM.size());
}

}  // namespace

bool LanguageFile::Read(const std::string& text, const std::string& source, TextTable& table) {
    std::string_view body = WithoutBom(text, source);
    bool clean = true;
    std::unordered_map<std::string, int> lineOfKey;
    ForEachLine(body, source, [&](std::string_view raw, int number) {
        std::string_view line = Trim(raw);
        if (line.empty()) return;
        size_t caret = line.find('^');
        if (caret == std::string_view::npos) {
            Log::Error("lang: ", source, ":", number, ": no '^' between key and text; line skipped");
            clean = false;
            return;
        }
        std::string key(line.substr(0, caret));
        std::string value(line.substr(caret + 1));
        if (key.empty()) {
            Log::Error("lang: ", source, ":", number, ": empty key before '^'; line skipped");
            clean = false;
            return;
        }
        auto [seen, added] = lineOfKey.emplace(key, number);
        if (!added) {
            // The first entry stays: a later copy is more likely a paste gone wrong than a fix.
            Log::Error("lang: ", source, ":", number, ": key \"", key, "\" already given on line ",
                       seen->second, "; this line skipped");
            clean = false;
            return;
        }
        // Kept as an empty text: the label shows nothing rather than a key, and the fault is named.
        if (value.empty()) {
            Log::Warn("lang: ", source, ":", number, ": key \"", key, "\" has an empty text");
            clean = false;
        }
        table[key] = std::move(value);
    });
    return clean;
}

std::vector<std::string> LanguageFile::GetLines(const std::string& text, const std::string& source) {
    std::vector<std::string> lines;
    ForEachLine(WithoutBom(text, source), source, [&](std::string_view raw, int) {
        std::string_view line = Trim(raw);
        if (!line.empty()) lines.emplace_back(line);
    });
    return lines;
}

bool LanguageFile::Load(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("lang: cannot read ", path);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}
