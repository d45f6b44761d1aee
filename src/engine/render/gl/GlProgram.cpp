/*
 * Builds a shader program from one piece of effect code and feeds it its uniforms at each draw.
 * The constructor wraps the code in preludes and a main function for each stage, compiles and
 * links them, then lists the active uniforms. Use walks that list, asking the caller's lookup for
 * each value. It relies on the locations found after linking, so the list has to be made last.
 */
#include "engine/render/gl/GlProgram.h"

#include <array>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/render/Geometry.h"
#include "engine/render/images/Texture.h"
#include "engine/render/text/FontFace.h"

namespace grix::engine {
namespace {

// Goes into both stages ahead of the effect's code. The precision line matters to the fragment
// stage, where GLSL ES has no default for floats.
constexpr std::string_view kSharedPrelude = R"(
precision highp float;
uniform sampler2D _MainTex;
uniform float _Time;
uniform vec3 _CameraPosition;
vec4 Premultiply(vec4 color) { return vec4(color.rgb * color.a, color.a); }
)";

// VERTEX lets effect code tell the stages apart, since code with a Displace function is compiled
// in both. The outputs must match the inputs of the fragment prelude in name and type.
constexpr std::string_view kVertexPrelude = R"(
#define VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
out vec2 vUv2;
out vec3 vNormal;
)";

// Displace runs before the projection, so a change it makes to vWorld moves the vertex on screen
// and also reaches the fragment stage.
constexpr std::string_view kVertexMain = R"(
void main() {
    vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
    vColor = aColor;
    vUv = aUv;
    vUv2 = aUv2;
    vNormal = uNormal * aNormal;
#ifdef HAS_DISPLACE
    Displace();
#endif
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Colours are premultiplied here: half-transparent white leaves Premultiply as 0.5 in all four
// channels, and Fogged scales the fog colour by alpha to match. For a glyph, vUv2.x is the alpha
// value at its edge and vUv2.y the least blur: with an edge at 0.5 and a blur of 0.25, a texel of
// 0.5 gives coverage 0.5 and one of 0.625 gives 1. A fog range whose ends are equal turns fog off,
// which also avoids dividing by zero.
constexpr std::string_view kFragmentPrelude = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
in vec2 vUv2;
in vec3 vNormal;
out vec4 fragment;
uniform vec2 _MainTexSize;
uniform vec3 _LightDirection;
uniform vec3 _LightColor;
uniform vec3 _AmbientColor;
uniform vec4 _FogColor;
uniform vec2 _FogRange;
uniform sampler2D _CameraDepthTexture;

vec4 SampleSprite() {
    // The less shrunken axis picks the mip level, or the squeezed middle of a sliced sprite would blur its edge.
    // Glyphs have only the first level.
    bool isGlyph = vUv2.x > 0.0;
    vec2 vUvAlongX = dFdx(vUv);
    vec2 vUvAlongY = dFdy(vUv);
    vec2 alongX = vUvAlongX * _MainTexSize;
    vec2 alongY = vUvAlongY * _MainTexSize;
    bool alongXIsShorter = dot(alongX, alongX) < dot(alongY, alongY);
    float texelsPerPixel = length(alongXIsShorter ? alongX : alongY);
    // The level log2(texelsPerPixel) - 0.25, given as a gradient: a software renderer then picks it once for each
    // quad of pixels, where an explicit level makes it filter every pixel apart.
    vec2 gradient = isGlyph ? vec2(0.0) : (alongXIsShorter ? vUvAlongX : vUvAlongY) * 0.8408964;
    vec4 texel = textureGrad(_MainTex, vUv, gradient, gradient);

    float blur = clamp(max(texelsPerPixel * DISTANCE_PER_TEXEL, vUv2.y), 0.001, 2.0 * vUv2.x + 0.001);
    float coverage = clamp((texel.a - vUv2.x) / blur + 0.5, 0.0, 1.0);
    return (isGlyph ? vec4(coverage) : texel) * Premultiply(vColor);
}

vec3 Lighting() {
    return _AmbientColor + _LightColor * max(dot(normalize(vNormal), -_LightDirection), 0.0);
}

// The depth of the nearest surface behind this pixel that writes depth, 0 at the near plane and 1 at the far one, from
// a camera that renders a depth texture; 1 under any other.
float SceneDepth() {
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(_CameraDepthTexture, 0));
    return min(dot(texture(_CameraDepthTexture, uv).rgb, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0)), 1.0);
}

vec4 Fogged(vec4 color) {
    float span = _FogRange.y - _FogRange.x;
    float amount = span == 0.0 ? 0.0 : clamp((distance(vWorld, _CameraPosition) - _FogRange.x) / span, 0.0, 1.0);
    return vec4(mix(color.rgb, _FogColor.rgb * color.a, amount), color.a);
}
)";

// The effect's code has to define Shade, returning a vec4.
constexpr std::string_view kFragmentMain = "\nvoid main() { fragment = Shade(); }\n";

constexpr size_t kMaxLogLength = 2048;

// Stands in for a sampler that has no texture; made on the first call, then shared by all
// programs.
const Texture& WhiteTexture() {
    static const Texture white(Image(1, 1, Color32{}));
    return white;
}

}  // namespace

GlProgram::GlProgram(const std::string& code, std::span<const std::string> keywords) {
    // The version line must come first in GLSL ES 3.00. The f format writes a decimal point even
    // for a whole number, as GLSL ES won't multiply a float by an int.
    std::string head = fmt::format("#version 300 es\n#define DISTANCE_PER_TEXEL {:f}\n", FontFace::kDistancePerTexel);
    for (const std::string& keyword : keywords) {
        head += fmt::format("#define {}\n", keyword);
    }
    head += kSharedPrelude;

    // Restarts the line count, so that errors in the log point into the effect's own code and not
    // into the joined source.
    const std::string numbered = "\n#line 1\n" + code + "\n";
    // A plain text search, so the function must be spelled exactly like this, with one space.
    // Without it the vertex stage leaves the effect's code out altogether.
    const bool displaces = code.find("void Displace(") != std::string::npos;
    Compile(GlObject::Kind::VertexShader, fmt::format("{}{}{}{}", head, kVertexPrelude,
                                                      displaces ? "#define HAS_DISPLACE" + numbered : "", kVertexMain));
    Compile(GlObject::Kind::FragmentShader, fmt::format("{}{}{}{}", head, kFragmentPrelude, numbered, kFragmentMain));

    glLinkProgram(program.Name());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, kMaxLogLength> log{};
        glGetProgramInfoLog(program.Name(), log.size(), nullptr, log.data());
        throw std::runtime_error(log.data());
    }
    ListUniforms();
}

void GlProgram::Compile(GlObject::Kind stage, const std::string& source) {
    // The shader object is released on return. GL keeps an attached shader until its program lets
    // go of it, so linking still works.
    GlObject shader(stage);
    const char* text = source.c_str();
    glShaderSource(shader.Name(), 1, &text, nullptr);
    glCompileShader(shader.Name());

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        std::array<char, kMaxLogLength> log{};
        glGetShaderInfoLog(shader.Name(), log.size(), nullptr, log.data());
        throw std::runtime_error(log.data());
    }
    glAttachShader(program.Name(), shader.Name());
}

void GlProgram::ListUniforms() {
    // A uniform that the linked program doesn't use has location -1, and GL ignores uploads to
    // that.
    modelLocation = glGetUniformLocation(program.Name(), "uModel");
    normalLocation = glGetUniformLocation(program.Name(), "uNormal");
    viewProjectionLocation = glGetUniformLocation(program.Name(), "uViewProjection");

    GLint count = 0;
    glGetProgramiv(program.Name(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.Name(), index, name.size(), nullptr, &size, &type, name.data());
        uniforms.push_back({name.data(), glGetUniformLocation(program.Name(), name.data()), type});
    }
}

// Uploads go to the program in use, so glUseProgram comes before them. Uniform values persist in a
// program between draws; a property without an entry is therefore set to zero, or to the fallback
// texture, and keeps nothing from the previous draw.
void GlProgram::Use(const Matrix4& model, const Matrix4& viewProjection, const Texture* mainTexture,
                    const Lookup& find) {
    static const PropertyId kMainTexture("_MainTex");
    static const PropertyId kMainTextureSize("_MainTexSize");

    const auto textureOf = [&](PropertyId id) -> const Texture& {
        // The caller's main texture wins over the material's.
        if (id == kMainTexture && mainTexture != nullptr) {
            return *mainTexture;
        }
        const MaterialProperties::Entry* entry = find(id);
        return entry != nullptr && entry->texture != nullptr ? *entry->texture : WhiteTexture();
    };

    glUseProgram(program.Name());
    glUniformMatrix4fv(modelLocation, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, &viewProjection[0][0]);
    // Spares the normal matrix for programs that read no normals.
    if (normalLocation >= 0) {
        const glm::mat3 normalMatrix = NormalMatrix(model);
        glUniformMatrix3fv(normalLocation, 1, GL_FALSE, &normalMatrix[0][0]);
    }

    int textureUnit = 0;
    for (const Uniform& uniform : uniforms) {
        const MaterialProperties::Entry* entry = find(uniform.id);
        Vector4 value = entry != nullptr ? entry->numbers : Vector4();
        // Taken from the texture that will really be bound, whatever entry the lookup holds.
        if (uniform.id == kMainTextureSize) {
            value = Vector4(textureOf(kMainTexture).Size(), 0, 0);
        }

        switch (uniform.type) {
            case GL_FLOAT:
                glUniform1f(uniform.location, value.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2fv(uniform.location, 1, &value.x);
                break;
            case GL_FLOAT_VEC3:
                glUniform3fv(uniform.location, 1, &value.x);
                break;
            case GL_FLOAT_VEC4:
                glUniform4fv(uniform.location, 1, &value.x);
                break;
            case GL_SAMPLER_2D:
                // Each sampler gets the next unit, from 0 up. The unit has to be active before
                // Bind, which would otherwise replace the texture of the sampler before it.
                glActiveTexture(GL_TEXTURE0 + textureUnit);
                textureOf(uniform.id).Bind();
                glUniform1i(uniform.location, textureUnit++);
                break;
            // The matrices set above are in the list too and end up here.
            default:
                break;
        }
    }
}

}  // namespace grix::engine
