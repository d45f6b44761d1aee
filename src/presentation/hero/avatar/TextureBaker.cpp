/*
 * Draws gear textures and flat colours into render textures, either one by one through a material
 * or side by side in an atlas. AtlasRenderer turns rectangles into quads, one submesh and one
 * material each, and its own camera draws them into a fresh target; Init sets up quads and
 * materials, the bakes refill the same materials, and Release drops them. TextureBaker holds
 * reusable materials for single blits and drives an AtlasRenderer through the bakes of an avatar's
 * atlases. Its Init must come before the bakes that use those materials. Rectangles and sources
 * are matched purely by index, so their order and count matter throughout.
 */
#include "presentation/hero/avatar/TextureBaker.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearPart.h"

namespace grix {

// AtlasRenderer

namespace {

constexpr std::string_view kAtlasLayerName = "HeroGearAtlas";

}  // namespace

// The shader is stored only after AddComponent returns, so code in OnCreate can't count on it. It
// is first read in Init, when default materials are made.
AtlasRenderer& AtlasRenderer::Create(const engine::Shader* bakeShader) {
    Node& node = Node::Create("CustomizationAtlasTextureRenderer");
    AtlasRenderer& atlas = node.AddComponent<AtlasRenderer>();
    atlas.bakeShader = bakeShader;
    return atlas;
}

void AtlasRenderer::Describe(Archive& /*archive*/) {}

void AtlasRenderer::OnCreate() {
    GetNode().SetLayer(engine::Layers::FromName(kAtlasLayerName));
    // The position follows the number of counted instances: the first stands at x = -50, a second
    // made while it lives at x = -49. One unit is the full width of the square that the quads
    // fill.
    GetNode().SetPosition({static_cast<float>(_instanceCount - 50), 0, 0});
    ++_instanceCount;
    counted = true;
}

// The flag ties the decrement to an earlier increment, so a component destroyed without OnCreate
// having run, or told twice, leaves the shared count as it was.
void AtlasRenderer::OnDestroy() {
    if (counted) {
        --_instanceCount;
        counted = false;
    }
}

// Runs once, from the first Init. It needs the layer that OnCreate gave the node, because the
// culling mask is built from it. As a child of the node, the camera moves with the quads.
void AtlasRenderer::CreateCamera() {
    Node& node = Node::Create("AtlasRendererCamera", &GetNode());
    node.SetLocalPosition({0.5f, 0.5f, -1});
    engine::Camera& bakeCamera = node.AddComponent<engine::Camera>();
    bakeCamera.orthographic = true;
    // Half the height of the view: around the centre (0.5, 0.5) a square target shows x and y from
    // 0 to 1, exactly the unit square in which the rectangles lie.
    bakeCamera.orthographicSize = 0.5f;
    bakeCamera.clear = engine::CameraClear::Color;
    bakeCamera.backgroundColor = Color(0, 0, 0, 1);
    // The quads lie at z = 0 and the camera at z = -1, so their distance of 1 must stay between
    // the two clip planes.
    bakeCamera.nearClip = 0.01f;
    bakeCamera.farClip = 5;
    // It sees only the quads, on a layer of their own.
    bakeCamera.cullingMask = engine::LayerMask{}.With(GetNode().Layer());
    // The camera stays off and draws just when RenderTo is called on it.
    bakeCamera.SetEnabled(false);
    _camera = &bakeCamera;
}

// May be called again for another set of rectangles: the camera, renderer and mesh object are
// kept, while rectangles, quads and materials are replaced. The number of given materials isn't
// checked here; BakeAtlasTexture and BakeColorsTexture compare it with their input.
void AtlasRenderer::Init(const std::vector<MergeMesh::UvTransform>& rectangles,
                         std::vector<std::shared_ptr<engine::Material>> givenMaterials) {
    if (_camera == nullptr) {
        CreateCamera();
    }
    // Must be stored before the materials are made, since CreateDefaultMaterials takes its count
    // from this member.
    _uvTransforms = rectangles;
    CreateMesh(rectangles);
    _materials = givenMaterials.empty() ? CreateDefaultMaterials() : std::move(givenMaterials);
    if (renderer == nullptr) {
        renderer = &GetNode().GetOrAddComponent<engine::MeshRenderer>();
        // Only a bake shows the quads, so that no other camera ever draws them.
        renderer->SetEnabled(false);
    }
    renderer->mesh = _mesh;
    renderer->materials = _materials;
}

// Each quad maps a whole source texture onto its rectangle. A corner lies where UvTransform::Apply
// would move its uv, so a mesh whose coordinates went through the same transform finds its part's
// pixels in the atlas.
void AtlasRenderer::CreateMesh(const std::vector<MergeMesh::UvTransform>& rectangles) {
    if (_mesh == nullptr) {
        _mesh = std::make_shared<engine::Mesh>("AtlasQuads");
    }
    _mesh->Clear();
    std::vector<engine::Vertex> vertices;
    vertices.reserve(rectangles.size() * 4);
    for (const MergeMesh::UvTransform& rect : rectangles) {
        const Vector2 o = rect.offset;
        const Vector2 s = rect.scale;
        // With offset (0.5, 0) and scale (0.5, 0.25) the corners run from bottom left round to top
        // left: (0.5, 0), (1, 0), (1, 0.25), (0.5, 0.25).
        const Vector3 corners[4] = {{o.x, o.y, 0}, {o.x + s.x, o.y, 0}, {o.x + s.x, o.y + s.y, 0}, {o.x, o.y + s.y, 0}};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int corner = 0; corner < 4; ++corner) {
            engine::Vertex vertex;
            vertex.position = corners[corner];
            vertex.uv = uvs[corner];
            vertices.push_back(vertex);
        }
    }
    _mesh->SetVertices(std::move(vertices));
    for (size_t i = 0; i < rectangles.size(); ++i) {
        // Four vertices per quad are shared by two triangles; for i = 1 the first index is 4 and
        // the triangles are 4, 6, 5 and 4, 7, 6. Submesh i is drawn with material i, which is what
        // lets each rectangle have its own texture.
        const auto first = static_cast<std::uint32_t>(4 * i);
        _mesh->SetTriangles({first, first + 2, first + 1, first, first + 3, first + 2}, static_cast<int>(i));
    }
}

std::vector<std::shared_ptr<engine::Material>> AtlasRenderer::CreateDefaultMaterials() const {
    std::vector<std::shared_ptr<engine::Material>> made;
    made.reserve(_uvTransforms.size());
    for (size_t i = 0; i < _uvTransforms.size(); ++i) {
        made.push_back(std::make_shared<engine::Material>(bakeShader));
    }
    return made;
}

// Draws the quads with whatever the materials hold at this moment, so they must be filled
// beforehand. The target is new on each call, and earlier results aren't drawn over.
std::shared_ptr<engine::RenderTexture> AtlasRenderer::RenderToRT(int resolution) {
    auto target = std::make_shared<engine::RenderTexture>(resolution, resolution, false);
    // Without a display nothing draws, and the texture stays clear.
    if (_camera == nullptr || renderer == nullptr || !engine::Display::IsOpen()) {
        return target;
    }
    // Target and visibility are set just around the draw and undone after it, so the camera keeps
    // no reference to the result and the quads go back to being hidden.
    _camera->targetTexture = target;
    renderer->SetEnabled(true);
    _camera->RenderTo(target.get());
    renderer->SetEnabled(false);
    _camera->targetTexture = nullptr;
    return target;
}

// Runs its own Init and ends with Release, so rectangles and materials set up earlier are gone
// afterwards, and a later bake needs a new Init. When the number of textures differs from that of
// the rectangles, or no display is open, the result is not null but a target into which neither
// the base nor the quads were drawn.
std::shared_ptr<engine::RenderTexture> AtlasRenderer::PaintOver(
    const std::shared_ptr<engine::Texture>& base, const std::vector<MergeMesh::UvTransform>& rectangles,
    const std::vector<std::shared_ptr<engine::Texture>>& textures, int resolution,
    const engine::Material& copyMaterial) {
    auto target = std::make_shared<engine::RenderTexture>(resolution, resolution, false);
    Init(rectangles);
    if (_camera != nullptr && renderer != nullptr && engine::Display::IsOpen() &&
        textures.size() == _materials.size()) {
        // The base must be copied first, as the quads are then drawn on top of it.
        target->Blit(base.get(), &copyMaterial);
        for (size_t i = 0; i < textures.size(); ++i) {
            _materials[i]->SetColor(colorPropertyHash, Color::White());
            _materials[i]->SetTexture(maintexPropertyHash, textures[i]);
        }
        // Clearing to a colour would wipe out the copy just made. The mode is put back after the
        // draw because the other bakes use the same camera and count on a black background.
        _camera->clear = engine::CameraClear::Nothing;
        _camera->targetTexture = target;
        renderer->SetEnabled(true);
        _camera->RenderTo(target.get());
        renderer->SetEnabled(false);
        _camera->targetTexture = nullptr;
        _camera->clear = engine::CameraClear::Color;
    }
    Release();
    return target;
}

// Both counts are compared because Init accepts a material list of any length, and the loop
// indexes the materials by texture.
std::shared_ptr<engine::RenderTexture> AtlasRenderer::BakeAtlasTexture(
    const std::vector<std::shared_ptr<engine::Texture>>& textures, int resolution) {
    if (_uvTransforms.size() != textures.size() || _materials.size() != textures.size()) {
        GrixLogger::LogError("uvTransforms count != texture.count !");
        return nullptr;
    }
    for (size_t i = 0; i < textures.size(); ++i) {
        // The materials are shared by successive bakes, so white replaces a colour that
        // BakeColorsTexture may have left behind.
        _materials[i]->SetColor(colorPropertyHash, Color::White());
        _materials[i]->SetTexture(maintexPropertyHash, textures[i]);
    }
    return RenderToRT(resolution);
}

std::shared_ptr<engine::RenderTexture> AtlasRenderer::BakeColorsTexture(const std::vector<Color>& colors,
                                                                        int resolution) {
    if (_uvTransforms.size() != colors.size() || _materials.size() != colors.size()) {
        GrixLogger::LogError("uvTransforms count != colors.count !");
        return nullptr;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        // Takes out the texture of an earlier BakeAtlasTexture, so that the colour alone decides
        // the look of the quad.
        _materials[i]->SetTexture(maintexPropertyHash, nullptr);
        _materials[i]->SetColor(colorPropertyHash, colors[i]);
    }
    return RenderToRT(resolution);
}

// Collects one texture from each material and hands the list to BakeAtlasTexture. The materials
// must not be null, as each is dereferenced.
std::shared_ptr<engine::RenderTexture> AtlasRenderer::BakeTextureProperty(
    const std::vector<std::shared_ptr<engine::Material>>& sources, engine::PropertyId propertyName, int resolution) {
    if (_uvTransforms.size() != sources.size()) {
        GrixLogger::LogError("uvTransforms count != texture.count !");
        return nullptr;
    }
    std::vector<std::shared_ptr<engine::Texture>> textures;
    textures.reserve(sources.size());
    for (const std::shared_ptr<engine::Material>& material : sources) {
        textures.push_back(material->GetTexture(propertyName));
    }
    return BakeAtlasTexture(textures, resolution);
}

// Reduces each material to one flat colour and bakes those through BakeColorsTexture. The
// materials must not be null.
std::shared_ptr<engine::RenderTexture> AtlasRenderer::BakeColorProperty(
    const std::vector<std::shared_ptr<engine::Material>>& sources, engine::PropertyId propertyName,
    engine::PropertyId toggleAttributeName, Color defaultColor, int resolution) {
    if (_uvTransforms.size() != sources.size()) {
        GrixLogger::LogError("uvTransforms count != texture.count !");
        return nullptr;
    }
    std::vector<Color> colors;
    colors.reserve(sources.size());
    for (const std::shared_ptr<engine::Material>& material : sources) {
        // The toggle is read only if the material has it; a missing toggle counts as off, just
        // like a value of 0.
        const bool on = material->HasProperty(toggleAttributeName) && material->GetInt(toggleAttributeName) > 0;
        colors.push_back(on ? material->GetColor(propertyName) : defaultColor);
    }
    return BakeColorsTexture(colors, resolution);
}

// Reads the pixels back into an image and builds a separate texture from it, so the result doesn't
// depend on the render texture staying alive.
std::shared_ptr<engine::Texture> AtlasRenderer::BakeRT(const engine::RenderTexture* renderTexture) {
    if (renderTexture == nullptr) {
        GrixLogger::LogError("Rendertexture is null, could not create texture2d!");
        return nullptr;
    }
    engine::Image pixels = renderTexture->ReadPixels();
    if (pixels.Width() != renderTexture->Width() || pixels.Height() != renderTexture->Height()) {
        GrixLogger::LogError("Failed to convert rendertexture!");
    }
    return std::make_shared<engine::Texture>(std::move(pixels));
}

// Drops the references to the materials here and in the renderer, and with them the textures they
// hold. Camera, renderer and mesh stay for the next Init; until then, a bake with a non-empty list
// fails the count check and returns null.
void AtlasRenderer::Release() {
    _uvTransforms.clear();
    _materials.clear();
    if (renderer != nullptr) {
        renderer->materials.clear();
    }
}

// TextureBaker

void TextureBaker::Init(AtlasRenderer* renderer, const engine::Shader* bakeTextureShader,
                        const engine::Shader* bakeGradientRecolorTextureShader,
                        const engine::Shader* bakeOverlayTextureShader,
                        const engine::Shader* bakeRecolorTextureShader) {
    atlasRenderer = renderer;
    if (bakeOverlayTextureShader == nullptr) {
        GrixLogger::LogError("Bake overlay texture shader == null!");
    }
    if (bakeTextureShader == nullptr) {
        GrixLogger::LogError("Bake standard texture shader == null!");
    }
    if (bakeGradientRecolorTextureShader == nullptr) {
        GrixLogger::LogError("Bake recolor texture shader == null!");
    }
    // Made even when a shader is missing, because the bake methods dereference these pointers
    // without a check.
    bakeSimpleTextureMaterial = std::make_shared<engine::Material>(bakeTextureShader);
    bakeRecolorTextureMaterial = std::make_shared<engine::Material>(bakeRecolorTextureShader);
    bakeGradientRecolorTextureMaterial = std::make_shared<engine::Material>(bakeGradientRecolorTextureShader);
    bakeOverlayTextureMaterial = std::make_shared<engine::Material>(bakeOverlayTextureShader);
}

// Without a display the target is returned undrawn, so callers get a texture of the requested size
// in either case.
std::shared_ptr<engine::RenderTexture> TextureBaker::BakeMaterialBlit(const engine::Texture* source,
                                                                      const engine::Material& mat, int res) {
    auto target = std::make_shared<engine::RenderTexture>(res, res, false);
    if (engine::Display::IsOpen()) {
        target->Blit(source, &mat);
        engine::RenderTexture::DrawInto(nullptr);
    }
    return target;
}

std::shared_ptr<engine::RenderTexture> TextureBaker::BakeTexture(const engine::Texture* baseTexture, int res) {
    return BakeMaterialBlit(baseTexture, *bakeSimpleTextureMaterial, res);
}

// The material is reused from call to call, so both the mask and the colour are set each time
// before the blit; the same holds for the gradient and overlay bakes.
std::shared_ptr<engine::RenderTexture> TextureBaker::BakeRecolorTexture(
    const engine::Texture* baseTexture, std::shared_ptr<engine::Texture> maskBaseTexture, Color recolorColor, int res) {
    bakeRecolorTextureMaterial->SetColor("_MaskColor", recolorColor);
    bakeRecolorTextureMaterial->SetTexture("_MatCapMask", std::move(maskBaseTexture));
    return BakeMaterialBlit(baseTexture, *bakeRecolorTextureMaterial, res);
}

std::shared_ptr<engine::RenderTexture> TextureBaker::BakeGradientRecolorTexture(
    const engine::Texture* baseTexture, std::shared_ptr<engine::Texture> maskBaseTexture, Color recolorColorLight,
    Color recolorColorDark, int res) {
    bakeGradientRecolorTextureMaterial->SetColor("_RecolorColorLight", recolorColorLight);
    bakeGradientRecolorTextureMaterial->SetColor("_RecolorColorDark", recolorColorDark);
    bakeGradientRecolorTextureMaterial->SetTexture("_MaskTex", std::move(maskBaseTexture));
    return BakeMaterialBlit(baseTexture, *bakeGradientRecolorTextureMaterial, res);
}

std::shared_ptr<engine::RenderTexture> TextureBaker::BakeOverlayTexture(const engine::Texture* baseTexture,
                                                                        std::shared_ptr<engine::Texture> overlayTexture,
                                                                        Color overlayTintColor, int res) {
    bakeOverlayTextureMaterial->SetTexture("_OverlayHeadTex", std::move(overlayTexture));
    bakeOverlayTextureMaterial->SetColor("_OverlayTintColor", overlayTintColor);
    return BakeMaterialBlit(baseTexture, *bakeOverlayTextureMaterial, res);
}

// Uses the same size as the colour atlas in AtlasBakeTextures, so the copied base keeps its
// resolution. Null before Init has supplied an atlas renderer.
std::shared_ptr<engine::RenderTexture> TextureBaker::RepaintColorAtlas(
    const std::shared_ptr<engine::Texture>& colorAtlas, const std::vector<MergeMesh::UvTransform>& rectangles,
    const std::vector<std::shared_ptr<engine::Texture>>& textures) {
    if (atlasRenderer == nullptr) {
        return nullptr;
    }
    return atlasRenderer->PaintOver(colorAtlas, rectangles, textures, kColorAtlasSize, *bakeSimpleTextureMaterial);
}

// The cast yields null for an ordinary texture and for a null one, so the list gathers just render
// textures and never a plain texture that others may still use.
void TextureBaker::AddIfRenderTexture(const std::shared_ptr<engine::Texture>& texture,
                                      std::vector<std::shared_ptr<engine::RenderTexture>>& renderTextures) {
    if (auto renderTexture = std::dynamic_pointer_cast<engine::RenderTexture>(texture)) {
        renderTextures.push_back(std::move(renderTexture));
    }
}

// Frees the memory by an explicit call, since dropping this one reference would not do it while a
// material still holds the texture.
void TextureBaker::ReleaseRT(const std::shared_ptr<engine::RenderTexture>& rt) {
    if (rt != nullptr) {
        rt->ReleaseMemory();
    }
}

// First gathers rectangles and sources from the parts, then bakes the atlases, and only then frees
// the per-part textures. Without an atlas renderer the result carries rectangles but null
// textures.
TextureBaker::AtlasBakeResult TextureBaker::AtlasBakeTextures(const std::vector<HeroGearPart*>& parts,
                                                              const PartsAtlasConfig& atlasConfig) {
    AtlasBakeResult result;
    std::vector<std::shared_ptr<engine::Texture>> colorSources;
    std::vector<std::shared_ptr<engine::Texture>> maskSources;
    std::vector<std::shared_ptr<engine::Material>> sourceMaterials;
    std::vector<std::shared_ptr<engine::RenderTexture>> partBakes;
    for (HeroGearPart* part : parts) {
        const auto rect = atlasConfig.TypeToUvTransformDict().find(part->partType);
        // A part whose type has no rectangle is logged and enters none of the lists, so it takes
        // up no index in the bakes.
        if (rect == atlasConfig.TypeToUvTransformDict().end()) {
            GrixLogger::LogError("No uv transform for part: {}", part->GetNode().Name());
            continue;
        }
        result.uvTransforms.push_back(rect->second);
        engine::SkinnedMeshRenderer* mesh = part->SkinnedMeshRenderer();
        if (mesh == nullptr || mesh->materials.empty() || mesh->materials.front() == nullptr) {
            continue;
        }
        // Only the first material of a part feeds the atlases.
        std::shared_ptr<engine::Material> material = mesh->SharedMaterial(0);
        std::shared_ptr<engine::Texture> colour = material->MainTexture();
        std::shared_ptr<engine::Texture> mask = material->GetTexture("_MatCapMask");
        // Must come before the moves below, which leave both pointers empty.
        AddIfRenderTexture(colour, partBakes);
        AddIfRenderTexture(mask, partBakes);
        colorSources.push_back(std::move(colour));
        maskSources.push_back(std::move(mask));
        sourceMaterials.push_back(std::move(material));
    }

    if (atlasRenderer != nullptr) {
        // One Init serves all five bakes: each refills the same materials and draws into a target
        // of its own.
        atlasRenderer->Init(result.uvTransforms);
        result.colorTexture = atlasRenderer->BakeAtlasTexture(colorSources, kColorAtlasSize);
        // One flat colour fills each rectangle, so a small atlas is enough: a rectangle a quarter
        // of the atlas wide gets 16 pixels here, against 256 in the colour atlas.
        result.emissionTexture = atlasRenderer->BakeColorProperty(sourceMaterials, "_EmissionColor", "_UnlitMask",
                                                                  Color(0, 0, 0, 1), kFlatColorAtlasSize);
        result.maskColorTexture = atlasRenderer->BakeColorProperty(sourceMaterials, "_MaskColor", "_ColorMaskOn",
                                                                   Color(1, 1, 1, 1), kFlatColorAtlasSize);
        result.matcapColorTexture = atlasRenderer->BakeColorProperty(sourceMaterials, "_MatCapColor", "_MatCapOn",
                                                                     Color(0, 0, 0, 1), kFlatColorAtlasSize);
        result.maskTexure = atlasRenderer->BakeAtlasTexture(maskSources, kMaskAtlasSize);
    }
    // The bakes above read these textures while drawing, the mask atlas last of all, so freeing
    // them any earlier would take away their sources.
    for (const std::shared_ptr<engine::RenderTexture>& bake : partBakes) {
        ReleaseRT(bake);
    }
    if (atlasRenderer != nullptr) {
        atlasRenderer->Release();
    }
    return result;
}

}  // namespace grix
