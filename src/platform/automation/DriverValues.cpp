/*
 * Writes engine values as JSON, turns seconds into frames, compares JSON values and computes
 * hashes. The vector and rectangle writers go through Number, so their floats are written alike.
 * Compare leaves equality to the recursive Equal and handles ordering itself. No function here
 * keeps state between calls.
 */
#include "platform/automation/DriverValues.h"

#include <cmath>
#include <cstdio>

namespace DriverValues {

Json Number(float value) {
    return registry_detail::WriteFloat(value);
}

Json Vector(Vec2 v) {
    return Json::array({Number(v.x), Number(v.y)});
}

Json Vector(Vec3 v) {
    return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

Json RectJson(Rect r) {
    return Json::array({Number(r.x), Number(r.y), Number(r.width), Number(r.height)});
}

long FramesFor(double seconds) {
    // Written as a negated test so that NaN gives 0 as well.
    if (!(seconds > 0)) return 0;
    double exact = seconds * 60;
    double nearest = std::round(exact);
    // The margin is in frames and works both ways: 6.0000000001 becomes 6, while 0.01 s is 0.6 of
    // a frame and rounds up to 1.
    if (std::fabs(exact - nearest) < 1e-6) return static_cast<long>(nearest);
    return static_cast<long>(std::ceil(exact));
}

namespace {
bool Equal(const Json& a, const Json& b, double tolerance) {
    if (a.is_number() && b.is_number()) {
        if (a.is_number_integer() && b.is_number_integer() && tolerance == 0)
            return a.get<long long>() == b.get<long long>();  // exact beyond double's 53 bits
        return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i], tolerance)) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // Equal sizes plus every key of `a` found in `b` mean that the key sets are the same.
        if (a.size() != b.size()) return false;
        for (auto& [key, value] : a.items())
            if (!b.contains(key) || !Equal(value, b[key], tolerance)) return false;
        return true;
    }
    return a == b;
}
}  // namespace

bool Compare(const Json& actual, const std::string& op, const Json& expected, double tolerance, bool& holds,
             std::string& error) {
    if (op == "==" || op == "!=") {
        // != is the exact opposite of ==, tolerance included: with a tolerance of 0.1, 1.0 and
        // 1.05 are equal, so != does not hold. The tolerance plays no part in < and >.
        holds = Equal(actual, expected, tolerance) == (op == "==");
        return true;
    }
    if (op == "<" || op == ">") {
        if (!expected.is_number()) {
            error = "'" + op + "' compares numbers; the value is " + expected.dump();
            return false;
        }
        // A value that is not (yet) a number does not hold, so `until` keeps waiting on it.
        if (!actual.is_number()) {
            holds = false;
            return true;
        }
        double a = actual.get<double>(), b = expected.get<double>();
        holds = op == "<" ? a < b : a > b;
        return true;
    }
    error = "unknown operator '" + op + "' (use ==, !=, < or >)";
    return false;
}

uint64_t Fnv1a(std::string_view bytes, uint64_t hash) {
    // The bytes are read as unsigned so that values above 127 are not sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Hex64(uint64_t value) {
    // Sixteen digits and the terminating zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
    return buf;
}

}  // namespace DriverValues
