#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"
#include "content/catalogue/Unlocks.h"
#include "content/catalogue/modes/GmsNotifications.h"
#include "content/schedules/Duration.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

class LeaderboardElementLayoutTemplate;
class SpecialOfferLayoutTemplate;
enum class FtueStep;
struct AvatarEntry;
struct BaselineDefinition;
struct BountyConfiguration;
struct BountyVillain;
struct Chests;
struct CrusadeConfiguration;
struct EffectPackage;
struct HeroGearConfig;
struct IntroSetup;
struct Item;
struct ItemVisualVariants;
struct Level;
struct LiveEventConfiguration;
struct LocationLevelOverrides;
struct MenuTutorials;
struct MetaTutorials;
struct PlayerLevelUnlockDataTable;
struct ProductVisualConfig;
struct PromotionalAssets;
struct PvpConfiguration;
struct ReplayDataAsset;
struct SkillDefinition;
struct SkillTutorialOverrides;
struct StandardGameChangers;
struct StandardItems;
struct StandardLocations;
struct StandardUnits;
struct TreasureCavesConfiguration;
struct TreasureCavesEventConfiguration;
struct UnicodeRangeSelection;

/// The catalogue of everything that the designers made by hand. The game config holds the numbers, and is tied to
/// these assets by id. There is one for the run, and nothing in it changes.
///
/// The lookups walk their list, and the first match wins.
struct Universe : ZTContentAsset {
    /// A world of the campaign. The texts are term keys.
    struct World {
        std::string name;
        LazyBlueprint crestBlueprint;
        std::string subTitle;
        std::string description;
        std::string descriptionElite;

        std::string GetDisplayName() const;
        std::string GetSubTitle() const;
        std::string GetDescription(bool elite) const;

        void Describe(Archive& archive);
    };

    using TutorialLocation = grix::TutorialLocation;

    /// A point in the player's progress at which an offer is shown.
    struct OfferTrigger {
        std::string id;
        const Location* triggerLocation = nullptr;
        int triggerHeroLevel = 0;
        int triggerPvpRank = 0;
        Rarity triggerTreasureCavesRarity = Rarity::Common;
        int triggerTreasureCavesTier = 0;
        Rarity triggerBountyRarity = Rarity::Common;
        int triggerBountyTier = 0;
        /// A term key.
        std::string text;
        LazySprite icon;

        void Describe(Archive& archive);
    };

    /// A creature that is on offer for a limited time.
    struct CreatureUnlock {
        const Item* unitShard = nullptr;
        Duration duration;
        SimpleLock requirements;
        LazySprite featureArt;
        std::string storeLocation;

        void Describe(Archive& archive);
    };

    struct RateMeTrigger {
        std::string id;
        const Location* triggerLocation = nullptr;

        void Describe(Archive& archive);
    };

    struct NamedSprite {
        std::string id;
        LazySprite sprite;

        void Describe(Archive& archive);
    };

    struct NamedBlueprint {
        std::string id;
        LazyBlueprint blueprint;

        void Describe(Archive& archive);
    };

    using ProductItemAmountTextBlueprint = NamedBlueprint;

    struct UnitUpgradeToItem {
        UnitUpgrade upgrade = {};
        UnitElement element = UnitElement::NONE;
        const Item* item = nullptr;

        void Describe(Archive& archive);
    };

    struct SpawnerModifierTable {
        std::string spawnerTag;
        std::vector<const UnitType*> units;

        void Describe(Archive& archive);
    };

    /// Other units for the spawners of a level, by their tags.
    struct SpawnerModifierConfig {
        std::string id;
        std::vector<SpawnerModifierTable> modifierLists;

        void Describe(Archive& archive);
    };

    struct UnitTypeList {
        std::string id;
        std::vector<const UnitType*> units;

        void Describe(Archive& archive);
    };

    template <class Layout>
    struct VisualTemplate {
        std::string templateId;
        LazyAsset<Layout> blueprint;

        void Describe(Archive& archive) { GRIX_FIELDS(archive, templateId, blueprint); }
    };

    using ProductVisualTemplate = VisualTemplate<SpecialOfferLayoutTemplate>;
    using LeaderboardElementVisualTemplate = VisualTemplate<LeaderboardElementLayoutTemplate>;

    struct IdToResourceBlueprintReference {
        std::string id;
        ResourceBlueprintReference blueprint;

        /// Null without a reference.
        template <class T = Node>
        T* Get() const {
            return blueprint.Get<T>();
        }

        void Describe(Archive& archive);
    };

    std::string universeId;

    // What the content is bound to
    std::vector<const UnitType*> units;
    std::vector<const Location*> locations;
    std::vector<const Level*> levels;
    std::vector<const Item*> items;
    /// The ids of the items that have no asset on purpose.
    std::vector<std::string> invisibleItems;
    std::vector<const ItemVisualVariants*> itemVisualVariants;
    /// Only keeps these with the catalogue: no lookup reads it.
    std::vector<const ItemVisualVariants*> itemVariants;
    const ItemVisualVariants* defaultItemVisualVariants = nullptr;
    const Chests* chests = nullptr;
    std::vector<World> worlds;
    std::vector<UnitUpgradeToItem> unitGems;

    // The assets that the code names
    const StandardItems* standardItems = nullptr;
    const StandardGameChangers* standardGameChangers = nullptr;
    const StandardUnits* standardUnits = nullptr;

    // The first-time flow. Each "Test" field is for content with `newFtueFlowEnabled`: ask through the getters.
    const Unlocks* unlocks = nullptr;
    const Unlocks* unlocksTest = nullptr;
    const StandardLocations* standardLocations = nullptr;
    const StandardLocations* standardLocationsTest = nullptr;
    const PlayerLevelUnlockDataTable* playerLevelUnlockTable = nullptr;
    const PlayerLevelUnlockDataTable* playerLevelUnlockTableTest = nullptr;
    std::vector<const UnitType*> rankUpTutorialUnits;
    std::vector<const UnitType*> rankUpTutorialUnitsTest;
    std::vector<const UnitType*> forcedAbilityTutorialUnits;
    std::vector<const UnitType*> forcedAbilityTutorialUnitsTest;
    LazyAsset<MetaTutorials> metaTutorials2;
    LazyAsset<MetaTutorials> metaTutorials2Test;
    const LocationLevelOverrides* locationLevelOverrides2 = nullptr;
    /// Replacements of the skills' own try-out battles.
    const SkillTutorialOverrides* skillTutorialOverrides = nullptr;
    const ReplayDataAsset* introReplayAsset = nullptr;
    const IntroSetup* introSetup = nullptr;
    const MenuTutorials* menuTutorials = nullptr;
    /// By world: the message for completing it, and the step that records the message as shown.
    std::vector<LazyAsset<MetaTutorial>> worldCompletedTutorials;
    std::vector<FtueStep> worldCompletedFtueSteps;

    // Battles
    const BaselineDefinition* defaultPlayerBaseline = nullptr;
    const BaselineDefinition* defaultEnemyBaseline = nullptr;
    const BaselineDefinition* treasureHuntBaseline = nullptr;
    std::vector<SpawnerModifierConfig> spawnerModifierConfigs;
    std::vector<UnitTypeList> unitTypeLists;
    /// For a developer's tool that sets the player's own board on fire.
    const SkillDefinition* randomFiresToOwnBoardSkill = nullptr;

    // Game modes
    const BountyConfiguration* bounties = nullptr;
    const CrusadeConfiguration* crusadeConfiguration = nullptr;
    const TreasureCavesConfiguration* treasureCavesConfiguration = nullptr;
    const TreasureCavesEventConfiguration* treasureCavesEventConfiguration = nullptr;
    const PvpConfiguration* pvpConfiguration = nullptr;
    const LiveEventConfiguration* liveEventConfiguration = nullptr;
    std::vector<PvpSeasonGmsNotification> pvpGmsNotifications;
    std::vector<GuildBossSeasonGmsNotification> guildBossGmsNotifications;
    std::vector<HeroChallengeGmsNotification> heroChallengeGmsNotifications;
    std::vector<GuildChallengeGmsNotification> guildChallengeGmsNotifications;

    // Offers and prompts
    std::vector<OfferTrigger> offerTriggers;
    OfferTrigger fallbackOfferTrigger;
    OfferTrigger timedOfferTrigger;
    std::vector<RateMeTrigger> rateMeTriggers;
    std::vector<RateMeTrigger> diamondGiveAwayTriggers;
    std::vector<CreatureUnlock> creatureUnlocks;

    // Presentation
    std::vector<NamedSprite> namedSprites;
    std::vector<NamedBlueprint> namedBlueprints;
    /// Found by id with `UniverseExtensions::GetEffectPackage`, beside the package type in the client layer.
    std::vector<LazyAsset<EffectPackage>> effectPackages;
    /// The characters that players may type in names.
    LazyAsset<UnicodeRangeSelection> validUnicodeRanges;
    std::vector<const ProductVisualConfig*> productVisuals;
    std::vector<ProductItemAmountTextBlueprint> productItemAmountTextBlueprints;
    std::vector<ProductVisualTemplate> productVisualTemplates;
    std::vector<LeaderboardElementVisualTemplate> leaderboardElementVisualTemplates;
    const PromotionalAssets* promotionalAssets = nullptr;
    LazyAsset<HeroGearConfig> heroGearConfig;

    // A miss gives null and is not logged, unless said otherwise.
    const Item* GetItem(std::string_view id) const;
    const UnitType* GetUnit(std::string_view unitId) const;
    /// A required level that is missing goes to crash reporting with `context`. An empty id never does.
    const Level* GetLevel(std::string_view levelId, bool required, std::string_view context = {}) const;
    const World* GetWorld(int worldIndex) const;
    std::string GetWorldName(int worldIndex) const;
    const BountyVillain* GetBountyVillain(std::string_view villainId) const;
    const Item* GetRuneItem(UnitUpgrade unitUpgrade, UnitElement element) const;
    const SpawnerModifierConfig* GetSpawnerModifierConfig(std::string_view id) const;
    const UnitTypeList* GetUnitList(std::string_view id) const;
    const ItemVisualVariants* GetItemVisualVariants(std::string_view id) const;

    /// A miss gives `fallbackOfferTrigger`.
    const OfferTrigger& GetOfferTrigger(std::string_view triggerId) const;
    /// A miss gives the player's default for `me`, else the opponent's. Null only without a PvP configuration.
    const AvatarEntry* GetAvatarEntry(std::string_view avatarEntryId, bool me) const;

    // These load what they give.
    const engine::Sprite* GetAvatar(std::string_view avatarEntryId, bool me) const;
    const engine::Sprite* GetNamedSprite(std::string_view spriteId) const;
    Node* GetNamedBlueprint(std::string_view blueprintId) const;
    Node* GetProductItemAmountTextBlueprint(std::string_view id) const;
    /// The template with a UiComposerComponent on its root, which the caller takes from there.
    Node* GetPromotionalAssetBlueprint(std::string_view id, const std::string& assetBundleGroup) const;
    bool HasPromotionalAssetBlueprint(std::string_view id) const;

    // A miss gives the first of the list.
    LazyAsset<SpecialOfferLayoutTemplate> GetProductVisualTemplateBlueprint(std::string_view templateId) const;
    LazyAsset<LeaderboardElementLayoutTemplate> GetLeaderboardElementVisualTemplateBlueprint(
        std::string_view templateId) const;

    // The variant for the first-time flow that the running content asks for.
    const Unlocks* GetUnlocks() const;
    const PlayerLevelUnlockDataTable* GetPlayerLevelUnlockDataTable() const;
    const LazyAsset<MetaTutorials>& GetMetaTutorials() const;
    const StandardLocations* GetStandardLocations() const;
    const std::vector<const UnitType*>& GetForcedAbilityTutorialsUnits() const;
    const std::vector<const UnitType*>& GetRankUpTutorialUnits() const;

    const LocationLevelOverrides* GetLocationLevelOverrides() const { return locationLevelOverrides2; }
    /// Null when no ability tutorial is replaced.
    const SkillTutorialOverrides* GetSkillTutorialOverrides() const { return skillTutorialOverrides; }

    void Describe(Archive& archive) override;
};

/// The catalogue with its version.
struct Multiverse : ZTContentAsset {
    const Universe* universe = nullptr;
    int dataVersion = 0;
    /// What the client reports to the server as the version of its built-in catalogue.
    std::string hash;

    void Describe(Archive& archive) override;
};

}  // namespace grix
