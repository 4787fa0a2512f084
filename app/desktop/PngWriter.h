#pragma once

#include <cstdint>
#include <string>

namespace app {

// Writes an RGBA8 image, top row first, as a PNG; false when the file cannot be written. Made for
// speed over size: a screenshot is 8 MB of pixels, so the rows are deflated at the fastest level
// in bands on several threads, joined into one stream.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace app
