#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

class Archive;
class Object;
class Component;

// Names of an enum's values, for scene data. Declare next to the enum, found by argument lookup:
//   inline constexpr engine::EnumName<EColor> kEColorNames[] = {{EColor::Red, "Red"}, ...};
//   constexpr std::span<const engine::EnumName<EColor>> EnumNames(EColor) { return kEColorNames; }
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// Scene data (scenes, templates, assets) rejects unknown fields and accepts enum names; JSON
// records ignore unknown members and store enums as numbers.
enum class ArchiveMode { Scene, Record };

// One registered kind of a polymorphic record (see RecordKinds.h).
struct RecordKind {
    std::string fullName;
    std::string shortName;
    std::type_index type = std::type_index(typeid(void));
    std::function<void(void* uniquePtrSlot)> create;  // makes a new Derived into a unique_ptr<Base>
    std::function<void(Archive&, void* base)> fields;  // runs Derived::Fields on a Base*
    // Copies a Derived (given as Base*) into another, field by field, through a copying archive.
    void (*clone)(Archive&, void* base, const void* sourceBase) = nullptr;
};

namespace detail {
// Null with the reason in `error` when no kind of the base has the name (or it is ambiguous).
const RecordKind* FindRecordKind(std::type_index base, std::string_view name, std::string& error);
const RecordKind* FindRecordKindOf(std::type_index base, std::type_index dynamic);
std::string EscapePointerToken(std::string_view key);
// Appends the escaped token to a JSON pointer being built.
void AppendPointerToken(std::string& pointer, std::string_view key);
// Shortest text that reads back as the same float.
double ShortestDouble(float value);
}  // namespace detail

// Lets a type keep Fields, OnBeforeSave and OnAfterLoad non-public: `friend struct engine::ArchiveAccess;`.
struct ArchiveAccess {
    template <class T>
    static constexpr bool HasFields = requires(T& t, Archive& a) { t.Fields(a); };
    template <class T>
    static constexpr bool HasAfterLoad = requires(T& t) { t.OnAfterLoad(); };
    template <class T>
    static constexpr bool HasBeforeSave = requires(T& t) { t.OnBeforeSave(); };

    template <class T>
    static void Fields(T& t, Archive& a) {
        t.Fields(a);
    }
    template <class T>
    static void AfterLoad(T& t) {
        t.OnAfterLoad();
    }
    template <class T>
    static void BeforeSave(T& t) {
        t.OnBeforeSave();
    }
};

// What a reference found in the data points at. While checking, `object` is null and `components`
// lists the planned components of the target object.
struct RefTarget {
    Object* object = nullptr;
    Component* component = nullptr;
    const std::vector<Component*>* components = nullptr;
};
// Checks that a target suits the reference and, when `apply`, assigns it.
using RefSetter = std::function<bool(const RefTarget& target, bool apply)>;

// How a writer names objects and components that a reference points at.
class ArchiveRefWriter {
public:
    virtual ~ArchiveRefWriter() = default;
    // The id to store for the target; nullopt when it can't be expressed (stored as null).
    virtual std::optional<std::string> IdFor(Object* object, Component* component) = 0;
};

struct PendingRef {
    std::string path;
    std::string id;
    std::string expected;  // type name for messages
    RefSetter set;
    const void* slot = nullptr;  // the Ref field being read
};

// Assigns a reference field (`slot`, a Ref<T>) from a target as the data's setter would; false
// when the target doesn't suit.
using RefApply = bool (*)(void* slot, const RefTarget& target);

// Where a copying archive sends the reference fields it copies: a reference into the tree being
// copied must point into the copy, which exists only once every object is made.
class CloneRefs {
public:
    virtual ~CloneRefs() = default;
    // `sourceSlot` is the Ref field copied from, holding `object` (a Ref<Object>) or `component`
    // (any other Ref); `slot` has been given the same value already.
    virtual void Redirect(const void* sourceSlot, Object* object, Component* component, void* slot, RefApply apply) = 0;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) };
};
// References to data assets and templates: a stored name plus a check that it resolves.
template <class T>
concept NamedReference = requires(T& t, const T& c, std::string s) {
    { c.Name() } -> std::convertible_to<std::string>;
    t.SetName(s);
    { T::CheckName(s) } -> std::convertible_to<std::string>;
};
}  // namespace detail

// The one object passed to every `template <class Archive> void Fields(Archive& ar)`. It reads a
// record from JSON or writes it to JSON; `ar.Field("key", member)` serves both directions.
// Reading stops at the first fault, recorded with its JSON path (see Error()).
class Archive {
public:
    static Archive ForReading(ArchiveMode mode, std::string file);
    static Archive ForWriting(ArchiveMode mode, std::string file);
    // Copies records field by field from a source of the same type (CloneRecord), without JSON.
    // It counts as reading, so the checks records make after reading run on the copy too. With
    // `fromLive`, values go through what a write and a read back would do to them (rotations are
    // normalised, non-finite floats become finite, storage callbacks run on both sides), so that
    // a copy of a live object is the one the data round trip made.
    static Archive ForCloning(std::string file, bool fromLive, CloneRefs* refs);

    bool Reading() const { return _reading; }
    bool Writing() const { return !_reading; }
    bool Cloning() const { return _cloning; }
    ArchiveMode Mode() const { return _mode; }

    template <class T>
    void Field(std::string_view key, T& value);

    // Fails reading or writing at the current JSON path.
    void Fail(std::string_view message);
    bool Failed() const { return !_error.empty(); }
    // "file: /json/path: message", or empty.
    const std::string& Error() const { return _error; }
    const std::string& Path() const { return _path; }
    // The type of the component whose fields are being read ("" outside one), so that a check
    // deep inside a record can name its owner.
    const std::string& ReadingComponent() const { return _component ? *_component : kNoComponent; }

    // --- driving (loaders, registries) ---
    // Reads the value at `j` into `value`; `path` is the JSON pointer of `j` for messages.
    template <class T>
    void ReadValue(const OrderedJson& j, std::string path, T& value);
    template <class T>
    void WriteValue(OrderedJson& j, std::string path, T& value);
    // Reads or writes a record's Fields at the node last given to ReadValue/WriteValue; used by
    // type-erased callers (components, record kinds).
    template <class T>
    void Record(T& record);

    // Runs `f` with the archive positioned at `j` (reading) or `out` (writing), for type-erased
    // callers that then call Record.
    template <class F>
    void At(const OrderedJson& j, std::string path, F&& f) {
        std::string saved = std::exchange(_path, std::move(path));
        const OrderedJson* savedNode = std::exchange(_node, &j);
        f();
        _node = savedNode;
        _path = std::move(saved);
    }
    template <class F>
    void AtOut(OrderedJson& out, std::string path, F&& f) {
        std::string saved = std::exchange(_path, std::move(path));
        OrderedJson* savedNode = std::exchange(_outNode, &out);
        f();
        _outNode = savedNode;
        _path = std::move(saved);
    }
    // Copies `source` into `record` (copying archives only). With `node`, the data `source` was
    // read from: only the fields it gives are copied, as reading it again would set only those.
    template <class T>
    void CloneRecord(T& record, const T& source, const OrderedJson* node);
    // The data of the record the next CloneRecord through a type-erased caller copies (null: all).
    void SetCloneNode(const OrderedJson* node) { _cloneNode = node; }
    // Room for copying `records` components at once, so a copy doesn't grow its lists as it goes.
    void ReserveForCopying(std::size_t records) {
        _afterLoad.reserve(records);
        _cloneFrames.reserve(8);
    }
    const OrderedJson* CloneNode() const { return _cloneNode; }

    // One step down the JSON path for messages, undone when it ends: for drivers that walk the
    // data themselves (scene builders) and for Read.
    class PathScope {
    public:
        PathScope(Archive& a, std::string_view token) : _a(a), _size(a._path.size()) {
            _a._path += '/';
            detail::AppendPointerToken(_a._path, token);
        }
        PathScope(Archive& a, std::size_t index) : _a(a), _size(a._path.size()) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
            _a._path += '/';
            _a._path.append(digits, end);
        }
        ~PathScope() { _a._path.resize(_size); }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        Archive& _a;
        std::size_t _size;
    };

    // Reads `j` into `value` at the current path (see PathScope).
    template <class T>
    void ReadHere(const OrderedJson& j, T& value) {
        if (!Failed()) Read(j, value);
    }
    // Runs `f` with the archive positioned at `j`, the path as it is.
    template <class F>
    void AtHere(const OrderedJson& j, F&& f) {
        const OrderedJson* savedNode = std::exchange(_node, &j);
        f();
        _node = savedNode;
    }

    // Fails at the given JSON path.
    void FailAt(std::string path, std::string_view message) {
        std::string saved = std::exchange(_path, std::move(path));
        Fail(message);
        _path = std::move(saved);
    }

    void SetRefWriter(ArchiveRefWriter* writer) { _refWriter = writer; }
    // References are allowed only where a loader resolves them (scene data).
    void AllowReferences(bool allow) { _refsAllowed = allow; }
    std::vector<PendingRef>& PendingRefs() { return _pendingRefs; }
    // Runs the queued OnAfterLoad callbacks (innermost first) and clears them. Loaders call it
    // once references are resolved, so callbacks see the final values.
    void RunAfterLoad();
    std::size_t AfterLoadCount() const { return _afterLoad.size(); }

private:
    Archive(bool reading, ArchiveMode mode, std::string file)
        : _reading(reading), _mode(mode), _file(std::move(file)) {}

    struct Frame {
        const OrderedJson* in = nullptr;
        OrderedJson* out = nullptr;
        std::size_t consumedFrom = 0;  // this frame's keys in _consumed start here
    };


    template <class T>
    void Read(const OrderedJson& j, T& v);
    template <class T>
    void Write(OrderedJson& j, T& v);
    template <class T>
    void Clone(T& v, const T& source, const OrderedJson* node);
    template <class T>
    static bool ApplyRef(void* slot, const RefTarget& t);
    void CloneFloat(float& v, float source);
    void CloneFloat(double& v, double source);
    template <class T>
    void ReadRecord(const OrderedJson& j, T& rec);
    template <class T>
    void WriteRecord(OrderedJson& j, T& rec);
    template <class I>
    void ReadInteger(const OrderedJson& j, I& v);
    template <class F>
    void ReadFloat(const OrderedJson& j, F& v);
    void WriteFloat(OrderedJson& j, double v, bool isFloat);
    bool ReadFloats(const OrderedJson& j, float* out, int count);
    template <class E>
    void ReadEnum(const OrderedJson& j, E& v);
    template <class E>
    void WriteEnum(OrderedJson& j, E v);
    void ReadColor(const OrderedJson& j, Color& c);
    void ReadQuat(const OrderedJson& j, Quat& q);
    void CheckUnknownKeys(const Frame& f, std::string_view typeName);
    void AddPendingRef(const OrderedJson& j, std::string expected, RefSetter set, const void* slot);
    std::optional<std::string> WriteRefId(Object* object, Component* component);
    static std::string_view KindName(const OrderedJson& j);

    bool _reading;
    ArchiveMode _mode;
    bool _refsAllowed = false;
    std::string _file;
    std::string _path;
    std::string _error;
    std::vector<Frame> _frames;
    // Keys read by the open frames, innermost last: one buffer for all records read.
    std::vector<const std::string*> _consumed;
    const OrderedJson* _node = nullptr;
    OrderedJson* _outNode = nullptr;
    ArchiveRefWriter* _refWriter = nullptr;
    std::vector<PendingRef> _pendingRefs;
    std::vector<std::function<void()>> _afterLoad;

    struct CloneFrame {
        char* to;
        const char* from;
        std::size_t size;
        const OrderedJson* node;  // the source's data, or null: every field
        std::size_t next = 0;     // in `node`, the member after the one found last
    };
    // The member `key` of an object node (null: none), looked for from `next` on and then from
    // the start, since fields mostly come in the order they were written; `next` moves past it.
    static const OrderedJson* FindMember(const OrderedJson& node, std::string_view key, std::size_t& next);
    const OrderedJson* _cloneNode = nullptr;
    bool _cloning = false;
    bool _cloneFromLive = false;
    CloneRefs* _cloneRefs = nullptr;
    std::vector<CloneFrame> _cloneFrames;
    const std::string* _component = nullptr;
    static inline const std::string kNoComponent;
};

// --- templates -------------------------------------------------------------------------------

template <class T>
void Archive::Field(std::string_view key, T& value) {
    if (_cloning) {
        if (Failed() || _cloneFrames.empty()) return;
        // The field sits at the same place in the source as in the record being filled.
        CloneFrame& f = _cloneFrames.back();
        const OrderedJson* node = nullptr;
        if (f.node) {
            node = FindMember(*f.node, key, f.next);
            if (!node) return;  // not given: the code default stays
        }
        const char* at = reinterpret_cast<const char*>(&value);
        if (at < f.to || at + sizeof(T) > f.to + f.size)
            return Fail(fmt::format("{}: a field that is not a member of its record can't be copied", key));
        Clone(value, *reinterpret_cast<const T*>(f.from + (at - f.to)), node);
        return;
    }
    if (Failed() || _frames.empty()) return;
    Frame& f = _frames.back();
    if (_reading) {
        if (!f.in) return;
        auto it = f.in->find(key);
        if (it == f.in->end()) return;  // not given: the code default stays
        _consumed.push_back(&it.key());
        PathScope scope(*this, key);
        Read(it.value(), value);
    } else {
        if (!f.out) return;
        PathScope scope(*this, key);
        OrderedJson& slot = (*f.out)[std::string(key)];
        Write(slot, value);
    }
}

template <class T>
void Archive::ReadValue(const OrderedJson& j, std::string path, T& value) {
    if (Failed()) return;
    std::string saved = std::exchange(_path, std::move(path));
    Read(j, value);
    _path = std::move(saved);
}

template <class T>
void Archive::WriteValue(OrderedJson& j, std::string path, T& value) {
    if (Failed()) return;
    std::string saved = std::exchange(_path, std::move(path));
    Write(j, value);
    _path = std::move(saved);
}

template <class T>
void Archive::Record(T& record) {
    if (Failed()) return;
    if (_reading) {
        if (_node) ReadRecord(*_node, record);
    } else if (_outNode) {
        WriteRecord(*_outNode, record);
    }
}

template <class T>
void Archive::ReadRecord(const OrderedJson& j, T& rec) {
    if (!j.is_object()) return Fail(fmt::format("expected an object, found {}", KindName(j)));
    _frames.push_back(Frame{&j, nullptr, _consumed.size()});
    const OrderedJson* savedNode = std::exchange(_node, &j);
    const std::string* savedComponent = _component;
    if constexpr (std::is_base_of_v<Component, T>) _component = &FullTypeName<T>();
    ArchiveAccess::Fields(rec, *this);
    _component = savedComponent;
    _node = savedNode;
    const Frame f = _frames.back();
    _frames.pop_back();
    if (!Failed() && _mode == ArchiveMode::Scene) CheckUnknownKeys(f, FullTypeName<T>());
    _consumed.resize(f.consumedFrom);
    if (Failed()) return;
    if constexpr (ArchiveAccess::HasAfterLoad<T>) _afterLoad.push_back([&rec] { ArchiveAccess::AfterLoad(rec); });
}

template <class T>
void Archive::WriteRecord(OrderedJson& j, T& rec) {
    if constexpr (ArchiveAccess::HasBeforeSave<T>) ArchiveAccess::BeforeSave(rec);
    j = OrderedJson::object();
    _frames.push_back(Frame{nullptr, &j, _consumed.size()});
    OrderedJson* savedNode = std::exchange(_outNode, &j);
    ArchiveAccess::Fields(rec, *this);
    _outNode = savedNode;
    _frames.pop_back();
}

template <class I>
void Archive::ReadInteger(const OrderedJson& j, I& v) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(L::max()))
            return Fail(fmt::format("{} is out of range ({} to {})", u, +L::min(), +L::max()));
        v = static_cast<I>(u);
    } else if (j.is_number_integer()) {
        const auto s = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (s < 0) return Fail(fmt::format("{} is out of range ({} to {})", s, +L::min(), +L::max()));
            if (static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(L::max()))
                return Fail(fmt::format("{} is out of range ({} to {})", s, +L::min(), +L::max()));
        } else {
            if (s < static_cast<std::int64_t>(L::min()) || s > static_cast<std::int64_t>(L::max()))
                return Fail(fmt::format("{} is out of range ({} to {})", s, +L::min(), +L::max()));
        }
        v = static_cast<I>(s);
    } else if (j.is_number_float()) {
        // 3.0 is an integer written by a tool that only knows doubles; 3.5 is not.
        const double d = j.get<double>();
        if (std::trunc(d) != d) return Fail(fmt::format("expected an integer, found {}", d));
        if (d < static_cast<double>(L::min()) || d > static_cast<double>(L::max()))
            return Fail(fmt::format("{} is out of range ({} to {})", d, +L::min(), +L::max()));
        v = static_cast<I>(d);
    } else {
        Fail(fmt::format("expected an integer, found {}", KindName(j)));
    }
}

template <class F>
void Archive::ReadFloat(const OrderedJson& j, F& v) {
    if (!j.is_number()) return Fail(fmt::format("expected a number, found {}", KindName(j)));
    const double d = j.get<double>();
    if constexpr (std::is_same_v<F, float>) {
        // Beyond half an ulp over the largest float a value rounds to infinity.
        if (!std::isfinite(d) || std::fabs(d) >= 3.4028235677973366e38)
            return Fail(fmt::format("{} is out of range for a float", d));
    }
    v = static_cast<F>(d);
}

template <class E>
void Archive::ReadEnum(const OrderedJson& j, E& v) {
    using U = std::underlying_type_t<E>;
    if (j.is_string()) {
        if constexpr (detail::HasEnumNames<E>) {
            if (_mode == ArchiveMode::Scene) {
                const auto& s = j.get_ref<const std::string&>();
                for (const auto& n : EnumNames(E{}))
                    if (n.name == s) {
                        v = n.value;
                        return;
                    }
                return Fail(fmt::format("'{}' is not a value of {}", s, FullTypeName<E>()));
            }
        }
        return Fail(fmt::format("expected a number for {}, found a string", FullTypeName<E>()));
    }
    if (!j.is_number()) return Fail(fmt::format("expected a value of {}, found {}", FullTypeName<E>(), KindName(j)));
    U raw{};
    ReadInteger(j, raw);
    if (Failed()) return;
    if constexpr (detail::HasEnumNames<E>) {
        bool known = false;
        for (const auto& n : EnumNames(E{}))
            if (static_cast<U>(n.value) == raw) known = true;
        if (!known) return Fail(fmt::format("{} is not a value of {}", +raw, FullTypeName<E>()));
    }
    v = static_cast<E>(raw);
}

template <class E>
void Archive::WriteEnum(OrderedJson& j, E v) {
    if constexpr (detail::HasEnumNames<E>) {
        if (_mode == ArchiveMode::Scene) {
            for (const auto& n : EnumNames(E{}))
                if (n.value == v) {
                    j = std::string(n.name);
                    return;
                }
        }
    }
    j = static_cast<std::underlying_type_t<E>>(v);
}

template <class T>
void Archive::Read(const OrderedJson& j, T& v) {
    if (Failed()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Fail(fmt::format("expected true or false, found {}", KindName(j)));
        v = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloat(j, v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Fail(fmt::format("expected a string, found {}", KindName(j)));
        v = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(j, v);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        constexpr int n = T::length();
        float tmp[n];
        if (!ReadFloats(j, tmp, n)) return;
        for (int i = 0; i < n; ++i) v[i] = tmp[i];
    } else if constexpr (std::is_same_v<T, Quat>) {
        ReadQuat(j, v);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(j, v);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return Fail(fmt::format("expected an array, found {}", KindName(j)));
        using E = typename T::value_type;
        T out;
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size() && !Failed(); ++i) {
            PathScope scope(*this, i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                Read(j[i], b);
                out[i] = b;
            } else {
                Read(j[i], out[i]);
            }
        }
        if (Failed()) return;
        // Queued callbacks and reference setters hold addresses inside `out`: swap the buffer, not
        // the elements, so those addresses stay valid.
        v.swap(out);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!v) v.emplace();
        Read(j, *v);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*v.Get())>;
        if (!_refsAllowed) return Fail("references to objects are only allowed in scene data");
        if (j.is_null()) {
            v.Reset();
            return;
        }
        Ref<Target>* slot = &v;
        AddPendingRef(j, FullTypeName<Target>(), [slot](const RefTarget& t, bool apply) -> bool {
            if constexpr (std::is_same_v<Target, Object>) {
                if (apply) *slot = Ref<Object>(t.object);
                return true;
            } else {
                Target* found = nullptr;
                if (t.component) {
                    found = dynamic_cast<Target*>(t.component);
                } else if (t.components) {
                    for (Component* c : *t.components)
                        if ((found = dynamic_cast<Target*>(c))) break;
                }
                if (!found) return false;
                if (apply) *slot = Ref<Target>(found);
                return true;
            }
        }, slot);
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_object()) return Fail(fmt::format("expected an object with a type, found {}", KindName(j)));
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            PathScope scope(*this, "type");
            return Fail(fmt::format("expected the name of a kind of {}", FullTypeName<Base>()));
        }
        std::string why;
        const RecordKind* kind = detail::FindRecordKind(typeid(Base), type->get_ref<const std::string&>(), why);
        if (!kind) {
            PathScope scope(*this, "type");
            return Fail(why);
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "fields" && _mode == ArchiveMode::Scene) {
                PathScope scope(*this, it.key());
                return Fail("unknown member (a polymorphic record has \"type\" and \"fields\")");
            }
        T made;
        kind->create(&made);
        static const OrderedJson kEmpty = OrderedJson::object();
        auto fields = j.find("fields");
        PathScope scope(*this, "fields");
        const OrderedJson* savedNode = std::exchange(_node, fields == j.end() ? &kEmpty : &*fields);
        kind->fields(*this, made.get());
        _node = savedNode;
        if (Failed()) return;
        v = std::move(made);
    } else if constexpr (detail::NamedReference<T>) {
        if (j.is_null()) {
            v.SetName(std::string());
            return;
        }
        if (!j.is_string()) return Fail(fmt::format("expected a name, found {}", KindName(j)));
        const auto& name = j.get_ref<const std::string&>();
        if (!name.empty()) {
            std::string why = T::CheckName(name);
            if (!why.empty()) return Fail(why);
        }
        v.SetName(name);
    } else if constexpr (ArchiveAccess::HasFields<T>) {
        ReadRecord(j, v);
    } else {
        static_assert(sizeof(T) == 0, "this type can't be a stored field: give it a Fields function");
    }
}

template <class T>
void Archive::Write(OrderedJson& j, T& v) {
    if (Failed()) return;
    if constexpr (std::is_same_v<T, bool>) {
        j = v;
    } else if constexpr (std::is_integral_v<T>) {
        j = v;
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteFloat(j, static_cast<double>(v), std::is_same_v<T, float>);
    } else if constexpr (std::is_same_v<T, std::string>) {
        j = v;
    } else if constexpr (std::is_enum_v<T>) {
        WriteEnum(j, v);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        j = OrderedJson::array();
        for (int i = 0; i < T::length(); ++i) WriteFloat(j.emplace_back(), v[i], true);
    } else if constexpr (std::is_same_v<T, Quat>) {
        j = OrderedJson::array();
        const float parts[4] = {v.x, v.y, v.z, v.w};
        for (float p : parts) WriteFloat(j.emplace_back(), p, true);
    } else if constexpr (std::is_same_v<T, Color>) {
        j = OrderedJson::object();
        WriteFloat(j["r"], v.r, true);
        WriteFloat(j["g"], v.g, true);
        WriteFloat(j["b"], v.b, true);
        WriteFloat(j["a"], v.a, true);
    } else if constexpr (detail::IsVector<T>::value) {
        j = OrderedJson::array();
        for (std::size_t i = 0; i < v.size() && !Failed(); ++i) {
            PathScope scope(*this, i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                j.push_back(static_cast<bool>(v[i]));
            } else {
                OrderedJson element;
                Write(element, v[i]);
                j.push_back(std::move(element));
            }
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (!v) {
            j = nullptr;
        } else {
            Write(j, *v);
        }
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*v.Get())>;
        Target* target = v.Get();
        if (!target) {
            j = nullptr;
            return;
        }
        std::optional<std::string> id;
        if constexpr (std::is_same_v<Target, Object>) {
            id = WriteRefId(target, nullptr);
        } else {
            id = WriteRefId(nullptr, dynamic_cast<Component*>(target));
        }
        if (id) {
            j = *id;
        } else {
            j = nullptr;
        }
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (!v) {
            j = nullptr;
            return;
        }
        const RecordKind* kind = detail::FindRecordKindOf(typeid(Base), typeid(*v));
        if (!kind) return Fail(fmt::format("{} is not a registered kind of {}", detail::DottedTypeName(typeid(*v).name()),
                                           FullTypeName<Base>()));
        j = OrderedJson::object();
        j["type"] = kind->fullName;
        OrderedJson& fields = j["fields"];
        PathScope scope(*this, "fields");
        OrderedJson* savedNode = std::exchange(_outNode, &fields);
        kind->fields(*this, v.get());
        _outNode = savedNode;
    } else if constexpr (detail::NamedReference<T>) {
        j = std::string(v.Name());
    } else if constexpr (ArchiveAccess::HasFields<T>) {
        WriteRecord(j, v);
    } else {
        static_assert(sizeof(T) == 0, "this type can't be a stored field: give it a Fields function");
    }
}

template <class T>
void Archive::CloneRecord(T& record, const T& source, const OrderedJson* node) {
    if (!_cloning || Failed()) return;
    if constexpr (ArchiveAccess::HasBeforeSave<T>)
        if (_cloneFromLive) ArchiveAccess::BeforeSave(const_cast<T&>(source));
    if constexpr (ArchiveAccess::HasFields<T>) {
        _cloneFrames.push_back(
            CloneFrame{reinterpret_cast<char*>(&record), reinterpret_cast<const char*>(&source), sizeof(T), node});
        ArchiveAccess::Fields(record, *this);
        _cloneFrames.pop_back();
    }
    if (Failed()) return;
    if constexpr (ArchiveAccess::HasAfterLoad<T>) _afterLoad.push_back([&record] { ArchiveAccess::AfterLoad(record); });
}

template <class T>
bool Archive::ApplyRef(void* slotAddress, const RefTarget& t) {
    auto* slot = static_cast<Ref<T>*>(slotAddress);
    if constexpr (std::is_same_v<T, Object>) {
        *slot = Ref<Object>(t.object);
        return true;
    } else {
        T* found = nullptr;
        if (t.component) {
            found = dynamic_cast<T*>(t.component);
        } else if (t.components) {
            for (Component* c : *t.components)
                if ((found = dynamic_cast<T*>(c))) break;
        }
        if (!found) return false;
        *slot = Ref<T>(found);
        return true;
    }
}

template <class T>
void Archive::Clone(T& v, const T& src, const OrderedJson* node) {
    if (Failed()) return;
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string> || std::is_enum_v<T> ||
                  std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                  std::is_same_v<T, Color>) {
        if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
            for (int i = 0; i < T::length(); ++i) CloneFloat(v[i], src[i]);
        } else if constexpr (std::is_same_v<T, Color>) {
            CloneFloat(v.r, src.r);
            CloneFloat(v.g, src.g);
            CloneFloat(v.b, src.b);
            CloneFloat(v.a, src.a);
        } else {
            v = src;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        CloneFloat(v, src);
    } else if constexpr (std::is_same_v<T, Quat>) {
        if (!_cloneFromLive) {
            v = src;
            return;
        }
        // As stored: four floats, normalised when read back.
        float p[4] = {src.x, src.y, src.z, src.w};
        for (float& f : p) CloneFloat(f, f);
        const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2] + p[3] * p[3]);
        if (len < 1e-6f) return Fail("a rotation quaternion can't be zero");
        v = Quat(p[3] / len, p[0] / len, p[1] / len, p[2] / len);
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename T::value_type;
        if constexpr (std::is_same_v<E, bool>) {
            v = src;
        } else {
            T out;
            out.resize(src.size());
            const bool elements = node && node->is_array() && node->size() == src.size();
            for (std::size_t i = 0; i < src.size() && !Failed(); ++i) Clone(out[i], src[i], elements ? &(*node)[i] : nullptr);
            if (Failed()) return;
            // Queued callbacks and reference slots hold addresses inside `out`: swap the buffer.
            v.swap(out);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (!src) {
            v.reset();
            return;
        }
        if (!v) v.emplace();
        Clone(*v, *src, node);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*v.Get())>;
        Target* target = src.Get();
        v = src;  // outside the copied tree, or empty: the same target
        if (!_cloneRefs) return;
        if constexpr (std::is_same_v<Target, Object>) {
            _cloneRefs->Redirect(&src, target, nullptr, &v, &ApplyRef<Target>);
        } else {
            _cloneRefs->Redirect(&src, nullptr, target ? dynamic_cast<Component*>(target) : nullptr, &v, &ApplyRef<Target>);
        }
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (!src) {
            v.reset();
            return;
        }
        const RecordKind* kind = detail::FindRecordKindOf(typeid(Base), typeid(*src));
        if (!kind || !kind->clone)
            return Fail(fmt::format("{} is not a registered kind of {}", detail::DottedTypeName(typeid(*src).name()),
                                    FullTypeName<Base>()));
        T made;
        kind->create(&made);
        static const OrderedJson kNoFields = OrderedJson::object();
        const OrderedJson* fields = nullptr;
        if (node && node->is_object()) {
            auto it = node->find("fields");
            fields = it == node->end() ? &kNoFields : &*it;
        }
        _cloneNode = fields;
        kind->clone(*this, made.get(), src.get());
        if (Failed()) return;
        v = std::move(made);
    } else if constexpr (detail::NamedReference<T>) {
        v.SetName(std::string(src.Name()));
    } else if constexpr (ArchiveAccess::HasFields<T>) {
        CloneRecord(v, src, node);
    } else {
        static_assert(sizeof(T) == 0, "this type can't be a stored field: give it a Fields function");
    }
}

}  // namespace engine
