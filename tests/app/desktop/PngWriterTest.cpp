/*
 * Writes generated RGBA images with WritePng, decodes them with stb_image and compares the bytes,
 * then checks that a missing directory and a zero width are refused. One temporary file is
 * overwritten for each size and removed at the end.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/PngWriter.h"

namespace {

namespace fs = std::filesystem;

// Every size reads back pixel for pixel: one row, fewer rows than the writer's bands, and a
// screenshot's size with noise (rows that deflate poorly) beside flat runs.
TEST(PngWriter, ImagesReadBackExactly) {
    struct Case {
        int width, height;
    };
    const Case cases[] = {{1, 1}, {5, 1}, {7, 3}, {64, 64}, {1080, 1920}};
    // The process id keeps test processes running at once from sharing a file.
    const fs::path file = fs::temp_directory_path() / ("png-writer-" + std::to_string(::getpid()) + ".png");
    std::uint32_t seed = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(c.width) * c.height * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            // Unsigned wrap-around is intended; the top byte is used below because the low bits of
            // such a generator repeat soon.
            seed = seed * 1664525u + 1013904223u;
            // i / 4 / width is the row, so rows 0, 3, 6 and so on are flat, and the one-row images
            // wholly so.
            const bool flat = (i / 4 / static_cast<std::size_t>(c.width)) % 3 == 0;
            rgba[i] = flat ? static_cast<std::uint8_t>(i % 4 == 3 ? 255 : 40) : static_cast<std::uint8_t>(seed >> 24);
        }
        ASSERT_TRUE(app::WritePng(file.string(), c.width, c.height, rgba.data()));
        int w = 0, h = 0, channels = 0;
        stbi_uc* px = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(px, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        // stb_image reports the file's own channel count here, not the 4 requested.
        EXPECT_EQ(channels, 4);
        EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), px));
        stbi_image_free(px);
    }
    fs::remove(file);
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    const std::uint8_t px[4] = {1, 2, 3, 4};
    EXPECT_FALSE(app::WritePng("/nonexistent-dir/shot.png", 1, 1, px));
    EXPECT_FALSE(app::WritePng((fs::temp_directory_path() / "empty.png").string(), 0, 1, px));
}

}  // namespace
