/*
 * Layers a material's own property values over the defaults of its shader. Getters inherited from
 * MaterialProperties reach both through the virtual Find, while setters write to the material
 * alone. SetShader keeps the shader pointer from being null, which Find and GetRenderQueue rely
 * on.
 */
#include "engine/render/materials/Material.h"

#include <algorithm>
#include <map>

namespace grix::engine {
namespace {

/// Materials are only ever read from files.
template <class Value, class Setter>
void ReadProperties(Archive& archive, std::string_view key, MaterialProperties& target, Setter setter) {
    OrderedMap<std::string, Value> values;
    archive.Field(key, values);
    for (const auto& [name, value] : values) {
        (target.*setter)(name, value);
    }
}

}  // namespace

Material::Material(const Shader* shader) {
    SetShader(shader);
}

const std::shared_ptr<Material>& Material::Builtin(BuiltinShader shader) {
    // Nodes of a std::map stay where they are, so the returned reference outlives later
    // insertions; Default keeps one. All callers share the same material, and a change to it
    // reaches them all.
    static std::map<BuiltinShader, std::shared_ptr<Material>> materials;
    std::shared_ptr<Material>& material = materials[shader];
    if (material == nullptr) {
        material = std::make_shared<Material>(&Shader::Builtin(shader));
        material->SetName(EnumName(shader));
    }
    return material;
}

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material>& material = Builtin(BuiltinShader::Sprite);
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader);
    // Assigning the base part copies the entries; the textures in them are shared with the
    // original, not duplicated.
    static_cast<MaterialProperties&>(*copy) = *this;
    copy->keywords = keywords;
    copy->renderQueue = renderQueue;
    copy->SetName(Name());
    return copy;
}

void Material::Describe(Archive& archive) {
    GRIX_FIELDS(archive, shader, keywords, renderQueue);
    // Reading may leave the field null, and this puts the sprite shader in its place.
    SetShader(shader);
    ReadProperties<float>(archive, "floats", *this, &Material::SetFloat);
    ReadProperties<Color>(archive, "colors", *this, &Material::SetColor);
    ReadProperties<Vector4>(archive, "vectors", *this, &Material::SetVector);
    ReadProperties<std::shared_ptr<Texture>>(archive, "textures", *this, &Material::SetTexture);
}

const MaterialProperties::Entry* Material::Find(PropertyId id) const {
    const Entry* own = MaterialProperties::Find(id);
    return own != nullptr ? own : shader->Defaults().Find(id);
}

void Material::SetShader(const Shader* newShader) {
    shader = newShader != nullptr ? newShader : &Shader::Builtin(BuiltinShader::Sprite);
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    // Erasing first keeps a keyword from being listed twice when it is enabled again.
    std::erase(keywords, keyword);
    if (enabled) {
        keywords.emplace_back(keyword);
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

Vector2 Material::GetTextureOffset(std::string_view textureName) const {
    const Vector4 scaleAndOffset = GetVector(std::string(textureName) + "_ST");
    return {scaleAndOffset.z, scaleAndOffset.w};
}

void Material::SetTextureOffset(std::string_view textureName, const Vector2& offset) {
    const std::string name = std::string(textureName) + "_ST";
    // Where neither the material nor its shader has the vector, it would read as zeros, and a
    // scale of zero would stretch a single point over the whole surface. Hence the start at scale
    // 1. With scale (2, 2), an offset of (0.5, 0) gives (2, 2, 0.5, 0).
    const Vector4 scaleAndOffset = HasProperty(name) ? GetVector(name) : Vector4(1, 1, 0, 0);
    SetVector(name, {scaleAndOffset.x, scaleAndOffset.y, offset.x, offset.y});
}

}  // namespace grix::engine
