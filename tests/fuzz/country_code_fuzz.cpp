// The country lookup's answer, read for its "cc" as the game configuration reads it.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "monetization/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::FreshLog();
    std::string answer(reinterpret_cast<const char*>(data), size);
    std::string problem;
    std::string code = GameConfig::ReadCountryCode(answer, problem);
    // The reader's promise: two letters A to Z, or nothing and a reason.
    bool letters = code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
    if (!(letters || (code.empty() && !problem.empty()))) __builtin_trap();
    return 0;
}
