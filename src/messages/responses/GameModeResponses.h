#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/common/CooldownStateDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/HeroChallengeStateDto.h"

namespace grix {

class Archive;

/// The answer to "GET_BOUNTIES_2" and "CHEAT__GET_ALL_BOUNTIES".
struct GetBountiesResponseDto {
    std::optional<BountyStatesDto> bounties;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_BOUNTY_SET_2".
struct ClaimBountySetRewardResponseDto {
    std::optional<BountyStateDto> bountyState;
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "START_CRUSADE_2".
struct StartCrusadeResponseDto {
    int rewardSeed = 0;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_CRUSADE_SET_REWARD_2".
struct ClaimCrusadeSetRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_TREASURE_CAVES_SET_REWARD_2".
struct ClaimTreasureCavesSetResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

struct SimulateTreasureCavesRunLineupUnitDto {
    std::string unitId;
    int power = 0;

    void Describe(Archive& archive);
};

/// One line-up.
struct SimulateTreasureCavesRunLineupDto {
    int lineupPower = 0;
    std::optional<std::vector<SimulateTreasureCavesRunLineupUnitDto>> units;  ///< Absent in a broken answer.

    void Describe(Archive& archive);
};

/// Line-ups of a simulated run.
struct SimulateTreasureCavesRunLineupsDto {
    int power = 0;
    std::optional<std::vector<SimulateTreasureCavesRunLineupDto>> lineups;  ///< Absent in a broken answer.

    void Describe(Archive& archive);
};

/// The answer to "SIMULATE_TREASURE_CAVES_RUN".
struct SimulateTreasureCavesRunResponseDto {
    std::optional<RewardResultDto> rewardResult;
    std::optional<SimulateTreasureCavesRunLineupsDto> lineups;

    void Describe(Archive& archive);
};

/// The answer to "GET_PVP_TOURNAMENT_RUN".
struct GetHeroChallengeStateResponseDto {
    std::optional<HeroChallengeStateDto> heroChallenge;

    void Describe(Archive& archive);
};

/// The answer to "GET_BOUT_OPPONENTS".
struct GetBoutOpponentsResponseDto {
    std::vector<HeroChallengeBoutPreviewDto> possibleOpponents;

    void Describe(Archive& archive);
};

/// The answer to "SELECT_BOUT_OPPONENT".
struct SelectBoutOpponentResponseDto {
    std::optional<BoutDto> bout;
    std::optional<GeneralCooldownDto> pickBoutCooldown;

    void Describe(Archive& archive);
};

}  // namespace grix
