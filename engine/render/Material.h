#pragma once

#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

// A named look: colour and main texture with its offset and scale. Materials are assets shared
// by every renderer that names them; a renderer that changes its own look gets a private copy
// (Renderer::MaterialInstance), so the asset itself stays as authored.
class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::White()) : _name(std::move(name)), _color(color) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // Name of the texture in the data folder; empty for none.
    const std::string& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string name) { _mainTexture = std::move(name); }
    Vec2 MainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(const Vec2& offset) { _mainTextureOffset = offset; }
    Vec2 MainTextureScale() const { return _mainTextureScale; }
    void SetMainTextureScale(const Vec2& scale) { _mainTextureScale = scale; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("color", _color);
        ar.Field("mainTexture", _mainTexture);
        ar.Field("mainTextureOffset", _mainTextureOffset);
        ar.Field("mainTextureScale", _mainTextureScale);
    }

private:
    std::string _name;
    Color _color = Color::White();
    std::string _mainTexture;
    Vec2 _mainTextureOffset{0, 0};
    Vec2 _mainTextureScale{1, 1};
};

}  // namespace engine
