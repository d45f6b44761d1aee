/*
 * Creates, removes, finds and sorts nodes in the scene tree. Both the reference overload of
 * InstantiateBlueprint and InstantiateAsync end in the overload that takes a node, so the effects
 * switch and the emptying of the parent are handled there for all of them. Removal has two forms:
 * one leaves the children in the tree until the end of the frame, the other detaches them at once.
 * The sorting functions include inactive nodes, which would otherwise appear with their old layer
 * or order when activated later.
 */
#include "core/assets/GrixAssets.h"
#include "core/engine/CanvasExtension.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/device/EditorMode.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/ui/canvas/Canvas.h"

namespace grix::RenderUtil {

Node* InstantiateBlueprint(const Node* blueprint, Node* parent, int index, bool destroyChildren) {
    // Has to come before the new instance is attached, or that would be destroyed with the rest.
    if (destroyChildren) {
        DestroyChildren(parent);
    }
    if (blueprint == nullptr) {
        return nullptr;
    }

    Node* instance = nullptr;
    // The empty node keeps the result non-null, so callers can still place it and callbacks still
    // run, but a lookup of a component on it finds none.
    if (disableEffects && blueprint->Name().starts_with("FX_")) {
        instance = &Node::Create();
        instance->SetParent(parent, Keep::World);
    } else {
        instance = &engine::Instantiate(*blueprint, parent);
    }
    // An index means nothing without a parent and is then ignored.
    if (parent != nullptr && index >= 0) {
        instance->SetSiblingIndex(index);
    }
    return instance;
}

Node* InstantiateBlueprint(const AssetBundleBlueprintReference& reference, const std::string& assetBundleGroup,
                           Node* parent, int index, bool destroyChildren) {
    // The load is an argument and so finishes before the parent is emptied, whereas
    // InstantiateAsync empties its root before it starts loading.
    return InstantiateBlueprint(GrixAssets::LoadBlueprint(reference, assetBundleGroup), parent, index, destroyChildren);
}

void InstantiateAsync(const AssetBundleBlueprintReference& reference, const std::string& assetBundleGroup, Node* root,
                      bool destroyChildren, std::function<void(Node&)> onDone, std::function<void()> onAborted) {
    if (destroyChildren) {
        DestroyChildren(root);
    }
    // The reference shows whether the root still exists when the load ends. hasRoot tells a root
    // destroyed in the meantime, where nothing is made, from one that was null at the start, where
    // the instance is made without a parent.
    const auto instantiate = [parent = Ref<Node>(root), hasRoot = root != nullptr, destroyChildren,
                              onDone = std::move(onDone)](Node* blueprint) {
        if (hasRoot && !parent) {
            return;
        }
        // Emptying again here removes what arrived during the load. When two loads into one root
        // overlap, the later to finish replaces the instance of the other.
        if (Node* instance = InstantiateBlueprint(blueprint, parent, -1, destroyChildren)) {
            CallIfSet(onDone, *instance);
        }
    };
    GrixAssets::LoadBlueprintAsync(reference, assetBundleGroup, instantiate, std::move(onAborted));
}

void SetActive(Node* node, bool active) {
    if (node != nullptr && node->IsActive() != active) {
        node->SetActive(active);
    }
}

void DestroyChildren(Node* node, bool removeImmediate) {
    if (removeImmediate) {
        DestroyChildrenAndUnparent(node);
    } else {
        DestroyChildrenAndLeaveInHierarchy(node);
    }
}

void DestroyChildrenAndLeaveInHierarchy(Node* node) {
    // Destroyed children stay in the list until the end of the frame, so the index moves forward
    // and the count does not shrink under the loop.
    for (int i = 0; node != nullptr && i < node->ChildCount(); ++i) {
        node->GetChild(i).Destroy();
    }
}

void DestroyChildrenAndUnparent(Node* node) {
    if (node == nullptr) {
        return;
    }
    for (Node* child : node->Children()) {
        DestroyAndUnparent(child);
    }
}

void DestroyAndUnparent(Node* node) {
    if (node != nullptr) {
        // Deactivated before it is detached, so that it does not stay active at the top of the
        // scene until the end of the frame.
        node->SetActive(false);
        node->SetParent(nullptr);
        node->Destroy();
    }
}

std::string GetHierarchyString(const Node* node) {
    if (node == nullptr) {
        return {};
    }
    // The recursion climbs to the root first and adds names on the way back, which puts the root
    // at the front.
    return node->Parent() != nullptr ? GetHierarchyString(node->Parent()) + " > " + node->Name() : node->Name();
}

void Animate(Node* node, std::string_view animationName) {
    if (node != nullptr) {
        Animate(node->GetComponent<engine::ClipPlayer>(), animationName);
    }
}

void Animate(engine::ClipPlayer* animation, std::string_view animationName) {
    if (animation != nullptr && animation->FindClip(animationName) != nullptr) {
        animation->Play(animationName);
    }
}

void AnimateChildren(Node* node, std::string_view stateName) {
    if (node == nullptr) {
        return;
    }
    for (engine::Animator* animator : node->GetComponentsInChildren<engine::Animator>(true)) {
        animator->Play(stateName);
    }
}

void SetLayerRecursive(Node& node, int layer) {
    node.Visit([layer](Node& below) { below.SetLayer(layer); });
}

void SetSortingLayer(Node& node, std::string_view sortingLayerName) {
    const engine::SortingLayer layer(sortingLayerName);
    for (engine::Canvas* canvas : node.GetComponentsInChildren<engine::Canvas>(true)) {
        canvas->sortingLayer = layer;
    }
    for (engine::Renderer* renderer : node.GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->sortingLayer = layer;
    }
}

void SetSortingLayer(Node& node, const engine::SortingLayer& sortingLayer) {
    for (engine::Canvas* canvas : node.GetComponentsInChildren<engine::Canvas>(true)) {
        const CanvasExtension* extension = canvas->GetComponent<CanvasExtension>();
        // A canvas without the extension is changed like any other. Renderers have no such
        // exception, so those below a skipped canvas still move to the new layer.
        if (extension == nullptr || !extension->ignoreModalManager) {
            canvas->sortingLayer = sortingLayer;
        }
    }
    for (engine::Renderer* renderer : node.GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->sortingLayer = sortingLayer;
    }
}

// Gives everything the same order, so earlier differences are lost: canvases at 1 and 3 both end
// at 5. Canvases that ignore the modal manager are included.
void SetOrderInLayer(Node& node, int orderInLayer) {
    for (engine::Canvas* canvas : node.GetComponentsInChildren<engine::Canvas>(true)) {
        canvas->sortingOrder = orderInLayer;
    }
    for (engine::Renderer* renderer : node.GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->sortingOrder = orderInLayer;
    }
}

void DrawRectangle(const Vector3& position, const Color& color) {
    if (!engine::EditorMode::IsEnabled()) {
        return;
    }
    constexpr float kHalf = 0.5f;
    // Gone before the next frame is drawn.
    constexpr float kOneFrame = 1e-6f;
    Node& outline = Node::Create("DrawRectangle");
    auto& line = outline.AddComponent<engine::LineRenderer>();
    line.loop = true;
    // The corners run around the square and the loop flag draws the closing side. Around (2, 0, 3)
    // they span x 1.5 to 2.5 and z 2.5 to 3.5.
    line.positions = {position + Vector3(-kHalf, 0, -kHalf), position + Vector3(-kHalf, 0, kHalf),
                      position + Vector3(kHalf, 0, kHalf), position + Vector3(kHalf, 0, -kHalf)};
    line.colorGradient = engine::Gradient(color, color);
    outline.Destroy(kOneFrame);
}

Node* FindRecursive(Node& root, std::string_view name) {
    // All direct children are compared before any is entered, and the recursion repeats this at
    // each level. The name of the starting node itself is not compared.
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (root.GetChild(i).Name() == name) {
            return &root.GetChild(i);
        }
    }
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (Node* found = FindRecursive(root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace grix::RenderUtil
