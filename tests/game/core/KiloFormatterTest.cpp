/*
 * Checks the short number text where the unit changes, where digits are cut off, and at the limits
 * of both integer widths.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/KiloFormatter.h"

namespace {

struct Case32 {
    std::int32_t n;
    const char* text;
};

TEST(KiloFormatter, Int32Table) {
    // Digits are cut, not rounded: 19999 gives 19.9K. A zero after the point is dropped, so
    // 1099999 becomes 1M. Below 10000 the number stays whole, with a point between the thousands.
    const Case32 cases[] = {
        {0, "0"},           {42, "42"},          {9999, "9.999"},         {-9999, "-9.999"},     {10000, "10K"},
        {12345, "12.3K"},   {19999, "19.9K"},    {999999, "999.9K"},      {1000000, "1M"},       {1099999, "1M"},
        {1999999, "1.9M"},  {5000000, "5M"},     {2147483647, "2.1B"},    {-12345, "-12.3K"},    {1000000000, "1B"},
        {std::numeric_limits<std::int32_t>::min(), "-2.1B"},
    };
    for (const auto& c : cases) EXPECT_EQ(KiloFormatter::KiloFormat(c.n), c.text) << c.n;
}

TEST(KiloFormatter, Int64UsesTrillions) {
    EXPECT_EQ(KiloFormatter::KiloFormat(std::int64_t{999'999'999'999}), "999.9B");
    EXPECT_EQ(KiloFormatter::KiloFormat(std::int64_t{1'000'000'000'000}), "1T");
    EXPECT_EQ(KiloFormatter::KiloFormat(std::int64_t{12'345}), "12.3K");
    // T is the largest unit, so the number before it simply grows longer.
    EXPECT_EQ(KiloFormatter::KiloFormat(std::numeric_limits<std::int64_t>::max()), "9223372T");
    EXPECT_EQ(KiloFormatter::KiloFormat(std::numeric_limits<std::int64_t>::min()), "-9223372T");
}

}  // namespace
