/*
 * Turns the server's PvP state into the player's PvP record and builds opponents for encounters.
 * ApplyPvpState first matches the message against the season's configuration, then resets the
 * record and fills it: leagues, statistics, tier reward, period, season dates and past results.
 * The leagues are joined from two sources, the standings in the message and the rules in the
 * configuration, matched by position. GetPvpEncounters is a separate path that returns its list to
 * the caller and relies on the gear, line-up, unit and spell translators for each opponent.
 */
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "content/modes/PvpConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "messages/config/PvpConfigDto.h"
#include "messages/state/PvpStateDto.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix::ResponseDtoTranslator {

namespace {

/// The season's dates are required: an empty text throws, as one that is no number does.
std::optional<DateTime> ReadRequiredTime(std::string_view text, std::string_view name) {
    std::optional<DateTime> time = StringExtension::ToDateTimeUtcFromUnixMs(text);
    // A missing time never reaches the caller: the optional that is returned always holds a value.
    if (!time) {
        throw std::invalid_argument("The PvP season state has no " + std::string(name));
    }
    return time;
}

}  // namespace

void ApplyPvpState(const GameConfig& gameConfig, Maybe<const PvpStateDto> state, PvpProgressionData& pvp) {
    // Without a season id there is nothing to look the configuration up by, so the message is
    // ignored without a log line.
    if (state == nullptr || !state->season || state->season->pvpSeasonConfigId.empty()) {
        return;
    }
    const std::string& seasonConfigId = state->season->pvpSeasonConfigId;
    const PvpSeasonConfig* seasonConfig =
        gameConfig.pvpGameMode ? gameConfig.pvpGameMode->GetSeasonConfig(seasonConfigId) : nullptr;
    if (seasonConfig == nullptr) {
        GrixLogger::LogError("No season config found in gameConfig for seasonConfigId: {}", seasonConfigId);
        return;
    }
    // Checked before the reset, so that a state that does not fit the season leaves the record whole.
    const bool hasLeagues = !state->pvpLeagues.empty() && !seasonConfig->leagues.empty();
    // InitPvpLeagues pairs leagues by index, so unequal counts would give leagues the wrong rules:
    // 3 sent against 4 configured is refused. If either side has no leagues at all, that is no
    // mismatch; the league part is skipped and the rest is still applied.
    if (hasLeagues && state->pvpLeagues.size() != seasonConfig->leagues.size()) {
        GrixLogger::LogError("Pvp state and config mismatch in number of leagues");
        return;
    }
    // From here on the old content is given up, so every check that may return early has to stay
    // above this line.
    pvp.Reset(false, true);
    pvp.rating = state->rating;
    pvp.score = state->score;
    pvp.leagueIndex = state->leagueIndex;
    pvp.group = state->group;
    pvp.actualGroupSize = state->actualGroupSize;
    // Having no position is kept apart from position 0.
    pvp.playerPosition = state->playerPosition ? std::optional<int64_t>(*state->playerPosition) : std::nullopt;

    if (hasLeagues) {
        pvp.leaguesVersion = state->leaguesVersion;
        // The leagues must be copied in before the end positions are resolved, because the next
        // call edits the copies inside pvp.
        InitPvpLeagues(*state, pvp, seasonConfig->leagues);
        InitPvpLeagueEndPositions(pvp.pvpLeagues, *seasonConfig);
        // With 4 leagues the indices 0 to 3 pass. The sign is tested before the cast, since a
        // negative number would turn into a huge unsigned one. An index outside the range only
        // skips the extended tiers.
        if (state->leagueIndex >= 0 && static_cast<size_t>(state->leagueIndex) < seasonConfig->leagues.size()) {
            pvp.InitExtendedPvpTiers(seasonConfig->leagues[static_cast<size_t>(state->leagueIndex)].tiers);
        } else {
            GrixLogger::LogError("Pvp league index {} is outside the season's leagues", state->leagueIndex);
        }
    }
    // When no statistics are sent, these three fields keep what the reset left in them.
    if (state->pvpStats) {
        pvp.highestRating = state->pvpStats->highestRating;
        pvp.highestLeague = state->pvpStats->highestLeague;
        pvp.highestClaimedTierForLeague = state->pvpStats->highestClaimedTierForLeague;
    }
    pvp.titleId = state->titleId;
    if (state->tierReward) {
        pvp.eligibleForTierRewardIndex = state->tierReward->tierIndex;
        pvp.eligibleForRewardConfig = state->tierReward->reward;
    } else {
        // -1 marks that no tier reward is waiting, as 0 is a valid tier index. The reward is
        // cleared with it so that the two fields always agree.
        pvp.eligibleForTierRewardIndex = -1;
        pvp.eligibleForRewardConfig.reset();
    }
    ApplyPeriodState(gameConfig, pvp.period, state->period);
    ApplyPvpSeasonState(pvp.season, state->season);
    // This step appends to the results, so it counts on the list being in its starting state.
    ApplyPvpSeasonResultState(pvp.seasonResults, state->seasonResults);
}

void InitPvpLeagues(const PvpStateDto& state, PvpProgressionData& pvp, const std::vector<PvpLeagueConfigDto>& leagues) {
    // Takes over the server's standings whole. The loop below then overwrites the three rule
    // fields with the configuration's, so whatever the message held in them for a matched league
    // is lost.
    pvp.pvpLeagues = state.pvpLeagues;
    // Bounded by both lists, so a direct call with unequal lengths stays in range; leagues beyond
    // the shorter list keep their sent values.
    for (size_t index = 0; index < pvp.pvpLeagues.size() && index < leagues.size(); ++index) {
        PvpLeagueDto& league = pvp.pvpLeagues[index];
        league.aiConfig = leagues[index].aiConfig;
        league.tiers = leagues[index].tiers;
        league.positionBuffs = leagues[index].positionBuffs;
    }
}

void InitPvpLeagueEndPositions(std::vector<PvpLeagueDto>& leagues, const PvpSeasonConfig& seasonConfig) {
    for (PvpLeagueDto& league : leagues) {
        for (PvpLeagueSeasonEndPosition& position : league.leagueSeasonEndPositions) {
            const PvpLeagueSeasonEndPositionConfig* config =
                seasonConfig.leagueSeasonEndPositions.Find(position.pvpLeagueSeasonEndPositionId);
            // The configuration is copied into the position, so the league does not depend on the
            // season configuration's lifetime. An id that is not found clears the field instead of
            // keeping an older value.
            position.config = config != nullptr ? std::optional(*config) : std::nullopt;
        }
    }
}

void ApplyPvpSeasonState(PvpSeasonState& season, Maybe<const PvpSeasonStateDto> state) {
    if (state == nullptr) {
        return;
    }
    season.season = state->season;
    season.topTierStartRating = state->topTierStartRating;
    // The two log lines come before the reads because the first missing date throws. If both are
    // empty, both are logged, and then the read of seasonEndOn ends the call. A missing
    // seasonStartedOn has no log line and shows only in the exception.
    if (state->nextSeasonStartsOn.empty()) {
        GrixLogger::LogError("pvpSeasonStateDto.nextSeasonStartsOn was null");
    }
    if (state->seasonEndOn.empty()) {
        GrixLogger::LogError("pvpSeasonStateDto.seasonEndOn was null");
    }
    season.seasonEndOn = ReadRequiredTime(state->seasonEndOn, "seasonEndOn");
    season.nextSeasonStartOn = ReadRequiredTime(state->nextSeasonStartsOn, "nextSeasonStartsOn");
    season.seasonStartedOn = ReadRequiredTime(state->seasonStartedOn, "seasonStartedOn");
}

void ApplyPvpSeasonResultState(std::vector<PvpSeasonResult>& results, const std::vector<PvpSeasonResultDto>& states) {
    for (const PvpSeasonResultDto& state : states) {
        // Results already in the list are kept, and new ones follow in the order they were sent.
        // Calling this twice with the same states doubles them.
        if (std::optional<PvpSeasonResult> result = GetPvpSeasonResult(state)) {
            results.push_back(std::move(*result));
        }
    }
}

std::optional<PvpSeasonResult> GetPvpSeasonResult(Maybe<const PvpSeasonResultDto> result) {
    if (result == nullptr) {
        return std::nullopt;
    }
    PvpSeasonResult season;
    season.season = result->season;
    season.newRating = result->newRating;
    season.finalRating = result->finalRating;
    season.finalTier = result->finalTier;
    season.finalPoints = result->finalPoints;
    season.finalPosition = result->finalPosition;
    season.numPlayers = result->numPlayers;
    season.trophyId = result->trophyId;
    season.finalTitleId = result->finalTitleId;
    season.titleUpgraded = result->titleUpgraded;
    season.finalLeagueIndex = result->finalLeagueIndex;
    season.newLeagueIndex = result->newLeagueIndex;
    season.hasClaimed = result->hasClaimed;
    // Without a season reward the rewardConfig stays as default-constructed, while hasClaimed is
    // still taken from the message.
    if (result->seasonReward) {
        season.rewardConfig = result->seasonReward->reward;
    }
    return season;
}

std::vector<PvpEncounterProgressionData> GetPvpEncounters(const PvpStateDto& state, const GameConfig& gameConfig) {
    std::vector<PvpEncounterProgressionData> encounters;
    encounters.reserve(state.pvpEncounters.size());
    for (const PvpEncounterDto& encounter : state.pvpEncounters) {
        // One encounter without an opponent, or whose opponent has no line-up, throws out of the
        // loop, so the caller gets either the full list or none.
        encounters.push_back(GetPvpEncounter(encounter, gameConfig));
    }
    return encounters;
}

PvpEncounterProgressionData GetPvpEncounter(const PvpEncounterDto& encounter, const GameConfig& gameConfig) {
    if (!encounter.opponent) {
        throw std::invalid_argument("A PvP encounter has no opponent");
    }
    PvpEncounterProgressionData result;
    result.ratingGain = encounter.ratingGain;
    result.ratingLoss = encounter.ratingLoss;
    result.reducedRatingLoss = encounter.reducedRatingLoss;
    result.opponent = GetPvpOpponent(*encounter.opponent, gameConfig);
    return result;
}

PvpOpponentProgressionData GetPvpOpponent(const PvpOpponentDto& opponent, const GameConfig& gameConfig) {
    // The line-up record itself is required, but the unitLineup inside it may be absent, in which
    // case the result keeps an empty line-up.
    if (!opponent.lineup) {
        throw std::invalid_argument("The PvP opponent " + opponent.userId + " has no line-up");
    }
    PvpOpponentProgressionData result;
    result.userId = opponent.userId;
    result.displayName = opponent.displayName;
    result.rating = opponent.rating;
    result.level = opponent.level;
    result.position = opponent.position;
    result.avatarId = opponent.avatar;
    result.titleId = opponent.pvpTitleId;
    result.buffIds = opponent.buffIds;
    // An opponent without gear is accepted and keeps the defaults. Items pass the same slot check
    // as the player's own, so an unknown item shows as the slot's default.
    if (opponent.equipment) {
        ParseEquipmentItemsDto(opponent.equipment->equipmentItems, result.equipment, gameConfig);
        result.totalEquipmentLevel = opponent.equipment->totalEquipmentLevel;
    }
    if (opponent.lineup->unitLineup) {
        ApplyUnitLineup(*opponent.lineup->unitLineup, result.lineup);
    }
    // These two take a plain pointer, so an empty optional is turned into null and a filled one
    // into the address of its content. The pointer is good for as long as opponent lives, which
    // covers the call.
    ApplyUnitInfo(opponent.units ? &*opponent.units : nullptr, result.units);
    ApplySpellInfo(opponent.spells ? &*opponent.spells : nullptr, result.spells);
    return result;
}

}  // namespace grix::ResponseDtoTranslator
