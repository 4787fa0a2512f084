#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {

// Splits label text with <color=#rrggbb[aa]>, <size=N>, <b> and <i> tags (and their closing tags) into
// glyphs with a colour and a size each. A tag it doesn't know, or a malformed one, stays
// visible as text, as a player would rather see it than lose the words.
class RichText {
public:
    struct Glyph {
        char32_t codepoint = 0;
        engine::Color color;
        float size = 0;
    };

    // Appends to `out` (cleared first) so the caller can keep its capacity between frames.
    // With `tags` off every character is text.
    static void Parse(std::string_view text, const engine::Color& baseColor, float baseSize, std::vector<Glyph>& out,
                      bool tags = true);
    // Decodes one UTF-8 code point at `i` and advances it; bad bytes become U+FFFD.
    static char32_t NextCodepoint(std::string_view text, std::size_t& i);
    static bool ParseHexColor(std::string_view hex, engine::Color& out);
};

}  // namespace app
