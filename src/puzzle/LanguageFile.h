// Reads the puzzle mode's language files: UTF-8 text, one `key^text` line per entry. The key is
// everything before the first `^`, the text everything after it (further `^` included: a level's
// entry holds question, tip and explanation separated by `^`). Lines end in LF, CRLF or CR; empty and
// blank lines are skipped and every other line is trimmed of surrounding white space, so spaces next
// to the `^` stay. A broken line never stops the reading: it is reported in the log with the file
// and line and the rest of the file still loads (see docs/puzzle.md, Localization).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

using TextTable = std::unordered_map<std::string, std::string>;

class LanguageFile {
public:
    LanguageFile() = delete;

    // Adds the entries of `text` to `table`; `source` names the file in the log. False when any
    // line was faulty (the good lines are added all the same).
    static bool Read(const std::string& text, const std::string& source, TextTable& table);
    // The lines of a text resource (a key list), trimmed, empty and blank lines dropped; a leading
    // byte order mark and CR line ends are read away and named in the log under `source`.
    static std::vector<std::string> GetLines(const std::string& text, const std::string& source);
    // The whole file into `out`; false with a logged error when it cannot be read.
    static bool Load(const std::string& path, std::string& out);
};
