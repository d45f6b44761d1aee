/*
 * Holds the player's crusade records against the content's crusade list and answers mode-wide
 * questions by walking those records. Loading runs in two steps: OnLoad hands each record the
 * root, then InitModel binds the content and adds whatever is missing, so code that reads
 * crusadesConfig needs InitModel to have run. Attempts are counted twice, once in each record and
 * once in the shared startEncounterCooldown. A battle leaves through CreateEncounter and its
 * result comes back through CompleteEncounter, which finds the record again by crusadeProgressId.
 */
#include "progress/crusades/CrusadesProgressionData.h"

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/modes/CrusadesConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/units/PlayerUnitConfigFactory.h"

namespace grix {

// These two fields are the whole saved state. The crusadesConfig pointer is not among them and is
// bound afresh in InitModel.
void CrusadesProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusades, startEncounterCooldown);
}

// Leaves crusadesConfig and the event subscribers alone. The list stays empty until
// CreateDefaultState fills it again.
void CrusadesProgressionData::Reset() {
    crusades.clear();
    startEncounterCooldown.reset();
}

void CrusadesProgressionData::OnLoad() {
    for (const std::shared_ptr<CrusadeProgressionData>& crusade : crusades) {
        crusade->OnLoad(Root());
    }
}

void CrusadesProgressionData::InitModel() {
    // Has to come first, because CreateDefaultState dereferences this pointer without a check.
    crusadesConfig = Content().crusades.get();
    for (const std::shared_ptr<CrusadeProgressionData>& crusade : crusades) {
        crusade->InitModel(Content());
    }
    // Runs after the loop on purpose: records created here go through their own OnLoad and
    // InitModel in CreateCrusadeDefaultState, so the loop above must see only the loaded ones.
    CreateDefaultState();
}

// Can be called repeatedly, as it adds only what is missing. A shared cooldown that already exists
// keeps its config and state, even if the content now holds other values.
void CrusadesProgressionData::CreateDefaultState() {
    if (!startEncounterCooldown) {
        startEncounterCooldown.emplace();
        startEncounterCooldown->config = crusadesConfig->startEncounterCooldown;
        startEncounterCooldown->resetScheduler = crusadesConfig->startEncounterCooldownResetScheduler;
    }
    for (const auto& [crusadeProgressId, config] : crusadesConfig->crusades) {
        // The lookup uses the map key, while the new record takes its id from the config. The two
        // must be equal, or the record would not be found next time and a second one would be
        // added.
        if (config != nullptr && GetCrusade(crusadeProgressId, false) == nullptr) {
            crusades.push_back(CreateCrusadeDefaultState(*config));
        }
    }
}

// Builds a record that is ready for use but does not add it to the list; the caller does that. The
// record keeps a plain pointer to the config, so the content must outlive it.
std::shared_ptr<CrusadeProgressionData> CrusadesProgressionData::CreateCrusadeDefaultState(
    const CrusadeConfig& config) {
    auto crusade = std::make_shared<CrusadeProgressionData>();
    crusade->crusadeConfig = &config;
    crusade->crusadeProgressId = config.crusadeProgressId;

    CooldownPoolsProgressionData& pools = Root().cooldownPools;
    GeneralCooldownData& startEncounter = crusade->startEncounterCooldown.emplace();
    // The attempts start from the cooldown pools rather than from the crusade's config directly.
    // When the pools give no config, the new cooldown keeps its default one.
    if (const CooldownConfig* effective = pools.GetCooldownConfig(config.startEncounterCooldown)) {
        startEncounter.config = *effective;
    }
    CooldownState fallback;
    const CooldownState* pooled = pools.GetCooldownState("general", config.startEncounterCooldown, fallback);
    // The state is copied into the record, so the local fallback may go out of scope and later
    // changes to the pooled state do not reach this crusade.
    startEncounter.state = pooled != nullptr ? *pooled : fallback;
    startEncounter.resetScheduler = config.startEncounterCooldownResetScheduler;

    GeneralCooldownData& lock = crusade->startEncounterLockCooldown.emplace();
    lock.config = config.startEncounterLockCooldown;

    // Same order as for loaded records: the root first, then the content.
    crusade->OnLoad(Root());
    crusade->InitModel(Content());
    return crusade;
}

// Lookups and queries

std::shared_ptr<CrusadeProgressionData> CrusadesProgressionData::GetCrusade(const std::string& crusadeProgressId,
                                                                            bool required) const {
    for (const std::shared_ptr<CrusadeProgressionData>& crusade : crusades) {
        if (crusade->crusadeProgressId == crusadeProgressId) {
            return crusade;
        }
    }
    if (required) {
        GrixLogger::LogError("Failed to get crusade progress: {}", crusadeProgressId);
    }
    return nullptr;
}

// Unbound records are sorted out before IsCrusadeUnlocked is asked, so that call is made only on
// records with a config.
bool CrusadesProgressionData::IsOneCrusadeProgressionLaneUnlocked() const {
    return std::ranges::any_of(crusades, [](const std::shared_ptr<CrusadeProgressionData>& crusade) {
        return crusade->crusadeConfig != nullptr && crusade->IsCrusadeUnlocked();
    });
}

// Needs both an unlocked lane and the unlocked location; either one alone keeps the mode closed.
bool CrusadesProgressionData::IsCrusadesUnlocked() const {
    return IsOneCrusadeProgressionLaneUnlocked() &&
           LockProgression::IsLocationUnlocked(Root(), Content().standardLocations.crusade);
}

bool CrusadesProgressionData::IsAnyCrusadeUnlocked() const {
    return IsCrusadesUnlocked() && std::ranges::any_of(crusades, [](const std::shared_ptr<CrusadeProgressionData>& c) {
               return c->crusadeConfig != nullptr && !c->IsLocked();
           });
}

bool CrusadesProgressionData::CanPlayAnyCrusade() const {
    return IsCrusadesUnlocked() && std::ranges::any_of(crusades, [](const std::shared_ptr<CrusadeProgressionData>& c) {
               return c->crusadeConfig != nullptr && c->CanPlay();
           });
}

// Unlike CanPlayAnyCrusade, this depends on list order. With a locked crusade first and a playable
// one second the answer is false; with the two swapped it is true, since the playable one is
// reached first.
bool CrusadesProgressionData::CanPlayOrStartAnyCrusade() const {
    if (!IsCrusadesUnlocked()) {
        return false;
    }
    for (const std::shared_ptr<CrusadeProgressionData>& crusade : crusades) {
        if (crusade->crusadeConfig == nullptr) {
            continue;
        }
        if (crusade->IsLocked()) {
            return false;
        }
        if (crusade->CanPlayOrStart()) {
            return true;
        }
    }
    return false;
}

// A missing location or a missing state does not block the start. Where there is a state, canStart
// alone is not enough: a running cooldown still blocks.
bool CrusadesProgressionData::CanStartLocation() const {
    const LocationConfig* location = Content().standardLocations.crusade;
    if (location == nullptr) {
        return true;
    }
    const std::shared_ptr<const LocationState> state =
        Root().locationStateResolver.GetLocationState(*location, TimeManager::ServerTimeUtc(), true);
    return state == nullptr || (state->canStart && !state->isOnCooldown);
}

const LockConfig* CrusadesProgressionData::GetVisualCrusadesLockCriteria() const {
    const LockConfig* kept = nullptr;
    for (const std::shared_ptr<CrusadeProgressionData>& crusade : crusades) {
        const LockConfig* lock = crusade->GetAvailabilityLock();
        if (lock == nullptr) {
            continue;
        }
        if (kept == nullptr) {
            kept = lock;
            continue;
        }
        // Two locks can be compared only when both carry simple collection requirements. Otherwise
        // the one found earlier in the list stays, so a first lock without them is kept to the
        // end. Null is returned when no record has a lock.
        if (lock->simpleCollectionRequirements && kept->simpleCollectionRequirements &&
            lock->simpleCollectionRequirements->IsUnlockedBefore(*kept->simpleCollectionRequirements)) {
            kept = lock;
        }
    }
    return kept;
}

int CrusadesProgressionData::GetNumberOfUnlockableLocks(
    [[maybe_unused]] const LiveEventProgressionData* liveEvent) const {
    int count = 0;
    // Walks the content's crusades and looks up the player's record for each, so a crusade without
    // a record is not counted.
    for (const CrusadeConfig* config : crusadesConfig->GetCrusades(true)) {
        if (config == nullptr || !config->availabilityLock) {
            continue;
        }
        const LockConfig& lock = *config->availabilityLock;
        // The rarity picks the tutorial step that CanBeUnlocked is asked about; a lock without
        // simple requirements is treated as Poor.
        const Rarity rarity =
            lock.simpleCollectionRequirements ? lock.simpleCollectionRequirements->rarity : Rarity::Poor;
        const LineupFiltersConfig* requirements = lock.collectionRequirements ? &*lock.collectionRequirements : nullptr;
        // A lock whose crusade could not be entered once opened, for want of creatures of two elements for a
        // line-up, invites no one.
        const std::shared_ptr<CrusadeProgressionData> record = GetCrusade(config->crusadeProgressId, false);
        if (record == nullptr || !record->CanPickLineUpForRarity(record->GetFirstRarity())) {
            continue;
        }
        if (LockProgression::CanBeUnlocked(Root(), FtueProgressionData::GetCrusadeRarityLockStep(rarity),
                                           requirements)) {
            ++count;
        }
    }
    return count;
}

// Energy

bool CrusadesProgressionData::RequiresEnergyToPlay() const {
    return startEncounterCooldown && startEncounterCooldown->config &&
           startEncounterCooldown->config->maxBufferedAttempts > 0;
}

// Without a shared cooldown there is nothing to run out of, so the answer is true;
// GetTimeUntilHasEnergyToPlay agrees by returning ReadyNow.
bool CrusadesProgressionData::HasEnergyToPlay(DateTime serverNow) const {
    return !startEncounterCooldown || startEncounterCooldown->CanActivate(serverNow);
}

TimeUntilTimerReady CrusadesProgressionData::GetTimeUntilHasEnergyToPlay(DateTime serverNow) const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(&*startEncounterCooldown, serverNow);
}

// Uses up an attempt of the crusade and one of the shared pool. An unknown id is logged, and the
// shared attempt is still used. Both take client time, whereas the energy queries take server
// time.
void CrusadesProgressionData::ActivateCooldown(const std::string& crusadeProgressId, DateTime clientNow) {
    if (const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId, true)) {
        crusade->ActivateCooldown(clientNow);
    }
    ActivateCooldown(clientNow);
}

void CrusadesProgressionData::ActivateCooldown(DateTime clientNow) {
    if (startEncounterCooldown) {
        startEncounterCooldown->ActivateCooldown(clientNow);
    }
}

// Within one crusade every block must end, so the longest wait counts; between crusades the
// shortest wins. With a shared wait of 10 minutes, crusade A on a 30-minute cooldown and crusade B
// free, A gives 30, B gives 10 and the result is 10. If all are locked or unbound, MaxValue is
// returned.
TimeUntilTimerReady CrusadesProgressionData::GetTimeUntilPlayable(bool& canPlayWithPasses) const {
    canPlayWithPasses = false;
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    const TimeUntilTimerReady shared =
        HasEnergyToPlay(serverNow) ? TimeUntilTimerReady::ReadyNow() : GetTimeUntilHasEnergyToPlay(serverNow);
    TimeUntilTimerReady best = TimeUntilTimerReady::MaxValue();
    for (const std::shared_ptr<CrusadeProgressionData>& crusade : crusades) {
        if (crusade->crusadeConfig == nullptr || crusade->IsLocked()) {
            continue;
        }
        TimeUntilTimerReady wait = shared;
        if (crusade->IsOnCooldown(serverNow)) {
            wait = TimeUntilTimerReady::Max(wait, crusade->GetStartEncounterCooldown());
        }
        // A defeat adds a wait only as long as a new crusade cannot be started yet.
        if (crusade->IsPlayerDefeated() && !crusade->CanStartNewCrusade()) {
            wait = TimeUntilTimerReady::Max(wait, crusade->GetStartNewCrusadeCooldown());
        }
        if (crusade->IsOnLockout()) {
            wait = TimeUntilTimerReady::Max(wait, crusade->GetCrusadeLockoutTime());
        }
        best = TimeUntilTimerReady::Min(best, wait);
        // Set by any unlocked crusade that can afford it, which need not be the one whose wait is
        // returned.
        if (crusade->CanAffordToPlayWithPasses()) {
            canPlayWithPasses = true;
        }
    }
    return best;
}

// Encounters

std::shared_ptr<Encounter> CrusadesProgressionData::CreateEncounter(const std::string& crusadeProgressId,
                                                                    const Universe& universe) const {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId, true);
    if (crusade == nullptr || crusade->crusadeConfig == nullptr) {
        return nullptr;
    }
    const GameConfig& gameConfig = Content();
    const LocationConfig* location = gameConfig.standardLocations.crusade;
    const std::vector<UnitConfig> units = UnitConfigFactory::CreateAllFromProgression(Root(), gameConfig, location);
    auto crusadeEncounter = std::make_shared<CrusadeEncounter>(*crusade, universe, gameConfig, units);
    const CrusadeBattleConfig& battleConfig = *crusadeEncounter->battleConfig;
    const CrusadeEncounterConfig* encounterConfig = battleConfig.crusadeEncounterConfig;
    const int power = encounterConfig != nullptr ? encounterConfig->power : 0;

    // Scaling needs the universe's crusade configuration, an encounter config and its level. If
    // one is missing it stays empty and the enemy level is worked out from power instead.
    std::optional<LevelPowerScale> scaling;
    if (universe.crusadeConfiguration != nullptr && encounterConfig != nullptr &&
        encounterConfig->crusadeLevel != nullptr) {
        scaling = universe.crusadeConfiguration->GetScaling(encounterConfig->crusadeLevel->crusadeLevelId, power);
    }

    auto encounter =
        std::make_shared<Encounter>(location, battleConfig.GetLevel(), crusade->GetCurrentEncounterIndex());
    encounter->crusade = crusadeEncounter;
    if (scaling) {
        encounter->powerScale = std::make_shared<LevelPowerScale>(*scaling);
    }
    // Either powerScale or enemyLevel describes the enemy's strength: a scaled encounter gets
    // level 0, an unscaled one the level that matches its power.
    encounter->enemyLevel = scaling ? 0 : crusadesConfig->sacrificerConfig.GetSacrificerLevelFromPower(power);
    encounter->power = power;
    if (encounterConfig != nullptr) {
        encounter->reward = encounterConfig->reward;
        encounter->rarity = encounterConfig->rarity;
    }
    encounter->startEncounterProduct = crusade->crusadeConfig->startEncounterProduct;
    encounter->noLootOnFail = crusadesConfig->noLootOnFail;
    // Comes last because the line-up is chosen from the encounter itself, which should have its
    // level, rarity and power by then.
    encounter->UpdatePlayerUnits(crusade->GetNonNullLineupUnits(*encounter), false);
    return encounter;
}

// An encounter without a crusade part is ignored silently, while an unknown id is logged by
// GetCrusade; in neither case is the event raised. The record is updated before the event, so
// listeners see the new state.
void CrusadesProgressionData::CompleteEncounter(const Encounter& encounter, bool victory) {
    if (encounter.crusade == nullptr || encounter.crusade->battleConfig == nullptr) {
        return;
    }
    const std::shared_ptr<CrusadeProgressionData> crusade =
        GetCrusade(encounter.crusade->battleConfig->crusadeProgressId, true);
    if (crusade == nullptr) {
        return;
    }
    crusade->CompleteEncounter(encounter, victory);
    onCrusadeEncounterCompleted(encounter, *crusade);
}

bool CrusadesProgressionData::HasUnappliedCrusadeState() const {
    return !Root().gameRound.crusade.gameRoundId.empty();
}

// Resetting one crusade leaves the shared attempts as they are, so that crusade can still be short
// of energy afterwards.
void CrusadesProgressionData::Cheat_ResetCooldowns(const std::string& crusadeProgressId) {
    if (crusadeProgressId.empty()) {
        if (startEncounterCooldown && startEncounterCooldown->state) {
            startEncounterCooldown->ResetState();
        }
        return;
    }
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId, true);
    if (crusade != nullptr && crusade->startEncounterCooldown) {
        crusade->startEncounterCooldown->ResetState();
    }
}

}  // namespace grix
