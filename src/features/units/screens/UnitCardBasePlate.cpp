/*
 * Shows a unit's rank as a plate with mesh, number, height, glow and effects, and keeps idle
 * plates for reuse. `SetRank` is the entry to the look: it picks the rank's entry, then has
 * `SetRankNumber` and `ApplyGlow` do their parts, and skips the work when nothing would change.
 * The pool holds one stack of idle plates per blueprint under a persistent, inactive root; `Get`
 * takes from a stack and `Release` puts back. A plate keeps its rank and effects while idle, so
 * whoever takes it must call `SetRank` for its own unit.
 */
#include "features/units/screens/UnitCardBasePlate.h"

#include <algorithm>
#include <string>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/math/Vector.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace grix {

void Ranks::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rankBaseMesh, rankEffect, glowColor, glowPower);
}

void UnitCardBasePlate::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rankBaseRenderer, rankMeshFilter, rankNumber, rankNumberCanvasGroup, ranks,
                unlockedIdleEffectLow, unlockedIdleEffectHigh, unlockedIdleEffectRankThreshhold, minHeightScale,
                maxHeightScale);
}

void UnitCardBasePlate::OnCreate() {
    // Menus show the plate, as they show the unit on it, with the camera of the UI.
    RenderUtil::SetLayerRecursive(GetNode(), engine::Layers::kUi);
}

void UnitCardBasePlate::SetActive(bool active) {
    GetNode().SetActive(active);
}

void UnitCardBasePlate::SetRank(int rank, bool locked, bool /*cheating*/) {
    // With no entries the clamp below would get an upper bound of -1, under its lower bound of 0,
    // and there would be no entry to read.
    if (ranks.empty()) {
        return;
    }
    const int count = static_cast<int>(ranks.size());
    // Ranks outside the table use its nearest end: with five entries, rank 7 shows entry 4 and
    // rank -1 shows entry 0. The number shown is the clamped one too.
    const int r = std::clamp(rank, 0, count - 1);
    const Ranks& entry = ranks[static_cast<size_t>(r)];
    // True when no idle effect is missing: a locked plate wears none, and without a renderer or
    // both blueprints `ApplyGlow` makes none. Otherwise an instance must exist, or the early
    // return below would leave the plate without it.
    const bool idleEffectShown =
        locked || !rankBaseRenderer || !unlockedIdleEffectLow || !unlockedIdleEffectHigh || idleEffect;
    if (r == shownRank && locked == shownLocked && (!entry.rankEffect || rankEffectInstance) && idleEffectShown) {
        return;
    }
    shownRank = r;
    shownLocked = locked;

    if (entry.rankBaseMesh != nullptr) {
        SetRankNumber(r);
        if (rankMeshFilter) {
            rankMeshFilter->mesh = entry.rankBaseMesh;
        }
        if (rankBaseRenderer) {
            // The height grows evenly from the first entry to the last: with five entries rank 2
            // gives t = 2 / 4 = 0.5, halfway between the two scales. A table of one entry stays at
            // the minimum, which also avoids dividing by zero.
            const float t =
                count > 1 ? std::clamp(static_cast<float>(r) / static_cast<float>(count - 1), 0.0f, 1.0f) : 0.0f;
            Node& node = rankBaseRenderer->GetNode();
            Vector3 scale = node.LocalScale();
            scale.y = minHeightScale + t * (maxHeightScale - minHeightScale);
            node.SetLocalScale(scale);
        }
    }

    if (rankBaseRenderer) {
        ApplyGlow(r, locked);
    }

    // Each call replaces the last rank's effect: a pooled plate that is set again and again carries only one.
    if (rankEffectInstance) {
        rankEffectInstance->Destroy();
        rankEffectInstance = nullptr;
    }
    if (entry.rankEffect) {
        rankEffectInstance = RenderUtil::InstantiateBlueprint(entry.rankEffect.Get(), EffectRoot());
        if (rankEffectInstance) {
            RenderUtil::SetLayerRecursive(*rankEffectInstance, engine::Layers::kUi);
        }
    }
}

Node* UnitCardBasePlate::EffectRoot() {
    // The stone's node is stretched with the rank: the effects stand on the plate's own node, at its scale.
    return &GetNode();
}

// Rank 0 shows no number: the text is emptied, and both the group and the text turn transparent.
void UnitCardBasePlate::SetRankNumber(int rank) {
    const bool shown = rank >= 1;
    if (rankNumberCanvasGroup) {
        rankNumberCanvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
    }
    if (rankNumber) {
        rankNumber->text = shown ? std::to_string(rank) : std::string();
        rankNumber->color.a = shown ? 1.0f : 0.0f;
    }
}

// Needs `rankBaseRenderer` and a rank already clamped to the table; `SetRank` sees to both.
void UnitCardBasePlate::ApplyGlow(int rank, bool locked) {
    engine::MeshRenderer& renderer = *rankBaseRenderer;
    // A new block every time: the values of the last rank never feed the next.
    engine::MaterialProperties block;
    // A locked plate is black without flames and loses its idle effect, so unlocking it later
    // builds the effect anew.
    if (locked) {
        block.SetColor(kColor, Color(0, 0, 0, 1));
        block.SetFloat(kFlameIntensity, 0);
        renderer.propertyBlock = block;
        if (idleEffect) {
            idleEffect->Destroy();
            idleEffect = nullptr;
        }
        return;
    }
    const Ranks& entry = ranks[static_cast<size_t>(rank)];
    const float power = entry.glowPower;
    const std::shared_ptr<engine::Material> material = renderer.SharedMaterial();
    // The base values come from the shared material, which is only read here, so repeated calls
    // don't compound: a flame intensity of 2 with a power of 1.5 gives 3 every time.
    const Vector4 base(material->GetFloat(kAlphaIntensity), material->GetFloat(kFlameIntensity),
                       material->GetFloat(kFlameTile), material->GetFloat(kScrollSpeed));
    block.SetColor(kColor, entry.glowColor);
    block.SetFloat(kAlphaIntensity, base.x * power);
    block.SetFloat(kFlameIntensity, base.y * power);
    block.SetFloat(kFlameTile, base.z * power);
    block.SetFloat(kScrollSpeed, base.w * power);
    renderer.propertyBlock = block;

    if (unlockedIdleEffectLow && unlockedIdleEffectHigh) {
        // The threshold itself counts as high: with a threshold of 3, rank 2 gets the low effect
        // and rank 3 the high one. Going from 3 to 4 then keeps the running instance.
        const Node* effect =
            rank >= unlockedIdleEffectRankThreshhold ? unlockedIdleEffectHigh.Get() : unlockedIdleEffectLow.Get();
        // The effect of the rank replaces the last one; the same one stays as it is.
        if (idleEffect && idleEffectBlueprint.Get() == effect) {
            return;
        }
        if (idleEffect) {
            idleEffect->Destroy();
            idleEffect = nullptr;
        }
        idleEffect = RenderUtil::InstantiateBlueprint(effect, EffectRoot());
        idleEffectBlueprint = const_cast<Node*>(effect);
        if (idleEffect) {
            RenderUtil::SetLayerRecursive(*idleEffect, engine::Layers::kUi);
        }
    }
}

// The pool

UnitCardBasePlatePool& UnitCardBasePlatePool::Instance() {
    static UnitCardBasePlatePool pool;
    // Runs on first use and again whenever the root is gone; the stacks are emptied with it, since
    // idle plates are parked under that root.
    if (pool.poolRoot.Get() == nullptr) {
        pool.poolsByBlueprint.clear();
        Node& root = Node::Create(kPoolRootName);
        root.SetActive(false);
        root.MakePersistent();
        pool.poolRoot = &root;
    }
    return pool;
}

// Finds or adds the blueprint's stack, first dropping stacks whose blueprint no longer exists.
// Don't hold the returned reference across another call, which may erase or add stacks.
UnitCardBasePlatePool::Stack& UnitCardBasePlatePool::StackFor(const Node* blueprint) {
    std::erase_if(poolsByBlueprint, [](const Stack& stack) { return stack.blueprint.Get() == nullptr; });
    for (Stack& stack : poolsByBlueprint) {
        if (stack.blueprint.Get() == blueprint) {
            return stack;
        }
    }
    return poolsByBlueprint.emplace_back(Stack{const_cast<Node*>(blueprint), {}});
}

UnitCardBasePlate* UnitCardBasePlatePool::Get(const Node* blueprint, Node* parent, const UnitCardBasePlate* preferred) {
    if (blueprint == nullptr) {
        return nullptr;
    }
    UnitCardBasePlatePool& pool = Instance();
    Stack& stack = pool.StackFor(blueprint);
    // Plates are taken from the back, so the preferred one is swapped there: from A, B, C with A
    // preferred, the stack becomes C, B, A and A comes out. If it is not idle in this stack, the
    // order stays and the last plate is taken.
    if (preferred != nullptr) {
        const auto found = std::ranges::find_if(
            stack.plates, [preferred](const Ref<UnitCardBasePlate>& idle) { return idle.Get() == preferred; });
        if (found != stack.plates.end()) {
            std::iter_swap(found, stack.plates.end() - 1);
        }
    }
    UnitCardBasePlate* plate = nullptr;
    // Entries whose plate was destroyed while idle are discarded on the way to a live one.
    while (plate == nullptr && !stack.plates.empty()) {
        plate = stack.plates.back().Get();
        stack.plates.pop_back();
    }
    if (plate != nullptr) {
        if (parent != nullptr) {
            plate->GetNode().SetParent(parent, engine::Keep::Local);
        }
    } else {
        plate = RenderUtil::InstantiateBlueprint<UnitCardBasePlate>(blueprint, parent);
        if (plate == nullptr) {
            return nullptr;
        }
    }
    // Reparenting keeps the local transform, so a reused plate is put back to the origin and to
    // scale 1 under its new parent. Its look is left as it was.
    Node& node = plate->GetNode();
    node.SetLocalPosition(Vector3(0));
    node.SetLocalScale(1);
    if (plate->rankBaseRenderer) {
        plate->rankBaseRenderer->SetEnabled(true);
    }
    if (plate->rankNumber) {
        plate->rankNumber->SetEnabled(true);
    }
    node.SetActive(true);
    return plate;
}

// `blueprint` must be the one the plate was taken with, or a later `Get` for another blueprint
// would hand it out.
void UnitCardBasePlatePool::Release(UnitCardBasePlate* plate, const Node* blueprint) {
    if (plate == nullptr) {
        return;
    }
    UnitCardBasePlatePool& pool = Instance();
    Node& node = plate->GetNode();
    node.SetActive(false);
    node.SetParent(pool.poolRoot.Get(), engine::Keep::Local);
    pool.StackFor(blueprint).plates.emplace_back(plate);
}

// Adds `amount` plates to those already idle rather than filling up to that number. They need no
// deactivating, as their parent is inactive.
void UnitCardBasePlatePool::Prewarm(const Node* blueprint, int amount) {
    if (blueprint == nullptr) {
        return;
    }
    UnitCardBasePlatePool& pool = Instance();
    Stack& stack = pool.StackFor(blueprint);
    for (int made = 0; made < amount; ++made) {
        if (auto* plate = RenderUtil::InstantiateBlueprint<UnitCardBasePlate>(blueprint, pool.poolRoot.Get())) {
            stack.plates.emplace_back(plate);
        }
    }
}

int UnitCardBasePlatePool::IdleCount(const Node* blueprint) {
    UnitCardBasePlatePool& pool = Instance();
    const Stack& stack = pool.StackFor(blueprint);
    // Destroyed plates can still have entries in the stack, so only live ones are counted, not the
    // stack's size.
    return static_cast<int>(std::count_if(stack.plates.begin(), stack.plates.end(),
                                          [](const Ref<UnitCardBasePlate>& plate) { return plate.Get() != nullptr; }));
}

Node* UnitCardBasePlatePool::PoolRoot() {
    return Instance().poolRoot.Get();
}

}  // namespace grix
