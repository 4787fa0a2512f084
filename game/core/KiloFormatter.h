#pragma once

#include <cstdint>
#include <string>

// Counts as short text: 9.999, 12.3K, 1.9M, 2.1B, 1T. Grouping and decimal marks are always points.
class KiloFormatter {
public:
    static std::string KiloFormat(std::int32_t n);
    static std::string KiloFormat(std::int64_t n);
};
