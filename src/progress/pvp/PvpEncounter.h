#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "progress/pvp/PvpOpponentProgressionData.h"

namespace grix {

/// The arena's part of an Encounter: who is fought, and what is at stake.
struct PvpEncounter {
    // TODO(PvpMatch): `match`, and the constructors and builders that fill it.
    PvpOpponentProgressionData opponentProgressionData;
    int opponentRating = 0;
    int64_t opponentPosition = 0;
    int ratingGain = 0;
    int scoreGain = 0;
    // Signed changes, as the server sends them.
    int ratingLoss = 0;
    int reducedRatingLoss = 0;
    int pvpSeason = 0;
    std::string encounterSetId;
    std::optional<int64_t> playerPositionAtStart;
    int opponentLeagueIndex = 0;

    int GetRatingLoss(bool useReduced) const { return useReduced ? reducedRatingLoss : ratingLoss; }
};

}  // namespace grix
