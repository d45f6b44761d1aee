#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SharedAsset.h"
#include "engine/render/images/Texture.h"
#include "engine/render/materials/MaterialProperties.h"
#include "engine/render/materials/Shader.h"

namespace grix::engine {

/// A shader and the values of its properties; those that are not set read as the shader's defaults. Changing a loaded
/// material changes it for all who use it: see Renderer::OwnMaterial.
///
///     {"$type": "Material", "shader": "builtin:lit", "colors": {"_Color": "#f80"}, "floats": {"_ZWrite": 0},
///      "vectors": {}, "textures": {"_MainTex": "board/grass.png"}, "keywords": [], "renderQueue": 2100}
class Material : public DataAsset, public Shareable, public MaterialProperties {
public:
    /// Null for the sprite shader.
    explicit Material(const Shader* shader = nullptr);

    static const std::shared_ptr<Material>& Builtin(BuiltinShader shader);
    /// The one for sprites and text.
    static const std::shared_ptr<Material>& Default();

    std::shared_ptr<Material> Clone() const;

    void Describe(Archive& archive) override;
    const Entry* Find(PropertyId id) const override;

    /// Never null.
    const Shader* GetShader() const { return shader; }
    /// The values that were set stay.
    void SetShader(const Shader* newShader);

    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }

    /// Where a texture's coordinates start, kept as the z and w of the vector "<texture>_ST" beside its scale in x
    /// and y. The built-in shaders apply the one of "_MainTex".
    Vector2 GetTextureOffset(std::string_view textureName) const;
    void SetTextureOffset(std::string_view textureName, const Vector2& offset);

    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;

    int GetRenderQueue() const { return renderQueue.value_or(shader->DefaultRenderQueue()); }
    void SetRenderQueue(int queue) { renderQueue = queue; }

private:
    const Shader* shader = nullptr;
    std::vector<std::string> keywords;
    std::optional<int> renderQueue;
};

}  // namespace grix::engine
