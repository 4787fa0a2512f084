/*
 * Bakes the characters 32 to 255 of a font into one image and stores their measures divided by the
 * bake size, so that one bake serves every size. Load fills the tables and hands over the bitmap
 * last, and Glyph multiplies the stored values by the size asked for.
 */
#include "app/desktop/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace app {

bool FontAtlas::Load(const std::string& path, float bakePixelSize) {
    // Emptied first and set again only at the end, so Loaded() is false after any failed load, a
    // reload included.
    _bitmap.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(fmt::format("font '{}' could not be opened", path));
        return false;
    }
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The length is tested first because stb gets a bare pointer and can't tell where the data
    // ends.
    if (ttf.size() < 12 || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        engine::Log::Error(fmt::format("font '{}' is not a TrueType font", path));
        return false;
    }

    _width = 1024;
    _height = 1024;
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(_width) * _height);
    std::array<stbtt_packedchar, kLast - kFirst + 1> packed{};
    stbtt_pack_context pc;
    // Two pixels of padding keep filtered sampling from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, bitmap.data(), _width, _height, 0, 2, nullptr)) {
        engine::Log::Error(fmt::format("font '{}': atlas could not be made", path));
        return false;
    }
    const int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, bakePixelSize, kFirst, kLast - kFirst + 1, packed.data());
    stbtt_PackEnd(&pc);
    if (!ok) {
        engine::Log::Error(fmt::format("font '{}': glyphs don't fit the atlas at {} px", path, bakePixelSize));
        return false;
    }

    // This scale makes ascent minus descent equal the bake size, so the stored pair differs by 1.
    // The line height adds the font's gap.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * scale / bakePixelSize;
    _descent = static_cast<float>(descent) * scale / bakePixelSize;
    _lineHeight = static_cast<float>(ascent - descent + gap) * scale / bakePixelSize;

    const float inv = 1.0f / bakePixelSize;
    for (int cp = kFirst; cp <= kLast; ++cp) {
        const stbtt_packedchar& p = packed[static_cast<std::size_t>(cp - kFirst)];
        Baked& g = _glyphs[static_cast<std::size_t>(cp - kFirst)];
        g.present = stbtt_FindGlyphIndex(&info, cp) != 0 || cp == ' ';
        g.x0 = p.xoff * inv;
        g.x1 = p.xoff2 * inv;
        // Negating swaps the edges: at 64 px, yoff -40 and yoff2 10 give y1 = 0.625 and y0 =
        // -0.156.
        g.y0 = -p.yoff2 * inv;  // stb measures y downwards
        g.y1 = -p.yoff * inv;
        g.u0 = static_cast<float>(p.x0) / static_cast<float>(_width);
        g.u1 = static_cast<float>(p.x1) / static_cast<float>(_width);
        g.v0 = static_cast<float>(p.y1) / static_cast<float>(_height);  // bottom edge of the glyph
        g.v1 = static_cast<float>(p.y0) / static_cast<float>(_height);
        g.advance = p.xadvance * inv;
    }
    _bitmap = std::move(bitmap);
    return true;
}

FontAtlas::GlyphQuad FontAtlas::Glyph(char32_t codepoint, float pixelSize) const {
    // The range test must come before the table lookup. Before any load every entry is absent and
    // zero, so the quad is empty.
    if (codepoint < static_cast<char32_t>(kFirst) || codepoint > static_cast<char32_t>(kLast) ||
        !_glyphs[codepoint - kFirst].present)
        codepoint = '?';
    const Baked& g = _glyphs[codepoint - kFirst];
    return {g.x0 * pixelSize, g.y0 * pixelSize, g.x1 * pixelSize, g.y1 * pixelSize, g.u0, g.v0, g.u1, g.v1,
            g.advance * pixelSize};
}

}  // namespace app
