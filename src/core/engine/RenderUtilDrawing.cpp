/*
 * Changes the colours and materials of the renderers below a node, and finds cameras by name to
 * carry a node from the game view into the UI. The functions that act on a whole subtree get their
 * renderers from ComponentsBelow, which turns a missing node into an empty list, so their loops
 * simply do nothing. Changes are written straight to the components, and those that multiply
 * alphas therefore build on the result of the previous call.
 */
#include <algorithm>

#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix::RenderUtil {
namespace {

template <class T>
std::vector<T*> ComponentsBelow(const Node* node) {
    return node != nullptr ? node->GetComponentsInChildren<T>() : std::vector<T*>();
}

/// A renderer without materials draws with a default one, which counts as its slot.
int SlotCount(const engine::Renderer& renderer) {
    return std::max(static_cast<int>(renderer.materials.size()), 1);
}

}  // namespace

void ColorMaterialChildren(Node* node, const Color& color) {
    static const engine::PropertyId tintColorHash("_TintColor");
    for (engine::MeshRenderer* renderer : ComponentsBelow<engine::MeshRenderer>(node)) {
        // Skinned renderers that the search turns up keep their tint.
        if (dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) == nullptr) {
            renderer->propertyBlock.SetColor(tintColorHash, color);
        }
    }
}

void ColorChildrenParticleEffects(Node* node, const Color& color) {
    for (engine::ParticleSystem* system : ComponentsBelow<engine::ParticleSystem>(node)) {
        // Repeated calls compound: a system at alpha 0.8 given a colour of alpha 0.5 goes to 0.4,
        // and to 0.2 the next time.
        system->startColor = color.WithAlpha(color.a * system->startColor.a);
    }
}

void ColorChildrenTrailRenderer(Node* node, const Color& color) {
    for (engine::TrailRenderer* trail : ComponentsBelow<engine::TrailRenderer>(node)) {
        // Equal ends make one constant colour, and any earlier fade along the trail is replaced.
        trail->colorGradient = engine::Gradient(color.WithAlpha(1), color.WithAlpha(1));
    }
}

void ColorSpriteChildren(Node* node, const Color& color, bool keepAlpha) {
    ColorSpriteRenderers(ComponentsBelow<engine::SpriteRenderer>(node), color, keepAlpha);
}

void ColorSpriteRenderers(const std::vector<engine::SpriteRenderer*>& renderers, const Color& color, bool keepAlpha) {
    for (engine::SpriteRenderer* renderer : renderers) {
        renderer->color = keepAlpha ? color.WithAlpha(renderer->color.a) : color;
    }
}

void AlphaSpriteChildren(Node* node, float alpha) {
    for (engine::SpriteRenderer* renderer : ComponentsBelow<engine::SpriteRenderer>(node)) {
        renderer->color.a = alpha;
    }
}

void MaterialSpriteChildren(Node* node, const std::shared_ptr<engine::Material>& material, bool shared) {
    for (engine::SpriteRenderer* renderer : ComponentsBelow<engine::SpriteRenderer>(node)) {
        // A null material is passed on as it is, since there is nothing to copy. Otherwise each
        // renderer gets its own clone, so a later change to one does not show on the others.
        renderer->SetMaterial(shared || material == nullptr ? material : material->Clone());
    }
}

void ColorLineRenderer(Node* node, const Color& color) {
    for (engine::LineRenderer* line : ComponentsBelow<engine::LineRenderer>(node)) {
        std::vector<engine::GradientKey> keys = line->colorGradient.Keys();
        // A gradient without keys would leave the loop nothing to colour, so one white key stands
        // in and takes the new colour.
        if (keys.empty()) {
            keys.push_back({0, Color::White()});
        }
        for (engine::GradientKey& key : keys) {
            // Scaling each key keeps the shape of a fade: alphas 1 and 0 under a colour of alpha
            // 0.5 become 0.5 and 0.
            key.color = color.WithAlpha(color.a * key.color.a);
        }
        line->colorGradient = engine::Gradient(std::move(keys));
    }
}

void SetRendererMaterial(Node* node, const std::shared_ptr<engine::Material>& material, bool shared) {
    // Unlike MaterialSpriteChildren, a null material leaves the renderers as they are.
    if (material == nullptr) {
        return;
    }
    for (engine::MeshRenderer* renderer : ComponentsBelow<engine::MeshRenderer>(node)) {
        for (int slot = 0; slot < SlotCount(*renderer); ++slot) {
            // The material has to be in the slot before OwnMaterial is called, because the
            // renderer's own copy is to be made from this one and not from what the slot held
            // before.
            renderer->SetMaterial(material, slot);
            if (!shared) {
                renderer->OwnMaterial(slot);
            }
        }
    }
}

void SetMaterialFloat(Node* node, std::string_view propertyName, float value) {
    if (propertyName.empty()) {
        return;
    }
    for (engine::MeshRenderer* renderer : ComponentsBelow<engine::MeshRenderer>(node)) {
        for (int slot = 0; slot < SlotCount(*renderer); ++slot) {
            // Going through the renderer's own material keeps the value from reaching other
            // renderers that share the original.
            renderer->OwnMaterial(slot)->SetFloat(propertyName, value);
        }
    }
}

void SetImageAlpha(engine::UiImage* image, float a) {
    if (image != nullptr) {
        image->SetAlpha(a);
    }
}

void SetTextAlpha(engine::Label* text, float a) {
    if (text != nullptr) {
        text->SetAlpha(a);
    }
}

// Works on the material in place, so everything that shares it changes too.
void MaterialBlendMode_Stencil(engine::Material& material) {
    constexpr int kOpaqueQueue = 2000;
    constexpr std::pair<const char*, int> kStates[] = {{"_SrcBlend", 1}, {"_DstBlend", 0},  {"_ZWrite", 1},
                                                       {"_Comp", 5},     {"_ColorMask", 0}, {"_RenderCull", 0}};
    for (const auto& [name, value] : kStates) {
        material.SetInt(name, value);
    }
    material.SetRenderQueue(kOpaqueQueue);
    material.SetKeyword("_ALPHABLEND_ON", false);
}

engine::Camera* GetCamera(std::string_view name, bool ignoreNullCheck) {
    engine::Camera* found = nullptr;
    for (engine::Camera* camera : engine::Camera::All()) {
        if (camera->Name() == name) {
            found = camera;
        }
    }
    if (found == nullptr && !ignoreNullCheck) {
        GrixLogger::LogError("Could not find game camera!");
    }
    return found;
}

engine::Camera* GetGameCamera(bool ignoreNullCheck) {
    return GetCamera("GameCamera", ignoreNullCheck);
}

engine::Camera* GetUiCamera(bool ignoreNullCheck) {
    return GetCamera("UICamera", ignoreNullCheck);
}

void GameWorldToUiWorld(Node& transform, const engine::Camera& uiCamera) {
    // A missing game camera is logged by the lookup, and the node then stays where it is.
    const engine::Camera* gameCamera = GetGameCamera();
    if (gameCamera == nullptr) {
        return;
    }
    // Goes through the screen: the game camera projects the point, and the UI camera turns that
    // screen point into one of its own world.
    const auto toUiWorld = [&](const Vector3& point) {
        return uiCamera.ScreenToWorldPoint(gameCamera->WorldToScreenPoint(point));
    };
    const Vector3 position = toUiWorld(transform.Position());
    // Measures how wide one game unit to the right appears in UI units, and needs the node's old
    // position, so it comes before the move. If the two points land at x 3 and 3.2, the factor is
    // 0.2 and a local scale of 5 becomes 1.
    const float unitWidth = toUiWorld(transform.Position() + engine::kRight).x - position.x;

    // Applies the difference between the two cameras' rotations; when they are equal it cancels
    // out and the node keeps its own.
    transform.SetRotation(glm::inverse(gameCamera->GetNode().Rotation()) * uiCamera.GetNode().Rotation() *
                          transform.Rotation());
    transform.SetPosition({position.x, position.y, 0});
    transform.SetLocalScale(transform.LocalScale() * unitWidth);
}

}  // namespace grix::RenderUtil
