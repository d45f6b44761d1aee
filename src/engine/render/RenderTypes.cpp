/*
 * Fills the engine's registries with component classes, data assets, asset loaders and two frame
 * systems. Loaders are handed over as functions, keyed either by a file suffix such as ".png" or
 * by a path scheme such as "builtin:". A built-in path is resolved by name alone: first as a
 * shader, then as a primitive mesh, then as a sprite.
 */
#include "engine/render/RenderTypes.h"

#include <stdexcept>

#include "base/Strings.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/LodGroup.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/render/images/BuiltinSprites.h"
#include "engine/render/meshes/Model.h"
#include "engine/render/meshes/Primitives.h"
#include "engine/render/physics/Collider.h"
#include "engine/render/physics/ConfigurableJoint.h"
#include "engine/render/physics/RigidBody.h"
#include "engine/render/text/InlineSprites.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"

namespace grix::engine {
namespace {

/// Stands for a built-in shader and its plain material, which the engine keeps itself.
class BuiltinLook : public Asset {
public:
    // Keeps a reference and owns nothing, so destroying this asset leaves the engine's material
    // alive.
    explicit BuiltinLook(BuiltinShader shader) : material(*Material::Builtin(shader)) {}

    // The cast is needed because the list holds mutable objects while a material gives out its
    // shader as const.
    std::vector<Object*> Parts() override { return {&material, const_cast<Shader*>(material.GetShader())}; }

private:
    Material& material;
};

// The first match wins, so a name that fits both a shader and a primitive gives the shader. Letter
// case is ignored for those two; sprites get the name as it was written.
std::unique_ptr<Asset> LoadBuiltin(const AssetFile& file) {
    const std::string name = RemovePrefix(file.path, "builtin:");
    if (const auto shader = ParseEnum<BuiltinShader>(name, LetterCase::Ignore)) {
        return std::make_unique<BuiltinLook>(*shader);
    }
    if (const auto primitive = ParseEnum<Primitive>(name, LetterCase::Ignore)) {
        // The returned pointer must own its mesh, so a new one is built from the primitive's.
        return std::make_unique<Mesh>(*PrimitiveMesh(*primitive));
    }
    if (std::unique_ptr<Sprite> sprite = BuiltinSprites::Make(name)) {
        return sprite;
    }
    throw std::runtime_error("there is no such built-in asset");
}

void RegisterLoaders() {
    const std::pair<const char*, AssetLoader> loaders[] = {
        {".png", Sprite::FromImageFile},
        {".jpg", Sprite::FromImageFile},
        {".svg", Sprite::FromSvgFile},
        {".ttf", Font::FromFile},
        {".otf", Font::FromFile},
        {".glb", Model::FromFile},
        {".gltf", Model::FromFile},
        {".shader", [](const AssetFile& file) { return std::make_unique<Shader>(*file.bytes); }},
    };
    for (const auto& [suffix, loader] : loaders) {
        Assets::RegisterLoader(suffix, loader);
    }

    // These loaders work from the path alone and never look at the file's bytes, unlike the shader
    // loader above, which dereferences them.
    Assets::RegisterScheme("builtin:", LoadBuiltin);
    Assets::RegisterScheme("emoji:",
                           [](const AssetFile& file) { return Sprite::FromEmoji(RemovePrefix(file.path, "emoji:")); });
    Assets::RegisterScheme("font:",
                           [](const AssetFile& file) { return Font::FromInstalled(RemovePrefix(file.path, "font:")); });
}

}  // namespace

void RegisterRenderTypes() {
    RegisterComponents<Camera, Light, SpriteRenderer, MeshRenderer, SkinnedMeshRenderer, LodGroup, TextMesh,
                       LineRenderer, TrailRenderer, ParticleSystem, BoxCollider, SphereCollider, RigidBody,
                       ConfigurableJoint>();
    RegisterDataAssets<Material, Sprite, Font, InlineSprites>();
    RegisterLoaders();
    FrameLoop::AddSystem(FramePhase::Input, Input::BeginFrame);
    // The lambda reads the step length anew at each fixed step instead of once at registration.
    FrameLoop::AddSystem(FramePhase::FixedStep, [] { RigidBody::Simulate(Time::FixedDelta()); });
}

}  // namespace grix::engine
