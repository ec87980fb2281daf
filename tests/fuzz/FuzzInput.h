// What every fuzz target shares: the log kept quiet and empty between inputs (a run feeds millions of
// them; the kept problems would otherwise grow without end), and a small reader that takes typed
// pieces off the front of an input, the way a target turns bytes into structured data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace Fuzz {

// Silences standard error once and forgets the problems of the previous input.
inline void FreshLog() {
    static bool quiet = (Log::SetQuiet(true), true);
    (void)quiet;
    Log::Clear();
}

class Input {
public:
    Input(const uint8_t* data, size_t size) : at(data), left(size) {}

    bool Empty() const { return left == 0; }
    uint8_t Byte() {
        if (left == 0) return 0;
        --left;
        return *at++;
    }
    // A fixed-size value; missing bytes read as zero.
    template <class T>
    T Raw() {
        T value{};
        size_t n = left < sizeof value ? left : sizeof value;
        std::memcpy(&value, at, n);
        at += n;
        left -= n;
        return value;
    }
    // A text of up to `maxLength` bytes, its length given by the next byte.
    std::string Text(size_t maxLength = 255) {
        size_t n = Byte();
        n = n > maxLength ? maxLength : n;
        return Bytes(n);
    }
    std::string Rest() { return Bytes(left); }

private:
    std::string Bytes(size_t n) {
        n = n > left ? left : n;
        std::string out(reinterpret_cast<const char*>(at), n);
        at += n;
        left -= n;
        return out;
    }

    const uint8_t* at;
    size_t left;
};

}  // namespace Fuzz
