/*
 * Keeps the cave records and the start-encounter attempts they share, and answers most questions
 * about a cave by finding its record by id and handing the question on. OnLoad gives the records
 * their root, and InitModel binds them to the content and then adds a record for each configured
 * cave that has none. A battle is set up in CreateEncounter from the cave's current set, and its
 * outcome comes back through CompleteEncounter, which works out the score and passes it to the
 * same record. Starting a battle counts against two cooldowns, the cave's own and the shared one,
 * and either can block the next start.
 */
#include "progress/caves/TreasureCavesProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/modes/TreasureCavesConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/ftue/FtueProgressionData.h"

namespace grix {

void TreasureCavesProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaves, startEncounterCooldown);
}

// Leaves neither caves nor shared attempts behind. CreateDefaultState has to run again, directly
// or through InitModel, before a lookup can find a cave.
void TreasureCavesProgressionData::Reset() {
    treasureCaves.clear();
    startEncounterCooldown.reset();
}

void TreasureCavesProgressionData::OnLoad() {
    // Entries are used without a null check here and in the lookups, so whatever fills the list
    // must not put a null record in it.
    for (const std::shared_ptr<TreasureCaveProgressionData>& cave : treasureCaves) {
        cave->OnLoad(Root());
    }
}

void TreasureCavesProgressionData::InitModel() {
    for (const std::shared_ptr<TreasureCaveProgressionData>& cave : treasureCaves) {
        cave->InitModel(Content());
    }
    // Runs after the loop, so the loop touches just the records that were already there. A new
    // record gets its own InitModel call while it is being created.
    CreateDefaultState();
}

void TreasureCavesProgressionData::CreateDefaultState() {
    const TreasureCavesConfig& config = *Content().treasureCaves;
    // Shared attempts that already exist are left alone, so running this again does not give used
    // attempts back.
    if (!startEncounterCooldown) {
        startEncounterCooldown.emplace();
        startEncounterCooldown->config = config.startEncounterCooldown;
        startEncounterCooldown->resetScheduler = config.startEncounterCooldownResetScheduler;
    }
    for (const auto& [treasureCaveProgressId, cave] : config.treasureCaves) {
        // The lookup goes by the map key, while the new record takes its id from the config. The
        // two must be equal, or the record would not be found next time and every further call
        // would add another one.
        if (cave != nullptr && GetTreasureCave(treasureCaveProgressId) == nullptr) {
            treasureCaves.push_back(CreateTreasureCaveDefaultState(*cave));
        }
    }
}

std::shared_ptr<TreasureCaveProgressionData> TreasureCavesProgressionData::CreateTreasureCaveDefaultState(
    const TreasureCaveConfig& config) {
    auto cave = std::make_shared<TreasureCaveProgressionData>();
    cave->treasureCaveProgressId = config.treasureCaveProgressId;
    // Points into the content rather than copying it, so the content has to outlive the record.
    cave->treasureCaveConfig = &config;

    CooldownPoolsProgressionData& pools = Root().cooldownPools;
    cave->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
    GeneralCooldownData& cooldown = *cave->startEncounterCooldown;
    // The pools decide which cooldown config applies to the cave. If they return none, the config
    // stays as GeneralCooldownData was constructed.
    if (const CooldownConfig* effective = pools.GetCooldownConfig(config.startEncounterCooldown)) {
        cooldown.config = *effective;
    }
    CooldownState fallback;
    // A state held by the pools is carried over into the new record, so its attempts need not
    // start fresh. The local fallback is used when null comes back, and it must stay in scope
    // until the copy on the next line.
    const CooldownState* pooled = pools.GetCooldownState("general", config.startEncounterCooldown, fallback);
    cooldown.state = pooled != nullptr ? *pooled : fallback;
    cooldown.resetScheduler = config.startEncounterCooldownResetScheduler;

    cave->OnLoad(Root());
    cave->InitModel(Content());
    return cave;
}

std::shared_ptr<TreasureCaveProgressionData> TreasureCavesProgressionData::GetTreasureCave(
    const std::string& treasureCaveProgressId) const {
    const auto found =
        std::ranges::find_if(treasureCaves, [&](const std::shared_ptr<TreasureCaveProgressionData>& cave) {
            return cave->treasureCaveProgressId == treasureCaveProgressId;
        });
    return found != treasureCaves.end() ? *found : nullptr;
}

std::shared_ptr<TreasureCaveProgressionData> TreasureCavesProgressionData::GetTreasureCave(Rarity rarity) const {
    const auto found =
        std::ranges::find_if(treasureCaves, [rarity](const std::shared_ptr<TreasureCaveProgressionData>& cave) {
            // Records without content have no rarity and are passed over. If two caves share a
            // rarity, the one earlier in the list is returned.
            return cave->treasureCaveConfig != nullptr && cave->treasureCaveConfig->rarity == rarity;
        });
    return found != treasureCaves.end() ? *found : nullptr;
}

// Energy matters only if the shared config allows at least one buffered attempt; a missing
// cooldown, a missing config or a maximum of 0 all mean that caves cost no energy.
bool TreasureCavesProgressionData::RequiresEnergyToPlay() const {
    return startEncounterCooldown && startEncounterCooldown->config &&
           startEncounterCooldown->config->maxBufferedAttempts > 0;
}

// Without a shared cooldown this is false even though RequiresEnergyToPlay is false too, so a
// caller has to ask that one first to tell "no energy needed" from "none left".
bool TreasureCavesProgressionData::HasEnoughEnergyToPlay() const {
    return startEncounterCooldown &&
           startEncounterCooldown->GetNumActivationsRemaining(TimeManager::ServerTimeUtc()) > 0;
}

void TreasureCavesProgressionData::ActivateCooldown(const std::string& treasureCaveProgressId, DateTime clientNow) {
    if (const std::shared_ptr<TreasureCaveProgressionData> cave = GetTreasureCave(treasureCaveProgressId)) {
        cave->ActivateCooldown(clientNow);
    }
    // The shared attempt is counted whether or not the id matched a cave.
    if (startEncounterCooldown) {
        startEncounterCooldown->ActivateCooldown(clientNow);
    }
}

bool TreasureCavesProgressionData::IsOnCooldown(const std::string& treasureCaveProgressId) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // The shared attempts are checked first because they block every cave at once. Both checks use
    // the same server time, so they cannot disagree about the moment.
    if (startEncounterCooldown && !startEncounterCooldown->CanActivate(serverNow)) {
        return true;
    }
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetTreasureCave(treasureCaveProgressId);
    return cave != nullptr && cave->IsOnCooldown(serverNow);
}

bool TreasureCavesProgressionData::IsTreasureCavesLockUnlocked(
    const TreasureCavesProgressLockDto* minTreasureCavesProgress) const {
    // No lock means no requirement. A lock that names an unknown cave stays closed instead.
    if (minTreasureCavesProgress == nullptr) {
        return true;
    }
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetTreasureCave(minTreasureCavesProgress->progressId);
    return cave != nullptr && cave->IsTreasureCaveLockUnlocked(*minTreasureCavesProgress);
}

std::shared_ptr<Encounter> TreasureCavesProgressionData::CreateEncounter(const std::string& treasureCaveProgressId,
                                                                         const Universe& universe) const {
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetTreasureCave(treasureCaveProgressId);
    const TreasureCaveConfig* config = cave != nullptr ? cave->treasureCaveConfig : nullptr;
    const TreasureCavesSetConfig* set = cave != nullptr ? cave->GetSetConfig() : nullptr;
    // Covers an unknown id, a record whose cave has no content, and a tier or set index that leads
    // to no set. Callers must expect null.
    if (config == nullptr || set == nullptr) {
        return nullptr;
    }
    const GameConfig& gameConfig = Content();
    // A level that is not found does not stop the encounter: it is built with a null level and
    // without a power scale.
    const Level* level = universe.GetLevel(set->levelId, false);
    const std::optional<LevelPowerScale> powerScale =
        level != nullptr ? level->GetPowerScale(set->encounterPower, false) : std::nullopt;
    int small = 0;
    int medium = 0;
    int large = 0;
    TreasureCavesSetConfigExtension::GetUrnScores(*set, gameConfig, universe, small, medium, large);

    const int numEncounters = static_cast<int>(set->encounters.size());
    // Once all battles of a set are won, encounterIndex equals the number of encounters, so it is
    // held at the last one: with 5 encounters and 5 wins, index is 4. An empty set gives min(0,
    // -1) = -1, which is raised to 0.
    const int index = std::max(0, std::min(cave->encounterIndex, numEncounters - 1));

    auto caveEncounter = std::make_shared<TreasureCavesEncounter>();
    caveEncounter->treasureCaveProgressId = treasureCaveProgressId;
    caveEncounter->lootToScoreFactor = config->lootToScoreFactor;
    // Takes the unclamped count, so a finished set reports 5 of 5 wins while index stays at 4.
    caveEncounter->numTimesWon = cave->encounterIndex;
    caveEncounter->numTimesToWin = numEncounters;
    caveEncounter->globalSetIndex = set->globalSetIndex;
    caveEncounter->rarity = config->rarity;
    caveEncounter->battleConfig = std::make_shared<TreasureCavesBattleConfig>();
    TreasureCavesBattleConfig& battleConfig = *caveEncounter->battleConfig;
    battleConfig.scoreItemIds = config->scoreItemIds;
    battleConfig.targetScore = set->scoreTarget;
    battleConfig.smallUrnScore = small;
    battleConfig.mediumUrnScore = medium;
    battleConfig.largeUrnScore = large;
    battleConfig.SetLootUnit(config->lootUnit);

    auto encounter = std::make_shared<Encounter>(gameConfig.standardLocations.treasureCaves, level, index);
    encounter->liveEventId.clear();
    encounter->lineupRestriction = config->lineupRestrictions;
    encounter->simpleLineupRestriction = config->simpleLineupRestriction;
    encounter->treasureCavesEncounter = caveEncounter;
    encounter->startEncounterProduct = config->startEncounterProduct;
    encounter->maxLoot = GetMaxLoot(*config, *set);
    if (powerScale) {
        encounter->powerScale = std::make_shared<LevelPowerScale>(*powerScale);
    }
    encounter->power = set->encounterPower;
    // Fails only for a set without encounters, where index 0 would read past the end; the
    // encounter then gets no reward from here.
    if (index < numEncounters) {
        encounter->reward = set->encounters[static_cast<size_t>(index)].reward;
    }
    encounter->rarity = config->rarity;
    encounter->energyItem =
        universe.standardItems != nullptr ? universe.standardItems->treasureCavesEnergyItem : nullptr;
    return encounter;
}

std::shared_ptr<MaxLootConfigDto> TreasureCavesProgressionData::GetMaxLoot(
    const TreasureCaveConfig& treasureCaveConfig, const TreasureCavesSetConfig& treasureCavesSetConfig) {
    auto maxLoot = std::make_shared<MaxLootConfigDto>();
    MaxLootGroupConfigDto& group = maxLoot->groups.emplace_back();
    group.items = treasureCaveConfig.scoreItemIds;
    // Turns the score target back into a number of loot items: a target of 1000 at 10 points per
    // item gives a maximum of 100. A factor of 0 gives 0 instead of a division by zero. The score
    // items sit in one group and so share this one maximum.
    group.max = treasureCaveConfig.lootToScoreFactor != 0
                    ? treasureCavesSetConfig.scoreTarget / treasureCaveConfig.lootToScoreFactor
                    : 0;
    return maxLoot;
}

void TreasureCavesProgressionData::CompleteEncounter(const std::string& treasureCaveProgressId, bool victory,
                                                     int expectedScore, const LootResult* enemiesKilledLoot) {
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetTreasureCave(treasureCaveProgressId);
    if (cave == nullptr || cave->treasureCaveConfig == nullptr) {
        return;
    }
    const int score = TreasureCaveConfigExtension::GetScore(*cave->treasureCaveConfig, enemiesKilledLoot);
    // A mismatch is logged but does not reject the battle. The score worked out here from the loot
    // is what gets recorded, not the expected one.
    if (score != expectedScore) {
        GrixLogger::LogError("Failed to validate treasure caves score expected: {} actual {}", expectedScore, score);
    }
    cave->CompleteEncounter(victory, score);
}

int TreasureCavesProgressionData::GetGameModeProgress(const std::string& treasureCaveProgressId) const {
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetTreasureCave(treasureCaveProgressId);
    return cave != nullptr ? cave->GetGameModeProgress() : 0;
}

int TreasureCavesProgressionData::GetNumberOfUnlockableLocks(
    [[maybe_unused]] const LiveEventProgressionData* liveEvent) const {
    int count = 0;
    for (const TreasureCaveConfig* config : Content().treasureCaves->GetTreasureCaves(true)) {
        // Caves without an availability lock have nothing to unlock and do not count.
        if (config == nullptr || !config->availabilityLock) {
            continue;
        }
        const LockConfig& lock = *config->availabilityLock;
        // The rarity picks the tutorial step to check for this cave; a lock without simple
        // collection requirements is treated as Common.
        const Rarity rarity =
            lock.simpleCollectionRequirements ? lock.simpleCollectionRequirements->rarity : Rarity::Common;
        if (LockProgression::CanBeUnlocked(Root(), FtueProgressionData::GetTreasureCavesRarityLockStep(rarity),
                                           lock.collectionRequirements ? &*lock.collectionRequirements : nullptr)) {
            ++count;
        }
    }
    return count;
}

void TreasureCavesProgressionData::Cheat_ResetCooldowns(const std::string& treasureCaveProgressId) {
    if (treasureCaveProgressId.empty()) {
        if (startEncounterCooldown) {
            startEncounterCooldown->ResetState();
        }
        // Returns before the lookup, so resetting the shared attempts leaves the caves' own
        // attempts untouched.
        return;
    }
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetTreasureCave(treasureCaveProgressId);
    if (cave != nullptr && cave->startEncounterCooldown) {
        cave->startEncounterCooldown->ResetState();
    }
}

}  // namespace grix
