/*
 * Puts copies of templates under a component's own node, at creation, on enable or on request. The
 * placeholder takes its template from a direct reference or from a named entry in a catalogue, and
 * DoInstantiate and DoRelease keep the automatic copies in step with its mode. The holder does the
 * same for one bundle template given through Init, and the instantiator makes a single copy. In
 * all three, an instantiated flag stops repeated enables from adding more copies. The remaining
 * components are small: two fill a node or label, two only carry an id.
 */
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"

namespace grix {

namespace {

constexpr const char* kAlwaysGroup = "always";

}  // namespace

void BlueprintPlaceholderUtil::Describe(Archive& archive) {
    GRIX_FIELDS(archive, instantiateMode, numChildren, blueprint, namedAssetBundleBlueprintReference,
                assetBundleBlueprintReferences, assetBundleGroup, editModeOnlyBlueprintReference, mode,
                hideInstancesInEditor, ignoreChildrenWhenValidating);
}

void BlueprintPlaceholderUtil::OnCreate() {
    // The static flag is copied at creation, so changing it later does not affect this
    // placeholder. It blocks DoInstantiate only; Get and InstantiateBlueprint still make copies.
    wasInstantiatedWithDisableInstantiation = disableInstansiation;
    if (instantiateMode == InstantiateMode::Awake) {
        DoInstantiate(false);
    }
}

void BlueprintPlaceholderUtil::OnEnable() {
    // OnEnable runs on every enable, so firstEnableDone limits this mode to the first one.
    if (instantiateMode == InstantiateMode::FirstEnable && !firstEnableDone) {
        firstEnableDone = true;
        DoInstantiate(false);
    } else if (instantiateMode == InstantiateMode::Stream) {
        DoInstantiate(true);
    }
}

void BlueprintPlaceholderUtil::OnDisable() {
    if (instantiateMode == InstantiateMode::Stream) {
        DoRelease();
    }
}

// Clears the node first, so a second call replaces the earlier copy and pointers into that one
// must not be kept.
Node* BlueprintPlaceholderUtil::InstantiateBlueprint() {
    RenderUtil::DestroyChildren(&GetNode(), true);
    return RenderUtil::InstantiateBlueprint(GetBlueprint(), &GetNode());
}

const AssetBundleBlueprintReference* BlueprintPlaceholderUtil::NamedReference() const {
    return assetBundleBlueprintReferences != nullptr
               ? assetBundleBlueprintReferences->GetNamed(namedAssetBundleBlueprintReference)
               : nullptr;
}

const Node* BlueprintPlaceholderUtil::GetBlueprint() {
    // A template of its own wins over the named one, and then nothing is loaded from a bundle.
    if (blueprint) {
        return blueprint.Get();
    }
    if (const AssetBundleBlueprintReference* reference = NamedReference()) {
        // Without a group name the template is loaded into the shared "always" group.
        return GrixAssetExtensions::LoadBlueprint(*reference,
                                                  assetBundleGroup.empty() ? kAlwaysGroup : assetBundleGroup);
    }
    return nullptr;
}

void BlueprintPlaceholderUtil::GetBlueprintAsync(std::function<void(const Node*)> onLoaded,
                                                 std::function<void()> onAborted) {
    const AssetBundleBlueprintReference* reference = blueprint ? nullptr : NamedReference();
    // With nothing to load, the callback runs before this method returns, with the placeholder's
    // own template or with null when there is neither.
    if (reference == nullptr) {
        onLoaded(blueprint.Get());
        return;
    }
    GrixAssets::LoadBlueprintAsync(*reference, assetBundleGroup, std::move(onLoaded), std::move(onAborted));
}

void BlueprintPlaceholderUtil::UnloadAssetGroup() {
    // Only the catalogue route loads into the group, so a placeholder with its own template has
    // nothing to unload.
    if (!blueprint && assetBundleBlueprintReferences != nullptr) {
        GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    }
}

void BlueprintPlaceholderUtil::DoInstantiate(bool stream) {
    if (wasInstantiatedWithDisableInstantiation || instantiated) {
        return;
    }
    RenderUtil::DestroyChildren(&GetNode(), true);
    // Set before the load finishes, so that another enable in the meantime does not start a second
    // one.
    instantiated = true;
    if (!stream) {
        if (const Node* loaded = GetBlueprint()) {
            // With numChildren at 3 the node gets three copies side by side; at 0 it stays empty.
            for (int copy = 0; copy < numChildren; ++copy) {
                RenderUtil::InstantiateBlueprint(loaded, &GetNode());
            }
        }
        return;
    }
    // An aborted load resets the flag, so a later enable can try again. Each copy made here is
    // handed to instantiationCallback.
    GetBlueprintAsync(Bind(this,
                           [this](const Node* loaded) {
                               if (loaded == nullptr) {
                                   return;
                               }
                               for (int copy = 0; copy < numChildren; ++copy) {
                                   if (Node* made = RenderUtil::InstantiateBlueprint(loaded, &GetNode())) {
                                       CallIfSet(instantiationCallback, *made);
                                   }
                               }
                           }),
                      Bind(this, [this] { instantiated = false; }));
}

void BlueprintPlaceholderUtil::DoRelease() {
    if (!instantiated) {
        return;
    }
    // The copies go before the group their template came from is unloaded. Clearing the flag
    // afterwards lets the next enable stream again.
    RenderUtil::DestroyChildren(&GetNode(), true);
    UnloadAssetGroup();
    instantiated = false;
}

void BlueprintHolder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, assetBundleGroup);
}

void BlueprintHolder::Init(const AssetBundleBlueprintReference& reference) {
    blueprintReference = reference;
    initialized = true;
    // Drops the copy of an earlier reference, using the group name stored by its load. Load would
    // otherwise return at once because instantiated is still set.
    Release();
    if (GetNode().IsActive()) {
        Load();
    }
}

void BlueprintHolder::Load() {
    // An enable that comes before Init does nothing; Init then loads by itself if the node is
    // active.
    if (instantiated || !initialized) {
        return;
    }
    RenderUtil::DestroyChildren(&GetNode(), true);
    // The counter is shared by all holders, so two of them showing the same template still have
    // separate groups, and releasing one does not unload the other's.
    assetBundleGroup = "blueprint-holder" + std::to_string(counter++);
    GrixAssets::LoadBlueprintAsync(*blueprintReference, assetBundleGroup, Bind(this, [this](Node* loaded) {
        RenderUtil::InstantiateBlueprint(loaded, &GetNode());
    }));
    // Marks the load as requested, not finished, so a disable while it is still running also
    // unloads the group.
    instantiated = true;
}

void BlueprintHolder::Release() {
    if (!instantiated) {
        return;
    }
    RenderUtil::DestroyChildren(&GetNode(), true);
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    instantiated = false;
}

void BlueprintInstantiator::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blueprint, onFirstEnable);
}

void BlueprintInstantiator::OnCreate() {
    if (!onFirstEnable) {
        Instantiate();
    }
}

void BlueprintInstantiator::OnEnable() {
    if (onFirstEnable) {
        Instantiate();
    }
}

void BlueprintInstantiator::Instantiate() {
    // Keeps it to one copy for the component's lifetime, however often the node is enabled again.
    if (!instantiated) {
        instantiated = true;
        RenderUtil::InstantiateBlueprint(blueprint.Get(), &GetNode());
    }
}

void TrainingLevelDescriptionElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target);
}

void TrainingLevelDescriptionElement::Init(const Node* blueprint) {
    RenderUtil::InstantiateBlueprint(blueprint, target.Get());
}

void ProfileCard::Describe(Archive& archive) {
    GRIX_FIELDS(archive, displayName);
}

// Writes the name every frame, so a profile set at any time shows up on the next one. Until a
// profile is set, the label keeps its text.
void ProfileCard::OnFrame() {
    if (profile && displayName) {
        // A name is the player's own text: its tags are shown as they stand.
        displayName->SetTextAsTyped(profile->socialUser.displayName);
    }
}

void PromotionalAssetUtil::Describe(Archive& archive) {
    GRIX_FIELDS(archive, promotionalAssetId);
}

void UiDlcGrouperBlueprint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, groupId);
}

}  // namespace grix
