/*
 * Supplies the slot counter for type lookups and the parser that cuts a type's dotted name out of
 * a compiler's function signature.
 */
#include "engine/core/ComponentType.h"

namespace engine::detail {

int NextLookupSlot() {
    static int next = 0;
    return next++;
}

std::string DottedTypeName(std::string_view s) {
    // GCC and Clang: "... RawTypeName() [with T = Ns::Foo; ...]" or "[T = Ns::Foo]".
    auto at = s.find("T = ");
    if (at == std::string_view::npos) return std::string(s);
    s = s.substr(at + 4);
    int angle = 0;
    std::size_t end = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') ++angle;
        else if (s[i] == '>') --angle;
        else if (angle == 0 && (s[i] == ';' || s[i] == ']')) {
            end = i;
            break;
        }
    }
    s = s.substr(0, end);
    std::string out;
    out.reserve(s.size());
    angle = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') ++angle;
        if (s[i] == '>') --angle;
        // Template arguments keep their colons, giving "Ns.Box<A::B>"; ComponentTypeOf then splits
        // at the last dot and gets "Box<A::B>".
        if (angle == 0 && s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace engine::detail
