// Feeds every file of a fuzz target's corpus folders through the target once, as libFuzzer would
// feed them, without libFuzzer: any compiler builds it, and the sanitizers of the build catch what
// the inputs provoke. A crash fails the test; so do an unknown target and an empty corpus.
//
//   fuzz_replay TARGET DIR_OR_FILE...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> CorpusFiles(const std::vector<std::string>& places) {
    std::vector<fs::path> files;
    for (const std::string& place : places) {
        if (fs::is_regular_file(place)) {
            files.emplace_back(place);
            continue;
        }
        std::error_code ec;
        for (fs::recursive_directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());  // the same order on every machine
    return files;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fuzz_replay TARGET DIR_OR_FILE...\n";
        return 2;
    }
    const std::string name = argv[1];
    const FuzzTarget* target = nullptr;
    for (const FuzzTarget& t : FuzzTargets())
        if (t.name == name) target = &t;
    if (!target) {
        std::cerr << "fuzz_replay: no target \"" << name << "\"\n";
        return 2;
    }
    std::vector<fs::path> files = CorpusFiles(std::vector<std::string>(argv + 2, argv + argc));
    if (files.empty()) {
        std::cerr << "fuzz_replay: " << name << ": no corpus files\n";
        return 1;
    }
    for (const fs::path& file : files) {
        std::string input = Contents(file);
        target->testOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    std::cout << "fuzz_replay: " << name << ": " << files.size() << " inputs\n";
    return 0;
}
