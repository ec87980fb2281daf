/*
 * Cuts text into its non-empty lines in one pass.
 */
#include "puzzle/components/Utils.h"

std::vector<std::string> Utils::GetLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        size_t stop = (end > begin && text[end - 1] == '\r') ? end - 1 : end;
        if (stop > begin) lines.push_back(text.substr(begin, stop - begin));
        // After the last line this passes text.size() and ends the loop; "a\r\n\nb" gives "a" and
        // "b".
        begin = end + 1;
    }
    return lines;
}
