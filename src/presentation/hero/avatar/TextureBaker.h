#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/materials/MaterialProperties.h"
#include "engine/scene/Component.h"
#include "presentation/hero/avatar/MergeMesh.h"

namespace grix::engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Shader;
class Texture;
}  // namespace grix::engine

namespace grix {

class HeroGearPart;
class PartsAtlasConfig;

/// Packs textures into an atlas: an orthographic camera of its own draws one quad for each rectangle of the unit square
/// into a square render texture. Its node lies 50 units off the origin, away from any scene.
class AtlasRenderer : public Component {
public:
    /// A new node "CustomizationAtlasTextureRenderer" that draws its quads with `bakeShader`.
    static AtlasRenderer& Create(const engine::Shader* bakeShader);

    void Describe(Archive& archive) override;

    /// One quad for each rectangle; without `materials`, one new material of the bake shader for each.
    void Init(const std::vector<MergeMesh::UvTransform>& uvTransforms,
              std::vector<std::shared_ptr<engine::Material>> materials = {});
    /// Null, with a log, when the counts differ. The caller owns the result.
    std::shared_ptr<engine::RenderTexture> BakeAtlasTexture(
        const std::vector<std::shared_ptr<engine::Texture>>& textures, int resolution);
    std::shared_ptr<engine::RenderTexture> BakeColorsTexture(const std::vector<Color>& colors, int resolution);
    std::shared_ptr<engine::RenderTexture> BakeTextureProperty(
        const std::vector<std::shared_ptr<engine::Material>>& materials, engine::PropertyId propertyName,
        int resolution);
    /// Each material's colour when its toggle is above 0, else `defaultColor`.
    std::shared_ptr<engine::RenderTexture> BakeColorProperty(
        const std::vector<std::shared_ptr<engine::Material>>& materials, engine::PropertyId propertyName,
        engine::PropertyId toggleAttributeName, Color defaultColor, int resolution);
    std::shared_ptr<engine::RenderTexture> BakeTexture(int resolution) { return RenderToRT(resolution); }
    /// A copy of `base` with these rectangles painted anew from these textures; the rest stays as it was.
    std::shared_ptr<engine::RenderTexture> PaintOver(const std::shared_ptr<engine::Texture>& base,
                                                     const std::vector<MergeMesh::UvTransform>& rectangles,
                                                     const std::vector<std::shared_ptr<engine::Texture>>& textures,
                                                     int resolution, const engine::Material& copyMaterial);
    std::shared_ptr<engine::RenderTexture> RenderToRT(int resolution);
    /// A readable copy; null, with a log, without a render texture.
    static std::shared_ptr<engine::Texture> BakeRT(const engine::RenderTexture* renderTexture);
    /// Forgets the rectangles and materials.
    void Release();

    static int InstanceCount() { return _instanceCount; }
    int RectangleCount() const { return static_cast<int>(_uvTransforms.size()); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void CreateCamera();
    void CreateMesh(const std::vector<MergeMesh::UvTransform>& rectangles);
    std::vector<std::shared_ptr<engine::Material>> CreateDefaultMaterials() const;

    static inline int _instanceCount = 0;

    const engine::Shader* bakeShader = nullptr;
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    Ref<engine::Camera> _camera;
    Ref<engine::MeshRenderer> renderer;
    std::vector<MergeMesh::UvTransform> _uvTransforms;
    engine::PropertyId colorPropertyHash{"_Color"};
    engine::PropertyId maintexPropertyHash{"_MainTex"};
    bool counted = false;
};

/// Bakes the looks of gear parts into textures through four small materials: a plain copy, a recolour by a mask, a
/// two-colour gradient recolour and an overlay; and packs an avatar's parts into its five atlases.
class TextureBaker {
public:
    struct AtlasBakeResult {
        std::shared_ptr<engine::RenderTexture> colorTexture;
        std::shared_ptr<engine::RenderTexture> maskTexure;
        std::shared_ptr<engine::RenderTexture> emissionTexture;
        std::shared_ptr<engine::RenderTexture> maskColorTexture;
        std::shared_ptr<engine::RenderTexture> matcapColorTexture;
        /// The rectangles of the baked parts, in part order.
        std::vector<MergeMesh::UvTransform> uvTransforms;
    };

    static constexpr int kColorAtlasSize = 1024;
    static constexpr int kMaskAtlasSize = 512;
    static constexpr int kFlatColorAtlasSize = 64;

    void Init(AtlasRenderer* atlasRenderer, const engine::Shader* bakeTextureShader,
              const engine::Shader* bakeGradientRecolorTextureShader, const engine::Shader* bakeOverlayTextureShader,
              const engine::Shader* bakeRecolorTextureShader);

    // Each returns a new render texture, which the caller owns.
    std::shared_ptr<engine::RenderTexture> BakeTexture(const engine::Texture* baseTexture, int res);
    std::shared_ptr<engine::RenderTexture> BakeRecolorTexture(const engine::Texture* baseTexture,
                                                              std::shared_ptr<engine::Texture> maskBaseTexture,
                                                              Color recolorColor, int res);
    std::shared_ptr<engine::RenderTexture> BakeGradientRecolorTexture(const engine::Texture* baseTexture,
                                                                      std::shared_ptr<engine::Texture> maskBaseTexture,
                                                                      Color recolorColorLight, Color recolorColorDark,
                                                                      int res);
    std::shared_ptr<engine::RenderTexture> BakeOverlayTexture(const engine::Texture* baseTexture,
                                                              std::shared_ptr<engine::Texture> overlayTexture,
                                                              Color overlayTintColor, int res);
    static std::shared_ptr<engine::RenderTexture> BakeMaterialBlit(const engine::Texture* source,
                                                                   const engine::Material& mat, int res);

    /// The atlases of the parts, each in the rectangle of its type; the per-part bakes that fed them are freed.
    AtlasBakeResult AtlasBakeTextures(const std::vector<HeroGearPart*>& parts, const PartsAtlasConfig& atlasConfig);
    /// The colour atlas again with only these parts' rectangles redrawn, for a change of colours alone.
    std::shared_ptr<engine::RenderTexture> RepaintColorAtlas(
        const std::shared_ptr<engine::Texture>& colorAtlas, const std::vector<MergeMesh::UvTransform>& rectangles,
        const std::vector<std::shared_ptr<engine::Texture>>& textures);

    static void AddIfRenderTexture(const std::shared_ptr<engine::Texture>& texture,
                                   std::vector<std::shared_ptr<engine::RenderTexture>>& renderTextures);
    static void ReleaseRT(const std::shared_ptr<engine::RenderTexture>& rt);

private:
    Ref<AtlasRenderer> atlasRenderer;
    std::shared_ptr<engine::Material> bakeSimpleTextureMaterial;
    std::shared_ptr<engine::Material> bakeRecolorTextureMaterial;
    std::shared_ptr<engine::Material> bakeGradientRecolorTextureMaterial;
    std::shared_ptr<engine::Material> bakeOverlayTextureMaterial;
};

}  // namespace grix
