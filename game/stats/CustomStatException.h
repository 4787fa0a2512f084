/*
 * Reports a bound asked for as a type without numeric bounds; PlayerStats::GetMin and GetMax throw
 * it through Bound.
 */
#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace Qorvath::Plugins::QorvStats::Models {

class CustomStatException : public std::runtime_error {
public:
    explicit CustomStatException(const std::string& typeName)
        : std::runtime_error(fmt::format("Given Type: {0} is NOT numerical", typeName)) {}
};

}  // namespace Qorvath::Plugins::QorvStats::Models
