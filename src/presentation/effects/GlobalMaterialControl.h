/*
 * Holds the values behind a scene's shared shader look and declares the component that applies
 * them. A data asset for one level and a scene component carry largely parallel fields, and the
 * component points at the asset through `gmcc`. The asset holds data only, while the component
 * adds letterbox, vignette, batching and elite settings, the engine hooks and the methods for each
 * part of the look. Its mesh list and sky flag are private, with read access for other code.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "presentation/effects/behaviours/looks/MaterialSettings.h"

namespace grix::engine {
// Forward declarations are enough because this header only names these types in pointers,
// references and smart handles; code that calls into them has to include their own headers.
class Animator;
class Camera;
class Material;
class Mesh;
class Shader;
}  // namespace grix::engine

namespace grix {

class Effects;

/// The look of one battle level: while a level carries one, most global values come from it instead of the scene's
/// controller.
class GlobalMaterialControllerConfig : public engine::DataAsset {
public:
    // The sky fields repeat those of the component name for name and with the same defaults, so a
    // change to one set usually needs the same change in the other.
    bool enableSky = false;
    Color skyTopColor = Color::Black();
    Color skyMidColor = Color::Black();
    Color skyBottomColor = Color::Black();
    Color skySunColor = Color::Black();
    float skyMidPoint = 0;
    float skyZOffset = 65;
    float skyYOffset = 0;
    float skyWidth = 500;
    float skyHeight = 10;
    float skyHeightTop = 0;
    float skyAngle = 0;
    Vector2 skySunLocation;
    float skySunSize = 10;
    bool vignetteSky = false;
    float skySunSoftness = 0.5f;
    float skySunStretch = 1;
    Color realtimeLightColor = Color::White();
    float realtimeLightIntensity = 1;
    OptionalRef<Node> realtimeLightBlueprint;
    bool runtimeUpdate = false;
    Color globalHighlightColor = Color::White();
    Color globalShadowColor = Color::Black();
    float globalSaturation = 1;
    Color globalTintColor = Color::White();
    float globalLightMapIntensity = 1;
    float globalLightMapContrast = 0;
    float globalLightMapClamp = 1;
    Color globalRimColor = Color::Gray();
    float globalRimPower = 1;
    Vector3 globalRimDirection;
    bool fogColorToCamera = true;
    float fogStart = 315;
    float fogEnd = 345;
    bool lockFogStart = true;
    float fogAmount = 0;
    Color fogColor{0, 1, 1};
    Color fogStartColor{0, 1, 1};
    float fogSkyInfluence = 1;
    float targetFog = 0;
    Color verticalFogColor{0, 1, 1};
    // These two defaults differ from the component's, which are 100 and 101: an untouched asset
    // and an untouched component describe different vertical fog bands.
    float verticalFogStart = 0;
    float verticalFogEnd = 1;
    float verticalDispAmount = 150;
    float verticalDispStart = 150;
    float windStrength = 1;
    Color globalUnitAmbientColor = Color::Black();
    // A raw pointer to const: the asset cannot change the settings through it and does not keep
    // them alive.
    const MaterialSettings* matSettings = nullptr;
    bool portalSnow = false;
    bool portalLight = false;
    // Ground material, weather effects and water replacement exist only in the asset. The
    // component has no fields of these names to fall back on.
    std::shared_ptr<engine::Material> groundMaterial;
    AssetBundleReference weatherEffects;
    std::shared_ptr<engine::Material> waterReplacement;

    void Describe(Archive& archive) override;
};

/// Owns the look that the game's shaders share in one scene with a 3-D world: it publishes the global shader values
/// and the fog, builds a gradient sky behind the scene and a letterbox plane below it, and switches elite scenery.
/// One per scene, on a node tagged "GlobalMaterialController".
class GlobalMaterialControl : public Component {
public:
    // None of the letterbox fields has a counterpart in the level asset, so they are set per
    // scene.
    const engine::Shader* letterBoxShader = nullptr;
    bool enableLetterBoxBottom = false;
    Color letterBoxTopColor = Color::Black();
    Color letterBoxMidColor = Color::Black();
    Color letterBoxBottomColor = Color::Black();
    float letterBoxYOffset = 20;
    float letterBoxHeight = 10;
    float letterBoxMidPoint = 5;
    float letterBoxAngle = 0;
    OptionalRef<Node> letterBoxContainer;

    // The level asset can carry sky colours and measures but no sky shader, so the shader comes
    // from here.
    const engine::Shader* skyShader = nullptr;
    bool enableSky = false;
    Color skyTopColor = Color::Black();
    Color skyMidColor = Color::Black();
    Color skyBottomColor = Color::Black();
    Color skySunColor = Color::Black();
    /// The middle line, as a share of `skyHeight`.
    float skyMidPoint = 0;
    float skyZOffset = 65;
    float skyYOffset = 0;
    /// Half the width.
    float skyWidth = 500;
    float skyHeight = 10;
    float skyHeightTop = 0;
    float skyAngle = 0;
    Vector2 skySunLocation;
    float skySunSize = 10;
    bool vignetteSky = false;
    float skySunSoftness = 0.5f;
    float skySunStretch = 1;

    Color realtimeLightColor = Color::White();
    float realtimeLightIntensity = 1;
    OptionalRef<Node> realtimeLightBlueprint;

    /// Carries the vignette states, which animate `globalVignetteIntensity`.
    OptionalRef<engine::Animator> animator;
    bool enableVignette = false;
    float globalVignetteIntensity = 1;
    bool runtimeUpdate = false;

    Color globalHighlightColor = Color::White();
    Color globalShadowColor = Color::Black();
    float globalSaturation = 1;
    Color globalTintColor = Color::White();
    float globalLightMapIntensity = 1;
    float globalLightMapContrast = 0;
    float globalLightMapClamp = 1;
    Color globalRimColor = Color::Gray();
    float globalRimPower = 1;
    Vector3 globalRimDirection;

    // The asset has fog values but no such switch; this flag belongs to the scene alone.
    bool setFog = true;
    bool fogColorToCamera = true;
    float fogStart = 315;
    float fogEnd = 345;
    bool lockFogStart = true;
    float fogAmount = 0;
    Color fogColor{0, 1, 1};
    Color fogStartColor{0, 1, 1};
    float fogSkyInfluence = 1;
    float targetFog = 0;
    Color verticalFogColor{0, 1, 1};
    float verticalFogStart = 100;
    float verticalFogEnd = 101;
    float verticalDispAmount = 150;
    float verticalDispStart = 150;
    float windStrength = 1;
    Color globalUnitAmbientColor = Color::Black();
    const MaterialSettings* matSettings = nullptr;

    std::vector<Ref<Node>> staticBatchedProps;
    std::vector<Ref<Node>> lightsRecursively;
    bool gatherLights = false;
    bool debugNormals = false;
    bool debugBatching = false;
    bool portalSnow = false;
    bool portalLight = false;
    std::vector<Ref<Node>> eliteShowRoot;
    std::vector<Ref<Node>> eliteHideRoot;
    // Null by default, which leaves the component's own fields as the source. The pointer is to
    // const, so the shared asset cannot be altered through it.
    const GlobalMaterialControllerConfig* gmcc = nullptr;
    OptionalRef<Effects> effects;
    OptionalRef<engine::Camera> mainCamera;
    bool vignetteBlocked = false;
    bool runTest = false;

    void Describe(Archive& archive) override;

    /// The grading step.
    void SetTintColors();
    /// The fog step.
    void SetFogColors();
    void UpdateFog(float newTargetFog);
    /// Builds the sky when none has been built, or again with `refresh`.
    void InitSky(bool refresh);
    /// The portal step.
    void InitSnow();
    void ShowEliteContent(bool elite);
    void SetGroundMaterial();
    void SwapWater();
    void AddWeatherEffects();
    void SetVignetteEnabled(bool enabled);
    void SetVignetteHighlightEnabled(bool enabled);
    // Only stores the flag; the call itself does not touch a vignette that is already showing.
    void SetVignetteBlocked(bool blocked) { vignetteBlocked = blocked; }
    void BatchSceneNodes(const std::vector<Ref<Node>>& roots);
    /// The start sequence without the real-time light.
    void UnitCardBackgroundInit();
    void SetRimColors();
    // Takes a reference, so the caller must already have a sky node and check any lookup that may
    // come back null.
    void SetSkyColors(Node& sky);

    // Reports the private state, not the public `enableSky` setting, so the two can differ. It is
    // false on a new component.
    bool HasSky() const { return hasSky; }
    // Returns the live list, not a copy: later changes to it show through the reference, which
    // must not outlive the component. The list is const, but the meshes it points to can still be
    // modified.
    const std::vector<std::shared_ptr<engine::Mesh>>& Meshes() const { return meshes; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDisable() override;

private:
    // Only declared here, since BuildPlane takes it by reference; its layout can change without
    // touching this header.
    struct Plane;

    // With `withLight` false the real-time light is left out, which is the variant
    // UnitCardBackgroundInit stands for.
    void StartSequence(bool withLight);
    void SetUnitLights();
    void ResetVignette();
    void CopyFog();
    void CopySky();
    void InitLetterBox();
    Node& BuildPlane(const Plane& plane);
    void DestroyPlanes(const std::string& planeName);

    // Shared ownership keeps each mesh alive for as long as it stays in this list, even if nothing
    // else uses it.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    // DestroyPlanes picks planes by name, so this has to differ from `letterBoxName` for it to
    // tell the two apart.
    std::string skyName = "BackgroundSky";
    std::string letterBoxName = "LetterBox";
    // Both start equal to the defaults of `portalSnow` and `portalLight`, so each pair differs
    // only after one side of it is set.
    bool oldPortalSnow = false;
    bool oldPortalLight = false;
    bool hasSky = false;
};

}  // namespace grix
