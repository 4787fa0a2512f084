#pragma once

#include <array>
#include <string>
#include <vector>

namespace app {

// A TrueType font baked once into a single-channel bitmap (Latin-1), scaled to any pixel size
// when drawn. Needs no GL: the renderer uploads Bitmap() as a texture.
class FontAtlas {
public:
    // Quad of one glyph relative to the pen on the baseline, y up, in pixels at the asked size.
    struct GlyphQuad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // False (with an error naming the file) when the file can't be read or baked.
    bool Load(const std::string& path, float bakePixelSize = 64);
    bool Loaded() const { return !_bitmap.empty(); }

    // Unknown code points draw as '?'.
    GlyphQuad Glyph(char32_t codepoint, float pixelSize) const;
    float Ascent(float pixelSize) const { return _ascent * pixelSize; }
    float Descent(float pixelSize) const { return _descent * pixelSize; }  // negative
    float LineHeight(float pixelSize) const { return _lineHeight * pixelSize; }

    const std::vector<unsigned char>& Bitmap() const { return _bitmap; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    struct Baked {
        float x0, y0, x1, y1;  // at 1 px
        float u0, v0, u1, v1;
        float advance;
        bool present;
    };
    static constexpr int kFirst = 32;
    static constexpr int kLast = 255;

    std::array<Baked, kLast - kFirst + 1> _glyphs{};
    std::vector<unsigned char> _bitmap;
    int _width = 0;
    int _height = 0;
    float _ascent = 0, _descent = 0, _lineHeight = 0;
};

}  // namespace app
