/*
 * Answers the catalogue's lookups by id, index or rune type, and picks between the two variants of
 * the first-time flow. Most lookups are a linear search of one list; they differ in what a miss
 * gives, which may be null, a fallback or the first entry. Assets behind lazy references are
 * loaded only by the getters that return a sprite or a node. The first-time flow getters ask the
 * running content on every call, so their answer depends on state outside the catalogue.
 */
#include "content/catalogue/Universe.h"

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/RunningContent.h"
#include "content/catalogue/FindEntry.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/ItemVisualVariants.h"
#include "content/catalogue/PromotionalAssets.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/text/LocalizationUtil.h"

namespace grix {
namespace {

// Lets `FindEntry` search by an id nested in `data`, which a pointer to member cannot name. The
// explicit return type matters: without it the lambda would copy the string for each entry.
constexpr auto kDataIdOf = [](const auto& asset) -> const std::string& { return asset.data.id; };

bool IsNewFtueFlow() {
    const GameConfig* gameConfig = RunningContent::Get();
    // Without running content the ordinary flow applies, so the getters below also work before any
    // content is set.
    return gameConfig != nullptr && gameConfig->newFtueFlowEnabled;
}

Node* LoadNamedBlueprint(const std::vector<Universe::NamedBlueprint>& list, std::string_view id) {
    const Universe::NamedBlueprint* entry = FindEntry(list, &Universe::NamedBlueprint::id, id);
    return entry != nullptr ? entry->blueprint.Get() : nullptr;
}

template <class Layout>
LazyAsset<Layout> FindTemplateOrFirst(const std::vector<Universe::VisualTemplate<Layout>>& list,
                                      std::string_view templateId) {
    // Returns the lazy reference itself, so nothing is loaded here.
    if (const auto* entry = FindEntry(list, &Universe::VisualTemplate<Layout>::templateId, templateId)) {
        return entry->blueprint;
    }
    // `front()` is not allowed on an empty vector, so an empty list gives an empty reference
    // instead.
    return list.empty() ? LazyAsset<Layout>() : list.front().blueprint;
}

}  // namespace

std::string Universe::World::GetDisplayName() const {
    return LocalizationUtil::GetString(name);
}

std::string Universe::World::GetSubTitle() const {
    return LocalizationUtil::GetString(subTitle);
}

std::string Universe::World::GetDescription(bool elite) const {
    // Elite has its own term key and does not fall back to the normal description.
    return LocalizationUtil::GetString(elite ? descriptionElite : description);
}

const Item* Universe::GetItem(std::string_view id) const {
    return FindEntry(items, &Item::id, id);
}

const UnitType* Universe::GetUnit(std::string_view unitId) const {
    return FindEntry(units, kDataIdOf, unitId);
}

const Level* Universe::GetLevel(std::string_view levelId, bool required, std::string_view context) const {
    // Leaves before the search, so an empty id means no level and is not reported, even with
    // `required` set.
    if (levelId.empty()) {
        return nullptr;
    }
    const Level* level = FindEntry(levels, kDataIdOf, levelId);
    if (level == nullptr && required) {
        GrixCrashlytics::TrackError(
            fmt::format("Failed to find level in Universe: {} | context: {}", levelId, context));
    }
    return level;
}

const Universe::World* Universe::GetWorld(int worldIndex) const {
    return FindAt(worlds, worldIndex);
}

// An unknown index gives an empty string, so callers need no null check.
std::string Universe::GetWorldName(int worldIndex) const {
    const World* world = GetWorld(worldIndex);
    return world != nullptr ? world->GetDisplayName() : "";
}

const BountyVillain* Universe::GetBountyVillain(std::string_view villainId) const {
    // The villains belong to the bounty configuration, so without one every id is a miss.
    return bounties != nullptr ? FindEntry(bounties->bountyVillains, &BountyVillain::id, villainId) : nullptr;
}

const Item* Universe::GetRuneItem(UnitUpgrade unitUpgrade, UnitElement element) const {
    for (const UnitUpgradeToItem& entry : unitGems) {
        // Both the element and the upgrade have to match. The first such entry decides, even if
        // its item is null.
        if (entry.element == element && entry.upgrade == unitUpgrade) {
            return entry.item;
        }
    }
    return nullptr;
}

const Universe::SpawnerModifierConfig* Universe::GetSpawnerModifierConfig(std::string_view id) const {
    return FindEntry(spawnerModifierConfigs, &SpawnerModifierConfig::id, id);
}

const Universe::UnitTypeList* Universe::GetUnitList(std::string_view id) const {
    return FindEntry(unitTypeLists, &UnitTypeList::id, id);
}

const ItemVisualVariants* Universe::GetItemVisualVariants(std::string_view id) const {
    return FindEntry(itemVisualVariants, &ItemVisualVariants::id, id);
}

// Returns a reference into the catalogue in either case, so the result is never null but must not
// outlive the catalogue. A caller that has to tell a miss from a hit can compare the address with
// that of `fallbackOfferTrigger`.
const Universe::OfferTrigger& Universe::GetOfferTrigger(std::string_view triggerId) const {
    const OfferTrigger* trigger = FindEntry(offerTriggers, &OfferTrigger::id, triggerId);
    return trigger != nullptr ? *trigger : fallbackOfferTrigger;
}

const AvatarEntry* Universe::GetAvatarEntry(std::string_view avatarEntryId, bool me) const {
    if (pvpConfiguration == nullptr) {
        return nullptr;
    }
    if (const AvatarEntry* entry = FindEntry(pvpConfiguration->avatars, &AvatarEntry::id, avatarEntryId)) {
        return entry;
    }
    // `me` plays no part when the id is found: it only chooses which default replaces an unknown
    // avatar.
    return me ? &pvpConfiguration->defaultPlayerAvatarEntry : &pvpConfiguration->defaultOpponentAvatarEntry;
}

const engine::Sprite* Universe::GetAvatar(std::string_view avatarEntryId, bool me) const {
    const AvatarEntry* entry = GetAvatarEntry(avatarEntryId, me);
    // An unknown id still shows the default's sprite, since `GetAvatarEntry` has already replaced
    // it; the null check covers a catalogue without a PvP configuration.
    return entry != nullptr ? entry->sprite.Get() : nullptr;
}

const engine::Sprite* Universe::GetNamedSprite(std::string_view spriteId) const {
    const NamedSprite* entry = FindEntry(namedSprites, &NamedSprite::id, spriteId);
    return entry != nullptr ? entry->sprite.Get() : nullptr;
}

Node* Universe::GetNamedBlueprint(std::string_view blueprintId) const {
    return LoadNamedBlueprint(namedBlueprints, blueprintId);
}

Node* Universe::GetProductItemAmountTextBlueprint(std::string_view id) const {
    return LoadNamedBlueprint(productItemAmountTextBlueprints, id);
}

Node* Universe::GetPromotionalAssetBlueprint(std::string_view id, const std::string& assetBundleGroup) const {
    return promotionalAssets != nullptr ? promotionalAssets->LoadBlueprintForId(id, assetBundleGroup) : nullptr;
}

// Tells only that an entry has this id, and loads nothing. The load also needs a filled reference,
// so `GetPromotionalAssetBlueprint` can give null after a true here.
bool Universe::HasPromotionalAssetBlueprint(std::string_view id) const {
    return promotionalAssets != nullptr &&
           FindEntry(promotionalAssets->promotionalAssets, &IdToAssetBundleBlueprintReference::id, id) != nullptr;
}

LazyAsset<SpecialOfferLayoutTemplate> Universe::GetProductVisualTemplateBlueprint(std::string_view templateId) const {
    return FindTemplateOrFirst(productVisualTemplates, templateId);
}

LazyAsset<LeaderboardElementLayoutTemplate> Universe::GetLeaderboardElementVisualTemplateBlueprint(
    std::string_view templateId) const {
    return FindTemplateOrFirst(leaderboardElementVisualTemplates, templateId);
}

// There is no fallback between the variants: when the new flow is on and its field is null, the
// result is null even if the ordinary one is set. The same holds for the other getters below that
// return a pointer.
const Unlocks* Universe::GetUnlocks() const {
    return IsNewFtueFlow() ? unlocksTest : unlocks;
}

const PlayerLevelUnlockDataTable* Universe::GetPlayerLevelUnlockDataTable() const {
    return IsNewFtueFlow() ? playerLevelUnlockTableTest : playerLevelUnlockTable;
}

// Gives a reference to the catalogue's own lazy member and does not load it.
const LazyAsset<MetaTutorials>& Universe::GetMetaTutorials() const {
    return IsNewFtueFlow() ? metaTutorials2Test : metaTutorials2;
}

const StandardLocations* Universe::GetStandardLocations() const {
    return IsNewFtueFlow() ? standardLocationsTest : standardLocations;
}

// An empty list for the new flow is returned as it is, and means that no unit is listed, not that
// the ordinary list applies.
const std::vector<const UnitType*>& Universe::GetForcedAbilityTutorialsUnits() const {
    return IsNewFtueFlow() ? forcedAbilityTutorialUnitsTest : forcedAbilityTutorialUnits;
}

const std::vector<const UnitType*>& Universe::GetRankUpTutorialUnits() const {
    return IsNewFtueFlow() ? rankUpTutorialUnitsTest : rankUpTutorialUnits;
}

}  // namespace grix
