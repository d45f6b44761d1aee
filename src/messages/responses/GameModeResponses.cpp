/*
 * Hands the members of the bounty, crusade, treasure cave and hero challenge answers to an
 * Archive, with one field list per struct. Each list names every member of its struct, so a member
 * added to the header also needs a place here, or the archive is not given it. Four structs make
 * up a simulated run, nested from the response through the group of line-ups and the single
 * line-up to its units.
 */
#include "messages/responses/GameModeResponses.h"

#include "base/Archive.h"

namespace grix {

void GetBountiesResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bounties);
}

void ClaimBountySetRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyState, rewardResult);
}

void StartCrusadeResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardSeed);
}

void ClaimCrusadeSetRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void ClaimTreasureCavesSetResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void SimulateTreasureCavesRunLineupUnitDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, power);
}

void SimulateTreasureCavesRunLineupDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lineupPower, units);
}

void SimulateTreasureCavesRunLineupsDto::Describe(Archive& archive) {
    // This power stands beside the list and is separate from the lineupPower inside each line-up.
    GRIX_FIELDS(archive, power, lineups);
}

void SimulateTreasureCavesRunResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult, lineups);
}

void GetHeroChallengeStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroChallenge);
}

void GetBoutOpponentsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, possibleOpponents);
}

void SelectBoutOpponentResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bout, pickBoutCooldown);
}

}  // namespace grix
