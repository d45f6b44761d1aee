/*
 * Sets up and takes down one full set of game content. A new generation starts with default-made
 * tables and configurations, plus a built-in store tab for debugging. At the end of its life it
 * first cuts the links between its quests, and only then are the members destroyed.
 */
#include "content/ContentGeneration.h"

#include "content/guilds/GuildConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ChestOpeningVisualConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/loot/ScorePoolsConfig.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "content/settings/Locks.h"
#include "content/store/HeroRewardTiers.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/tuning/OfferReTriggerConfig.h"
#include "content/tuning/ServiceConfigs.h"

namespace grix {

namespace {

std::unique_ptr<StoreTabConfig> MakeDebugOffersStore() {
    auto tab = std::make_unique<StoreTabConfig>();
    tab->tabId = "debug";
    tab->name = "Debug";
    // The reference points into the tab's own list, so the section must be filled before another
    // one is added, which could move it.
    StoreSectionConfig& section = tab->sections.emplace_back();
    section.displayLocation = "debug_all";
    section.parameters = StoreSectionConfigParametersDto{.ShowRedDots = false};
    return tab;
}

/// Quests hold the quests that they wait for. Left linked, a circle of them would never be freed, and a long chain
/// would be freed by a recursion as deep as it is long.
void Unlink(QuestConfig& quest) {
    // These three members are where a quest can hold on to others, so a new member that refers to
    // quests has to be released here as well.
    quest.unlockCriteria.reset();
    quest.availabilityLock.reset();
    quest.objectives.clear();
}

}  // namespace

// Each object listed here exists from the start, so it can be read with its default values before
// any content has been loaded. make_unique needs the full definition of every type it creates,
// which is why this list depends on the includes above. The initializers run in the order in which
// the class declares its members, not in the order written here.
ContentGeneration::ContentGeneration()
    : heroStatsTable(std::make_unique<HeroStatsTable>()),
      equipmentStatsTable(std::make_unique<HeroStatsTable>()),
      playerLevelXpTable(std::make_unique<LevelXpTable>()),
      playerAttunementXpTable(std::make_unique<LevelXpTable>()),
      unitsHeroStatIncreases(std::make_unique<UnitsHeroStatIncreasesConfig>()),
      gemTransmutationConfig(std::make_unique<GemTransmutationConfig>()),
      rewardTiers(std::make_unique<HeroRewardTiers>()),
      chestOpeningVisualConfig(std::make_unique<ChestOpeningVisualConfig>()),
      treasureHunts(std::make_unique<TreasureHuntsConfig>()),
      locks(std::make_unique<Locks>()),
      guild(std::make_unique<GuildConfig>()),
      guildBoss(std::make_unique<GuildBossConfig>()),
      bounties(std::make_unique<BountiesConfig>()),
      crusades(std::make_unique<CrusadesConfig>()),
      treasureCaves(std::make_unique<TreasureCavesConfig>()),
      pvp(std::make_unique<PvpConfig>()),
      pvpGameMode(std::make_unique<PvpGameModeConfig>()),
      cooldownPools(std::make_unique<CooldownPoolsConfig>()),
      scorePools(std::make_unique<ScorePoolsConfig>()),
      energy(std::make_unique<EnergyConfig>()),
      rewardModifierSchedules(std::make_unique<RewardModifierSchedules>()),
      crafting(std::make_unique<CraftingConfig>()),
      productDisplayLocationConfig(std::make_unique<ProductDisplayLocationConfig>()),
      equipmentConfig(std::make_unique<EquipmentConfig>()),
      offerReTriggerConfig(std::make_unique<OfferReTriggerConfig>()),
      adsConfig(std::make_unique<AdsConfig>()),
      tos(std::make_unique<TermsOfServiceConfig>()),
      tracking(std::make_unique<TrackingConfig>()),
      urls(std::make_unique<UrlConfig>()),
      debugOffersStore(MakeDebugOffersStore()) {}

// A class that declares its own destructor gets no implicit move operations, so both are asked for
// by name. After a move, the configurations belong to the target, and the source should not be
// read as content any more.
ContentGeneration::ContentGeneration(ContentGeneration&&) = default;
ContentGeneration& ContentGeneration::operator=(ContentGeneration&&) = default;

ContentGeneration::~ContentGeneration() {
    // All quests are unlinked while the collection still holds them, so dropping a link to one of
    // them does not set off a chain of deletions. The members go after this body has run. Whoever
    // keeps a quest beyond this point finds it without its unlock criteria, availability lock and
    // objectives.
    for (const auto& [id, quest] : quests) {
        Unlink(Edit(quest));
    }
}

}  // namespace grix
