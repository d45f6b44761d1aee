/*
 * Checks one live event's guild challenge on the client against the server's copy, by id and by
 * the end of the preparation phase, and checks that both server teams have bouts. The result is
 * true when the two sides agree, and the null check comes first because the comparisons
 * dereference both sides.
 */
#include "services/sync/GuildChallengeLiveEventValidator.h"

#include <fmt/format.h>

#include "core/logging/GrixLogger.h"
#include "messages/state/GuildChallengeDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::GuildChallengeLiveEventValidator {

bool ValidateGuildChallengeGameMode(const std::string& liveEventId, const LiveEventProgressionData& client,
                                    const LiveEventPlayerStateDto& server) {
    const std::string prefix = fmt::format("Live Event Guild Challenge game mode data for: {} ", liveEventId);
    // Becomes null as soon as one level of the nested optionals is empty, which the null check
    // below then weighs against the client's pointer.
    const GuildChallengeDto* serverChallenge =
        server.config && server.config->liveEventGameModes && server.config->liveEventGameModes->guildChallenge
            ? &*server.config->liveEventGameModes->guildChallenge
            : nullptr;
    const GuildChallengeProgressionData* clientChallenge = client.guildChallenge.get();
    const PlayerStateValidator::NumNulls nulls =
        PlayerStateValidator::NumberOfNulls(prefix + "clientGuildChallengeState", clientChallenge, serverChallenge);
    if (nulls.ShouldReturn()) {
        return nulls.GetReturnResult();
    }

    bool agree = PlayerStateValidator::Validate(prefix + "guildChallengeId", clientChallenge->guildChallengeId,
                                                serverChallenge->guildChallengeId);
    // The server sends this time as text, so the local time is written out as Unix milliseconds
    // before the two are compared. The call stands left of "&& agree" so that it runs even after
    // an earlier mismatch.
    agree =
        PlayerStateValidator::Validate(prefix + "preparationPhaseEndsOn",
                                       fmt::format("{}", clientChallenge->preparationPhaseEndsOn.ToUnixMilliseconds()),
                                       serverChallenge->preparationPhaseEndsOn) &&
        agree;
    agree = ValidateTeam(prefix + "team1", serverChallenge->team1 ? &*serverChallenge->team1 : nullptr) && agree;
    agree = ValidateTeam(prefix + "team2", serverChallenge->team2 ? &*serverChallenge->team2 : nullptr) && agree;
    return agree;
}

bool ValidateTeam(std::string_view hint, const GuildChallengeTeamDto* server) {
    // A missing team is treated like one without bouts, and both make the whole comparison fail.
    if (server == nullptr || server->bouts.empty()) {
        GrixLogger::LogDebug("{} bouts are empty!", hint);
        return false;
    }
    return true;
}

}  // namespace grix::GuildChallengeLiveEventValidator
