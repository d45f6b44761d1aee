/*
 * Lends a collection cell a pooled unit card while culling reports it in sight, and keeps the
 * cells by unit id so that a refill moves them instead of making them again. Init stores what a
 * card needs, makes or removes the background and refreshes a card already held. OnSetVisible
 * takes the card, and GiveBackCard returns it for both OnSetVisible and Release. The cache's
 * GetContainer leaves Init to its caller, and until that has run a cell takes no card.
 */
#include "features/units/screens/UnitCardCollectionContainer.h"

#include <array>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/units/UnitCardBg.h"

namespace grix {

void UnitCardCollectionContainer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitCardRoot, unitCardBackgroundRoot);
    GRIX_METHODS(archive, OnSetVisible);
}

void UnitCardCollectionContainer::Init(UserProgressionData& newUserProgressionData, const GameConfig& newGameConfig,
                                       const MenuSetup& newMenuSetup, const UnitCardConfig& config) {
    userProgressionData = &newUserProgressionData;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    unitCardConfig = config;
    // A row of cells comes into sight in one frame: their cards arrive then, and their models in the frames after.
    unitCardConfig.modelInLaterFrame = true;
    // The group is named after the unit, so that unloading it when this cell leaves the view does
    // not touch another unit's group: the id "archer" gives "collection_archer". Without a unit,
    // the group of the passed config stays.
    if (unitCardConfig.unit != nullptr) {
        unitCardConfig.assetGroup = kAssetGroupPrefix + unitCardConfig.unit->id;
    }
    // The background is made once and set up anew by later calls; a cell whose neighbours no
    // longer need one destroys it. It gets the address of the cell's own copy of the config, not
    // of the caller's argument, which may be gone after the call.
    if (unitCardConfig.neighborsCollected && unitCardConfig.neighborsCollected->NeedsBackground()) {
        if (!unitCardBg) {
            unitCardBg = RenderUtil::InstantiateBlueprint<UnitCardBg>(menuSetup->unitCardBackground.Get(),
                                                                      &*unitCardBackgroundRoot);
        }
        if (UnitCardBg* background = unitCardBg.Get()) {
            background->Init(&*unitCardConfig.neighborsCollected);
        }
    } else if (unitCardBg) {
        unitCardBg->GetNode().Destroy();
        unitCardBg = nullptr;
    }
    // Covers an Init while the cell is in sight: OnSetVisible sees no change then, so the held
    // card has to get the new config here.
    if (UnitCard* card = unitCard.Get()) {
        card->Init(*userProgressionData, *gameConfig, *menuSetup, unitCardConfig);
        // The cell may have moved to another list (a page of a filter, or back to the long list): its card's model,
        // plate and crystal are cut at the list that shows them now, not at one that is hidden.
        card->ClipLook(ListArea());
    }
}

void UnitCardCollectionContainer::OnSetVisible(bool shown) {
    // Out of sight the background is alpha 0 anyway; inactive, the canvas and the culler do not walk it either.
    if (unitCardBackgroundRoot->IsActive() != shown) {
        unitCardBackgroundRoot->SetActive(shown);
    }
    // Before Init there is nothing to set a card up with, so the change is not recorded: visible
    // stays false, and a later call with true still takes a card.
    if (shown == visible || menuSetup == nullptr) {
        return;
    }
    visible = shown;
    if (shown) {
        if (unitCard) {
            GrixLogger::LogError("why do I already have a unit card?");
            UiElementBlueprintPool<UnitCard>::Release(unitCard.Get(), menuSetup->unitCardCollection.Get());
            unitCard = nullptr;
        }
        unitCard =
            UiElementBlueprintPool<UnitCard>::Get(menuSetup->unitCardCollection.Get(), &*unitCardRoot, lastCard.Get());
        // The last card is only a preference and another may arrive, so the card is set up in full
        // each time.
        if (UnitCard* card = unitCard.Get()) {
            card->Init(*userProgressionData, *gameConfig, *menuSetup, unitCardConfig);
            card->ClipLook(ListArea());
            card->SetUnitClickedListener(onUnitClicked);
            card->SubscribeToUnitRefreshListeners(userProgressionData->units, *gameConfig);
        }
        return;
    }
    // The card lets go of its model first; only then is the bundle group behind it unloaded.
    if (unitCard) {
        GiveBackCard();
        GrixAssets::UnloadAssetBundleGroup(unitCardConfig.assetGroup);
    }
}

// Culling elements can be nested, and the owner is read from the topmost one: for a cell inside a
// section inside a list, the walk goes from cell to section and takes the section's culler. A
// missing element, culler or list gives null.
engine::RectTransform* UnitCardCollectionContainer::ListArea() const {
    const auto* culling = GetNode().GetComponent<ScrollRectCullableElement>();
    const ScrollRectCullableElement* top = culling;
    while (top != nullptr && top->Parent() != nullptr) {
        top = top->Parent();
    }
    const ScrollRectElementCuller* culler = top != nullptr ? top->Owner() : nullptr;
    engine::ScrollView* list = culler != nullptr ? culler->scrollRect.Get() : nullptr;
    return list != nullptr ? &list->GetNode().GetRect() : nullptr;
}

// Needs a held card, which both callers check, since the pointer is used untested. The clip, the
// model and the refresh subscription are undone before the pool gets the card, as another cell may
// take it next.
void UnitCardCollectionContainer::GiveBackCard() {
    UnitCard* card = unitCard.Get();
    card->ClipLook(nullptr);
    if (!card->IsReleased()) {
        card->ReleaseUnitView();
    }
    card->UnSubscribeToUnitRefreshListeners();
    UiElementBlueprintPool<UnitCard>::Release(card, menuSetup->unitCardCollection.Get());
    lastCard = card;
    unitCard = nullptr;
}

void UnitCardCollectionContainer::Release() {
    // Cleared before the visibility is sent again: with visible still true, OnSetVisible would
    // take a resent true for no change and leave the cell empty.
    visible = false;
    if (unitCard) {
        GiveBackCard();
        GrixAssets::UnloadAssetBundleGroup(unitCardConfig.assetGroup);
    }
    // A cell released while in sight takes a card again at the next cull: a page filled again, or another page that
    // let go of the cells that this page now holds, would otherwise leave it empty.
    if (auto* culling = GetNode().GetComponent<ScrollRectCullableElement>()) {
        culling->ResendVisibility();
    }
}

void UnitCardCollectionContainer::UpdateAnimationState() {
    if (UnitCard* card = unitCard.Get()) {
        card->UpdateAnimationState();
    }
}

// The cache

UnitCardCollectionContainer* UnitCardCollectionContainerCache::GetContainer(
    const std::string& unitId, Node& parent, int siblingIndex, UnitCardCollectionContainer::UnitClicked onUnitClicked) {
    // An entry whose cell has been destroyed counts as absent: a new cell is made and takes over
    // the entry.
    if (auto found = containers.find(unitId); found != containers.end() && found->second.Get() != nullptr) {
        UnitCardCollectionContainer& container = *found->second;
        Node& node = container.GetNode();
        if (node.Parent() != &parent) {
            // The new parent is set before the culling element is attached again, so that it can
            // find the list the cell is in now. A cell that stays under its parent skips this and
            // only changes its place.
            node.SetParent(&parent, engine::Keep::Local);
            if (auto* culling = node.GetComponent<ScrollRectCullableElement>()) {
                culling->DetachFromOwner();
                culling->AttachToOwner();
            }
        }
        node.SetSiblingIndex(siblingIndex);
        container.SetUnitClickedListener(std::move(onUnitClicked));
        return &container;
    }
    const Node* blueprint = menuSetup->unitCardCollectionContainer.Get();
    auto* made = RenderUtil::InstantiateBlueprint<UnitCardCollectionContainer>(blueprint, &parent);
    if (made == nullptr) {
        return nullptr;
    }
    made->GetNode().SetName(blueprint->Name() + " - " + unitId);
    made->SetUnitClickedListener(std::move(onUnitClicked));
    containers[unitId] = made;
    return made;
}

UnitCardCollectionContainer* UnitCardCollectionContainerCache::GetContainer(const std::string& unitId) const {
    auto found = containers.find(unitId);
    return found != containers.end() ? found->second.Get() : nullptr;
}

void UnitCardCollectionContainerCache::ReleaseData() {
    for (auto& [id, container] : containers) {
        if (UnitCardCollectionContainer* alive = container.Get()) {
            alive->Release();
        }
    }
}

// Drops an entry when its cell is gone or the content has no such unit; returning true erases it,
// so the map keeps no reference to a destroyed cell.
void UnitCardCollectionContainerCache::DropUnitsGoneFrom(const GameConfig& gameConfig) {
    std::erase_if(containers, [&gameConfig](const auto& entry) {
        UnitCardCollectionContainer* container = entry.second.Get();
        if (container != nullptr && gameConfig.GetUnit(entry.first, false) != nullptr) {
            return false;
        }
        if (container != nullptr) {
            // The card goes back to the pool first, since it sits under the cell's node and would
            // be destroyed along with it.
            container->Release();
            container->GetNode().SetActive(false);
            container->GetNode().Destroy();
        }
        return true;
    });
}

}  // namespace grix
