/*
 * Recycles coroutine frames through free lists kept per size class, steps a routine by hand, and
 * cuts class and function names out of signatures. A free frame's own first bytes hold the link to
 * the next one, so the lists need no nodes of their own. The name functions all go through
 * StripSignature, and the views they return point into the signature passed in, so that string
 * must outlive them.
 */
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap as they are.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_freeFrames[kFrameClasses] = {};
// Rounds up: 1 to 64 bytes give class 1, 65 gives class 2. 4032 bytes give 63, the last class with
// a list in use; from 4033 on the result reaches kFrameClasses and the frame bypasses the lists.
std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = g_freeFrames[c]) {
        g_freeFrames[c] = f->next;
        return f;
    }
    // The full class size is allocated, not just the request (100 bytes take 128), because the
    // frame may later serve any other size of its class.
    return ::operator new(c * kFrameStep);
}

void ReserveRoutineFrames(std::size_t perClass, std::size_t maxSize) {
    for (std::size_t c = 1; c <= FrameClass(maxSize) && c < kFrameClasses; ++c) {
        std::size_t have = 0;
        // Frames already free count towards perClass, so repeating a call adds only what is
        // lacking.
        for (FreeFrame* f = g_freeFrames[c]; f && have < perClass; f = f->next) ++have;
        for (; have < perClass; ++have) {
            auto* f = static_cast<FreeFrame*>(::operator new(c * kFrameStep));
            f->next = g_freeFrames[c];
            g_freeFrames[c] = f;
        }
    }
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    // The size must be the one the frame was allocated with, as it alone decides between heap and
    // list.
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = g_freeFrames[c];
    g_freeFrames[c] = f;
}
}  // namespace detail

bool Routine::MoveNext() {
    if (!_h || _h.done()) return false;
    _h.resume();
    // Cleared before the rethrow, so an error surfaces once; the coroutine is then at its end and
    // a further call returns false.
    if (auto error = std::exchange(_h.promise().error, nullptr)) std::rethrow_exception(error);
    return !_h.done();
}

namespace {

// Strips the return type, the parameter list and any "[with T = ...]" from a signature such as
// "engine::Routine Ns::Foo::Bar(int)".
std::string_view StripSignature(std::string_view s) {
    if (auto with = s.find(" [with "); with != std::string_view::npos) s = s.substr(0, with);
    // Qualifiers after the parameter list: "Foo::Run() const &".
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view q : {" const", " volatile", " noexcept", " &&", " &"}) {
            if (s.size() > q.size() && s.substr(s.size() - q.size()) == q) {
                s.remove_suffix(q.size());
                trimmed = true;
            }
        }
    }
    // Parameter list: the last top-level "(...)".
    if (!s.empty() && s.back() == ')') {
        int depth = 0;
        // Going backwards matches nested pairs: in "Bar(std::function<void(int)>)" the depth
        // reaches 2 and falls to 0 only at the parenthesis after Bar.
        for (std::size_t i = s.size(); i-- > 0;) {
            if (s[i] == ')') ++depth;
            else if (s[i] == '(' && --depth == 0) {
                s = s.substr(0, i);
                break;
            }
        }
    }
    // Return type: everything up to the last top-level blank.
    int angle = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') ++angle;
        else if (s[i] == '>') --angle;
        else if (s[i] == ' ' && angle == 0) start = i + 1;
    }
    return s.substr(start);
}

// The last and second-to-last top-level "::" parts.
void SplitLast(std::string_view q, std::string_view& owner, std::string_view& fn) {
    int angle = 0;
    std::size_t last = std::string_view::npos, prev = std::string_view::npos;
    for (std::size_t i = 0; i + 1 < q.size(); ++i) {
        if (q[i] == '<') ++angle;
        else if (q[i] == '>') --angle;
        else if (angle == 0 && q[i] == ':' && q[i + 1] == ':') {
            // For "Ns::Foo::Bar" prev ends at 2 and last at 7, which gives the owner "Foo" and the
            // function "Bar".
            prev = last;
            last = i;
            ++i;
        }
    }
    if (last == std::string_view::npos) {
        owner = {};
        fn = q;
        return;
    }
    fn = q.substr(last + 2);
    const std::size_t ownerStart = prev == std::string_view::npos ? 0 : prev + 2;
    owner = q.substr(ownerStart, last - ownerStart);
}

}  // namespace

std::string_view Routine::QualifiedName(const char* signature) { return StripSignature(signature ? signature : ""); }

std::string_view Routine::DeclaringClassOf(const char* signature) {
    std::string_view owner, fn;
    SplitLast(QualifiedName(signature), owner, fn);
    return owner;
}

std::string_view Routine::FunctionNameOf(const char* signature) {
    std::string_view owner, fn;
    SplitLast(QualifiedName(signature), owner, fn);
    return fn;
}

}  // namespace engine
