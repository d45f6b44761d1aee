/*
 * Recycles unit models, so that a battle builds each one once and hands it out repeatedly. A
 * pooled view wraps one instantiated model with its health display and can be hidden, restored to
 * its template's state and given temporary materials. The pool keeps a stack of idle views per
 * template node: Get pops or builds one and resets it, while Release strips its effects, hides it
 * and pushes it back, at once or after a delay that Update counts down. Prewarm fills the stacks
 * before a round. Restoring happens on the way out, not on the way in, so an idle view may still
 * carry old scale and materials.
 */
#include "presentation/battle/units/UnitViewPool.h"

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/SharedAsset.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/images/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/units/CustomUnitView.h"
#include "presentation/battle/units/UnitStatus.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progress/encounters/Encounter.h"
#include "progression/HeadlessGlobals.h"

namespace grix {
namespace {

const engine::AnimatorController* LoadController(const UnitType& unitType) {
    return GrixAssets::LoadAsset<engine::AnimatorController>(unitType.ingameController2, GrixAssets::kIngameGroup);
}

/// Copies local placements from the template, matching children by index as far as both have them.
void CopyTransforms(const Node& source, Node& target) {
    // The walk relies on child order: what is added to the model at run time must come after the
    // template's own children, or placements land on the wrong nodes. Children beyond the
    // template's count are left as they are.
    target.SetLocalPosition(source.LocalPosition());
    target.SetLocalScale(source.LocalScale());
    target.SetLocalRotation(source.LocalRotation());
    const int count = std::min(source.ChildCount(), target.ChildCount());
    for (int i = 0; i < count; ++i) {
        CopyTransforms(source.GetChild(i), target.GetChild(i));
    }
}

// Splits the renderers into skinned and plain ones and joins the two groups in the order asked
// for. With skinnedOnly the plain ones are dropped and skinnedFirst has no effect.
std::vector<engine::Renderer*> MeshRenderers(const Node& root, bool skinnedFirst, bool skinnedOnly = false) {
    std::vector<engine::Renderer*> plain;
    std::vector<engine::Renderer*> skinned;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        (dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) != nullptr ? skinned : plain).push_back(renderer);
    }
    if (skinnedOnly) {
        return skinned;
    }
    std::vector<engine::Renderer*>& first = skinnedFirst ? skinned : plain;
    std::vector<engine::Renderer*>& second = skinnedFirst ? plain : skinned;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// ---- PooledUnitView

PooledUnitView::PooledUnitView(const Node& blueprint, const Node* hudBlueprint, Node& defaultParent,
                               const engine::AnimatorController* ingameController, const UnitType* unitType,
                               const GameViewSetup& setup)
    : blueprint(&blueprint),
      container(Node::Create("Container", &defaultParent)),
      unitContainer(Node::Create("UnitContainer", container.Get())),
      unitSceneNode(engine::Instantiate(blueprint, unitContainer.Get())),
      gameViewSetup(&setup) {
    // The nodes nest as Container, UnitContainer, model. Each is the parent of the next, and
    // members initialise in declaration order, so the class must declare them in that order too.
    // The status display hangs directly under Container, which keeps it out of any scaling of
    // UnitContainer.
    unitContainer->SetTag("CustomSpace");
    unitSceneNode->SetLocalPosition(Vector3(0));
    unitSceneNode->SetLocalRotation(Quaternion(1, 0, 0, 0));
    unitSceneNode->SetActive(true);
    unitViewDefinition = unitSceneNode->GetComponent<UnitViewDefinition>();
    if (unitViewDefinition) {
        animator = unitViewDefinition->mainAnimator.Get();
        effects = unitViewDefinition->effects.Get();
    }
    // Flat models draw with sprites, which are hidden and shown with the meshes.
    std::vector<engine::Renderer*> shown = MeshRenderers(*unitSceneNode, false);
    for (engine::SpriteRenderer* sprite : unitSceneNode->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        shown.push_back(sprite);
    }
    for (engine::Renderer* renderer : shown) {
        // Only renderers that the template has enabled enter the list, so ToggleHide(true) never
        // reveals one that was designed to be off. This must run before the first
        // ToggleHide(false), after which they would all read as disabled.
        if (renderer->IsEnabled()) {
            renderers.emplace_back(*renderer);
        }
    }
    ToggleHide(false);

    if (unitViewDefinition) {
        // A controller passed in replaces the one on the definition; with null, as for walls, the
        // template's own controller stays in force if it has one.
        if (ingameController != nullptr) {
            unitViewDefinition->IngameOverrideController = ingameController;
        }
        if (const engine::AnimatorController* controller = unitViewDefinition->IngameOverrideController) {
            const bool overridesClips = unitType != nullptr && (!unitType->finalHitAnimationOverrides.empty() ||
                                                                !unitType->hitAnimationOverrides.empty());
            if (overridesClips) {
                animatorOverrideController = controller;
            }
            if (animator && animator->Controller() != controller) {
                animator->SetController(controller);
            }
        }
    }
    if (effects && unitType != nullptr) {
        // Effect packages are added once, at construction, and stay with the view through every
        // reuse.
        effects->AddEffectPackage(
            GrixAssets::LoadAsset<EffectPackage>(unitType->extendedEffectPackage, std::string("units_always")), true);
        effects->AddEffectPackage(
            GrixAssets::LoadAsset<EffectPackage>(unitType->ingameEffectPackage, GrixAssets::kIngameGroup), true);
    }
    if (hudBlueprint != nullptr) {
        if (Node* hud = RenderUtil::InstantiateBlueprint(hudBlueprint, container.Get())) {
            unitStatus = hud->GetComponent<UnitStatus>();
        }
    }
    // A new view ends up in the same hidden state as a returned one, so Get can treat both alike
    // and call Reset on either.
    OnReleased();
}

// Hides without deactivating nodes: renderers go off, the animator stops at speed 0 and effects
// are disabled. Showing sets the speed to 1, so a custom animator speed does not survive a hide
// and show.
void PooledUnitView::ToggleHide(bool enable) {
    for (const Ref<engine::Renderer>& renderer : renderers) {
        if (renderer) {
            renderer->SetEnabled(enable);
        }
    }
    if (animator) {
        animator->SetSpeed(enable ? 1.0f : 0.0f);
    }
    if (effects) {
        effects->SetEnabled(enable);
    }
}

// Cuts the custom view's tie to its unit. A delayed release calls this when it is queued and again
// when it runs out, so Detach has to accept a second call.
void PooledUnitView::LetGoOfUnit() {
    if (unitViewDefinition && unitViewDefinition->customUnitView) {
        unitViewDefinition->customUnitView->Detach();
    }
}

void PooledUnitView::OnReleased() {
    if (unitStatus) {
        unitStatus->GetNode().SetActive(false);
    }
    if (animator) {
        animator->ResetParameters();
    }
    ToggleHide(false);
}

// Brings a recycled view back to its template's state before the next unit uses it. The
// container's own parent and position are not touched; placing it is up to the caller of Get.
void PooledUnitView::Reset() {
    // This has to come before the transforms are copied. For a scale node inside the model, the
    // other order would divide the freshly restored scale: a view left at 2 would start at half
    // its designed size. UnitContainer lies outside the copied tree, so this call is what resets
    // it.
    SetScale(1);
    CopyTransforms(*blueprint, *unitSceneNode);
    unitSceneNode->SetLocalPosition(Vector3(0));
    // A model that went back from a state with no way out, gone after a vanish among them, starts afresh, or its
    // next unit would stand at the size that state left it.
    if (animator) {
        animator->Rebind();
    }
    if (unitStatus) {
        unitStatus->GetNode().SetActive(true);
    }
    ToggleHide(true);
    if (unitViewDefinition) {
        if (Node* buffRoot = unitViewDefinition->GetBuffRoot()) {
            for (Node* child : buffRoot->Children()) {
                EffectPool::Release(child, false);
            }
        }
    }
    // Material overrides end here, not in OnReleased, so an idle view can still hold them until it
    // is taken again.
    ResetMaterials();
}

void PooledUnitView::SetScale(float newScale) {
    Node* target = unitViewDefinition && unitViewDefinition->scaleTransform ? unitViewDefinition->scaleTransform.Get()
                                                                            : unitContainer.Get();
    if (scale != 0) {
        // Multiplying by the ratio keeps the scale the designer gave the node. With a designed 0.8
        // and a stored scale of 1, SetScale(2) gives 1.6, and SetScale(1) then gives 0.8 again.
        target->SetLocalScale(target->LocalScale() * (newScale / scale));
    }
    scale = newScale;
}

// The renderers that material changes apply to. A designed list replaces the search completely,
// even if all its references are gone and the result is empty; otherwise every mesh renderer is
// returned, skinned ones first.
std::vector<engine::Renderer*> PooledUnitView::AllRenderers() const {
    if (unitViewDefinition && !unitViewDefinition->overrideMaterialRenderers.empty()) {
        std::vector<engine::Renderer*> chosen;
        for (const Ref<engine::Renderer>& renderer : unitViewDefinition->overrideMaterialRenderers) {
            if (renderer) {
                chosen.push_back(renderer.Get());
            }
        }
        return chosen;
    }
    return MeshRenderers(*unitSceneNode, true);
}

// The tag names renderers to leave out, not to pick. It is ignored when the template has a
// designed list, and an empty tag leaves out nothing.
std::vector<engine::Renderer*> PooledUnitView::GatherRenderers(const std::string& tag) const {
    std::vector<engine::Renderer*> chosen = AllRenderers();
    const bool designed = unitViewDefinition && !unitViewDefinition->overrideMaterialRenderers.empty();
    if (!designed && !tag.empty()) {
        std::erase_if(chosen, [&tag](engine::Renderer* renderer) { return renderer->GetNode().Tag() == tag; });
    }
    return chosen;
}

// Remembers the material for ResetMaterials. Only the first save per renderer and map counts, so a
// second override of the same kind does not replace the saved material with the first override's
// copy. It must therefore run before SetMaterial.
void PooledUnitView::SaveMaterial(engine::Renderer& renderer, bool shared) {
    auto& saved = shared ? overridenSharedMaterials : overridenMaterials;
    if (!saved.contains(&renderer)) {
        saved[&renderer] = renderer.SharedMaterial();
    }
}

// Gives each renderer a clone of its current material with the new shader, so the material it had
// is not modified. The shared flag only decides which map remembers the old one. An empty or
// unknown shader name changes nothing.
void PooledUnitView::OverrideShader(const std::string& shader, bool shared, const std::string& tag) {
    const auto* loaded = shader.empty() ? nullptr : engine::Assets::Load<engine::Shader>(shader);
    if (loaded == nullptr || !unitSceneNode) {
        return;
    }
    for (engine::Renderer* renderer : GatherRenderers(tag)) {
        SaveMaterial(*renderer, shared);
        std::shared_ptr<engine::Material> copy = renderer->SharedMaterial()->Clone();
        copy->SetShader(loaded);
        renderer->SetMaterial(copy);
    }
}

void PooledUnitView::OverrideMaterial(const std::shared_ptr<engine::Material>& material, bool shared) {
    if (!material || !unitSceneNode) {
        return;
    }
    // Without a designed list only skinned renderers change here, unlike the other overrides, so
    // plain meshes on the model keep their look.
    std::vector<engine::Renderer*> chosen = unitViewDefinition && !unitViewDefinition->overrideMaterialRenderers.empty()
                                                ? AllRenderers()
                                                : MeshRenderers(*unitSceneNode, true, true);
    for (engine::Renderer* renderer : chosen) {
        SaveMaterial(*renderer, shared);
        // When shared, all renderers hold the one material passed in, and a later change to it
        // shows on all of them. Otherwise each gets its own clone.
        renderer->SetMaterial(shared ? material : material->Clone());
    }
}

// Switching off goes through ResetMaterials, which drops every saved override on the view, not
// just this one.
void PooledUnitView::SetEtherealMaterial(bool isFortification, bool isEthereal) {
    if (!isEthereal) {
        ResetMaterials();
        return;
    }
    if (!unitSceneNode) {
        return;
    }
    for (engine::Renderer* renderer : GatherRenderers({})) {
        // Saved before cloning, so repeated calls, which clone the previous clone, still return to
        // the material from before the first call.
        SaveMaterial(*renderer, true);
        std::shared_ptr<engine::Material> copy = renderer->SharedMaterial()->Clone();
        copy->SetInt("_SrcBlend", 5);
        copy->SetInt("_DstBlend", 10);
        copy->SetInt("_ZWrite", 0);
        copy->SetRenderQueue(3000);
        copy->SetInt("_Comp", 8);
        copy->SetKeyword("_ALPHABLEND_ON", true);
        if (isFortification) {
            // Fortifications take both tint and transparency from the setup colour, with its alpha
            // as the transparency; other units keep their colour and use a fixed 0.7.
            copy->SetFloat("_Transparency", gameViewSetup->fortificationEtherealColor.a);
            copy->SetColor("_Color", gameViewSetup->fortificationEtherealColor);
        } else {
            copy->SetFloat("_Transparency", 0.7f);
        }
        renderer->SetMaterial(copy);
    }
}

void PooledUnitView::SetMaterialKeyword(const std::string& keyword, bool enableKeyword, const std::string& tag) {
    if (keyword.empty() || !unitSceneNode) {
        return;
    }
    for (engine::Renderer* renderer : GatherRenderers(tag)) {
        renderer->OwnMaterial()->SetKeyword(keyword, enableKeyword);
    }
}

void PooledUnitView::OverrideMaterialColor(Color color, const std::string& property, bool shared,
                                           const std::string& tag) {
    if (!unitSceneNode) {
        return;
    }
    for (engine::Renderer* renderer : GatherRenderers(tag)) {
        // With shared set, the colour goes straight into the material the renderer holds, without
        // a clone, so anything else that holds the same material shows it too.
        engine::Material& material = shared ? *renderer->SharedMaterial() : *renderer->OwnMaterial();
        material.SetColor(property, color);
    }
}

void PooledUnitView::OverrideMaterialTexture(const std::string& texture, const std::string& property, bool shared,
                                             const std::string& tag) {
    const auto* loaded = texture.empty() ? nullptr : engine::Assets::Load<engine::Texture>(texture);
    if (loaded == nullptr || !unitSceneNode) {
        return;
    }
    for (engine::Renderer* renderer : GatherRenderers(tag)) {
        engine::Material& material = shared ? *renderer->SharedMaterial() : *renderer->OwnMaterial();
        material.SetTexture(property, engine::Share(loaded));
    }
}

// Puts the saved materials back and forgets them. A renderer found in both maps gets the one from
// overridenMaterials, and one found in neither is left alone.
void PooledUnitView::ResetMaterials() {
    if (!unitSceneNode) {
        return;
    }
    for (engine::Renderer* renderer : AllRenderers()) {
        if (auto found = overridenMaterials.find(renderer); found != overridenMaterials.end()) {
            renderer->SetMaterial(found->second);
        } else if (auto shared = overridenSharedMaterials.find(renderer); shared != overridenSharedMaterials.end()) {
            renderer->SetMaterial(shared->second);
        }
    }
    // Emptying both maps lets the next override save afresh; a leftover entry would block
    // SaveMaterial from recording the then current material.
    overridenMaterials.clear();
    overridenSharedMaterials.clear();
}

// ---- UnitViewPool

UnitViewPool::UnitViewPool(const GameViewSetup& setup)
    : gameViewSetup(&setup), defaultParent(Node::Create("UnitPool")) {
    // Idle views hang below this node and keep their local placement, so the offset moves them
    // away with it.
    defaultParent->SetPosition({0, 0, -100});
}

// Destroy may already have been called by hand; a second run finds empty lists and checks the
// parent before using it.
UnitViewPool::~UnitViewPool() {
    Destroy();
}

std::shared_ptr<PooledUnitView> UnitViewPool::Make(const Node& blueprint, const engine::AnimatorController* controller,
                                                   const UnitType* unitType) {
    return std::make_shared<PooledUnitView>(blueprint, gameViewSetup->unitHud.Get(), *defaultParent, controller,
                                            unitType, *gameViewSetup);
}

// Returns a view that is reset and visible, or null if neither the template nor the fallback rock
// can be loaded. Views are keyed by template alone: unitType and wall matter only when a new one
// is built, and a reused view keeps the controller and effects it was made with.
std::shared_ptr<PooledUnitView> UnitViewPool::Get(const Node* blueprint, const UnitType* unitType, bool wall) {
    if (blueprint == nullptr) {
        GrixLogger::LogError(
            "Tried to create a unit view without blueprint (probably because a required asset bundle does not "
            "exist): {} | trying to PANIC fallback to a rock blueprint",
            unitType != nullptr ? unitType->data.id : std::string());
        // The fallback needs the global content, the rock's config and its asset; if any of them
        // is absent, the template stays null and the caller gets null.
        const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
        if (const GameConfig* content = globals != nullptr ? globals->gameConfig : nullptr) {
            if (const UnitTypeConfig* rock = content->GetUnit("unit_obstacle_rock_weak", true)) {
                if (const UnitType* rockType = rock->GetUnitAsset()) {
                    blueprint =
                        GrixAssets::LoadBlueprint(rockType->GetUnitBlueprint(Rarity::Poor), GrixAssets::kIngameGroup);
                }
            }
        }
        if (blueprint == nullptr) {
            return nullptr;
        }
    }
    Stack& stack = pool[blueprint];
    std::shared_ptr<PooledUnitView> view;
    if (stack.empty()) {
        const engine::AnimatorController* controller =
            wall || unitType == nullptr ? nullptr : LoadController(*unitType);
        view = Make(*blueprint, controller, unitType);
    } else {
        // The view released last is taken first. While in use it is in no list of the pool, so the
        // caller's pointer is what keeps it.
        view = std::move(stack.back());
        stack.pop_back();
    }
    view->Reset();
    return view;
}

// Takes a view back at once. Release each view only once per Get, because every call stores it
// again and two units could then share one model. Null is ignored.
void UnitViewPool::Release(const std::shared_ptr<PooledUnitView>& view) {
    if (!view) {
        return;
    }
    view->LetGoOfUnit();
    // When the scene goes, its models may be gone before the views that hold them.
    if (destroyed || !view->container || !defaultParent) {
        Destroy(*view);
        return;
    }
    // Effects under the container go back to their own pool first, so they do not travel with the
    // view into the idle stack.
    EffectPool::ReleaseChildEffects(view->container.Get());
    // What the model still plays outside its container, a stunned unit's glow among it, ends with its unit.
    if (view->effects) {
        EffectsPlayer& player = view->effects->GetEffectsPlayer();
        // Looping over a copy keeps the iteration valid if StopEffect changes the player's list,
        // and the shared pointers keep each record alive during the call.
        const std::vector<std::shared_ptr<ActiveEffect>> playing = player.ActiveEffects();
        for (const std::shared_ptr<ActiveEffect>& record : playing) {
            player.StopEffect(*record, 0);
        }
    }
    view->OnReleased();
    view->container->SetParent(defaultParent.Get(), Keep::Local);
    // A view is stored only if its template has an entry, which Get and Prewarm create before they
    // build one.
    if (auto found = pool.find(view->blueprint); found != pool.end()) {
        found->second.push_back(view);
    }
}

// Keeps the view on show for the given time while its unit is let go at once, so the unit need not
// outlive it. The view and its time are pushed to two lists that must stay equal in length and
// order. Even a time of 0 waits for the next Update.
void UnitViewPool::Release(const std::shared_ptr<PooledUnitView>& view, float time) {
    if (view) {
        view->LetGoOfUnit();
    }
    releasing.push_back(view);
    releaseTimes.push_back(time);
}

// Counts the delays down and releases what has run out. With a time of 0.5 and steps of 0.2, the
// values are 0.3, 0.1 and -0.1, so the third call releases the view.
void UnitViewPool::Update(float deltaTime) {
    for (size_t i = 0; i < releasing.size();) {
        releaseTimes[i] -= deltaTime;
        if (releaseTimes[i] <= 0) {
            // A copy of the pointer, since the erase below removes the list's own. The index does
            // not advance after an erase, because the next entry has moved into this place.
            const std::shared_ptr<PooledUnitView> view = releasing[i];
            releasing.erase(releasing.begin() + static_cast<std::ptrdiff_t>(i));
            releaseTimes.erase(releaseTimes.begin() + static_cast<std::ptrdiff_t>(i));
            Release(view);
        } else {
            ++i;
        }
    }
}

// The container may already have gone with its scene, hence the check. Destroying it takes the
// model and the status display along, as they are its children.
void UnitViewPool::Destroy(PooledUnitView& view) {
    if (view.container) {
        view.container->Destroy();
    }
}

// Destroys idle views and those waiting out a delay. Views currently in use are not in these lists
// and stay untouched.
void UnitViewPool::Clear() {
    for (auto& [blueprint, stack] : pool) {
        for (const std::shared_ptr<PooledUnitView>& view : stack) {
            Destroy(*view);
        }
    }
    for (const std::shared_ptr<PooledUnitView>& view : releasing) {
        Destroy(*view);
    }
    pool.clear();
    releasing.clear();
    releaseTimes.clear();
}

// Once the flag is set, views still in use are destroyed on release instead of being stored, since
// their stacks and parent node are gone.
void UnitViewPool::Destroy() {
    Clear();
    destroyed = true;
    if (defaultParent) {
        defaultParent->Destroy();
    }
}

// Looks up without creating an entry. Views in use or waiting out a delay are not counted.
int UnitViewPool::CountIdle(const Node* blueprint) const {
    const auto found = pool.find(blueprint);
    return found != pool.end() ? static_cast<int>(found->second.size()) : 0;
}

void UnitViewPool::Prewarm(const GameRoundValues& gameRoundValues) {
    // Starts from nothing, so views of the previous round do not linger; those still waiting out a
    // delay vanish at once.
    Clear();
    if (const BattleConfig* config = gameRoundValues.battleConfig.get()) {
        for (const UnitTypeConfig* unit : config->playerUnitTypes) {
            PrewarmUnit(unit != nullptr ? unit->GetUnitAsset() : nullptr);
        }
        for (const UnitTypeConfig* unit : config->opponentUnitTypes) {
            PrewarmUnit(unit != nullptr ? unit->GetUnitAsset() : nullptr);
        }
    }
    if (gameRoundValues.encounter && gameRoundValues.encounter->level != nullptr) {
        PrewarmLevel(*gameRoundValues.encounter->level);
    }
}

void UnitViewPool::PrewarmLevel(const Level& level) {
    PrewarmWave(level.enemyGridDefinition);
    PrewarmWave(level.gridDefinition);
    for (const GridDefinition* grid : {&level.gridDefinition, &level.enemyGridDefinition}) {
        for (const GridSlotDefinition& slot : grid->slots) {
            PrewarmSpawnerInSlot(slot);
        }
    }
}

// Walks every cell of every wave and skips empty ones. A type that fills ten cells is requested
// ten times, but the stacks are only topped up to its amount, so repeats add no views as long as
// the loader returns the same template node.
void UnitViewPool::PrewarmWave(const GridDefinition& grid) {
    for (const Wave& wave : grid.waves) {
        for (int y = 0; y < wave.sizeY; ++y) {
            for (int x = 0; x < wave.sizeX; ++x) {
                if (const std::shared_ptr<WaveItem> item = wave.GetUnit(x, y); item && item->unitType) {
                    PrewarmUnit(item->unitType);
                }
            }
        }
    }
}

// Every type the spawner could produce is prepared, whatever its weight, because the draw happens
// later.
void UnitViewPool::PrewarmSpawnerInSlot(const GridSlotDefinition& slot) {
    const SpawnerDefinition* spawner = slot.GetSpawner();
    if (spawner == nullptr || !spawner->IsSpawner()) {
        return;
    }
    for (const UnitSpawnWeight& unit : spawner->units) {
        PrewarmUnit(unit.unitType);
    }
}

// Prepares up to three templates per type: the player's side, the common one at the lowest rarity
// passed here, and the wall. A template that does not load is skipped, so the amount applies to
// each template and not to the type as a whole.
void UnitViewPool::PrewarmUnit(const UnitType* unitType) {
    if (unitType == nullptr) {
        return;
    }
    const engine::AnimatorController* controller = LoadController(*unitType);
    const int amount = unitType->prepooledViews;
    Prewarm(GrixAssets::LoadBlueprint(unitType->playerSideOnlyBlueprint2, GrixAssets::kIngameGroup), amount, controller,
            unitType);
    Prewarm(GrixAssets::LoadBlueprint(unitType->GetUnitBlueprint(Rarity::Poor), GrixAssets::kIngameGroup), amount,
            controller, unitType);
    // No controller for walls, matching what Get does when it builds one with wall set.
    Prewarm(GrixAssets::LoadBlueprint(unitType->wallBlueprint2, GrixAssets::kIngameGroup), amount, nullptr, unitType);
}

// Tops the stack up to the amount rather than adding to it: with 3 wanted and 1 idle, two are
// built. An amount at or below the idle count builds none and removes none.
void UnitViewPool::Prewarm(const Node* blueprint, int amount, const engine::AnimatorController* controller,
                           const UnitType* unitType) {
    if (blueprint == nullptr) {
        return;
    }
    // Creates the entry that Release looks for; without it, the new views would not be stored. The
    // number missing is fixed before the loop, as each Release below makes this same stack grow.
    Stack& stack = pool[blueprint];
    for (int missing = amount - static_cast<int>(stack.size()); missing > 0; --missing) {
        Release(Make(*blueprint, controller, unitType));
    }
}

}  // namespace grix
