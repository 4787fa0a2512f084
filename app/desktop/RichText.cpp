/*
 * Walks a label's text once from left to right and writes one glyph per code point, each with the
 * colour and size in force at that place. Parse keeps the open colours and the open sizes on two
 * separate stacks, so the two kinds of tag needn't close in step. Text that doesn't form an
 * accepted tag goes through NextCodepoint, which moves the shared index on.
 */
#include "app/desktop/RichText.h"

#include <charconv>

namespace app {

namespace {

// Holds for colours and sizes separately. An opening tag beyond it fails its check and is drawn as
// text.
constexpr int kMaxDepth = 16;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool RichText::ParseHexColor(std::string_view hex, engine::Color& out) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour: ff8000 becomes 1, 0.502, 0, 1.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
        const int hi = HexDigit(hex[2 * k]);
        const int lo = HexDigit(hex[2 * k + 1]);
        if (hi < 0 || lo < 0) return false;
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has passed, so a failed parse leaves the caller's colour as it
    // was.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// `i` must be inside the text, as the first byte is read unchecked. Bytes E2 82 AC give 0x02, then
// 0x82, then 0x20AC.
char32_t RichText::NextCodepoint(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence isn't consumed, so the next call starts on it and a
        // cut-off character doesn't swallow its neighbour.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

void RichText::Parse(std::string_view text, const engine::Color& baseColor, float baseSize, std::vector<Glyph>& out,
                     bool tags) {
    out.clear();
    engine::Color colors[kMaxDepth];
    float sizes[kMaxDepth];
    int colorDepth = 0, sizeDepth = 0;
    auto color = [&] { return colorDepth > 0 ? colors[colorDepth - 1] : baseColor; };
    auto size = [&] { return sizeDepth > 0 ? sizes[sizeDepth - 1] : baseSize; };

    std::size_t i = 0;
    while (i < text.size()) {
        if (tags && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    engine::Color c;
                    known = ParseHexColor(tag.substr(6), c) && colorDepth < kMaxDepth;
                    if (known) {
                        // Tagged text fades with its label: alpha 0.5 in the tag under a base of
                        // 0.5 gives 0.25.
                        c.a *= baseColor.a;
                        colors[colorDepth++] = c;
                    }
                } else if (tag == "/color") {
                    if (colorDepth > 0) --colorDepth;
                } else if (tag.starts_with("size=")) {
                    const std::string_view v = tag.substr(5);
                    float s = 0;
                    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
                    // The number must fill the whole value, so 12px is refused.
                    known = ec == std::errc() && ptr == v.data() + v.size() && s > 0 && s <= 1000 &&
                            sizeDepth < kMaxDepth;
                    if (known) sizes[sizeDepth++] = s;
                } else if (tag == "/size") {
                    if (sizeDepth > 0) --sizeDepth;
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    // One face only: bold and italic draw as regular text.
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a refused tag `i` still stands on its '<', so only that character is emitted and a
        // tag further inside can still match.
        const char32_t cp = NextCodepoint(text, i);
        out.push_back({cp, color(), size()});
    }
}

}  // namespace app
