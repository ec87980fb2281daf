#include "platform/core/JsonFile.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {
struct Frame {
    bool isArray = false;
    size_t index = 0;
    std::string key;
};

std::string Where(const std::vector<Frame>& stack) {
    std::string path;
    for (auto& f : stack)
        path += f.isArray ? "[" + std::to_string(f.index) + "]" : (path.empty() ? "" : ".") + f.key;
    return path.empty() ? "top level" : path;
}

// Builds the value straight from the parser's events, checking each key against the object it goes
// into: a parse that reports its events to a callback is several times slower, and scene files are big.
class StrictBuilder {
public:
    using Number = Json::number_float_t;
    explicit StrictBuilder(Json& result) : root(result) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool b) { return Put(b); }
    bool number_integer(Json::number_integer_t n) { return Put(n); }
    bool number_unsigned(Json::number_unsigned_t n) { return Put(n); }
    bool number_float(Number n, const std::string&) { return Put(n); }
    bool string(std::string& text) { return Put(std::move(text)); }
    bool binary(Json::binary_t& b) { return Put(Json::binary(std::move(b))); }
    bool start_object(size_t) { return Open(Json::object(), false); }
    bool start_array(size_t) { return Open(Json::array(), true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        frames.back().key = std::move(name);
        if (open.back()->contains(frames.back().key) && duplicate.empty())
            duplicate = "duplicate key \"" + frames.back().key + "\" at " + Where(frames);
        return true;
    }
    bool parse_error(size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        // A syntax error carries its byte; anything else is a value the parser cannot hold, such as a
        // number too large for a double, and the frames still say where the parser was.
        if (dynamic_cast<const Json::parse_error*>(&e))
            failure = {true, byte, e.what()};
        else
            failure = {false, byte, "bad value at " + Where(frames) + ": " + e.what()};
        return false;
    }

    struct Failure {
        bool syntax = false;
        size_t byte = 0;
        std::string message;
    };
    Failure failure;
    std::string duplicate;

private:
    // The slot the next value goes into: the root, the end of an array, or the current key.
    Json& Slot() {
        if (open.empty()) return root;
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(nullptr);
            return parent.back();
        }
        return parent[frames.back().key];  // a repeated key is reported; its last value stays, as before
    }
    bool Put(Json value) {
        Slot() = std::move(value);
        if (!frames.empty() && frames.back().isArray) ++frames.back().index;
        return true;
    }
    bool Open(Json empty, bool isArray) {
        Json& slot = Slot();
        slot = std::move(empty);
        open.push_back(&slot);
        frames.emplace_back();
        frames.back().isArray = isArray;
        return true;
    }
    bool Close() {
        open.pop_back();
        frames.pop_back();
        if (!frames.empty() && frames.back().isArray) ++frames.back().index;
        return true;
    }

    Json& root;
    std::vector<Json*> open;  // the arrays and objects being filled, outermost first
    std::vector<Frame> frames;
};

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte where arrays and objects first nest deeper than the limit, or npos. Brackets inside
// strings do not count; the text need not be valid JSON (the parser reports that afterwards).
size_t TooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (inString) {
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > JsonFile::MAX_DEPTH) return i;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return std::string::npos;
}
}  // namespace

bool JsonFile::Parse(const std::string& text, Json& out, std::string& error) {
    if (size_t at = TooDeepAt(text); at != std::string::npos) {
        error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels at " + LineAndColumn(text, at);
        return false;
    }
    Json parsed;
    StrictBuilder builder(parsed);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder);
    } catch (const Json::exception& e) {
        error = std::string("cannot be read: ") + e.what();
        return false;
    }
    if (!ok) {
        const auto& f = builder.failure;
        error = f.syntax
                    ? "syntax error at " + LineAndColumn(text, f.byte > 0 ? f.byte - 1 : 0) + ": " + f.message
                    : f.message;
        return false;
    }
    if (!builder.duplicate.empty()) {
        error = builder.duplicate;
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool JsonFile::Load(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), out, error);
}
