/*
 * Shows the 3D icon of a quest. Show derives an asset id from the quest, finds the slot whose id
 * equals the quest's icon id, and lets the Icon3DInstantiator made by Init fill that slot. Init
 * must come first: without it no model is made and no reward can be read. Show does not clear the
 * slot used before, so call Reset before showing a quest with another icon id. Separately,
 * InstantiateDwarfInUI puts a dwarf model into its container once, on creation.
 */
#include "ui/widgets/icons/Icon3DSlots.h"

#include "base/Archive.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

// Both parts are optional; a slot may lack either one.
void Icon3DSlots::Slot::SetActive(bool active) const {
    if (layoutHelperGroup) {
        layoutHelperGroup->SetActive(active);
    }
    if (locator) {
        locator->SetActive(active);
    }
}

void Icon3DSlots::Slot::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slotIconId, locator, layoutHelperGroup, blueprint);
}

void Icon3DSlots::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slots);
}

void Icon3DSlots::Init(const UserProgressionData& progression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
                       const Universe& universe, const std::string& assetBundleGroup) {
    userProgressionData = &progression;
    icon3DInstantiator = std::make_unique<Icon3DInstantiator>(gameConfig, menuSetup, universe, assetBundleGroup);
}

void Icon3DSlots::Show(const QuestInstanceConfig& quest) {
    const std::string assetId = Get3DIconAssetId(quest);
    // Visibility depends on the asset id alone and is set before the other checks, so a quest with
    // an id but no matching slot leaves this node visible without a new model.
    GetNode().SetActive(!assetId.empty());
    if (assetId.empty() || icon3DInstantiator == nullptr || quest.config == nullptr) {
        return;
    }

    const std::string& iconId = quest.config->parameters.iconId;
    const Slot* slot = GetSlotForId(iconId);
    if (slot == nullptr) {
        GrixLogger::LogWarning("Asset {} could not be instantiated at SlotType {}: The slotType is not assigned in {}",
                               assetId, iconId, GetNode().Name());
        return;
    }
    slot->SetActive(true);
    icon3DInstantiator->Instantiate({.slotType = IconIdToSlotType(iconId),
                                     .locator = slot->locator.Get(),
                                     .assetId = assetId,
                                     .blueprint = slot->blueprint.Get()});
}

// The instantiator empties just the locator it filled last, while the layout groups are switched
// off in every slot. The locators themselves stay active.
void Icon3DSlots::Reset() {
    if (icon3DInstantiator != nullptr) {
        icon3DInstantiator->Reset();
    }
    for (const Slot& slot : slots) {
        if (slot.layoutHelperGroup) {
            slot.layoutHelperGroup->SetActive(false);
        }
    }
}

// The sources are tried in order: an explicit challenge asset, the quest's unit for "Creature",
// then the first reward for "Chest" or "Item". An empty result means no 3D icon, and Show hides
// the node.
std::string Icon3DSlots::Get3DIconAssetId(const QuestInstanceConfig& quest) const {
    if (quest.config == nullptr) {
        return {};
    }
    const QuestParametersConfig& parameters = quest.config->parameters;
    // This id wins whatever the icon id is, but the icon id still picks the slot and the kind of
    // model. With "Chest" as icon id, the asset named here must therefore be a chest.
    if (!parameters.challengeTypeAssetId.empty()) {
        return parameters.challengeTypeAssetId;
    }
    if (parameters.iconId == "Creature") {
        return parameters.unitId;
    }
    if (parameters.iconId != "Chest" && parameters.iconId != "Item") {
        return {};
    }

    // Before Init there is no progression to ask, so chest and item quests get an empty id.
    const std::shared_ptr<const Reward> reward =
        userProgressionData != nullptr ? userProgressionData->quests.GetReward(quest, 0) : nullptr;
    if (reward == nullptr) {
        return {};
    }
    if (parameters.iconId == "Chest") {
        const ChestConfig* chest = reward->GetChest();
        return chest != nullptr ? chest->id : std::string();
    }
    const Loot* loot = reward->GetLoot();
    // One item stands for the whole loot: the key of the first entry, however many there are.
    return loot != nullptr && !loot->items.empty() ? loot->items.begin()->first : std::string();
}

// The first slot with the id wins, so a duplicate further down is never used. The pointer leads
// into `slots` and holds only while that list is unchanged.
const Icon3DSlots::Slot* Icon3DSlots::GetSlotForId(std::string_view slotIconId) const {
    for (const Slot& slot : slots) {
        if (slot.slotIconId == slotIconId) {
            return &slot;
        }
    }
    return nullptr;
}

Icon3DInstantiator::SlotType Icon3DSlots::IconIdToSlotType(std::string_view iconId) {
    if (iconId == "Creature") {
        return Icon3DInstantiator::SlotType::Creature;
    }
    if (iconId == "Chest") {
        return Icon3DInstantiator::SlotType::Chest;
    }
    // Any other icon id counts as an item. Such an id gets this far when the quest names a
    // challenge asset and a slot carries the same icon id.
    return Icon3DInstantiator::SlotType::Item;
}

void InstantiateDwarfInUI::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container);
}

// This runs once and does not retry, so the globals and their menu setup must exist by then;
// otherwise the container stays as it is.
void InstantiateDwarfInUI::OnCreate() {
    const Globals* globals = Globals::GetDontCreate();
    const MenuSetup* menuSetup = globals != nullptr ? globals->menuSetup() : nullptr;
    if (!container || menuSetup == nullptr || menuSetup->assetBundleBlueprintReferences == nullptr) {
        return;
    }
    Node* dwarf = GrixAssets::LoadBlueprint(menuSetup->assetBundleBlueprintReferences->dwarf, true);
    RenderUtil::InstantiateBlueprint(dwarf, container.Get());
}

}  // namespace grix
