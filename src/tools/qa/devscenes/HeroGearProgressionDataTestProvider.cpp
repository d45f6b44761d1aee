/*
 * Sorts the catalogue's part ids into one list per gear slot and keeps an index for each slot and
 * for the skin, colour and overlay lists. The constructor does the sorting, loading the referenced
 * blueprints to read their part types. After that the methods only move indices and raise the
 * change event, so listeners read the new choice from the public fields. A part index may be -1
 * for no part, while the other indices wrap straight back to 0.
 */
#include "tools/qa/devscenes/HeroGearProgressionDataTestProvider.h"

#include <array>

#include "base/Enum.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "core/math/GlobalRandom.h"
#include "engine/scene/Node.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearLoading.h"
#include "presentation/hero/avatar/HeroGearNaming.h"
#include "presentation/hero/avatar/HeroGearPart.h"

namespace grix {
namespace {

// Used for the parts configuration as well as for the part blueprints.
constexpr const char* kPartsGroup = "always";

/// The slots of what the hero looks like rather than wears.
constexpr std::array kAppearanceSlots = {EquipmentSlot::Skin, EquipmentSlot::SkinOverlay, EquipmentSlot::Hair,
                                         EquipmentSlot::FaceOverlay, EquipmentSlot::Eyes};

/// The slot that a part of that type is worn in; none for the base parts and the generic ones.
std::optional<EquipmentSlot> SlotOf(HeroGearPartType type) {
    // Type and slot names do not always match: UpperBody goes to Body, Arms to Hands, Legs to Feet
    // and LowerBody to BodyLower.
    switch (type) {
        case HeroGearPartType::UpperBody:
            return EquipmentSlot::Body;
        case HeroGearPartType::Arms:
            return EquipmentSlot::Hands;
        case HeroGearPartType::Legs:
            return EquipmentSlot::Feet;
        case HeroGearPartType::Waist:
            return EquipmentSlot::Waist;
        case HeroGearPartType::Weapon:
            return EquipmentSlot::Weapon;
        case HeroGearPartType::Head:
            return EquipmentSlot::Head;
        case HeroGearPartType::Shoulder:
            return EquipmentSlot::Shoulder;
        case HeroGearPartType::LowerBody:
            return EquipmentSlot::BodyLower;
        // The constructor leaves parts of these types out of the lists.
        default:
            return std::nullopt;
    }
}

int Length(size_t size) {
    return static_cast<int>(size);
}

}  // namespace

HeroGearProgressionDataTestProvider::HeroGearProgressionDataTestProvider(const HeroGearConfig* config,
                                                                         IBlueprintLoader& loader)
    : heroGearConfig(config), blueprintLoader(loader) {
    for (const EquipmentSlot slot : EnumValues<EquipmentSlot>()) {
        currentPartIndex[slot] = 0;
        if (std::ranges::find(kAppearanceSlots, slot) == kAppearanceSlots.end()) {
            // The index operator creates an empty list, so that RandomConfig visits the slot even
            // if the catalogue has no part for it.
            allParts[slot];
        }
    }
    // Loaded after the slots are set up, so that without a configuration the object still has its
    // empty lists and zero indices.
    const HeroGearPartsConfig* parts = LoadPartsConfig();
    if (parts == nullptr) {
        return;
    }
    for (const AssetBundleBlueprintReference& reference : parts->Parts) {
        const Node* blueprint = blueprintLoader.LoadBlueprint(reference, kPartsGroup);
        const HeroGearPart* part = blueprint != nullptr ? blueprint->GetComponent<HeroGearPart>() : nullptr;
        // Skips a blueprint that did not load as well as one without a HeroGearPart.
        if (part == nullptr) {
            continue;
        }
        if (const std::optional<EquipmentSlot> slot = SlotOf(part->partType)) {
            // Parts keep the catalogue's order, which is the order CyclePart steps through;
            // currentPartIndex is a position in this list.
            allParts[*slot].push_back(HeroGearNaming::BlueprintNameToAssetId(reference.AssetName()));
        }
    }
}

const HeroGearPartsConfig* HeroGearProgressionDataTestProvider::LoadPartsConfig() const {
    if (heroGearConfig == nullptr) {
        GrixLogger::LogError("herogear config is null");
        return nullptr;
    }
    return GrixAssets::LoadAsset<HeroGearPartsConfig>(heroGearConfig->heroGearPartsConfigReference,
                                                      std::string(kPartsGroup));
}

void HeroGearProgressionDataTestProvider::RandomConfig() {
    for (auto& [slot, parts] : allParts) {
        // A slot with an empty list gets 0, which is no valid position in it, so a reader must
        // compare the index with the list's size.
        currentPartIndex[slot] = parts.empty() ? 0 : GlobalRandom::Next(0, Length(parts.size()));
    }
    // Raised once after all slots are set, so listeners do not see a half-changed choice.
    NotifyChanges();
}

void HeroGearProgressionDataTestProvider::CyclePart(EquipmentSlot slot) {
    // Appearance slots have no list, and at() would throw for them; they count as having no parts.
    const int count = allParts.contains(slot) ? Length(allParts.at(slot).size()) : 0;
    int& index = currentPartIndex[slot];
    // Past the last part comes one step with no part at all (-1), from which the next step is the first again.
    ++index;
    // With three parts the index runs 0, 1, 2, -1, 0. With no parts it becomes -1 and stays there,
    // since 0 is already past the end.
    if (index >= count) {
        index = -1;
    }
    NotifyChanges();
}

int HeroGearProgressionDataTestProvider::CycleIndex(int index, int arrayLength) {
    // For a length of 3, index 1 becomes 2 and index 2 becomes 0. A length of 0 gives 0 for an
    // index of 0 or more.
    const int next = index + 1;
    return next >= arrayLength ? 0 : next;
}

void HeroGearProgressionDataTestProvider::CycleSkin() {
    const HeroGearPartsConfig* parts = LoadPartsConfig();
    // Without a parts configuration the length counts as 0, so the index falls back to 0 and the
    // event is still raised.
    currentSkinIndex = CycleIndex(currentSkinIndex, parts != nullptr ? Length(parts->skinConfigReferences.size()) : 0);
    NotifyChanges();
}

void HeroGearProgressionDataTestProvider::CycleHairColor() {
    const HeroGearPartsConfig* parts = LoadPartsConfig();
    // Counts the hair configurations of the catalogue, which are separate from the part lists of
    // the slots.
    currentHairColorIndex =
        CycleIndex(currentHairColorIndex, parts != nullptr ? Length(parts->hairConfigReferences.size()) : 0);
    NotifyChanges();
}

void HeroGearProgressionDataTestProvider::CycleOverlayColor() {
    const HeroGearPartsConfig* parts = LoadPartsConfig();
    currentOverlayColorIndex =
        CycleIndex(currentOverlayColorIndex, parts != nullptr ? Length(parts->overlayColors.size()) : 0);
    NotifyChanges();
}

void HeroGearProgressionDataTestProvider::CycleGearColor() {
    const HeroGearPartsConfig* parts = LoadPartsConfig();
    currentGearColorIndex = CycleIndex(currentGearColorIndex, parts != nullptr ? Length(parts->gearColors.size()) : 0);
    NotifyChanges();
}

void HeroGearProgressionDataTestProvider::CycleHeadOverlay() {
    const HeroGearPartsConfig* parts = LoadPartsConfig();
    currentHeadOverlayIndex =
        CycleIndex(currentHeadOverlayIndex, parts != nullptr ? Length(parts->headOverlayConfigReferences.size()) : 0);
    NotifyChanges();
}

void HeroGearProgressionDataTestProvider::CycleBodyOverlay() {
    const HeroGearPartsConfig* parts = LoadPartsConfig();
    currentBodyOverlayIndex =
        CycleIndex(currentBodyOverlayIndex, parts != nullptr ? Length(parts->bodyOverlayConfigReferences.size()) : 0);
    NotifyChanges();
}

}  // namespace grix
