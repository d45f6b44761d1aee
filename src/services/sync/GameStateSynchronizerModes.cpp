#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/small/HighScoreProgressionData.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "services/sync/TreasureHuntStateValidator.h"

namespace grix {

namespace {

/// Members a guild needs for a challenge when the server names no number.
constexpr int kDefaultMinEligibleGuildMembers = 4;

std::shared_ptr<CooldownState> ToSharedCooldownState(const std::optional<CooldownStateDto>& state) {
    std::optional<CooldownState> translated = ResponseDtoTranslator::ToCooldownState(state);
    return translated ? std::make_shared<CooldownState>(*translated) : nullptr;
}

/// The next location of the main story: the first that this one unlocks, on the story and not for developers.
const LocationConfig* NextMainStoryLocation(const LocationConfig& location) {
    for (const LocationConfig* next : location.unlocksLocations) {
        if (next != nullptr && next->IsMainStory() && !next->dev) {
            return next;
        }
    }
    return nullptr;
}

}  // namespace

void GameStateSynchronizer::ApplyLocationProgressDataFromServer(const std::vector<LocationPlayerStateDto>& locations,
                                                                const CampaignStateDto* campaign) {
    userProgressionData.locations.ClearLocations();

    std::set<std::string, std::less<>> synthesised;
    if (campaign != nullptr && campaign->startedLocations > 0) {
        const LocationConfig* location = gameConfig.standardLocations.firstLocation;
        for (int index = 0; index < campaign->startedLocations; ++index) {
            if (location == nullptr) {
                GrixLogger::LogError(
                    "Hello, the progression layer assumes something about a single linear campaign here I think");
                break;
            }
            if (!location->HasHeroic()) {
                const bool completed = index < campaign->completedLocations;
                LocationPlayerStateDto made;
                made.locationId = location->id;
                made.startedOnce = true;
                made.encounters.push_back(EncounterPlayerStateDto{.completed = completed, .completedOnce = completed});
                ApplyWorldLocationDataFromServer(made);
                synthesised.insert(location->id);
            }
            location = NextMainStoryLocation(*location);
        }
    }
    for (const LocationPlayerStateDto& location : locations) {
        if (!synthesised.contains(location.locationId)) {
            ApplyWorldLocationDataFromServer(location);
        }
    }
}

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
    const std::optional<DateTime> lockStartedOn =
        location.lock ? StringExtension::ToDateTimeUtcFromUnixMs(location.lock->startedOn) : std::nullopt;
    progress.SetStartedOn(TimeManager::ConvertToClientTime(lockStartedOn));
}

void GameStateSynchronizer::ApplyGameModesProgressDataFromServer(const GameModesDto* gameModes, bool check) {
    if (gameModes == nullptr) {
        return;
    }
    // TODO(BountiesProgressionData): ResponseDtoTranslator::ApplyBountyStates(gameModes->bounties, the record, the
    // content).
    ResponseDtoTranslator::ApplyPvpState(gameConfig, gameModes->pvp, userProgressionData.pvp);
    // TODO(TreasureCavesProgressionData): ApplyTreasureCavesState, compared first when `check`.
    // TODO(CrusadesProgressionData): ApplyCrusadesState, compared first when `check`.
    userProgressionData.treasureHunt = GetTreasureHunts(gameModes->treasureHunts ? &*gameModes->treasureHunts : nullptr,
                                                        userProgressionData.treasureHunt, check);
    ApplyHighScoresState(gameModes->highScores ? &*gameModes->highScores : nullptr);
    if (gameModes->gameModeLineups) {
        LineupsProgressionData& lineups = userProgressionData.units.lineups;
        lineups.Clear();
        for (const auto& [lineupId, lineup] : *gameModes->gameModeLineups) {
            LineupProgressionData& local = lineups.GetLineup(lineupId);
            ResponseDtoTranslator::ApplyUnitLineup(lineup.unitLineup, local.lineup);
            ResponseDtoTranslator::ApplyUnitLineupSpells(lineup.spellsPerSlot, local.spellsPerSlot);
        }
    }
}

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
        if (!result.emplace(hunt.treasureHuntProgressId, GetTreasureHunt(hunt)).second) {
            throw std::invalid_argument(
                fmt::format("The player state repeats the treasure hunt {}", hunt.treasureHuntProgressId));
        }
    }
    return result;
}

TreasureHuntProgressionData GameStateSynchronizer::GetTreasureHunt(const TreasureHuntStateDto& hunt) {
    return TreasureHuntProgressionData{.treasureHuntProgressId = hunt.treasureHuntProgressId,
                                       .tier = hunt.tier,
                                       .highestTier = hunt.highestTier,
                                       .numConsecutiveLosses = hunt.numConsecutiveLosses};
}

void GameStateSynchronizer::ApplyHeroGuildState(UserProgressionData& data, const HeroGuildStateDto* state) {
    GuildBossPlayerProgressionData& guildBoss = data.guild.guildBoss;
    guildBoss.Reset();
    if (state == nullptr) {
        return;
    }
    guildBoss.bombCooldown = ResponseDtoTranslator::ToCooldownState(state->bombCooldown);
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
    if (state == nullptr) {
        return challenge;
    }
    challenge.optIn = state->optIn;
    challenge.eligibilityLock = state->eligibilityLock;
    challenge.InitModel(gameConfig);
    challenge.minEligibleGuildMembers =
        state->minEligibleGuildMembers >= 1 ? state->minEligibleGuildMembers : kDefaultMinEligibleGuildMembers;
    return challenge;
}

void GameStateSynchronizer::ApplyHighScoresState(const HighScoresDto* highScores) {
    userProgressionData.highScore.highScores = highScores != nullptr ? *highScores : HighScoresDto();
}

}  // namespace grix
