#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class TweenHandle;

// An id for kill-by-id: empty, an integer, a string, a pointer (a target, or anything whose
// address names it) or another tween. Ids of different kinds never match.
class TweenId {
public:
    enum class Kind : std::uint8_t { None, Int, Text, Pointer, Tween };

    TweenId() = default;
    TweenId(int value) : _kind(Kind::Int), _int(value) {}
    TweenId(std::int64_t value) : _kind(Kind::Int), _int(value) {}
    TweenId(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}
    TweenId(std::string_view text) : _kind(Kind::Text), _text(text) {}
    TweenId(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}
    // A pointer names its most derived object, so a component matches through any of its bases.
    template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>>
    TweenId(T* pointer) : _kind(Kind::Pointer), _pointer(IdentityOf(pointer)) {}
    TweenId(const TweenHandle& tween);

    Kind GetKind() const { return _kind; }
    bool Empty() const { return _kind == Kind::None; }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        if (a._kind != b._kind) return false;
        switch (a._kind) {
            case Kind::None: return true;
            case Kind::Int:
            case Kind::Tween: return a._int == b._int;
            case Kind::Text: return a._text == b._text;
            case Kind::Pointer: return a._pointer == b._pointer;
        }
        return false;
    }

    template <class T>
    static const void* IdentityOf(T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(p);
        } else {
            return static_cast<const void*>(p);
        }
    }

private:
    Kind _kind = Kind::None;
    std::int64_t _int = 0;
    std::string _text;
    const void* _pointer = nullptr;
};

}  // namespace engine
