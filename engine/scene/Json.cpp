#include "engine/scene/Json.h"

namespace engine {

namespace {

// Nesting depth of the text, counted before parsing so a hostile document can't exhaust the
// stack of the parser or of the tree's destructor.
int MaxDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string_view what, const Limits& limits,
                                       std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = fmt::format("{}: too large ({} bytes, at most {})", what, text.size(), limits.maxBytes);
        return std::nullopt;
    }
    if (MaxDepth(text) > limits.maxDepth) {
        error = fmt::format("{}: nested deeper than {} levels", what, limits.maxDepth);
        return std::nullopt;
    }
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        error = fmt::format("{}: malformed JSON: {}", what, e.what());
        return std::nullopt;
    }
}

std::string Json::Dump(const OrderedJson& j, int indent) {
    return j.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine
