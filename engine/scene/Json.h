#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Archive.h"

namespace engine {

// Conversion of plain records (types with Fields) to and from compact JSON text. Members come
// out in declaration order and enums as numbers; reading ignores unknown members, keeps the
// record's values for missing ones and checks every type and integer range. Faults come back as
// a value, never as an exception, and leave the record as it was.
class Json {
public:
    struct Limits {
        std::size_t maxBytes = 4u << 20;
        int maxDepth = 64;
    };

    struct Result {
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
        explicit operator bool() const { return Ok(); }
    };

    template <class T>
    static std::string ToJson(T& record);
    template <class T>
        requires std::is_copy_constructible_v<T>
    static std::string ToJson(const T& record) {
        T copy = record;  // OnBeforeSave may change the record it stores
        return ToJson(copy);
    }

    template <class T>
    static Result FromJson(std::string_view text, T& record, const Limits& limits = {});

    // Parses text within the limits; nullopt with the reason on failure. `what` names the source
    // in messages.
    static std::optional<OrderedJson> Parse(std::string_view text, std::string_view what, const Limits& limits,
                                            std::string& error);
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown over.
    static std::string Dump(const OrderedJson& j, int indent = -1);
};

template <class T>
std::string Json::ToJson(T& record) {
    Archive ar = Archive::ForWriting(ArchiveMode::Record, "record");
    OrderedJson j;
    ar.WriteValue(j, "", record);
    if (ar.Failed()) {
        Log::Error(ar.Error());
        return "{}";
    }
    return Dump(j);
}

template <class T>
Json::Result Json::FromJson(std::string_view text, T& record, const Limits& limits) {
    Result result;
    auto j = Parse(text, "record", limits, result.error);
    if (!j) return result;
    try {
        if constexpr (std::is_copy_constructible_v<T>) {
            // A dry run on a copy first, so a fault leaves the record untouched.
            Archive check = Archive::ForReading(ArchiveMode::Record, "record");
            T copy = record;
            check.ReadValue(*j, "", copy);
            if (check.Failed()) {
                result.error = check.Error();
                return result;
            }
        }
        Archive ar = Archive::ForReading(ArchiveMode::Record, "record");
        ar.ReadValue(*j, "", record);
        if (ar.Failed()) {
            result.error = ar.Error();
            return result;
        }
        ar.RunAfterLoad();
    } catch (const std::exception& e) {
        result.error = std::string("record: ") + e.what();
    }
    return result;
}

}  // namespace engine
