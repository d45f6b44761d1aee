/*
 * Pushes a scene's look, meaning light, tint, fog, vignette and snow, into the shader globals, and
 * builds the sky and letter box as gradient planes under its own node. OnEnable sets up snow and
 * letter box, and OnStart sends the remaining values and builds the sky. OnFrame then drives the
 * vignette, while OnFixedStep repeats tint, fog, snow and sky if runtimeUpdate is set. Where a
 * gmcc config is present, many of its values take the place of the component's own. The shader
 * globals are shared by the whole program, so the last writer decides what is drawn.
 */
#include "presentation/effects/GlobalMaterialControl.h"

#include <algorithm>

#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Scene.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/behaviours/terrain/GenerateTerrainMesh.h"
#include "presentation/effects/behaviours/terrain/MirrorReflection.h"
#include "presentation/effects/behaviours/terrain/WorldMapMapping.h"

namespace grix {
namespace {

namespace ShaderGlobals = engine::ShaderGlobals;

const char* const kVignetteEnabled = "VignetteEnabled";
const char* const kHighlightEnabled = "HighlightEnabled";
const char* const kPortalKeyword = "PORTAL_ON";
const char* const kIngameGroup = "ingame";

constexpr float kLetterBoxHalfWidth = 50;
constexpr float kLetterBoxZ = -100;
constexpr int kSkySortingOrder = -2;
constexpr int kLetterBoxSortingOrder = -500;
/// Width × 10 / height below this is a narrow device, such as a tall phone.
constexpr float kNarrowAspectTimesTen = 5.32f;

// Reads one field from the config if there is one, otherwise the component's own value. Nothing is
// copied: the result refers into one of the two objects, and the component's fields keep their
// values.
template <class T>
const T& ConfigFirst(const GlobalMaterialControllerConfig* config, T GlobalMaterialControllerConfig::* field,
                     const T& own) {
    return config != nullptr ? config->*field : own;
}

// Vector globals have four parts; the angles and directions sent here use three, and the fourth is
// filled with 0.
Vector4 WithZeroW(const Vector3& vector) {
    return {vector, 0};
}

// The conversion to float comes before the division, which would otherwise drop the fraction. A
// 1080 by 2400 screen gives 4.5 and is narrow; 1080 by 1920 gives 5.625 and is not.
bool IsNarrowDevice() {
    return static_cast<float>(engine::Screen::Width()) * 10 / static_cast<float>(engine::Screen::Height()) <
           kNarrowAspectTimesTen;
}

}  // namespace

// The measurements and colours of one gradient plane, passed to BuildPlane. The three heights are
// in the plane's local space, before angle and position apply. The name is held by reference, so
// the string must outlive the object.
struct GlobalMaterialControl::Plane {
    const std::string& name;
    const engine::Shader* shader = nullptr;
    int sortingOrder = 0;
    const char* sortingLayer = "Default";
    float halfWidth = 0;
    float top = 0;
    float mid = 0;
    float bottom = 0;
    Color topColor;
    Color midColor;
    Color bottomColor;
    Vector3 position;
    float angle = 0;
};

void GlobalMaterialControllerConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enableSky, skyTopColor, skyMidColor, skyBottomColor, skySunColor, skyMidPoint, skyZOffset,
                skyYOffset, skyWidth, skyHeight, skyHeightTop, skyAngle, skySunLocation, skySunSize, vignetteSky,
                skySunSoftness, skySunStretch, realtimeLightColor, realtimeLightIntensity, realtimeLightBlueprint,
                runtimeUpdate, globalHighlightColor, globalShadowColor, globalSaturation, globalTintColor,
                globalLightMapIntensity, globalLightMapContrast, globalLightMapClamp, globalRimColor, globalRimPower,
                globalRimDirection, fogColorToCamera, fogStart, fogEnd, lockFogStart, fogAmount, fogColor,
                fogStartColor, fogSkyInfluence, targetFog, verticalFogColor, verticalFogStart, verticalFogEnd,
                verticalDispAmount, verticalDispStart, windStrength, globalUnitAmbientColor, matSettings, portalSnow,
                portalLight, groundMaterial, weatherEffects, waterReplacement);
}

void GlobalMaterialControl::Describe(Archive& archive) {
    GRIX_FIELDS(archive, letterBoxShader, enableLetterBoxBottom, letterBoxTopColor, letterBoxMidColor,
                letterBoxBottomColor, letterBoxYOffset, letterBoxHeight, letterBoxMidPoint, letterBoxAngle,
                letterBoxContainer, skyShader, enableSky, skyTopColor, skyMidColor, skyBottomColor, skySunColor,
                skyMidPoint, skyZOffset, skyYOffset, skyWidth, skyHeight, skyHeightTop, skyAngle, skySunLocation,
                skySunSize, vignetteSky, skySunSoftness, skySunStretch, realtimeLightColor, realtimeLightIntensity,
                realtimeLightBlueprint, animator, enableVignette, globalVignetteIntensity, runtimeUpdate,
                globalHighlightColor, globalShadowColor, globalSaturation, globalTintColor, globalLightMapIntensity,
                globalLightMapContrast, globalLightMapClamp, globalRimColor, globalRimPower, globalRimDirection, setFog,
                fogColorToCamera, fogStart, fogEnd, lockFogStart, fogAmount, fogColor, fogStartColor, fogSkyInfluence,
                targetFog, verticalFogColor, verticalFogStart, verticalFogEnd, verticalDispAmount, verticalDispStart,
                windStrength, globalUnitAmbientColor, matSettings, staticBatchedProps, lightsRecursively, gatherLights,
                debugNormals, debugBatching, portalSnow, portalLight, eliteShowRoot, eliteHideRoot, effects, mainCamera,
                vignetteBlocked, runTest);
    GRIX_METHODS(archive, SetVignetteBlocked);
}

// Runs before the lights and colours are set up. The nodes listed in lightsRecursively are
// switched off here, and empty entries are skipped.
void GlobalMaterialControl::OnCreate() {
    BatchSceneNodes(staticBatchedProps);
    for (const Ref<Node>& node : lightsRecursively) {
        if (node != nullptr) {
            node->SetActive(false);
        }
    }
}

void GlobalMaterialControl::OnEnable() {
    InitSnow();
    InitLetterBox();
    // The container is only ever hidden here, on wider screens. On a narrow device it keeps
    // whatever state it already had.
    if (!IsNarrowDevice() && letterBoxContainer != nullptr) {
        letterBoxContainer->SetActive(false);
    }
}

void GlobalMaterialControl::OnStart() {
    StartSequence(true);
}

void GlobalMaterialControl::UnitCardBackgroundInit() {
    StartSequence(false);
}

// The shared setup behind OnStart and UnitCardBackgroundInit. The light is instantiated only with
// withLight, so a repeated run through UnitCardBackgroundInit refreshes the values without adding
// another light.
void GlobalMaterialControl::StartSequence(bool withLight) {
    if (withLight && realtimeLightBlueprint != nullptr) {
        Node& made = engine::Instantiate(*realtimeLightBlueprint);
        if (auto* light = made.GetComponentInChildren<engine::Light>()) {
            light->color = realtimeLightColor;
            light->intensity = realtimeLightIntensity;
        }
    }
    SetUnitLights();
    SetRimColors();
    ShaderGlobals::Values().SetFloat("_GlobalVerticalDispAmount", verticalDispAmount);
    ShaderGlobals::Values().SetFloat("_GlobalVerticalDispStart", verticalDispStart);
    SetTintColors();
    SetFogColors();
    ResetVignette();
    InitSky(false);
}

void GlobalMaterialControl::SetUnitLights() {
    // Without material settings, the unit light globals keep the values they last had.
    if (matSettings == nullptr) {
        return;
    }
    engine::MaterialProperties& values = ShaderGlobals::Values();
    values.SetColor("_UnitAmbientColor", matSettings->unitAmbientColor);
    values.SetColor("_UnitKeyLightColor", matSettings->unitKeyLightColor);
    values.SetVector("_UnitKeyLightAngle", WithZeroW(matSettings->unitKeyLightAngle));
    values.SetFloat("_UnitKeyLightSize", matSettings->unitKeyLightSize);
    values.SetFloat("_UnitKeyLightFalloff", matSettings->unitKeyLightFalloff);
    values.SetVector("_UnitBackLightAngle", WithZeroW(matSettings->unitBackLightAngle));
    values.SetFloat("_UnitBackLightFallOff", matSettings->unitBackLightFalloff);
    values.SetFloat("_UnitBackLightIntensity", matSettings->unitBackLightIntensity);
    values.SetVector("_UnitFillLightAngle", WithZeroW(matSettings->unitFillLightAngle));
    values.SetFloat("_UnitFillLightSize", matSettings->unitFillLightSize);
    values.SetFloat("_UnitFillLightFallOff", matSettings->unitFillLightFalloff);
}

void GlobalMaterialControl::SetRimColors() {
    engine::MaterialProperties& values = ShaderGlobals::Values();
    values.SetColor("_GlobalRimColor", globalRimColor);
    values.SetFloat("_GlobalRimPower", globalRimPower);
    values.SetVector("_GlobalRimDirection", WithZeroW(globalRimDirection));
}

// Reads the config afresh on each call, so with runtimeUpdate set an edit to it shows at the next
// fixed step.
void GlobalMaterialControl::SetTintColors() {
    using Config = GlobalMaterialControllerConfig;
    engine::MaterialProperties& values = ShaderGlobals::Values();
    values.SetColor("_GlobalHighlightColor", ConfigFirst(gmcc, &Config::globalHighlightColor, globalHighlightColor));
    values.SetColor("_GlobalShadowColor", ConfigFirst(gmcc, &Config::globalShadowColor, globalShadowColor));
    values.SetFloat("_GlobalSaturation", ConfigFirst(gmcc, &Config::globalSaturation, globalSaturation));
    values.SetColor("_GlobalTintColor", ConfigFirst(gmcc, &Config::globalTintColor, globalTintColor));
    values.SetFloat("_GlobalLightMapIntensity",
                    ConfigFirst(gmcc, &Config::globalLightMapIntensity, globalLightMapIntensity));
    values.SetFloat("_GlobalLightMapContrast",
                    ConfigFirst(gmcc, &Config::globalLightMapContrast, globalLightMapContrast));
    values.SetFloat("_GlobalLightMapClamp", ConfigFirst(gmcc, &Config::globalLightMapClamp, globalLightMapClamp));
    values.SetColor("_GlobalUnitAmbientColor",
                    ConfigFirst(gmcc, &Config::globalUnitAmbientColor, globalUnitAmbientColor));
    values.SetFloat("_GlobalWindStrength", ConfigFirst(gmcc, &Config::windStrength, windStrength));
}

// Overwrites the component's own fog fields, unlike SetTintColors, which only chooses between two
// sources. The calculation in SetFogColors can then read a single set of fields.
void GlobalMaterialControl::CopyFog() {
    if (gmcc == nullptr) {
        return;
    }
    fogColorToCamera = gmcc->fogColorToCamera;
    fogStart = gmcc->fogStart;
    fogEnd = gmcc->fogEnd;
    lockFogStart = gmcc->lockFogStart;
    fogAmount = gmcc->fogAmount;
    fogColor = gmcc->fogColor;
    fogStartColor = gmcc->fogStartColor;
    fogSkyInfluence = gmcc->fogSkyInfluence;
    targetFog = gmcc->targetFog;
    verticalFogColor = gmcc->verticalFogColor;
    verticalFogStart = gmcc->verticalFogStart;
    verticalFogEnd = gmcc->verticalFogEnd;
}

// Does nothing unless setFog is on, so a scene can leave the engine's fog settings alone. The
// config is copied first because the colours and distances below are computed from the fields it
// fills.
void GlobalMaterialControl::SetFogColors() {
    if (!setFog) {
        return;
    }
    CopyFog();

    ShaderGlobals::Fog& fog = ShaderGlobals::GetFog();
    // Only the colour blend is clamped; the distances below use targetFog as it is. At 0.25 the
    // colour lies a quarter of the way from fogStartColor to fogColor.
    const float blend = std::clamp(targetFog, 0.0f, 1.0f);
    fog.enabled = true;
    fog.color = fogStartColor + (fogColor - fogStartColor) * blend;
    // The game's shaders read the distances as 1 minus the value, so these are negative by design.
    const float startShare = lockFogStart ? 1 - targetFog : 1;
    // With fogStart 10, fogEnd 40, fogAmount 20 and targetFog 0.25, the end is 1 - 40 - 15 = -54.
    // The start is 1 - 10 - 20 = -29 with lockFogStart off, and 1 - 10 - 15 = -24 with it on, so
    // only the second case moves the start with targetFog.
    fog.start = 1 - fogStart - fogAmount * startShare;
    fog.end = 1 - fogEnd - fogAmount * (1 - targetFog);

    engine::MaterialProperties& values = ShaderGlobals::Values();
    values.SetColor("_GlobalVerticalFogColor", verticalFogColor);
    values.SetFloat("_GlobalVerticalFogStart", verticalFogStart);
    values.SetFloat("_GlobalVerticalFogEnd", verticalFogEnd);

    if (fogColorToCamera && mainCamera != nullptr) {
        mainCamera = engine::Camera::Main();
        if (mainCamera != nullptr) {
            mainCamera->backgroundColor = fog.color * globalVignetteIntensity;
        }
    }
}

void GlobalMaterialControl::UpdateFog(float newTargetFog) {
    targetFog = newTargetFog;
    SetFogColors();
}

// Writes the neutral value 1. With enableVignette off, OnFrame does not touch the global vignette,
// so this value stays in force.
void GlobalMaterialControl::ResetVignette() {
    ShaderGlobals::Values().SetFloat("_GlobalVignetteColor", 1);
    if (enableSky) {
        ShaderGlobals::Values().SetFloat("_SkyVignette", 1);
    }
}

void GlobalMaterialControl::OnFrame() {
    if (enableVignette) {
        ShaderGlobals::Values().SetFloat("_GlobalVignetteColor", globalVignetteIntensity);
    }
    if (enableSky) {
        // The sky has a vignette value of its own, so it can stay at full brightness while the
        // rest of the scene darkens.
        ShaderGlobals::Values().SetFloat("_SkyVignette", vignetteSky ? globalVignetteIntensity : 1);
    }
}

// The config's runtimeUpdate replaces the component's flag on each step. Of the repeated calls,
// tint and fog are sent again each time, snow acts only on a change, and the sky is built only if
// there is none.
void GlobalMaterialControl::OnFixedStep() {
    if (gmcc != nullptr) {
        runtimeUpdate = gmcc->runtimeUpdate;
    }
    if (runtimeUpdate) {
        SetTintColors();
        SetFogColors();
        InitSnow();
        InitSky(false);
    }
    // A one-time trigger: it reruns the setup without the light and then clears itself.
    if (runTest) {
        UnitCardBackgroundInit();
        runTest = false;
    }
}

// The planes and the portal keyword would otherwise outlast the component's active time, since the
// keyword is global to all shaders. Clearing hasSky lets a later InitSky build the sky again.
void GlobalMaterialControl::OnDisable() {
    DestroyPlanes(skyName);
    DestroyPlanes(letterBoxName);
    meshes.clear();
    hasSky = false;
    ShaderGlobals::SetKeyword(kPortalKeyword, false);
}

void GlobalMaterialControl::InitSnow() {
    if (gmcc != nullptr) {
        portalSnow = gmcc->portalSnow;
        portalLight = gmcc->portalLight;
    }
    // The last applied pair is remembered, so repeated calls from OnFixedStep cost only this
    // comparison until one of the flags changes.
    if (portalSnow == oldPortalSnow && portalLight == oldPortalLight) {
        return;
    }
    if (portalSnow) {
        ShaderGlobals::Values().SetFloat("_SnowReach", 1);
    }
    ShaderGlobals::SetKeyword(kPortalKeyword, portalLight);
    oldPortalSnow = portalSnow;
    oldPortalLight = portalLight;
}

// Copies the config's sky values into the component's fields, from which InitSky and SetSkyColors
// read. It therefore has to run before the plane is built.
void GlobalMaterialControl::CopySky() {
    if (gmcc == nullptr) {
        return;
    }
    skyMidPoint = gmcc->skyMidPoint;
    skyWidth = gmcc->skyWidth;
    skyHeight = gmcc->skyHeight;
    skyTopColor = gmcc->skyTopColor;
    skyMidColor = gmcc->skyMidColor;
    skyBottomColor = gmcc->skyBottomColor;
    skySunColor = gmcc->skySunColor;
    fogSkyInfluence = gmcc->fogSkyInfluence;
    skySunSize = gmcc->skySunSize;
    skySunSoftness = gmcc->skySunSoftness;
    skySunStretch = gmcc->skySunStretch;
    skySunLocation = gmcc->skySunLocation;
}

// With enableSky off, an existing sky is removed. With it on, an existing sky is kept unless
// refresh is set, so changed sky colours do not show through a plain InitSky(false).
void GlobalMaterialControl::InitSky(bool refresh) {
    if (!enableSky) {
        DestroyPlanes(skyName);
        hasSky = false;
        return;
    }
    if (!refresh && hasSky) {
        return;
    }
    CopySky();
    // A refresh replaces the sky: two planes of one name would both be drawn, one over the other.
    DestroyPlanes(skyName);
    // The middle is a share of skyHeight, measured from the plane's origin. With skyHeight 10,
    // skyHeightTop 5 and skyMidPoint 0.2, the rows lie at 15, 2 and -10.
    Node& sky = BuildPlane({
        .name = skyName,
        .shader = skyShader,
        .sortingOrder = kSkySortingOrder,
        .sortingLayer = "Default",
        .halfWidth = skyWidth,
        .top = skyHeightTop + skyHeight,
        .mid = skyHeight * skyMidPoint,
        .bottom = -skyHeight,
        .topColor = skyTopColor,
        .midColor = skyMidColor,
        .bottomColor = skyBottomColor,
        .position = {0, skyYOffset, skyZOffset},
        .angle = skyAngle,
    });
    SetSkyColors(sky);
    hasSky = true;
}

// Old planes are removed in both cases, so repeated enabling leaves at most one letter box.
void GlobalMaterialControl::InitLetterBox() {
    if (!enableLetterBoxBottom) {
        DestroyPlanes(letterBoxName);
        return;
    }
    DestroyPlanes(letterBoxName);
    // Unlike the sky's, this middle value is used directly as a height and not as a share, and the
    // plane starts at 0 instead of reaching below its origin.
    BuildPlane({
        .name = letterBoxName,
        .shader = letterBoxShader,
        .sortingOrder = kLetterBoxSortingOrder,
        .sortingLayer = "Ingame HUD",
        .halfWidth = kLetterBoxHalfWidth,
        .top = letterBoxHeight,
        .mid = letterBoxMidPoint,
        .bottom = 0,
        .topColor = letterBoxTopColor,
        .midColor = letterBoxMidColor,
        .bottomColor = letterBoxBottomColor,
        .position = {0, letterBoxYOffset, kLetterBoxZ},
        .angle = letterBoxAngle,
    });
}

// Builds a child node with its own material and a mesh of six vertices, two each at top, middle
// and bottom. Vertex colours make the gradient: the two middle vertices are shared by both halves,
// so the colours meet there without a seam.
Node& GlobalMaterialControl::BuildPlane(const Plane& plane) {
    Node& node = Node::Create(plane.name, &GetNode());
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(plane.shader);
    material->SetColor("_Color", Color::White());
    renderer.SetMaterial(material);
    renderer.sortingOrder = plane.sortingOrder;
    renderer.sortingLayer = engine::SortingLayer(plane.sortingLayer);

    auto mesh = std::make_shared<engine::Mesh>(plane.name);
    const float w = plane.halfWidth;
    const std::vector<Vector3> positions = {{-w, plane.top, 0}, {w, plane.top, 0},     {-w, plane.mid, 0},
                                            {w, plane.mid, 0},  {-w, plane.bottom, 0}, {w, plane.bottom, 0}};
    const std::vector<Color> colors = {plane.topColor, plane.topColor,    plane.midColor,
                                       plane.midColor, plane.bottomColor, plane.bottomColor};
    // The middle row has texture height 0.5 wherever it lies, so moving the middle stretches one
    // half of the texture and squeezes the other.
    const std::vector<Vector2> uvs = {{0, 1}, {1, 1}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {1, 0}};
    mesh->SetPositions(positions);
    mesh->SetColors(colors);
    mesh->SetUvs(uvs);
    // Two triangles for the upper half and two for the lower, all wound in the same direction so
    // that they face the same way. Changing the vertex order above means changing these indices
    // too.
    mesh->SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4});
    renderer.mesh = mesh;
    meshes.push_back(mesh);

    node.SetRotation(engine::FromEuler({0, 0, plane.angle}));
    // The position is set in world space, so the plane does not shift with its parent's offset
    // when it is built.
    node.SetPosition(plane.position);
    return node;
}

// Puts the sun values on the sky's material. The sun colour takes the place of the white that
// BuildPlane gave it, so this has to follow the build.
void GlobalMaterialControl::SetSkyColors(Node& sky) {
    auto* renderer = sky.GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Material>& material = renderer->OwnMaterial();
    material->SetColor("_Color", skySunColor);
    // Four separate values share one shader vector: the sun's x and y, then its size, then its
    // stretch. The order is what the shader reads.
    material->SetVector("_Vector", {skySunLocation.x, skySunLocation.y, skySunSize, skySunStretch});
    material->SetFloat("_Falloff", skySunSoftness);
    material->SetFloat("_FogInfluence", fogSkyInfluence);
}

// A plane is recognised only by its name among the direct children. The sky and letter box names
// must therefore differ from each other and from those of other children.
void GlobalMaterialControl::DestroyPlanes(const std::string& planeName) {
    for (Node* child : GetNode().Children()) {
        if (child->Name() == planeName) {
            RenderUtil::DestroyAndUnparent(child);
        }
    }
}

// Tagged renderers are only enabled or disabled, while their nodes stay active; the nodes in the
// two lists are switched as a whole. Renderers with any other tag are left as they are.
void GlobalMaterialControl::ShowEliteContent(bool elite) {
    for (engine::Renderer* renderer : engine::Scene::FindComponents<engine::Renderer>(true)) {
        const std::string& tag = renderer->GetNode().Tag();
        if (tag == "NotElite") {
            renderer->SetEnabled(!elite);
        } else if (tag == "EliteOnly") {
            renderer->SetEnabled(elite);
        }
    }
    for (const Ref<Node>& node : eliteShowRoot) {
        if (node != nullptr) {
            node->SetActive(elite);
        }
    }
    for (const Ref<Node>& node : eliteHideRoot) {
        if (node != nullptr) {
            node->SetActive(!elite);
        }
    }
}

void GlobalMaterialControl::SetGroundMaterial() {
    if (gmcc == nullptr || gmcc->groundMaterial == nullptr) {
        return;
    }
    // One shared ground material: with several terrains the last one's splat map is the one it keeps.
    const std::shared_ptr<engine::Material>& ground = gmcc->groundMaterial;
    for (Node* root : GetNode().GetScene().Roots()) {
        for (GenerateTerrainMesh* terrain : root->GetComponentsInChildren<GenerateTerrainMesh>()) {
            auto* renderer = terrain->GetComponent<engine::MeshRenderer>();
            if (renderer == nullptr) {
                continue;
            }
            // Read before SetMaterial replaces the material it comes from, and held by a pointer
            // of its own so that it survives the change.
            const std::shared_ptr<engine::Texture> splatMap = renderer->SharedMaterial()->GetTexture("_SplatMap");
            renderer->SetMaterial(ground);
            ground->SetTexture("_SplatMap", splatMap);
            auto& mapping = terrain->GetNode().AddComponent<WorldMapMapping>();
            // The flag is set before SetBoundaries is called, so that it is in place when the
            // boundaries are worked out.
            mapping.level = true;
            mapping.SetBoundaries();
        }
    }
}

// Gives all reflecting water in this node's scene the replacement material; without one the water
// stays unchanged.
void GlobalMaterialControl::SwapWater() {
    if (gmcc == nullptr || gmcc->waterReplacement == nullptr) {
        return;
    }
    for (Node* root : GetNode().GetScene().Roots()) {
        for (MirrorReflection* water : root->GetComponentsInChildren<MirrorReflection>()) {
            water->SetWaterMaterial(gmcc->waterReplacement);
        }
    }
}

// A config without a weather reference is a normal case and ends quietly, while a missing effects
// component or a package that fails to load is logged.
void GlobalMaterialControl::AddWeatherEffects() {
    if (gmcc == nullptr || !gmcc->weatherEffects.HasReference()) {
        return;
    }
    if (effects == nullptr) {
        GrixLogger::LogError("Effects is null in AddWeatherEffects");
        return;
    }
    const auto* package = GrixAssets::LoadAsset<EffectPackage>(gmcc->weatherEffects, std::string(kIngameGroup));
    if (package == nullptr) {
        GrixLogger::LogError("Failed to load EffectPackage in AddWeatherEffects");
        return;
    }
    // The package must be added before the play, because effects are looked up by name in the
    // lists the component holds. The name is compared exactly, so it has to match the one in the
    // package.
    effects->AddEffectPackage(package, false);
    effects->PlayEffectSingleton("EliteWeater");
}

// While vignetteBlocked is set, this and the highlight setter ignore requests to switch off as
// well as on. The animator keeps its last state, and an ignored request is not made up for later.
void GlobalMaterialControl::SetVignetteEnabled(bool enabled) {
    if (animator != nullptr && !vignetteBlocked) {
        animator->SetBool(kVignetteEnabled, enabled);
    }
}

void GlobalMaterialControl::SetVignetteHighlightEnabled(bool enabled) {
    if (animator != nullptr && !vignetteBlocked) {
        animator->SetBool(kHighlightEnabled, enabled);
    }
}

void GlobalMaterialControl::BatchSceneNodes(const std::vector<Ref<Node>>& roots) {
    for (const Ref<Node>& root : roots) {
        if (root != nullptr) {
            engine::MeshRenderer::BatchStatic(*root);
        }
    }
}

}  // namespace grix
