/*
 * Draws one frame's RenderList with OpenGL 3.3: a 3D scene first, then a 2D overlay of shapes,
 * sprites and text. Init must succeed once, with a GL context current, before either pass draws
 * anything. RenderScene resets the statistics, has the batcher turn the list into baked vertices
 * and instances, draws solids, then blended shapes, then effects, and leaves its view-projection
 * matrix in _sceneViewProj. RenderOverlay projects world texts with that matrix and adds to the
 * same statistics, so it has to come second. Overlay quads collect in _ui and _batches, and reach
 * the GPU in one upload followed by one draw per batch.
 */
#include "app/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image.h>

#include "app/desktop/PrimitiveMeshes.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// Solid draws of at least this many triangles go in kSolidParts parts (see DrawMeshes).
constexpr std::uint32_t kSplitTriangles = 6000;
// The last part takes whatever the integer division in DrawMeshes leaves over, so this number need
// not divide the triangle count.
constexpr std::uint32_t kSolidParts = 3;

// Plain meshes come baked: in world space and lit per vertex (diffuse light only, so a face
// looks the same). Their fragments only take the interpolated colour and never discard, so that
// llvmpipe tests depth before shading.
const char* kBakedVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vShaded;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vShaded = aColor;
}
)";

const char* kBakedFs = R"(#version 330 core
in vec4 vShaded;
out vec4 oColor;
void main() {
    oColor = vShaded;
}
)";

// Liquids cut at their level are lit per fragment, since their inside shows the liquid's surface.
const char* kCutVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;   // per instance, locations 2-5
layout(location = 6) in mat3 iNormal;  // 6-8
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;  // unlit, cut above, cut height
uniform mat4 uViewProj;
out vec3 vNormal;
out float vWorldY;
flat out vec4 vColor;
flat out vec3 vParams;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vNormal = iNormal * aNormal;
    vWorldY = world.y;
    vColor = iColor;
    vParams = iParams.xyz;
}
)";

// A face turned straight to the light gets 0.42 + 0.58 = 1.0 and one turned away keeps 0.42;
// vParams.x = 1 skips the lighting and gives the plain colour. gl_FrontFacing follows the
// glFrontFace state that DrawMeshes sets for each batch, so a wrong winding there would swap the
// inside and the outside of a liquid.
const char* kCutFs = R"(#version 330 core
in vec3 vNormal;
in float vWorldY;
flat in vec4 vColor;
flat in vec3 vParams;
uniform vec3 uLight;
out vec4 oColor;
void main() {
    if (vWorldY > vParams.z) discard;
    vec3 n = gl_FrontFacing ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);  // the inside reads as the surface
    float lambert = max(dot(n, -uLight), 0.0);
    float light = mix(0.42 + 0.58 * lambert, 1.0, vParams.x);
    oColor = vec4(vColor.rgb * light, vColor.a);
}
)";

const char* kFxVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The distance d is 0 at the quad's centre and 1 at the middle of each edge. Alpha is untouched up
// to 0.75, halved at 0.875 and gone at 1, so the quad's corners never show. The sign of u alone
// tells the two kinds of effect apart, which lets them share one buffer and one draw.
const char* kFxFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (vUv.x >= 0.0) {  // billboards are soft discs; ribbons pass u < 0
        float d = length(vUv - vec2(0.5)) * 2.0;
        c.a *= 1.0 - smoothstep(0.75, 1.0, d);
    }
    if (c.a <= 0.003) discard;
    oColor = c;
}
)";

// Positions are in screen units with the origin at the bottom left and y upwards: on a 1080-wide
// screen x = 0 maps to -1, 540 to 0 and 1080 to +1. Colour, rect and params are the same at all
// six vertices of a quad, so interpolation leaves them constant.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aRect;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vPos;
out vec2 vUv;
out vec4 vColor;
out vec4 vRect;
out vec4 vParams;
void main() {
    vPos = aPosUv.xy;
    vUv = aPosUv.zw;
    vColor = aColor;
    vRect = aRect;
    vParams = aParams;
    gl_Position = vec4(aPosUv.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// RoundBox gives the signed distance to the outline, negative inside; 0.5 minus it fades the edge
// over one screen unit, with half coverage on the outline itself. The radius is held to half the
// shorter side. For radial fills atan(p.x, p.y) is 0 at the top and grows clockwise, and fract
// wraps the difference from the origin into 0..1. With origin 0, clockwise and a fill of 0.25,
// only the top right quarter stays. A fill of 1 skips this test.
const char* kUiFs = R"(#version 330 core
in vec2 vPos;
in vec2 vUv;
in vec4 vColor;
in vec4 vRect;
in vec4 vParams;  // corner radius, mode (0 shape, 1 text, 2 sprite), radial fill, flags
uniform sampler2D uTex;   // sprites, and white for plain shapes
uniform sampler2D uFont;  // glyph coverage, so that text and shapes share batches
out vec4 oColor;
float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    int mode = int(vParams.y + 0.5);
    vec4 c = vColor;
    if (mode == 1) {
        c.a *= texture(uFont, vUv).r;
    } else {
        if (mode == 2) c *= texture(uTex, vUv);
        vec2 p = vPos - vRect.xy;
        float r = min(vParams.x, min(vRect.z, vRect.w));
        c.a *= clamp(0.5 - RoundBox(p, vRect.zw, r), 0.0, 1.0);
        if (vParams.z < 1.0) {
            int flags = int(vParams.w + 0.5);
            float origin = float(flags / 2) * 1.5707963;  // 0 top, then clockwise
            float angle = atan(p.x, p.y);
            float t = (flags % 2) == 1 ? origin - angle : angle - origin;
            if (fract(t / 6.2831853 + 2.0) > vParams.z) discard;
        }
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

// Leaves the new texture bound, which SpriteTexture relies on when it adds mipmaps and changes the
// filter afterwards.
GLuint MakeTexture(int width, int height, GLenum internalFormat, GLenum format, const void* pixels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel font bitmap
    // 513 wide would be read as 516 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // GL's default minifying filter wants mipmaps, and a texture without them would count as
    // incomplete. The font and the white texture have only level 0, so plain linear filtering is
    // set here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// Records the buffer now bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be bound
// before the call. The offset is in bytes from the start of that buffer.
void Attrib(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// Sprite names come from data: plain names and sub-folders only, never a way out of the folder.
bool SafeSpriteName(std::string_view name) {
    // The empty test comes first because front() needs at least one character. Two dots in a row
    // are refused anywhere, even inside a name such as "a..b", while "hud/coin_1" passes.
    // Backslashes and colons fail the character list below.
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/' || c == ' ' || c == '.';
    });
}

// The smaller levels of a bound RGBA texture, each from the one above by 2x2 averages weighted
// by alpha (so transparent edges don't darken). Made here rather than by glGenerateMipmap, whose
// first call costs llvmpipe a shader compile on the way to the first frame.
void UploadMipmaps(const std::uint8_t* rgba, int width, int height) {
    std::vector<std::uint8_t> above(rgba, rgba + static_cast<std::size_t>(width) * height * 4), below;
    // Runs until both sides are 1, since a mipmapped filter needs the whole chain. A 4x1 image
    // gives levels of 2x1 and 1x1.
    for (int level = 1; width > 1 || height > 1; ++level) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        below.assign(static_cast<std::size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters only once a side has shrunk to 1: the same row or
                        // column is then read twice, which leaves the average unchanged. On an odd
                        // side above 1 the last row or column is not read.
                        const int sx = std::min(2 * x + dx, width - 1), sy = std::min(2 * y + dy, height - 1);
                        const std::uint8_t* p = &above[(static_cast<std::size_t>(sy) * width + sx) * 4];
                        const float a = p[3];
                        for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                        sum[3] += a;
                    }
                }
                std::uint8_t* q = &below[(static_cast<std::size_t>(y) * w + x) * 4];
                // One opaque red texel beside three transparent ones gives red 255 * 255 / 255 =
                // 255 and alpha 255 / 4, rounded to 64. A plain average would have darkened the
                // red to 64 as well. Where all four are transparent there is no weight to divide
                // by, and the colour becomes black.
                for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] + 0.5f : 0);
                q[3] = static_cast<std::uint8_t>(sum[3] / 4 + 0.5f);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        // The level just made becomes the source of the next one, so width and height have to
        // change along with the swap.
        above.swap(below);
        width = w;
        height = h;
    }
}

// An exact comparison: clips that differ by a rounding error merely cost an extra draw.
bool SameClip(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Grows a stream buffer to hold `bytes` (doubling, so that it settles) and writes them at its start.
void Upload(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
    // The buffer must already be bound to `target`, and `capacity` must be the counter that
    // belongs to that buffer. With a capacity of 1000, a request for 1200 bytes allocates 2000 and
    // one for 5000 allocates 5000. The new storage starts without contents, which is fine because
    // callers rewrite from the start and draw only what they wrote.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// The GL context that made these objects must still be current here.
GlRenderer::~GlRenderer() {
    for (auto& [name, tex] : _sprites)
        if (tex) glDeleteTextures(1, &tex);
    if (_fontTexture) glDeleteTextures(1, &_fontTexture);
    if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
    // GL ignores names that are 0. The counts passed below are written out by hand and must follow
    // any change to these two lists.
    const GLuint buffers[] = {_meshVbo, _meshIbo, _instanceVbo, _bakedVbo, _bakedIbo, _fxVbo, _uiVbo};
    const GLuint arrays[] = {_meshVao, _bakedVao, _fxVao, _uiVao};
    glDeleteBuffers(7, buffers);
    glDeleteVertexArrays(4, arrays);
}

// The result of Load is not checked: a font that failed to load goes on to the other overload,
// which can do without one.
bool GlRenderer::Init(const std::string& dataDir, const std::string& fontPath) {
    FontAtlas font;
    font.Load(fontPath);
    return Init(dataDir, std::move(font));
}

bool GlRenderer::Init(const std::string& dataDir, FontAtlas font) {
    _dataDir = dataDir;
    // A failed program ends Init before _ready is set, and the render methods draw nothing until
    // it is.
    if (!_bakedProgram.Build("mesh", kBakedVs, kBakedFs) || !_cutProgram.Build("cut mesh", kCutVs, kCutFs) ||
        !_fxProgram.Build("effects", kFxVs, kFxFs) || !_uiProgram.Build("overlay", kUiVs, kUiFs))
        return false;
    _uBakedViewProj = _bakedProgram.Uniform("uViewProj");
    _uCutViewProj = _cutProgram.Uniform("uViewProj");
    _uCutLight = _cutProgram.Uniform("uLight");
    _uFxViewProj = _fxProgram.Uniform("uViewProj");
    _uUiScreen = _uiProgram.Uniform("uScreen");
    // glUniform calls act on the program in use, so it has to be selected first. The sampler units
    // stay stored in the program: sprites on unit 0 and the font on unit 1, as RenderOverlay binds
    // them.
    _uiProgram.Use();
    glUniform1i(_uiProgram.Uniform("uTex"), 0);
    glUniform1i(_uiProgram.Uniform("uFont"), 1);

    // All shapes and detail levels share one vertex buffer and one index buffer, so changing shape
    // needs no new binding, only another MeshRange.
    std::vector<PrimitiveMeshes::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s) {
        const auto shape = static_cast<MeshShape>(s);
        for (int d = 0; d < PrimitiveMeshes::kMaxDetail; ++d) {
            MeshRange& range = _meshRanges[static_cast<std::size_t>(s)][static_cast<std::size_t>(d)];
            // Levels a shape doesn't have become copies of level 0, so DrawMeshes can use any
            // detail as an index without checking. This needs level 0 to be filled in first, as
            // the loop order ensures.
            if (d >= PrimitiveMeshes::DetailLevels(shape)) {
                range = _meshRanges[static_cast<std::size_t>(s)][0];  // flat shapes have one
                continue;
            }
            // Both starts are taken before Build appends to the vectors. The draw call adds
            // baseVertex to each index, so a mesh's indices count from its own first vertex.
            range.baseVertex = static_cast<GLint>(vertices.size());
            range.firstIndex = indices.size();
            PrimitiveMeshes::Build(shape, d, vertices, indices);
            range.count = static_cast<GLsizei>(indices.size() - range.firstIndex);
        }
    }
    glGenVertexArrays(1, &_meshVao);
    glGenBuffers(1, &_meshVbo);
    glGenBuffers(1, &_meshIbo);
    glGenBuffers(1, &_instanceVbo);
    glBindVertexArray(_meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PrimitiveMeshes::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    Attrib(0, 3, sizeof(PrimitiveMeshes::Vertex), 0);
    Attrib(1, 3, sizeof(PrimitiveMeshes::Vertex), offsetof(PrimitiveMeshes::Vertex, nx));
    // The index buffer binding belongs to the bound vertex array, so this must happen while
    // _meshVao is bound. The same holds for the baked one below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Nine slots carry the instance data: four for the model matrix, three for the normal matrix,
    // one for the colour and one for the params. A divisor of 1 moves them on once per instance
    // rather than once per vertex.
    for (GLuint a = 2; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    BindInstances(0);

    glGenVertexArrays(1, &_bakedVao);
    glGenBuffers(1, &_bakedVbo);
    glGenBuffers(1, &_bakedIbo);
    glBindVertexArray(_bakedVao);
    glBindBuffer(GL_ARRAY_BUFFER, _bakedVbo);
    Attrib(0, 3, sizeof(MeshVertex), 0);
    Attrib(1, 4, sizeof(MeshVertex), offsetof(MeshVertex, r));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _bakedIbo);

    glGenVertexArrays(1, &_fxVao);
    glGenBuffers(1, &_fxVbo);
    glBindVertexArray(_fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, _fxVbo);
    Attrib(0, 3, sizeof(FxVertex), 0);
    Attrib(1, 2, sizeof(FxVertex), offsetof(FxVertex, u));
    Attrib(2, 4, sizeof(FxVertex), offsetof(FxVertex, r));

    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    Attrib(0, 4, sizeof(UiVertex), 0);
    Attrib(1, 4, sizeof(UiVertex), offsetof(UiVertex, r));
    Attrib(2, 4, sizeof(UiVertex), offsetof(UiVertex, cx));
    Attrib(3, 4, sizeof(UiVertex), offsetof(UiVertex, radius));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    _whiteTexture = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, white);
    // Without the font the game still draws; labels are simply missing (Load logged why).
    _font = std::move(font);
    // A single channel holds the glyph coverage, which the overlay shader reads as .r.
    if (_font.Loaded())
        _fontTexture = MakeTexture(_font.Width(), _font.Height(), GL_R8, GL_RED, _font.Bitmap().data());

    // These vectors are cleared and refilled rather than freed, so once they have grown to a busy
    // frame's size they stop allocating.
    _fx.reserve(4096);
    _ui.reserve(8192);
    _batches.reserve(64);
    _glyphs.reserve(256);
    _lines.reserve(16);
    _ready = true;
    return true;
}

void GlRenderer::Render(const RenderList& list, int framebufferWidth, int framebufferHeight, int screenWidth,
                        int screenHeight) {
    RenderScene(list, framebufferWidth, framebufferHeight);
    RenderOverlay(list, framebufferWidth, framebufferHeight, screenWidth, screenHeight);
}

void GlRenderer::RenderScene(const RenderList& list, int framebufferWidth, int framebufferHeight) {
    // Reset before the early return, so that an overlay after a skipped scene finds an identity
    // matrix and zeroed statistics rather than those of the last frame.
    _sceneViewProj = engine::Mat4(1);
    _stats = {};
    if (!_ready || framebufferWidth <= 0 || framebufferHeight <= 0) return;
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    // glClear obeys both the scissor test and the depth mask, so both are put in a known state
    // before it. A depth mask left off would keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const engine::Color clear = list.hasCamera ? list.camera.clearColor : engine::Color(0.1f, 0.1f, 0.12f, 1);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    engine::Mat4 viewProj(1);
    if (list.hasCamera) {
        // The camera's viewport is given in fractions of the framebuffer: (0, 0.5, 1, 0.5) on
        // 1080x1920 starts at y = 960 and is 960 high. The clear above ignores it and covers the
        // whole framebuffer.
        const engine::Vec4 vp = list.camera.viewport;
        glViewport(static_cast<GLint>(vp.x * static_cast<float>(framebufferWidth)),
                   static_cast<GLint>(vp.y * static_cast<float>(framebufferHeight)),
                   static_cast<GLsizei>(vp.z * static_cast<float>(framebufferWidth)),
                   static_cast<GLsizei>(vp.w * static_cast<float>(framebufferHeight)));
        viewProj = list.camera.projection * list.camera.view;
        // The light comes from behind the camera's shoulder, so what faces the player is lit.
        const engine::Mat4 camToWorld = glm::inverse(list.camera.view);
        const engine::Vec3 forward = glm::normalize(engine::Vec3(camToWorld[2]));
        const engine::Vec3 right = glm::normalize(engine::Vec3(camToWorld[0]));
        const engine::Vec3 up = glm::normalize(engine::Vec3(camToWorld[1]));
        // This is the direction in which the light travels, hence the minus sign in the cut
        // shader. Leaning 0.35 to the right and 0.9 down puts the source above and to the left of
        // the camera.
        const engine::Vec3 light = glm::normalize(forward + 0.35f * right - 0.9f * up);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        // One upload serves both DrawMeshes passes, which pick their batches out of the same list
        // by transparency.
        UploadMeshes(list, static_cast<int>(vp.w * static_cast<float>(framebufferHeight)), light);
        DrawMeshes(false, viewProj, light);
        // Hands the solid part of the view to llvmpipe's rasterizer threads now, so that they fill
        // it in while this thread goes on with the rest and with the overlay (to a driver with a
        // GPU of its own it is a hint).
        glFlush();
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that the framebuffer stays opaque: drawing alpha 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended shapes and effects are still tested against the depth of the solids but write
        // none, so they can't hide one another. This is why the solids have to be drawn first.
        glDepthMask(GL_FALSE);
        DrawMeshes(true, viewProj, light);
        DrawEffects(list, viewProj);
        glDepthMask(GL_TRUE);
        glViewport(0, 0, framebufferWidth, framebufferHeight);
    }
    // Kept for RenderOverlay, which places the world texts with it.
    _sceneViewProj = viewProj;
}

void GlRenderer::RenderOverlay(const RenderList& list, int framebufferWidth, int framebufferHeight, int screenWidth,
                               int screenHeight) {
    if (!_ready || framebufferWidth <= 0 || framebufferHeight <= 0) return;
    // Without a screen size the overlay is laid out directly in framebuffer pixels, and the scales
    // below become 1.
    if (screenWidth <= 0 || screenHeight <= 0) {
        screenWidth = framebufferWidth;
        screenHeight = framebufferHeight;
    }
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_SCISSOR_TEST);
    // Overlay: world texts first (damage numbers sit under the HUD), then canvases in order.
    BuildOverlay(list, _sceneViewProj, screenWidth, screenHeight);
    if (_ui.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _uiProgram.Use();
    glUniform2f(_uUiScreen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    Upload(GL_ARRAY_BUFFER, _uiCapacity, _ui.data(), _ui.size() * sizeof(UiVertex));
    // Bound only after BuildOverlay, which may load sprites and so bind textures of its own. Unit
    // 0 is made active again afterwards, so that the binds in the loop change the sprite and not
    // the font.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glActiveTexture(GL_TEXTURE0);
    // Clips are in screen units while glScissor takes framebuffer pixels. A 540-wide screen on a
    // 1080-wide framebuffer gives sx = 2, so a clip at x = 10 with width 100 becomes 20 and 200.
    // Both count y from the bottom, so no flip is needed.
    const float sx = static_cast<float>(framebufferWidth) / static_cast<float>(screenWidth);
    const float sy = static_cast<float>(framebufferHeight) / static_cast<float>(screenHeight);
    for (const UiBatch& b : _batches) {
        // An empty clip means no clipping, not that nothing shows. The test has to be switched off
        // because an earlier batch may have left it on.
        if (b.clip.Empty()) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(b.clip.x * sx)), static_cast<GLint>(std::floor(b.clip.y * sy)),
                      static_cast<GLsizei>(std::ceil(b.clip.width * sx)),
                      static_cast<GLsizei>(std::ceil(b.clip.height * sy)));
        }
        // Batches without a sprite get the white texture, so unit 0 always has a complete texture
        // bound.
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : _whiteTexture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++_stats.draws;
        _stats.triangles += b.count / 3;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// _meshVao and _instanceVbo must be bound, as the pointers are recorded in the one and refer to
// the other. The columns of both matrices lie 16 bytes apart; for the normal matrix only the first
// three floats of each column are read.
void GlRenderer::BindInstances(std::size_t first) {
    // GL 3.3 has no base instance: a batch's instances are reached by moving the pointers.
    const std::size_t base = first * sizeof(MeshInstance);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, normal) + c * 16));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, params)));
}

// The light is needed this early because plain meshes get their lighting baked into the vertices,
// not computed in a shader.
void GlRenderer::UploadMeshes(const RenderList& list, int viewportHeight, const engine::Vec3& lightDir) {
    _batcher.Build(list, static_cast<float>(viewportHeight), lightDir);
    _stats.culled = _batcher.Culled();
    _stats.meshes = static_cast<int>(_batcher.DrawOrder().size());
    if (const auto& vertices = _batcher.Vertices(); !vertices.empty()) {
        // The vertex array is bound so that the upload to GL_ELEMENT_ARRAY_BUFFER reaches
        // _bakedIbo, a binding that is part of its state. The instance upload further down uses
        // only GL_ARRAY_BUFFER and doesn't need one.
        glBindVertexArray(_bakedVao);
        glBindBuffer(GL_ARRAY_BUFFER, _bakedVbo);
        Upload(GL_ARRAY_BUFFER, _bakedCapacity, vertices.data(), vertices.size() * sizeof(MeshVertex));
        const auto& indices = _batcher.Indices();
        Upload(GL_ELEMENT_ARRAY_BUFFER, _bakedIndexCapacity, indices.data(), indices.size() * sizeof(std::uint32_t));
    }
    if (const auto& instances = _batcher.Instances(); !instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        Upload(GL_ARRAY_BUFFER, _instanceCapacity, instances.data(), instances.size() * sizeof(MeshInstance));
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(bool transparent, const engine::Mat4& viewProj, const engine::Vec3& lightDir) {
    enum class Bound { None, Baked, Cut };
    Bound bound = Bound::None;
    // The -1 matches neither 0 nor 1, so the first batch drawn always sets both states, whatever
    // was left from before.
    int culling = -1, front = -1;
    for (const MeshBatch& b : _batcher.Batches()) {
        // The meaning of a batch's first and count depends on b.baked: they are a range of indices
        // for baked batches, and a range of instances for the others.
        if (b.transparent != transparent || b.count == 0) continue;
        const Bound want = b.baked ? Bound::Baked : Bound::Cut;
        if (want != bound) {
            if (b.baked) {
                _bakedProgram.Use();
                glUniformMatrix4fv(_uBakedViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                glBindVertexArray(_bakedVao);
            } else {
                _cutProgram.Use();
                glUniformMatrix4fv(_uCutViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform3f(_uCutLight, lightDir.x, lightDir.y, lightDir.z);
                glBindVertexArray(_meshVao);
                // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex
                // array. BindInstances needs this one when it moves the pointers.
                glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
            }
            bound = want;
        }
        // The far side of a solid shape is hidden by its near side: dropping it spares llvmpipe
        // half the triangles' setup and shading. Blended shapes show both sides, and a liquid's
        // inside stands for its surface.
        if (const int cull = b.baked && b.cull ? 1 : 0; cull != culling) {
            if (cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            culling = cull;
        }
        // Seen from outside, a shape's triangles run clockwise on screen (the view is
        // left-handed), and the other way round through a mirroring transform (baked meshes have
        // theirs turned back).
        if (const int ccw = !b.baked && b.mirrored ? 1 : 0; ccw != front) {
            glFrontFace(ccw ? GL_CCW : GL_CW);
            front = ccw;
        }
        if (b.baked) {
            // A big solid draw goes in parts, nearest first, each handed to the rasterizer threads
            // as soon as it is set up, so that they fill in the near (and largest) shapes while
            // this thread sets up the far ones. Smaller ones gain less than a part costs.
            const std::uint32_t parts = !transparent && b.triangles >= kSplitTriangles ? kSolidParts : 1;
            std::uint32_t done = 0;
            for (std::uint32_t part = 1; part <= parts; ++part) {
                // Dividing by 3 first and multiplying by 3 last keeps each part on whole
                // triangles. For 60000 indices the parts end at 19998, 39999 and 60000; the last
                // end is taken from b.count itself, so that rounding loses nothing.
                const std::uint32_t upto = part == parts ? b.count : b.count / 3 * part / parts * 3;
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(upto - done), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>((static_cast<std::size_t>(b.first) + done) * sizeof(std::uint32_t)));
                done = upto;
                if (part < parts) {
                    glFlush();
                    ++_stats.draws;  // the last one is counted below
                }
            }
        } else {
            // The range gives the shape's place in the shared buffers, while the batch says which
            // instances to draw with it.
            const MeshRange& range =
                _meshRanges[static_cast<std::size_t>(b.shape)][static_cast<std::size_t>(b.detail)];
            BindInstances(b.first);
            glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                                              reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)),
                                              static_cast<GLsizei>(b.count), range.baseVertex);
        }
        ++_stats.draws;
        _stats.triangles += b.triangles;
    }
    // Puts back GL's default culling and winding, so that effects and overlay quads are drawn
    // whichever way they face.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

// Builds camera-facing triangles on the CPU and draws them in one call. Blending and the depth
// mask are taken as RenderScene set them. The vertices are already in world space, so only
// viewProj is applied.
void GlRenderer::DrawEffects(const RenderList& list, const engine::Mat4& viewProj) {
    _fx.clear();
    const engine::Mat4 camToWorld = glm::inverse(list.camera.view);
    const engine::Vec3 right = engine::Vec3(camToWorld[0]);
    const engine::Vec3 up = engine::Vec3(camToWorld[1]);
    const engine::Vec3 eye = engine::Vec3(camToWorld[3]);
    auto push = [&](const engine::Vec3& p, float u, float v, const engine::Color& c) {
        _fx.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
    };
    for (const RenderList::Billboard& b : list.billboards) {
        // The size is the full edge length, so half of it goes to each side of the centre along
        // the camera's own axes.
        const engine::Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
        push(b.position - r - u, 0, 0, b.color);
        push(b.position + r - u, 1, 0, b.color);
        push(b.position + r + u, 1, 1, b.color);
        push(b.position - r - u, 0, 0, b.color);
        push(b.position + r + u, 1, 1, b.color);
        push(b.position - r + u, 0, 1, b.color);
    }
    for (const RenderList::Ribbon& ribbon : list.ribbons) {
        // A ribbon needs two points to make a segment. One whose range runs past the end of the
        // point list is skipped whole.
        if (ribbon.count < 2 || ribbon.first + ribbon.count > list.ribbonPoints.size()) continue;
        const RenderList::RibbonPoint* pts = &list.ribbonPoints[ribbon.first];
        engine::Vec3 prevSide(0);
        for (std::uint32_t i = 0; i < ribbon.count; ++i) {
            // The ribbon turns its face to the camera around its own direction.
            const engine::Vec3 a = pts[i > 0 ? i - 1 : 0].position, b = pts[i + 1 < ribbon.count ? i + 1 : i].position;
            engine::Vec3 side = glm::cross(b - a, eye - pts[i].position);
            const float len = glm::length(side);
            // The cross product vanishes where points coincide or the ribbon runs straight towards
            // the eye. The previous side is then reused instead of dividing by almost zero; at the
            // first point that is a zero vector, so the ribbon starts there with no width.
            side = len > 1e-6f ? side / len : prevSide;
            if (i > 0) {
                const RenderList::RibbonPoint& p0 = pts[i - 1];
                const RenderList::RibbonPoint& p1 = pts[i];
                // Each segment reuses the side computed for the previous point, so neighbouring
                // segments share their edge and leave no gap at a bend. A width of 0.4 puts 0.2 on
                // each side.
                const engine::Vec3 s0 = prevSide * (p0.width * 0.5f), s1 = side * (p1.width * 0.5f);
                push(p0.position - s0, -1, 0, p0.color);
                push(p0.position + s0, -1, 0, p0.color);
                push(p1.position + s1, -1, 0, p1.color);
                push(p0.position - s0, -1, 0, p0.color);
                push(p1.position + s1, -1, 0, p1.color);
                push(p1.position - s1, -1, 0, p1.color);
            }
            prevSide = side;
        }
    }
    if (_fx.empty()) return;
    _fxProgram.Use();
    glUniformMatrix4fv(_uFxViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(_fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, _fxVbo);
    Upload(GL_ARRAY_BUFFER, _fxCapacity, _fx.data(), _fx.size() * sizeof(FxVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_fx.size()));
    ++_stats.draws;
    _stats.triangles += static_cast<long>(_fx.size() / 3);
}

void GlRenderer::BuildOverlay(const RenderList& list, const engine::Mat4& viewProj, int screenWidth,
                              int screenHeight) {
    _ui.clear();
    _batches.clear();
    if (list.hasCamera) {
        for (const RenderList::WorldText& t : list.worldTexts) {
            const engine::Vec4 clip = viewProj * engine::Vec4(t.position, 1);
            // Dividing by a w near or below zero would blow up the position or mirror it onto the
            // screen.
            if (clip.w <= 1e-4f) continue;  // behind the camera
            const engine::Vec4 vp = list.camera.viewport;
            // Goes from clip space to 0..1 within the camera's viewport, then through the
            // viewport's fractions to screen units. The centre of a full viewport on a 1080-wide
            // screen gives nx = 0.5 and x = 540.
            const float nx = clip.x / clip.w * 0.5f + 0.5f, ny = clip.y / clip.w * 0.5f + 0.5f;
            const float x = (vp.x + nx * vp.z) * static_cast<float>(screenWidth);
            const float y = (vp.y + ny * vp.w) * static_cast<float>(screenHeight);
            // The box is only an anchor: centred on the point and aligned to the middle both ways,
            // and 2000 wide so that ordinary labels don't wrap.
            AddText({x - 1000, y - t.pixelSize, 2000, 2 * t.pixelSize}, t.text, t.pixelSize, t.color, 1, 1, {});
        }
    }
    for (const RenderList::UiItem& item : list.uiOrder) {
        if (item.isText) {
            // Entries that point past the end of their list are skipped, here and for the rects
            // below.
            if (item.index >= list.uiTexts.size()) continue;
            const RenderList::UiText& t = list.uiTexts[item.index];
            AddText(t.rect, t.text, t.pixelSize, t.color, t.alignX, t.alignY, t.clip, t.richText);
        } else if (item.index < list.uiRects.size()) {
            AddRect(list.uiRects[item.index]);
        }
    }
}

void GlRenderer::PushQuad(GLuint texture, const PixelRect& clip, const UiVertex& proto, float x0, float y0, float x1,
                          float y1, float u0, float v0, float u1, float v1) {
    // Shapes and text sample no sprite (texture 0 here): they join whatever batch is open, so
    // that only a change of sprite or of clip starts a new draw.
    const bool joins = !_batches.empty() && SameClip(_batches.back().clip, clip) &&
                       (texture == 0 || _batches.back().texture == 0 || _batches.back().texture == texture);
    // Only the last batch is ever extended, which keeps the drawing order. A label, sprite A, a
    // plain shape and A again make one batch, which takes on A's texture when A arrives; sprite B
    // then starts a second one.
    if (!joins) _batches.push_back({texture, clip, static_cast<GLint>(_ui.size()), 0});
    else if (texture != 0) _batches.back().texture = texture;
    UiVertex v = proto;
    auto put = [&](float x, float y, float u, float w) {
        v.x = x;
        v.y = y;
        v.u = u;
        v.v = w;
        _ui.push_back(v);
    };
    put(x0, y0, u0, v0);
    put(x1, y0, u1, v0);
    put(x1, y1, u1, v1);
    put(x0, y0, u0, v0);
    put(x1, y1, u1, v1);
    put(x0, y1, u0, v1);
    // The count is in vertices, as glDrawArrays expects: two triangles for each quad.
    _batches.back().count += 6;
}

void GlRenderer::AddRect(const RenderList::UiRect& r) {
    if (r.rect.Empty() || r.color.a <= 0) return;
    float fill = std::clamp(r.fillAmount, 0.0f, 1.0f);
    // The fill amount matters only when a fill mode is set, so an unfilled rect with an amount of
    // 0 is still drawn.
    if (r.fill != UiFill::None && fill <= 0) return;
    GLuint texture = 0;
    float mode = 0, radius = r.cornerRadius;
    if (!r.sprite.empty()) {
        // A sprite that can't be loaded gives 0, and the rect stays a plain shape with its corner
        // radius. A loaded one drops the radius, so its own alpha makes the outline.
        if (const GLuint sprite = SpriteTexture(r.sprite)) {
            texture = sprite;
            mode = 2;
            radius = 0;
        }
    }
    const PixelRect& q = r.rect;
    UiVertex proto{};
    proto.r = r.color.r;
    proto.g = r.color.g;
    proto.b = r.color.b;
    proto.a = r.color.a;
    // Centre and half size come from the whole rect, not from the part a linear fill leaves, so
    // the shader rounds the corners where the full shape has them.
    proto.cx = q.x + q.width * 0.5f;
    proto.cy = q.y + q.height * 0.5f;
    proto.hw = q.width * 0.5f;
    proto.hh = q.height * 0.5f;
    proto.radius = radius;
    proto.mode = mode;
    proto.fill = 1;
    float x0 = q.x, y0 = q.y, x1 = q.x + q.width, y1 = q.y + q.height;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Linear fills cut the quad (and its texture coordinates); the shape's corners stay put.
    if (r.fill == UiFill::Horizontal) {
        // For x = 100, width 200 and a fill of 0.25, origin 1 keeps 250..300 with u from 0.75 to
        // 1. Any other origin keeps 100..150 with u from 0 to 0.25.
        if (r.fillOrigin == 1) {
            x0 = x1 - q.width * fill;
            u0 = 1 - fill;
        } else {
            x1 = x0 + q.width * fill;
            u1 = fill;
        }
    } else if (r.fill == UiFill::Vertical) {
        if (r.fillOrigin == 1) {
            y0 = y1 - q.height * fill;
            v0 = 1 - fill;
        } else {
            y1 = y0 + q.height * fill;
            v1 = fill;
        }
    } else if (r.fill == UiFill::Radial && fill < 1) {
        static constexpr int kOriginToTopBased[4] = {2, 1, 0, 3};  // bottom, right, top, left
        proto.fill = fill;
        // Packs the origin, in clockwise quarter turns from the top, times two, plus 1 for
        // counterclockwise. From the right and counterclockwise this is 1 * 2 + 1 = 3, which the
        // shader splits again into 3 / 2 = 1 and 3 % 2 = 1.
        proto.flags = static_cast<float>(kOriginToTopBased[std::clamp(r.fillOrigin, 0, 3)] * 2 + (r.fillClockwise ? 0 : 1));
    }
    // Sprites are stored top row first: flip v.
    if (mode == 2) {
        // Done after the fill has cut v: the lower quarter of a vertical fill has v 0..0.25, which
        // turns into 1..0.75, the bottom rows of the image.
        v0 = 1 - v0;
        v1 = 1 - v1;
    }
    PushQuad(texture, r.clip, proto, x0, y0, x1, y1, u0, v0, u1, v1);
}

// Gives the width of the widest line, breaking only at newlines and not at a rect's edge as
// AddText does. It overwrites _glyphs, the scratch list AddText also uses. The colour passed to
// the parser has no effect on the width.
float GlRenderer::MeasureText(std::string_view text, float pixelSize) {
    RichText::Parse(text, engine::Color::White(), pixelSize, _glyphs);
    float width = 0, best = 0;
    for (const RichText::Glyph& g : _glyphs) {
        if (g.codepoint == '\n') {
            best = std::max(best, width);
            width = 0;
            continue;
        }
        width += _font.Glyph(g.codepoint, g.size).advance;
    }
    return std::max(best, width);
}

void GlRenderer::AddText(const PixelRect& rect, std::string_view text, float size, const engine::Color& color,
                         int alignX, int alignY, const PixelRect& clip, bool richText) {
    if (!_font.Loaded() || text.empty() || size <= 0) return;
    RichText::Parse(text, color, size, _glyphs, richText);
    // Break into lines: at newlines, and at the last space before a line overflows the rect.
    _lines.clear();
    // A line covers the glyphs from first up to but not including last. The newline or space it
    // breaks at belongs to neither line.
    Line line{0, 0, 0, 0};
    std::size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        const RichText::Glyph& g = _glyphs[i];
        if (g.codepoint == '\n') {
            line.last = i;
            _lines.push_back(line);
            line = {i + 1, i + 1, 0, 0};
            lastSpace = SIZE_MAX;
            continue;
        }
        const float advance = _font.Glyph(g.codepoint, g.size).advance;
        if (g.codepoint == ' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a wrapped line is aligned by its
            // visible text.
            widthAtSpace = line.width;
        }
        // A rect without width never wraps, and a word with no space before it runs over the edge
        // rather than being split. The test against line.first avoids an empty line when the only
        // space is the line's first glyph.
        if (rect.width > 0 && line.width + advance > rect.width && lastSpace != SIZE_MAX && lastSpace > line.first) {
            line.last = lastSpace;
            line.width = widthAtSpace;
            _lines.push_back(line);
            line = {lastSpace + 1, lastSpace + 1, 0, 0};
            // The glyphs between the break and this one move to the new line, so their width is
            // summed again. With advances of 10 and a width of 60, "aaa bbb" overflows at the last
            // b: the first line keeps width 30, the loop counts two b's as 20, and the code below
            // adds the third.
            for (std::size_t k = line.first; k < i; ++k) {
                line.width += _font.Glyph(_glyphs[k].codepoint, _glyphs[k].size).advance;
                line.size = std::max(line.size, _glyphs[k].size);
            }
            lastSpace = SIZE_MAX;
        }
        line.width += advance;
        line.size = std::max(line.size, g.size);
    }
    // The last line has no newline to close it. After a trailing newline it is empty but still
    // takes up height.
    line.last = _glyphs.size();
    _lines.push_back(line);

    float total = 0;
    for (Line& l : _lines) {
        // A line without glyphs has no size of its own. It gets the text's base size, so that
        // blank lines still take up space.
        if (l.size <= 0) l.size = size;
        total += _font.LineHeight(l.size);
    }
    float top = rect.y + rect.height;
    // With y = 100, height 200 and a total of 60, the block's top is at 230 for alignY 1
    // (centred), at 160 for 0 (resting on the bottom edge) and at 300 otherwise (hanging from the
    // top).
    if (alignY == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
    else if (alignY == 0) top = rect.y + total;

    UiVertex proto{};
    proto.mode = 1;
    proto.fill = 1;
    float pen = top;
    for (const Line& l : _lines) {
        const float lineHeight = _font.LineHeight(l.size);
        // The pen is at the top of the line, and the spare height is split evenly above and below
        // the glyphs. Descent is expected to be negative: line height 24, ascent 16 and descent -4
        // leave 4 spare, so the baseline lies 16 + 2 = 18 below the pen.
        const float baseline = pen - _font.Ascent(l.size) - (lineHeight - (_font.Ascent(l.size) - _font.Descent(l.size))) * 0.5f;
        float x = rect.x;
        if (alignX == 1) x = rect.x + (rect.width - l.width) * 0.5f;
        else if (alignX == 2) x = rect.x + rect.width - l.width;
        for (std::size_t i = l.first; i < l.last && i < _glyphs.size(); ++i) {
            const RichText::Glyph& g = _glyphs[i];
            const FontAtlas::GlyphQuad q = _font.Glyph(g.codepoint, g.size);
            // Spaces and glyphs without a visible box only move x on.
            if (g.codepoint != ' ' && q.x1 > q.x0) {
                proto.r = g.color.r;
                proto.g = g.color.g;
                proto.b = g.color.b;
                proto.a = g.color.a;
                PushQuad(0, clip, proto, x + q.x0, baseline + q.y0, x + q.x1, baseline + q.y1, q.u0, q.v0,
                         q.u1, q.v1);
            }
            x += q.advance;
        }
        pen -= lineHeight;
    }
}

// Loads a sprite at its first use, in the middle of building the overlay, and answers from the
// cache after that. A result of 0 means there is no texture and the caller draws a plain shape.
GLuint GlRenderer::SpriteTexture(std::string_view name) {
    const auto found = _sprites.find(name);
    if (found != _sprites.end()) return found->second;
    GLuint tex = 0;
    if (!SafeSpriteName(name)) {
        engine::Log::Warning(fmt::format("sprite name '{}' is not a plain name under {}/sprites; drawn as a shape",
                                         name, _dataDir));
    } else {
        const std::string path = fmt::format("{}/sprites/{}.png", _dataDir, name);
        int w = 0, h = 0, channels = 0;
        // The 4 makes stb_image deliver RGBA whatever the file holds, as MakeTexture and
        // UploadMipmaps expect.
        if (stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4)) {
            tex = MakeTexture(w, h, GL_RGBA8, GL_RGBA, pixels);
            // Sprites are drawn for the 1080-wide canvas and shown smaller in a phone-sized window.
            UploadMipmaps(pixels, w, h);
            stbi_image_free(pixels);
            // Acts on the texture MakeTexture left bound, and replaces its plain linear filter now
            // that the smaller levels exist.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        }
        // A sprite that is missing (a name set in data before its art exists): the plain shape
        // stands in, silently.
    }
    // Failures are stored too, as 0: a missing file is not looked for again on each frame and a
    // refused name is logged once. A file added later is therefore not picked up by this renderer.
    _sprites.emplace(std::string(name), tex);
    return tex;
}

}  // namespace app
