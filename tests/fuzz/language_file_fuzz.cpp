// A language file: read into the text table as the puzzle mode reads it (and as a key list), then
// looked up by its own keys, whole and by `^` part, as the labels ask for them.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "puzzle/LanguageFile.h"
#include "puzzle/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::FreshLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    TextTable table;
    LanguageFile::Read(text, "fuzz.txt", table);
    std::vector<std::string> lines = LanguageFile::GetLines(text, "fuzz.txt");
    Localization::textContents = std::move(table);
    for (const auto& [key, value] : *Localization::textContents) {
        Localization::GetText(key);
        for (int part = -1; part < 4; ++part) Localization::GetContent(key, part);
    }
    for (const std::string& line : lines) Localization::GetText(line);
    Localization::textContents.reset();
    return 0;
}
