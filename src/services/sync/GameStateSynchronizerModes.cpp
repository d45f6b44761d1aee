/*
 * Copies the server's view of locations, treasure caves, crusades, treasure hunts, guild state and
 * high scores into the local progression data. The server's word wins: where a check is asked for,
 * a validator first compares the old local data with the message, a mismatch raises a warning, and
 * the message is applied all the same. Caves and crusades are matched by progress id to the
 * objects already held and refilled, while hunts are built anew and returned by value. Once caves
 * or crusades are filled, OnLoad and then InitModel run on their container.
 */
#include <algorithm>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/small/HighScoreProgressionData.h"
#include "progress/small/SacrificerState.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "services/sync/CrusadeStateValidator.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "services/sync/TreasureCavesStateValidator.h"
#include "services/sync/TreasureHuntStateValidator.h"

namespace grix {

namespace {

/// Members a guild needs for a challenge when the server names no number.
constexpr int kDefaultMinEligibleGuildMembers = 4;

// Returns null when the translation yields no cooldown. Each translated cooldown gets a new
// object, so a pointer kept from an earlier sync does not change with this one.
std::shared_ptr<CooldownState> ToSharedCooldownState(const std::optional<CooldownStateDto>& state) {
    std::optional<CooldownState> translated = ResponseDtoTranslator::ToCooldownState(state);
    return translated ? std::make_shared<CooldownState>(*translated) : nullptr;
}

/// The next location of the main story: the first that this one unlocks, on the story and not for developers.
const LocationConfig* NextMainStoryLocation(const LocationConfig& location) {
    // The order of the list decides. If it holds a side location, then a developer location on the
    // story, then story location B, the result is B. Null entries are passed over.
    for (const LocationConfig* next : location.unlocksLocations) {
        if (next != nullptr && next->IsMainStory() && !next->dev) {
            return next;
        }
    }
    // Null marks the end of the story, and the campaign walk tests for it before it uses the
    // location.
    return nullptr;
}

}  // namespace

// Rebuilds all location progress from two sources. The campaign state gives two counts, from which
// entries are made by walking the main story; the explicit list covers the rest. With
// startedLocations 3 and completedLocations 2 the walk visits indexes 0, 1 and 2: the first two
// become completed, the third is started but not completed. Without a campaign state the list
// alone is used.
void GameStateSynchronizer::ApplyLocationProgressDataFromServer(const std::vector<LocationPlayerStateDto>& locations,
                                                                const CampaignStateDto* campaign) {
    // Both passes below only add or overwrite entries, so without this a location that the server
    // no longer sends would keep its old progress.
    userProgressionData.locations.ClearLocations();

    // Ids whose progress was made from the campaign counts. The second pass leaves them out, so
    // that the counts and the list never both write the same location.
    std::set<std::string, std::less<>> synthesised;
    if (campaign != nullptr && campaign->startedLocations > 0) {
        const LocationConfig* location = gameConfig.standardLocations.firstLocation;
        for (int index = 0; index < campaign->startedLocations; ++index) {
            // The count can run past the story known to the local config, for example 12 started
            // locations on a chain of 10. The walk then logs and stops, and the 10 entries already
            // made stay.
            if (location == nullptr) {
                GrixLogger::LogError(
                    "Hello, the progression layer assumes something about a single linear campaign here I think");
                break;
            }
            // A location for which HasHeroic holds is not made from the counts; its progress has
            // to come from the explicit list. It still uses up one index, so the counts must
            // include such locations.
            if (!location->HasHeroic()) {
                const bool completed = index < campaign->completedLocations;
                LocationPlayerStateDto made;
                made.locationId = location->id;
                made.startedOnce = true;
                // A location made here has exactly one encounter, at index 0. Members not set keep
                // the defaults of the message type.
                made.encounters.push_back(EncounterPlayerStateDto{.completed = completed, .completedOnce = completed});
                ApplyWorldLocationDataFromServer(made);
                synthesised.insert(location->id);
            }
            location = NextMainStoryLocation(*location);
        }
    }
    for (const LocationPlayerStateDto& location : locations) {
        // An explicit entry for a location already made from the counts is ignored, and the counts
        // stand.
        if (!synthesised.contains(location.locationId)) {
            ApplyWorldLocationDataFromServer(location);
        }
    }
}

// Writes one location over the progress entry with its id, whether it was sent by the server or
// made from the campaign counts. The position of an encounter in the message serves as its index,
// so the order of the message matters.
void GameStateSynchronizer::ApplyWorldLocationDataFromServer(const LocationPlayerStateDto& location) {
    LocationsProgressionData& locations = userProgressionData.locations;
    LocationProgressionData& progress = locations.GetOrCreateLocationProgress(location.locationId);
    const LocationConfig* config = gameConfig.GetLocation(location.locationId, true);
    for (size_t index = 0; index < location.encounters.size(); ++index) {
        const EncounterPlayerStateDto& encounter = location.encounters[index];
        locations.SetEncounter(config, progress, static_cast<int>(index), encounter.completed, encounter.completedOnce,
                               ResponseDtoTranslator::GetRaidState(encounter.raid));
    }
    progress.startedOnce = location.startedOnce;
    progress.startLocationCooldownState = ToSharedCooldownState(location.startLocationCooldown);
    progress.startLocationLockCooldownState = ToSharedCooldownState(location.startLocationLockCooldown);
    // Without a lock no start time is read, yet SetStartedOn is still called, so this value is
    // written on each pass like the others. A time that is sent is moved to the client clock
    // before it is stored.
    const std::optional<DateTime> lockStartedOn =
        location.lock ? StringExtension::ToDateTimeUtcFromUnixMs(location.lock->startedOn) : std::nullopt;
    progress.SetStartedOn(TimeManager::ConvertToClientTime(lockStartedOn));
}

// A null message returns at once and leaves all local data as it is. A message that merely lacks a
// part is different: for most parts null is passed on, and the method for that part decides what
// it means. The check flag reaches caves, crusades and hunts, not the other parts.
void GameStateSynchronizer::ApplyGameModesProgressDataFromServer(const GameModesDto* gameModes, bool check) {
    if (gameModes == nullptr) {
        return;
    }
    ResponseDtoTranslator::ApplyBountyStates(gameModes->bounties ? &*gameModes->bounties : nullptr, userProgressionData,
                                             gameConfig);
    ResponseDtoTranslator::ApplyPvpState(gameConfig, gameModes->pvp, userProgressionData.pvp);
    ApplyTreasureCavesState(gameModes->treasureCaves ? &*gameModes->treasureCaves : nullptr, userProgressionData,
                            check);
    ApplyCrusadesState(gameModes->crusades ? &*gameModes->crusades : nullptr, userProgressionData.crusades, check);
    // The present hunts go in by reference for the comparison and are replaced only when the call
    // returns. An exception over a repeated hunt therefore leaves them untouched, though caves and
    // crusades have been applied by then.
    userProgressionData.treasureHunt = GetTreasureHunts(gameModes->treasureHunts ? &*gameModes->treasureHunts : nullptr,
                                                        userProgressionData.treasureHunt, check);
    ApplyHighScoresState(gameModes->highScores ? &*gameModes->highScores : nullptr);
    // Lineups differ from caves and crusades: if the map is not sent, the local lineups stay. If
    // it is sent, even empty, it replaces them all.
    if (gameModes->gameModeLineups) {
        LineupsProgressionData& lineups = userProgressionData.units.lineups;
        lineups.Clear();
        for (const auto& [lineupId, lineup] : *gameModes->gameModeLineups) {
            LineupProgressionData& local = lineups.GetLineup(lineupId);
            // A lineup may come without units; its spells are applied even so.
            if (lineup.unitLineup) {
                ResponseDtoTranslator::ApplyUnitLineup(*lineup.unitLineup, local.lineup);
            }
            ResponseDtoTranslator::ApplyUnitLineupSpells(lineup.spellsPerSlot, local.spellsPerSlot);
        }
    }
}

void GameStateSynchronizer::ApplyTreasureCavesState(const TreasureCavesStateDto* state, UserProgressionData& data,
                                                    bool check) {
    // The comparison needs the old local data, so it must run before the state is applied. A
    // mismatch does not stop the state from being applied.
    if (check && !TreasureCavesStateValidator::Validate(state, data.treasureCaves)) {
        OnGetSyncWarning(treasureCavesDiscrepancyWarning);
    }
    ApplyTreasureCavesStateData(state, data);
    // These two calls also run after a null state, so the container is set up again even when no
    // caves were sent.
    data.treasureCaves.OnLoad();
    data.treasureCaves.InitModel();
}

void GameStateSynchronizer::ApplyTreasureCavesStateData(const TreasureCavesStateDto* state, UserProgressionData& data) {
    TreasureCavesProgressionData& caves = data.treasureCaves;
    // The same cave objects are filled again, so that what screens hold stays current.
    const std::vector<std::shared_ptr<TreasureCaveProgressionData>> previous = caves.treasureCaves;
    // The list above is a copy, not a reference, so it keeps the old caves alive and findable
    // whatever Reset does to the container.
    caves.Reset();
    if (state == nullptr) {
        return;
    }
    caves.startEncounterCooldown = ResponseDtoTranslator::GetGeneralCooldown(state->startEncounterCooldown, data,
                                                                             "TreasureCaves startEncounterCooldown");
    for (const TreasureCaveStateDto& caveState : state->treasureCaves) {
        std::shared_ptr<TreasureCaveProgressionData> cave =
            GetTreasureCaveProgressionData(previous, caveState.treasureCaveProgressId);
        ApplyTreasureCaveState(caveState, *cave, data);
        caves.treasureCaves.push_back(std::move(cave));
    }
}

// Finds the cave in the list kept from before the reset, or makes a blank one whose id
// ApplyTreasureCaveState fills in. The comparison dereferences the pointers in the list, so none
// of them may be null.
std::shared_ptr<TreasureCaveProgressionData> GameStateSynchronizer::GetTreasureCaveProgressionData(
    const std::vector<std::shared_ptr<TreasureCaveProgressionData>>& caves, const std::string& treasureCaveProgressId) {
    const auto found =
        std::ranges::find(caves, treasureCaveProgressId, &TreasureCaveProgressionData::treasureCaveProgressId);
    return found != caves.end() ? *found : std::make_shared<TreasureCaveProgressionData>();
}

// Overwrites the fields named here without resetting the cave first, so a reused cave keeps its
// value in any field not named. A new field in the message needs its own line here.
void GameStateSynchronizer::ApplyTreasureCaveState(const TreasureCaveStateDto& state, TreasureCaveProgressionData& cave,
                                                   UserProgressionData& data) {
    cave.treasureCaveProgressId = state.treasureCaveProgressId;
    cave.tierIndex = state.tierIndex;
    cave.setIndex = state.setIndex;
    cave.encounterIndex = state.encounterIndex;
    cave.highestScoreOnCurrentSet = state.highestScoreOnCurrentSet;
    cave.highestTierClaimed = state.highestTierClaimed;
    cave.highestSetClaimed = state.highestSetClaimed;
    std::optional<GeneralCooldownData> cooldown = ResponseDtoTranslator::GetGeneralCooldown(
        state.startEncounterCooldown, data, "TreasureCaves startEncounterCooldown " + state.treasureCaveProgressId);
    // A cooldown that is not sent clears the old one. One that is sent gets a new object, so a
    // pointer taken from the cave earlier still shows the old cooldown.
    cave.startEncounterCooldown = cooldown ? std::make_shared<GeneralCooldownData>(std::move(*cooldown)) : nullptr;
}

void GameStateSynchronizer::ApplyCrusadesState(const CrusadesStateDto* state, CrusadesProgressionData& crusades,
                                               bool check) {
    // As with the caves, the validator has to see the local crusades before they are overwritten.
    if (check && !CrusadeStateValidator::Validate(state, crusades)) {
        OnGetSyncWarning(crusadeDiscrepancyWarning);
    }
    ApplyCrusadeStateData(state, crusades);
    crusades.OnLoad();
    crusades.InitModel();
}

void GameStateSynchronizer::ApplyCrusadeStateData(const CrusadesStateDto* state, CrusadesProgressionData& crusades) {
    // Screens may still hold a crusade that the server no longer sends; it stays marked invalid for them.
    const std::vector<std::shared_ptr<CrusadeProgressionData>> previous = crusades.crusades;
    // All are marked first, and ApplyCrusadeState lifts the mark from those that were sent. With A
    // and B held and B and C sent, A stays invalid, B is refilled and valid, and C is a new
    // object.
    for (const std::shared_ptr<CrusadeProgressionData>& crusade : previous) {
        crusade->invalid = true;
    }
    crusades.Reset();
    // Returning here leaves all earlier crusades invalid. It also skips the shared start cooldown,
    // which is read only when a crusade list was sent.
    if (state == nullptr || !state->crusades) {
        return;
    }
    for (const CrusadeStateDto& crusadeState : *state->crusades) {
        std::shared_ptr<CrusadeProgressionData> crusade =
            GetCrusadeProgressionData(previous, crusadeState.crusadeProgressId);
        ApplyCrusadeState(&crusadeState, *crusade);
        crusades.crusades.push_back(std::move(crusade));
    }
    // Stored only if there is one; otherwise the value left by Reset stands. It applies to the
    // crusades as a whole, beside the cooldowns that each crusade has of its own.
    if (std::optional<GeneralCooldownData> cooldown = ResponseDtoTranslator::GetGeneralCooldown(
            state->startEncounterCooldown, userProgressionData, "crusades.startEncounterCooldown")) {
        crusades.startEncounterCooldown = std::move(*cooldown);
    }
}

// A crusade found here is still marked invalid, and a new one has no id yet; ApplyCrusadeState
// settles both. As with the caves, the list may hold no null pointer.
std::shared_ptr<CrusadeProgressionData> GameStateSynchronizer::GetCrusadeProgressionData(
    const std::vector<std::shared_ptr<CrusadeProgressionData>>& crusades, const std::string& crusadeProgressId) {
    const auto found = std::ranges::find(crusades, crusadeProgressId, &CrusadeProgressionData::crusadeProgressId);
    return found != crusades.end() ? *found : std::make_shared<CrusadeProgressionData>();
}

void GameStateSynchronizer::ApplyCrusadeState(const CrusadeStateDto* state, CrusadeProgressionData& crusade) {
    // Nothing is touched on null, so the invalid mark stays as well.
    if (state == nullptr) {
        return;
    }
    crusade.Reset(false);
    // The mark is lifted after the reset, so the value set here holds whatever the reset does to
    // it.
    crusade.invalid = false;
    // Must be set before the cooldowns below are read, because their labels are built from it: the
    // id c7 gives "c7.startEncounterCooldown".
    crusade.crusadeProgressId = state->crusadeProgressId;
    crusade.tier = state->tierIndex;
    crusade.set = state->setIndex;
    crusade.encounter = state->encounterIndex;
    crusade.rewardSeed = state->rewardSeed;
    crusade.spinCounter = state->spinCounter;
    crusade.playerHp = state->playerHp;
    crusade.creatureBoxSideQuest = state->sideQuest;
    crusade.setCompleted = state->eligibleForSetReward;
    crusade.tierCompleted = state->tierCompleted;
    crusade.sacrificedUnits = state->sacrificedUnits;
    crusade.enemies = state->enemies;
    // A new vector is allocated instead of refilling the old one, so a holder of the earlier
    // pointer keeps the earlier numbers.
    crusade.lineupPlayerHpContribution = std::make_shared<std::vector<int>>(state->lineupPlayerHpContribution);
    // The reset has left an empty slot for each element.
    for (const std::string& unitId : state->lineup) {
        // A unit that the game config does not know is skipped, so the lineup can end up with
        // fewer units than the message lists.
        if (const UnitTypeConfig* unit = gameConfig.GetUnit(unitId)) {
            crusade.AddUnitToLineup(*unit);
        }
    }
    // The sacrificer is either replaced whole or reset, so no value of an earlier one is left
    // over.
    if (state->sacrificerState) {
        crusade.sacrificer = SacrificerState{.hp = state->sacrificerState->hp,
                                             .posX = state->sacrificerState->posX,
                                             .attackDelay = state->sacrificerState->attackDelay};
    } else {
        crusade.sacrificer.Reset();
    }
    // This field holds a plain value, so a missing cooldown is stored as a default CooldownState.
    crusade.startCrusadeCooldownState =
        ResponseDtoTranslator::ToCooldownState(state->startCrusadeCooldown).value_or(CooldownState());
    crusade.startEncounterCooldown = ResponseDtoTranslator::GetGeneralCooldown(
        state->startEncounterCooldown, userProgressionData, crusade.crusadeProgressId + ".startEncounterCooldown");
    crusade.startEncounterLockCooldown =
        ResponseDtoTranslator::GetGeneralCooldown(state->startEncounterLockCooldown, userProgressionData,
                                                  crusade.crusadeProgressId + ".startEncounterLockCooldown");
}

// Builds a fresh set and leaves the local one alone; the caller assigns the result. A null state
// gives an empty set. The validator takes the local data first here, the reverse of the cave and
// crusade validators.
TreasureHuntsProgressionData GameStateSynchronizer::GetTreasureHunts(const TreasureHuntStatesDto* state,
                                                                     const TreasureHuntsProgressionData& local,
                                                                     bool check) {
    if (check && !TreasureHuntStateValidator::Validate(&local, state)) {
        OnGetSyncWarning(treasureHuntDiscrepancyWarning);
    }
    TreasureHuntsProgressionData hunts;
    if (state != nullptr) {
        hunts.treasureHunts = GetTreasureHunts(state->treasureHunts);
    }
    return hunts;
}

OrderedMap<std::string, TreasureHuntProgressionData> GameStateSynchronizer::GetTreasureHunts(
    const std::vector<TreasureHuntStateDto>& hunts) {
    OrderedMap<std::string, TreasureHuntProgressionData> result;
    for (const TreasureHuntStateDto& hunt : hunts) {
        // emplace does not overwrite. For the ids a, b, a the third call reports false and the
        // whole read is given up, so neither of the two entries for a is silently preferred.
        if (!result.emplace(hunt.treasureHuntProgressId, GetTreasureHunt(hunt)).second) {
            throw std::invalid_argument(
                fmt::format("The player state repeats the treasure hunt {}", hunt.treasureHuntProgressId));
        }
    }
    return result;
}

TreasureHuntProgressionData GameStateSynchronizer::GetTreasureHunt(const TreasureHuntStateDto& hunt) {
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new member has to be added at its proper place.
    return TreasureHuntProgressionData{.treasureHuntProgressId = hunt.treasureHuntProgressId,
                                       .tier = hunt.tier,
                                       .highestTier = hunt.highestTier,
                                       .numConsecutiveLosses = hunt.numConsecutiveLosses};
}

void GameStateSynchronizer::ApplyHeroGuildState(UserProgressionData& data, const HeroGuildStateDto* state,
                                                std::optional<int64_t> bombsSentBefore) {
    GuildBossPlayerProgressionData& guildBoss = data.guild.guildBoss;
    // Both rewards are cleared before the test for null, so none from an earlier sync remains when
    // no state is sent.
    guildBoss.unclaimedBossReward.reset();
    guildBoss.unclaimedSeasonEndReward.reset();
    // The bombs on their way that the state does not count keep their reservations.
    guildBoss.ApplyServerBombCooldown(
        state != nullptr ? ResponseDtoTranslator::ToCooldownState(state->bombCooldown) : std::nullopt, bombsSentBefore);
    // Without a state the rewards are gone and the bomb cooldown was handled with no value, but
    // numGuildChanges keeps its last number.
    if (state == nullptr) {
        return;
    }
    // There is room for one reward of each kind, so the first in the list is taken and later ones
    // are not stored.
    if (!state->guildRewards.empty()) {
        guildBoss.unclaimedBossReward = state->guildRewards.front();
    }
    if (!state->guildSeasonEndRewards.empty()) {
        guildBoss.unclaimedSeasonEndReward = state->guildSeasonEndRewards.front();
    }
    data.guild.numGuildChanges = state->numGuildChanges;
}

GuildChallengePlayerProgressionData GameStateSynchronizer::GetGuildChallenge(const GuildChallengePlayerStateDto* state,
                                                                             const GameConfig& gameConfig) {
    GuildChallengePlayerProgressionData challenge;
    // The default object returned for null has not been through InitModel, and the fallback for
    // the member count is not applied to it.
    if (state == nullptr) {
        return challenge;
    }
    challenge.optIn = state->optIn;
    challenge.eligibilityLock = state->eligibilityLock;
    challenge.InitModel(gameConfig);
    // A number below 1 counts as not given: 0 becomes 4, while 1 and 6 stay as they are. It is
    // assigned after InitModel, so nothing that call does can replace it.
    challenge.minEligibleGuildMembers =
        state->minEligibleGuildMembers >= 1 ? state->minEligibleGuildMembers : kDefaultMinEligibleGuildMembers;
    return challenge;
}

void GameStateSynchronizer::ApplyHighScoresState(const HighScoresDto* highScores) {
    // The scores are replaced whole, never merged; without a message a default HighScoresDto takes
    // their place.
    userProgressionData.highScore.highScores = highScores != nullptr ? *highScores : HighScoresDto();
}

}  // namespace grix
