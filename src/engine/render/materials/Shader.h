#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/assets/Asset.h"
#include "engine/render/materials/MaterialProperties.h"

namespace grix::engine {

class GlProgram;
class Material;

/// Sprite and Additive draw sprites, text and particles; Unlit and Lit are opaque; Transparent is Unlit, blended. All
/// have "_Color", "_TintColor" and "_MainTex". "builtin:lit" and so on name both the shader and a plain material of it.
GRIX_ENUM(BuiltinShader, Sprite, Additive, Unlit, Transparent, Lit);

namespace RenderQueue {
inline constexpr int kOpaque = 2000;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
}  // namespace RenderQueue

/// A ".shader" file: GLSL ES 3.00 that colours a pixel, compiled when first drawn. A fault in it is logged then, and
/// what uses it is not drawn.
///
///     #pragma mode blend                        // or opaque, additive, multiply
///     #pragma property vec4 _Flash 1 1 1 0      // a uniform that materials have, and its default
///     #pragma keywords HIGHLIGHT_ON             // defined when the material or ShaderGlobals enables them
///     uniform float _GlobalSaturation;          // any other uniform is global
///
///     vec4 Shade() {                            // returns a premultiplied colour
///         vec4 color = SampleSprite();
///         return vec4(mix(color.rgb, _Flash.rgb * color.a, _Flash.a), color.a);
///     }
///
/// At hand are vWorld, vNormal, vColor, vUv, vUv2, _MainTex, _Time, _CameraPosition, and the functions SampleSprite()
/// (texture or glyph times the vertex colour), Lighting(), Fogged(color) and Premultiply(color). Between `#ifdef
/// VERTEX` and `#else` a file may define `void Displace()`, which changes those v… values for each vertex.
///
/// `#pragma queue N` sets the render queue, and `#pragma state NAME N` one of the properties behind the mode:
/// - _SrcBlend, _DstBlend: 0 zero, 1 one, 2 target colour, 3 own colour, 5 own alpha, 10 one minus own alpha;
/// - _ZTest, and _Comp for the stencil: 1 never, 2 <, 3 =, 4 <=, 5 >, 6 !=, 7 >=, 8 always;
/// - _ZWrite, _StencilWrite (0 or 1), _StencilRef; _RenderCull: 0 none, 1 front, 2 back; _ColorMask: RGBA as 8, 4,
/// 2, 1.
class Shader : public Asset {
public:
    /// Throws, naming the line, for a pragma that it cannot read.
    explicit Shader(std::string_view source);
    ~Shader() override;

    static const Shader& Builtin(BuiltinShader shader);

    /// The properties that its materials have, the render state among them.
    const MaterialProperties& Defaults() const { return defaults; }
    int DefaultRenderQueue() const { return renderQueue; }
    bool UsesNormals() const { return usesNormals; }

    /// The variant for the keywords now enabled; null when it does not compile. Needs the GL context.
    GlProgram* ProgramFor(const Material& material) const;

private:
    void ReadPragma(const std::vector<std::string>& words);
    void SetMode(const std::string& name);

    std::string code;
    MaterialProperties defaults;
    std::vector<std::string> keywords;
    int renderQueue = RenderQueue::kTransparent;
    bool usesNormals = false;
    mutable std::map<std::vector<std::string>, std::unique_ptr<GlProgram>> variants;
};

}  // namespace grix::engine
