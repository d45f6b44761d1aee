#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/math/Color.h"

namespace grix::engine {
class SortingLayer;
class Camera;
class ClipPlayer;
class Material;
class SpriteRenderer;
class Label;
class UiImage;
}  // namespace grix::engine

/// Helpers for nodes, renderers and cameras. A missing node is nothing to act on, and what is "below" a node includes
/// the node and leaves out inactive ones.
namespace grix::RenderUtil {

/// While set, a template whose name starts with "FX_" is instantiated as an empty node. The settings keep it.
inline bool disableEffects = false;

/// The copy is the last child unless `index` is 0 or more. Null for a missing template, though `destroyChildren` acts
/// even then.
Node* InstantiateBlueprint(const Node* blueprint, Node* parent = nullptr, int index = -1, bool destroyChildren = false);
Node* InstantiateBlueprint(const AssetBundleBlueprintReference& reference, const std::string& assetBundleGroup,
                           Node* parent = nullptr, int index = -1, bool destroyChildren = false);

/// The component of the new node; null when there is none.
template <class T>
T* InstantiateBlueprint(const Node* blueprint, Node* parent = nullptr, int index = -1) {
    const Node* instance = InstantiateBlueprint(blueprint, parent, index);
    return instance != nullptr ? instance->GetComponent<T>() : nullptr;
}

template <class T>
T* InstantiateBlueprint(const AssetBundleBlueprintReference& reference, const std::string& assetBundleGroup,
                        Node* parent = nullptr, int index = -1) {
    const Node* instance = InstantiateBlueprint(reference, assetBundleGroup, parent, index);
    return instance != nullptr ? instance->GetComponent<T>() : nullptr;
}

/// `destroyChildren` empties the root before the load and again after it. `onDone` runs only when an instance was made,
/// which it is not once the root is gone.
void InstantiateAsync(const AssetBundleBlueprintReference& reference, const std::string& assetBundleGroup, Node* root,
                      bool destroyChildren, std::function<void(Node&)> onDone = {},
                      std::function<void()> onAborted = {});

/// Shows or hides a node that may be missing, touching it only when that changes.
void SetActive(Node* node, bool active);

/// At the end of the frame. With `removeImmediate` they are deactivated and unparented at once, and so no longer
/// counted.
void DestroyChildren(Node* node, bool removeImmediate = false);
void DestroyChildrenAndLeaveInHierarchy(Node* node);
void DestroyChildrenAndUnparent(Node* node);
void DestroyAndUnparent(Node* node);

/// Plays the clip of the node's clip player, when it has a clip of that name.
void Animate(Node* node, std::string_view animationName);
void Animate(engine::ClipPlayer* animation, std::string_view animationName);
/// Every animator below the node, inactive ones included, plays that state.
void AnimateChildren(Node* node, std::string_view stateName);

/// Below includes inactive nodes here. The node must exist.
void SetLayerRecursive(Node& node, int layer);
/// Canvases and renderers below the node, inactive ones included.
void SetSortingLayer(Node& node, std::string_view sortingLayerName);
/// The same, but for canvases that the modal stack leaves alone.
void SetSortingLayer(Node& node, const engine::SortingLayer& sortingLayer);
void SetOrderInLayer(Node& node, int orderInLayer);
/// A direct child of that name wins over a deeper node; otherwise the first found depth first.
Node* FindRecursive(Node& root, std::string_view name);

/// The outline of a 1 by 1 square in the horizontal plane around the point, for one frame, in editor sessions only.
void DrawRectangle(const Vector3& position, const Color& color);

/// "Root > Panel > Button"
std::string GetHierarchyString(const Node* node);

/// Through each renderer's own block, alpha included.
void ColorMaterialChildren(Node* node, const Color& color);
/// The alphas multiply.
void ColorChildrenParticleEffects(Node* node, const Color& color);
/// Trails become opaque.
void ColorChildrenTrailRenderer(Node* node, const Color& color);
void ColorSpriteChildren(Node* node, const Color& color, bool keepAlpha = true);
void ColorSpriteRenderers(const std::vector<engine::SpriteRenderer*>& renderers, const Color& color,
                          bool keepAlpha = true);
/// The alphas multiply.
void ColorLineRenderer(Node* node, const Color& color);
/// Keeps each sprite's red, green and blue.
void AlphaSpriteChildren(Node* node, float alpha);
/// As the shared material when `shared`, else as a copy of each sprite renderer's own.
void MaterialSpriteChildren(Node* node, const std::shared_ptr<engine::Material>& material, bool shared);

/// Fills every slot of the mesh renderers below the node: with the material itself when `shared`, else with copies.
void SetRendererMaterial(Node* node, const std::shared_ptr<engine::Material>& material, bool shared);
/// On the own materials of the mesh renderers below the node.
void SetMaterialFloat(Node* node, std::string_view propertyName, float value);
/// Makes it an invisible writer of the stencil.
void MaterialBlendMode_Stencil(engine::Material& material);

/// Replace the alpha of the element's colour and keep its red, green and blue.
void SetImageAlpha(engine::UiImage* image, float a);
void SetTextAlpha(engine::Label* text, float a);

/// The last enabled camera whose node has that name. A miss is logged unless `ignoreNullCheck` is set.
engine::Camera* GetCamera(std::string_view name, bool ignoreNullCheck = false);
engine::Camera* GetGameCamera(bool ignoreNullCheck = false);
engine::Camera* GetUiCamera(bool ignoreNullCheck = false);
/// Moves a node from the game camera's world into the UI camera's, to cover the same spot of the screen.
void GameWorldToUiWorld(Node& transform, const engine::Camera& uiCamera);

}  // namespace grix::RenderUtil
