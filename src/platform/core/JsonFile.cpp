#include "platform/core/JsonFile.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {
struct Frame {
    bool isArray = false;
    size_t index = 0;
    std::string key;
    std::set<std::string> keys;
};

std::string Where(const std::vector<Frame>& stack) {
    std::string path;
    for (auto& f : stack)
        path += f.isArray ? "[" + std::to_string(f.index) + "]" : (path.empty() ? "" : ".") + f.key;
    return path.empty() ? "top level" : path;
}

void ValueDone(std::vector<Frame>& stack) {
    if (!stack.empty() && stack.back().isArray) ++stack.back().index;
}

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
    std::vector<Frame> stack;
    std::string duplicate;
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                stack.push_back({});
                break;
            case Json::parse_event_t::array_start:
                stack.emplace_back();
                stack.back().isArray = true;
                break;
            case Json::parse_event_t::key: {
                std::string key = parsed.get<std::string>();
                Frame& f = stack.back();
                f.key = key;
                if (!f.keys.insert(key).second && duplicate.empty())
                    duplicate = "duplicate key \"" + key + "\" at " + Where(stack);
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                stack.pop_back();
                ValueDone(stack);
                break;
            case Json::parse_event_t::value:
                ValueDone(stack);
                break;
        }
        return true;
    };
    try {
        out = Json::parse(text, callback);
    } catch (const Json::parse_error& e) {
        error = "syntax error at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + e.what();
        return false;
    } catch (const Json::exception& e) {
        // A value the parser cannot hold, such as a number too large for a double; the stack still
        // says where the parser was.
        error = "bad value at " + Where(stack) + ": " + e.what();
        return false;
    }
    if (!duplicate.empty()) {
        error = duplicate;
        return false;
    }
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
