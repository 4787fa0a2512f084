/*
 * Handles leaf values, error text and deferred work for the header's templates, which recurse
 * through a record's fields and call in here. The functions share _path, which PathScope lengthens
 * and restores and which messages quote, and _error, which once set makes the remaining steps
 * return early. References and OnAfterLoad callbacks are only queued during reading, because their
 * targets may not exist yet; a loader resolves the references and then calls RunAfterLoad.
 */
#include "engine/scene/Archive.h"

#include <algorithm>

namespace engine {

const OrderedJson* Archive::FindMember(const OrderedJson& node, std::string_view key, std::size_t& next) {
    if (!node.is_object()) return nullptr;
    const auto& members = node.get_ref<const OrderedJson::object_t&>();
    const auto begin = members.begin();
    const std::size_t n = members.size();
    // After the last member was found, next equals n, and the search starts again from 0.
    const std::size_t from = next < n ? next : 0;
    auto look = [&](std::size_t lo, std::size_t hi) -> const OrderedJson* {
        for (std::size_t i = lo; i < hi; ++i) {
            const auto& member = *(begin + static_cast<std::ptrdiff_t>(i));
            if (member.first != key) continue;
            next = i + 1;
            return &member.second;
        }
        return nullptr;
    };
    if (const OrderedJson* found = look(from, n)) return found;
    // With members a, b, c, d and next at 2, looking for b fails over c and d, then finds it here
    // and sets next back to 2. A miss leaves next as it was.
    return look(0, from);
}


namespace detail {

void AppendPointerToken(std::string& pointer, std::string_view key) {
    // A plain loop: find_first_of searches the set once per character.
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) {
        pointer += key;
        return;
    }
    // One pass over the input, so the '~' of an escape just written isn't escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
}

std::string EscapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    AppendPointerToken(out, key);
    return out;
}

// Goes through text because widening 0.1f directly gives 0.10000000149011612, which JSON would
// then show in full; printing it as "0.1" and parsing that as a double gives 0.1.
double ShortestDouble(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    double d = value;
    std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace detail

Archive Archive::ForReading(ArchiveMode mode, std::string file) { return Archive(true, mode, std::move(file)); }
Archive Archive::ForWriting(ArchiveMode mode, std::string file) { return Archive(false, mode, std::move(file)); }

Archive Archive::ForCloning(std::string file, bool fromLive, CloneRefs* refs) {
    // Made as a reader, but Field() tests _cloning first, so no JSON node is needed.
    Archive a(true, ArchiveMode::Scene, std::move(file));
    a._cloning = true;
    a._cloneFromLive = fromLive;
    a._cloneRefs = refs;
    a._refsAllowed = true;
    return a;
}

void Archive::CloneFloat(float& v, float source) {
    // Without _cloneFromLive the source is taken as it stands, NaN and infinity included.
    if (_cloneFromLive && !std::isfinite(source)) {
        // What storing it would have made of it (see WriteFloat).
        Log::Warning(fmt::format("{}: a copied value {} stored as {}", _file, source, std::isnan(source) ? 0.0f : source));
        v = std::isnan(source) ? 0.0f : (source > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max());
        return;
    }
    v = source;
}

void Archive::CloneFloat(double& v, double source) {
    if (_cloneFromLive && !std::isfinite(source)) {
        Log::Warning(fmt::format("{}: a copied value {} stored as {}", _file, source, std::isnan(source) ? 0.0 : source));
        v = std::isnan(source) ? 0.0 : (source > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max());
        return;
    }
    v = source;
}

void Archive::Fail(std::string_view message) {
    // The first fault wins: later calls while the recursion unwinds must not replace the message
    // that names the cause.
    if (Failed()) return;
    _error = fmt::format("{}: {}: {}", _file, _path.empty() ? std::string("/") : _path, message);
}

void Archive::RunAfterLoad() {
    // Moved out before running, so a callback that queues another adds to the emptied member list
    // instead of growing the one being walked. Such additions wait for the next call.
    auto callbacks = std::move(_afterLoad);
    _afterLoad.clear();
    for (auto& cb : callbacks) {
        // One record's fault must not keep the others from finishing their load.
        try {
            cb();
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("{}: OnAfterLoad threw: {}", _file, e.what()));
        } catch (...) {
            Log::Exception(fmt::format("{}: OnAfterLoad threw", _file));
        }
    }
}

std::string_view Archive::KindName(const OrderedJson& j) {
    switch (j.type()) {
        case OrderedJson::value_t::null: return "null";
        case OrderedJson::value_t::boolean: return "a boolean";
        case OrderedJson::value_t::string: return "a string";
        case OrderedJson::value_t::array: return "an array";
        case OrderedJson::value_t::object: return "an object";
        case OrderedJson::value_t::number_integer:
        case OrderedJson::value_t::number_unsigned:
        case OrderedJson::value_t::number_float: return "a number";
        default: return "something else";
    }
}

void Archive::WriteFloat(OrderedJson& j, double v, bool isFloat) {
    if (!std::isfinite(v)) {
        // JSON has no NaN or infinity; store the nearest finite value rather than an unreadable null.
        Log::Warning(fmt::format("{}: {}: {} stored as {}", _file, _path, v, std::isnan(v) ? 0.0 : v));
        if (std::isnan(v)) {
            v = 0;
        } else {
            // The limit follows the field's own type, so an infinite float becomes the largest
            // float, which the cast below can hold and ReadFloat accepts.
            const double big = isFloat ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
            v = v > 0 ? big : -big;
        }
    }
    j = isFloat ? detail::ShortestDouble(static_cast<float>(v)) : v;
}

// Fills out as it goes, so after a failure the earlier items are already overwritten. Callers pass
// a local array and copy it to the field only on success.
bool Archive::ReadFloats(const OrderedJson& j, float* out, int count) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(count)) {
        Fail(fmt::format("expected an array of {} numbers, found {}", count,
                         j.is_array() ? fmt::format("{} items", j.size()) : std::string(KindName(j))));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        PathScope scope(*this, static_cast<std::size_t>(i));
        ReadFloat(j[static_cast<std::size_t>(i)], out[i]);
        if (Failed()) return false;
    }
    return true;
}

// The item count selects the form, three for Euler angles and four for a quaternion. q is assigned
// only once everything has been read, so a fault leaves the old rotation.
void Archive::ReadQuat(const OrderedJson& j, Quat& q) {
    if (j.is_array() && j.size() == 3) {
        float e[3];
        if (!ReadFloats(j, e, 3)) return;
        q = math::Euler(Vec3(e[0], e[1], e[2]));
        return;
    }
    if (j.is_array() && j.size() == 4) {
        float p[4];
        if (!ReadFloats(j, p, 4)) return;
        const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2] + p[3] * p[3]);
        // Also keeps the division below from producing NaN or infinity.
        if (len < 1e-6f) return Fail("a rotation quaternion can't be zero");
        // The data holds w last while the constructor takes it first. [0, 0, 0, 2] has length 2
        // and becomes w = 1 with x, y, z = 0, the identity.
        q = Quat(p[3] / len, p[0] / len, p[1] / len, p[2] / len);
        return;
    }
    Fail(fmt::format("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], found {}", KindName(j)));
}

void Archive::ReadColor(const OrderedJson& j, Color& c) {
    // Alpha starts at 1, so [r, g, b] or an object without "a" gives an opaque colour.
    float p[4] = {c.r, c.g, c.b, 1.0f};
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4)
            return Fail(fmt::format("expected a colour [r, g, b] or [r, g, b, a], found {} items", j.size()));
        if (!ReadFloats(j, p, static_cast<int>(j.size()))) return;
    } else if (j.is_object()) {
        static constexpr const char* kKeys[4] = {"r", "g", "b", "a"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto* k = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* s) { return it.key() == s; });
            // Opened before the key is checked, so the error path names the offending member.
            PathScope scope(*this, it.key());
            if (k == std::end(kKeys)) return Fail("unknown member of a colour (r, g, b, a)");
            ReadFloat(it.value(), p[k - std::begin(kKeys)]);
            if (Failed()) return;
        }
        // Needed because a missing r, g or b would otherwise silently keep the field's previous
        // component.
        for (int i = 0; i < 3; ++i)
            if (!j.contains(kKeys[i])) return Fail(fmt::format("a colour needs \"{}\"", kKeys[i]));
    } else {
        return Fail(fmt::format("expected a colour {{r, g, b, a}} or [r, g, b, a], found {}", KindName(j)));
    }
    for (float v : p)
        // 0-255 values are the usual slip; they would silently saturate.
        if (v < 0.0f || v > 1.0f) return Fail(fmt::format("colour components are 0-1, found {}", v));
    // Reached only when all four components passed, so a rejected colour leaves c unchanged.
    c = Color(p[0], p[1], p[2], p[3]);
}

// ReadRecord calls this before it cuts _consumed back to f.consumedFrom; afterwards the list of
// keys this record read would be gone. Stops at the first unknown key, since only one fault is
// kept.
void Archive::CheckUnknownKeys(const Frame& f, std::string_view typeName) {
    for (auto it = f.in->begin(); it != f.in->end(); ++it) {
        const std::string* key = &it.key();
        const auto from = _consumed.begin() + static_cast<std::ptrdiff_t>(f.consumedFrom);
        // Compares addresses, not text: Field() stored pointers to the key strings of this same
        // node, so the node must not be changed or copied in between. Starting at consumedFrom
        // skips keys that belong to enclosing records.
        if (std::find(from, _consumed.end(), key) != _consumed.end()) continue;
        PathScope scope(*this, it.key());
        return Fail(fmt::format("unknown field of {}", typeName));
    }
}

void Archive::AddPendingRef(const OrderedJson& j, std::string expected, RefSetter set, const void* slot) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        return Fail(fmt::format("expected the id of an object or component (or null), found {}", KindName(j)));
    // The path is copied because _path will have moved on by the time the reference is resolved.
    // slot points into the record being read, so that record must stay where it is until then.
    _pendingRefs.push_back(PendingRef{_path, j.get<std::string>(), std::move(expected), std::move(set), slot});
}

std::optional<std::string> Archive::WriteRefId(Object* object, Component* component) {
    // Without a writer there is no way to name the target, and Write stores null for it.
    if (!_refWriter) return std::nullopt;
    return _refWriter->IdFor(object, component);
}

}  // namespace engine
