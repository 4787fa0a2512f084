/*
 * Turns JSON text into an ordered tree under limits on size and nesting, and writes trees back as
 * text. Parsing first tries a strict recursive reader that moves one cursor through the text and
 * collects finished values on shared stacks. When that reader gives up, its partial work is
 * dropped, the depth is counted over the raw text, and the JSON library parses from the start.
 * Only the library path words the syntax errors, so the quick reader needs to report no more than
 * success or failure.
 */
#include "engine/scene/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Nesting depth of the text, counted before parsing so a hostile document can't exhaust the
// stack of the parser or of the tree's destructor.
int MaxDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    // Brackets inside strings don't count, and an escaped quote doesn't end a string:
    // {"a":[1,"]"]} gives 2.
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

// Reads a well-formed document straight into the tree the library's reader makes of it, with a
// fraction of the work: each object and array is allocated once, at its final size, and keys go
// in without a search. It gives up (false) on anything it can't be sure of: malformed text,
// duplicate keys (the library keeps the first place and the last value), integers out of range
// (the library makes them floats), a byte order mark, nesting deeper than the limit. The
// library then reads the text as before, so what is refused, and the message, stay its own.
class TreeReader {
public:
    TreeReader(std::string_view text, int maxDepth)
        : _p(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth) {}

    bool Read(OrderedJson& out) {
        // 0xEF is the first byte of a UTF-8 byte order mark, and no JSON value starts with it.
        if (_p != _end && static_cast<unsigned char>(*_p) == 0xEF) return false;
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        // Anything but space after the value means failure, as in "1 2".
        return _p == _end;
    }

private:
    // Nesting is bounded by the caller's limit and by this, so the reader's own stack stays small;
    // deeper documents are left to the library.
    static constexpr int kDeepest = 512;

    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    // Expects the cursor on the first character of a value, with space already skipped, and leaves
    // it just past the value. Objects and arrays come back here for their contents.
    bool Value(OrderedJson& out) {
        if (_p == _end) return false;
        switch (*_p) {
            case '{': return Object(out);
            case '[': return Array(out);
            case '"':
                out = OrderedJson(OrderedJson::value_t::string);
                return String(out.get_ref<std::string&>());
            case 't': return Literal("true", 4, out, OrderedJson(true));
            case 'f': return Literal("false", 5, out, OrderedJson(false));
            case 'n': return Literal("null", 4, out, OrderedJson(nullptr));
            default: return Number(out);
        }
    }

    // Only the word itself is compared. For "truex" this succeeds, and the caller then fails on
    // the "x", which is neither a comma, a closing bracket nor the end.
    bool Literal(const char* word, std::size_t size, OrderedJson& out, OrderedJson value) {
        if (static_cast<std::size_t>(_end - _p) < size || std::memcmp(_p, word, size) != 0) return false;
        _p += size;
        out = std::move(value);
        return true;
    }

    // The outermost container is depth 1, so a limit of 0 admits only plain values. A failed call
    // leaves the count raised, which does no harm because the whole read is abandoned.
    bool Enter() { return ++_depth <= _maxDepth && _depth <= kDeepest; }

    // After a member or an item: a comma (more follows) or the closing bracket; false otherwise.
    bool Next(char close, bool& more) {
        SkipSpace();
        if (_p == _end) return false;
        // `more` stays true here, so the caller must find another member or item. That is how a
        // trailing comma is refused: in "[1,]" the next value would start at "]".
        if (*_p == ',') {
            ++_p;
            SkipSpace();
            return true;
        }
        if (*_p != close) return false;
        ++_p;
        more = false;
        return true;
    }

    bool Object(OrderedJson& out) {
        if (!Enter()) return false;
        ++_p;
        SkipSpace();
        // The marks show where this object's entries begin on the shared stacks. In
        // {"a":1,"b":{"c":2}} the inner object opens with one value and two keys stacked, so its
        // marks are 1 and 2. On closing it takes "c" and 2, cuts the stacks back to the marks, and
        // the outer loop pushes it as the value of "b".
        const std::size_t valueMark = _values.size();
        const std::size_t keyMark = _keys.size();
        if (_p != _end && *_p == '}') {
            ++_p;
        } else {
            for (bool more = true; more;) {
                if (_p == _end || *_p != '"') return false;
                _keys.emplace_back();
                if (!String(_keys.back())) return false;
                SkipSpace();
                if (_p == _end || *_p != ':') return false;
                ++_p;
                SkipSpace();
                // Read into a local, not a stack slot: nested containers push onto the same
                // vector, which may move its storage and leave a reference dangling.
                OrderedJson v;
                if (!Value(v)) return false;
                _values.push_back(std::move(v));
                if (!Next('}', more)) return false;
            }
        }
        const std::size_t n = _values.size() - valueMark;
        // Must come before the keys are moved out below, since it compares their text.
        if (HasDuplicate(keyMark, n)) return false;
        out = OrderedJson(OrderedJson::value_t::object);
        auto& members = out.get_ref<OrderedJson::object_t&>();
        // The object type is a vector of pairs. Appending directly skips the search for an equal
        // key that its own insertion does, which is valid only because duplicates were ruled out
        // above.
        members.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            members.emplace_back(std::move(_keys[keyMark + i]), std::move(_values[valueMark + i]));
        _keys.resize(keyMark);
        _values.resize(valueMark);
        --_depth;
        return true;
    }

    // Up to 16 keys are compared pairwise, at most 120 comparisons, without any sorting. Larger
    // objects sort views of the keys, so equal ones end up adjacent and the keys themselves keep
    // their order.
    bool HasDuplicate(std::size_t mark, std::size_t n) {
        if (n < 2) return false;
        if (n <= 16) {
            for (std::size_t i = mark + 1; i < mark + n; ++i)
                for (std::size_t k = mark; k < i; ++k)
                    if (_keys[i] == _keys[k]) return true;
            return false;
        }
        _sorted.clear();
        for (std::size_t i = mark; i < mark + n; ++i) _sorted.push_back(_keys[i]);
        std::sort(_sorted.begin(), _sorted.end());
        return std::adjacent_find(_sorted.begin(), _sorted.end()) != _sorted.end();
    }

    bool Array(OrderedJson& out) {
        if (!Enter()) return false;
        ++_p;
        SkipSpace();
        // Items share the value stack with object members, under the same mark scheme; arrays
        // leave the key stack alone.
        const std::size_t mark = _values.size();
        if (_p != _end && *_p == ']') {
            ++_p;
        } else {
            for (bool more = true; more;) {
                OrderedJson v;
                if (!Value(v)) return false;
                _values.push_back(std::move(v));
                if (!Next(']', more)) return false;
            }
        }
        const std::size_t n = _values.size() - mark;
        out = OrderedJson(OrderedJson::value_t::array);
        auto& items = out.get_ref<OrderedJson::array_t&>();
        items.reserve(n);
        for (std::size_t i = 0; i < n; ++i) items.push_back(std::move(_values[mark + i]));
        _values.resize(mark);
        --_depth;
        return true;
    }

    // At the opening quote; appends the decoded text to `s`.
    bool String(std::string& s) {
        ++_p;
        const char* start = _p;
        // Fast path: a run of plain ASCII is appended in one go. An escape, a control character or
        // a non-ASCII byte ends it, and the loop below carries on from that byte.
        while (_p != _end) {
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                s.append(start, _p);
                ++_p;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++_p;
        }
        s.append(start, _p);
        while (_p != _end) {
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                ++_p;
                return true;
            }
            // Raw control characters, line breaks included, are not allowed inside a JSON string;
            // they must be escaped.
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(s)) return false;
            } else if (c < 0x80) {
                s += static_cast<char>(c);
                ++_p;
            } else if (!Utf8(s)) {
                return false;
            }
        }
        return false;
    }

    bool Escape(std::string& s) {
        ++_p;
        if (_p == _end) return false;
        const char c = *_p++;
        switch (c) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t cp = 0;
        if (!Hex4(cp)) return false;
        // A low surrogate has meaning only after a high one, so one standing alone is refused.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
            _p += 2;
            std::uint32_t low = 0;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return true;
    }

    // Shifts four digits into `cp`, highest first, so the caller must pass it as zero. Both letter
    // cases are accepted.
    bool Hex4(std::uint32_t& cp) {
        if (_end - _p < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *_p++;
            cp <<= 4;
            if (c >= '0' && c <= '9') {
                cp |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                cp |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                cp |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // A multi-byte sequence as the library accepts it (well-formed UTF-8, no overlong forms or
    // surrogates).
    bool Utf8(std::string& s) {
        const auto c = static_cast<unsigned char>(*_p);
        int size = 0;
        // Bounds for the second byte only; later bytes take the full 0x80 to 0xBF. E0 and F0 raise
        // the lower bound to shut out overlong forms, ED lowers the upper one to shut out
        // surrogates, and F4 lowers it to stop at U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            size = 2;
        } else if (c == 0xE0) {
            size = 3;
            low = 0xA0;
        } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
            size = 3;
        } else if (c == 0xED) {
            size = 3;
            high = 0x9F;
        } else if (c == 0xF0) {
            size = 4;
            low = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3) {
            size = 4;
        } else if (c == 0xF4) {
            size = 4;
            high = 0x8F;
        } else {
            return false;
        }
        // Checked before the bytes are looked at, as the text may end in the middle of a sequence.
        if (_end - _p < size) return false;
        for (int i = 1; i < size; ++i) {
            const auto b = static_cast<unsigned char>(_p[i]);
            if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return false;
        }
        s.append(_p, static_cast<std::size_t>(size));
        _p += size;
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Walks the JSON number grammar first, then converts exactly the characters it covered. The
    // walk is needed because from_chars follows its own grammar and would take forms JSON forbids,
    // such as "1.".
    bool Number(OrderedJson& out) {
        const char* start = _p;
        const bool negative = *_p == '-';
        if (negative) ++_p;
        if (_p == _end) return false;
        if (*_p == '0') {
            // A leading zero ends the integer part. In "01" the number is 0, and the caller then
            // fails on the "1".
            ++_p;
        } else if (*_p >= '1' && *_p <= '9') {
            while (_p != _end && Digit(*_p)) ++_p;
        } else {
            return false;
        }
        bool integer = true;
        if (_p != _end && *_p == '.') {
            integer = false;
            ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            integer = false;
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
        }
        // Without a fraction or exponent the value stays an integer: unsigned when there is no
        // minus sign, signed otherwise. So 5 and -5 are stored as different kinds, and 5.0 as a
        // float.
        if (integer) {
            std::uint64_t magnitude = 0;
            const char* digits = start + (negative ? 1 : 0);
            const auto r = std::from_chars(digits, _p, magnitude);
            if (r.ec != std::errc() || r.ptr != _p) return false;
            if (!negative) {
                out = static_cast<OrderedJson::number_unsigned_t>(magnitude);
                return true;
            }
            constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
            if (magnitude > kMostNegative) return false;
            // 2^63 doesn't fit the signed type, so the lowest value can't be made by negating its
            // magnitude and is given directly.
            out = magnitude == kMostNegative ? std::numeric_limits<OrderedJson::number_integer_t>::min()
                                             : -static_cast<OrderedJson::number_integer_t>(magnitude);
            return true;
        }
        double d = 0;
        const auto r = std::from_chars(start, _p, d);
        // A value outside the range of a double, such as 1e999, is left to the library.
        if (r.ec != std::errc() || r.ptr != _p || !std::isfinite(d)) return false;
        out = static_cast<OrderedJson::number_float_t>(d);
        return true;
    }

    // The cursor and end point into the caller's text, which must outlive the reader.
    const char* _p;
    const char* _end;
    int _maxDepth;
    int _depth = 0;
    // Members and items of the open containers, moved into place when each one closes.
    std::vector<OrderedJson> _values;
    std::vector<std::string> _keys;
    // Scratch for the duplicate check, kept as a member to reuse its storage. Its views go stale
    // once the keys move, so each use clears it first.
    std::vector<std::string_view> _sorted;
};

}  // namespace

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string_view what, const Limits& limits,
                                       std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = fmt::format("{}: too large ({} bytes, at most {})", what, text.size(), limits.maxBytes);
        return std::nullopt;
    }
    // Plain values never enter a container, so the reader alone would accept "1" under a negative
    // limit. Skipping it leaves the depth test below to refuse every text, as the count is at
    // least 0.
    if (limits.maxDepth >= 0) {
        try {
            OrderedJson doc;
            if (TreeReader(text, limits.maxDepth).Read(doc)) return doc;
        } catch (const std::exception&) {
            // Out of memory, most likely: the library's reader says so below.
        }
    }
    // Also reached by valid text that the quick reader declined. With a limit of 1000, a document
    // 600 deep exceeds that reader's own 512, passes here and goes to the library.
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

// Bytes that aren't valid UTF-8 are written as the replacement character instead of throwing, so
// such a string doesn't survive a round trip unchanged. Other non-ASCII text is written as it is,
// and a negative indent puts everything on one line.
std::string Json::Dump(const OrderedJson& j, int indent) {
    return j.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine
