#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <GL/glcorearb.h>

#include "app/desktop/FontAtlas.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/MeshBatcher.h"
#include "app/desktop/PrimitiveMeshes.h"
#include "app/desktop/RenderList.h"
#include "app/desktop/RichText.h"

namespace app {

// Draws a RenderList with OpenGL 3.3 core into the bound framebuffer: the 3D view from the
// camera, then world texts and the canvases over it. Needs a current context for its whole life.
class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // Compiles the shaders, builds the meshes and bakes the font. Sprites are looked up by name
    // in `dataDir`/sprites. False when the context can't run the shaders.
    bool Init(const std::string& dataDir, const std::string& fontPath = FontAtlas::kDefaultFontPath);
    // The same with the font already baked (an atlas that failed to load leaves labels out).
    bool Init(const std::string& dataDir, FontAtlas font);
    bool Ready() const { return _ready; }

    // `framebuffer` is the target size in pixels, `screen` the size of the world's screen space
    // that the overlay's pixel rectangles are in (scaled to fit).
    void Render(const RenderList& list, int framebufferWidth, int framebufferHeight, int screenWidth,
                int screenHeight);
    // Render in two steps: the clear and the 3D view, then the overlay over it (world texts and
    // canvases). Between the two the list's overlay part may still be filled in.
    void RenderScene(const RenderList& list, int framebufferWidth, int framebufferHeight);
    void RenderOverlay(const RenderList& list, int framebufferWidth, int framebufferHeight, int screenWidth,
                       int screenHeight);

    // What the last Render drew: GL draw calls, meshes drawn and culled, triangles.
    struct FrameStats {
        int draws = 0;
        int meshes = 0;
        int culled = 0;
        long triangles = 0;
    };
    const FrameStats& LastFrame() const { return _stats; }

    // Whether data/sprites holds an image by this name (else the plain shape stands in).
    bool HasSprite(std::string_view name) { return SpriteTexture(name) != 0; }

    const FontAtlas& Font() const { return _font; }
    // Width in pixels of one line of text, tags removed.
    float MeasureText(std::string_view text, float pixelSize);

private:
    struct UiVertex {
        float x, y, u, v;
        float r, g, b, a;
        float cx, cy, hw, hh;       // the shape's centre and half size
        float radius, mode, fill, flags;
    };
    struct UiBatch {
        GLuint texture = 0;  // the sprite its quads sample; 0 while none does
        PixelRect clip;
        GLint first = 0;
        GLsizei count = 0;
    };
    struct FxVertex {
        float x, y, z, u, v;
        float r, g, b, a;
    };
    struct Line {
        std::size_t first, last;  // glyph range
        float width, size;
    };

    struct MeshRange {
        GLint baseVertex = 0;
        std::size_t firstIndex = 0;
        GLsizei count = 0;
    };

    void UploadMeshes(const RenderList& list, int viewportHeight, const engine::Vec3& lightDir);
    void BindInstances(std::size_t first);
    void DrawMeshes(bool transparent, const engine::Mat4& viewProj, const engine::Vec3& lightDir);
    void DrawEffects(const RenderList& list, const engine::Mat4& viewProj);
    void BuildOverlay(const RenderList& list, const engine::Mat4& viewProj, int screenWidth, int screenHeight);
    void AddRect(const RenderList::UiRect& r);
    void AddText(const PixelRect& rect, std::string_view text, float size, const engine::Color& color, int alignX,
                 int alignY, const PixelRect& clip, bool richText = true);
    // `texture`: the sprite the quad samples, 0 for shapes and text.
    void PushQuad(GLuint texture, const PixelRect& clip, const UiVertex& proto, float x0, float y0, float x1, float y1,
                  float u0, float v0, float u1, float v1);
    GLuint SpriteTexture(std::string_view name);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    bool _ready = false;
    std::string _dataDir;
    GlProgram _bakedProgram;
    GlProgram _cutProgram;
    GlProgram _fxProgram;
    GlProgram _uiProgram;
    GLuint _meshVao = 0, _meshVbo = 0, _meshIbo = 0, _instanceVbo = 0;  // the shapes, instanced (liquids)
    GLuint _bakedVao = 0, _bakedVbo = 0, _bakedIbo = 0;
    GLuint _fxVao = 0, _fxVbo = 0;
    GLuint _uiVao = 0, _uiVbo = 0;
    GLuint _fontTexture = 0;
    GLuint _whiteTexture = 0;
    std::array<std::array<MeshRange, PrimitiveMeshes::kMaxDetail>, static_cast<int>(MeshShape::Count)> _meshRanges{};
    GLint _uBakedViewProj = -1, _uCutViewProj = -1, _uCutLight = -1;
    GLint _uFxViewProj = -1, _uUiScreen = -1;
    std::size_t _fxCapacity = 0, _uiCapacity = 0, _instanceCapacity = 0, _bakedCapacity = 0, _bakedIndexCapacity = 0;
    MeshBatcher _batcher;
    FrameStats _stats;
    engine::Mat4 _sceneViewProj{1};  // the last scene's camera, for texts anchored in the world

    FontAtlas _font;
    std::unordered_map<std::string, GLuint, NameHash, std::equal_to<>> _sprites;  // 0: not found, drawn as a plain shape
    std::vector<FxVertex> _fx;
    std::vector<UiVertex> _ui;
    std::vector<UiBatch> _batches;
    std::vector<RichText::Glyph> _glyphs;
    std::vector<Line> _lines;
};

}  // namespace app
