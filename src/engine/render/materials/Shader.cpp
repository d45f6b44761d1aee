#include "engine/render/materials/Shader.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {
namespace {

struct ShaderMode {
    std::string_view name;
    int sourceBlend;
    int destinationBlend;
    bool isOpaque;
};

constexpr ShaderMode kModes[] = {
    {"blend", 5, 10, false}, {"opaque", 1, 0, true}, {"additive", 5, 1, false}, {"multiply", 2, 10, false}};

constexpr std::pair<const char*, int> kCommonState[] = {
    {"_ZTest", 4}, {"_ColorMask", 15}, {"_Comp", 8}, {"_StencilRef", 1}, {"_StencilWrite", 0}};

constexpr std::string_view kBuiltinPrelude = R"(
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _TintColor 1 1 1 1
#pragma property vec4 _MainTex_ST 1 1 0 0
vec4 Tint() { return Premultiply(_Color * _TintColor); }
vec4 Surface() { return texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw) * Premultiply(vColor) * Tint(); }
)";

struct BuiltinSource {
    std::string_view mode;
    std::string_view expression;
};

// In the order of BuiltinShader.
constexpr BuiltinSource kBuiltinSources[] = {
    {"blend", "SampleSprite() * Tint()"},
    {"additive", "SampleSprite() * Tint()"},
    {"opaque", "Fogged(Surface())"},
    {"blend", "Fogged(Surface())"},
    {"opaque", "Fogged(Surface() * vec4(Lighting(), 1.0))"},
};

}  // namespace

Shader::Shader(std::string_view source) {
    defaults.SetTexture("_MainTex", nullptr);
    for (const auto& [name, value] : kCommonState) {
        defaults.SetInt(name, value);
    }
    SetMode("blend");

    int lineNumber = 0;
    for (const std::string& line : Split(source, '\n')) {
        ++lineNumber;
        const auto words = SplitAny(line.substr(0, line.find("//")), kWhiteSpace, SplitOptions::RemoveEmpty);
        try {
            if (!words.empty() && words.front() == "#pragma") {
                ReadPragma(words);
            } else {
                code += line;
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("line {}: {}", lineNumber, error.what()));
        }
        // Every line is kept, so that the compiler's line numbers are the file's.
        code += '\n';
    }
    // A plain text search, so a mention in a comment counts as use too.
    usesNormals = ContainsText(code, "vNormal") || ContainsText(code, "Lighting");
}

Shader::~Shader() = default;

void Shader::ReadPragma(const std::vector<std::string>& words) {
    constexpr size_t kFirstDefault = 4;
    const std::string kind = words.size() > 2 ? words[1] : "";
    if (kind == "mode") {
        SetMode(words[2]);
    } else if (kind == "queue") {
        renderQueue = Parse<int>(words[2]);
    } else if (kind == "keywords") {
        keywords.insert(keywords.end(), words.begin() + 2, words.end());
    } else if (kind == "state" && words.size() == 4 && defaults.HasProperty(words[2])) {
        defaults.SetInt(words[2], Parse<int>(words[3]));
    } else if (kind == "property" && words.size() >= kFirstDefault && words.size() <= kFirstDefault + 4) {
        Vector4 value;
        for (size_t i = kFirstDefault; i < words.size(); ++i) {
            value[static_cast<int>(i - kFirstDefault)] = Parse<float>(words[i]);
        }
        defaults.SetVector(words[3], value);
        code += fmt::format("uniform {} {};", words[2], words[3]);
    } else {
        throw std::runtime_error("unknown or incomplete pragma");
    }
}

void Shader::SetMode(const std::string& name) {
    const auto mode = std::ranges::find(kModes, name, &ShaderMode::name);
    if (mode == std::end(kModes)) {
        throw std::runtime_error("unknown mode " + name);
    }
    defaults.SetInt("_SrcBlend", mode->sourceBlend);
    defaults.SetInt("_DstBlend", mode->destinationBlend);
    defaults.SetInt("_ZWrite", mode->isOpaque ? 1 : 0);
    defaults.SetInt("_RenderCull", mode->isOpaque ? 2 : 0);
    renderQueue = mode->isOpaque ? RenderQueue::kOpaque : RenderQueue::kTransparent;
}

const Shader& Shader::Builtin(BuiltinShader shader) {
    static std::map<BuiltinShader, Shader> shaders;
    if (!shaders.contains(shader)) {
        // The enum value is the index, so a new BuiltinShader needs its row at the same place in
        // the table.
        const BuiltinSource& source = kBuiltinSources[ToInt(shader)];
        const std::string text = fmt::format("#pragma mode {}{}vec4 Shade() {{ return {}; }}", source.mode,
                                             kBuiltinPrelude, source.expression);
        // The shader is built inside the map and stays at that address, so materials can hold a
        // plain pointer to it.
        shaders.try_emplace(shader, text).first->second.SetName(EnumName(shader));
    }
    return shaders.at(shader);
}

GlProgram* Shader::ProgramFor(const Material& material) const {
    std::vector<std::string> enabled;
    // Walking the shader's own list gives the key a fixed order, whatever order the keywords were
    // enabled in. Keywords that the shader does not declare are left out and cause no extra
    // variants.
    for (const std::string& keyword : keywords) {
        if (material.IsKeywordEnabled(keyword) || ShaderGlobals::IsKeywordEnabled(keyword)) {
            enabled.push_back(keyword);
        }
    }

    // The entry is made, holding null, before compiling. If that fails the null stays: the error
    // is logged once for this variant, later calls do not try again, and callers get null.
    const auto [variant, isNew] = variants.try_emplace(enabled);
    if (isNew) {
        try {
            variant->second = std::make_unique<GlProgram>(code, enabled);
        } catch (const std::exception& error) {
            EngineLog::Error(
                fmt::format("The shader {} does not compile: {}", Path().empty() ? Name() : Path(), error.what()));
        }
    }
    return variant->second.get();
}

}  // namespace grix::engine
