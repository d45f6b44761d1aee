/*
 * Represents a player's tournament run: the opponents on offer, the bout being played, the results
 * so far and the rules that apply. A preview describes a candidate, BoutDto holds the matches
 * against the one chosen, and BoutResultDto keeps only totals. The rules sit in their own optional
 * records, apart from progress, so changing a score never touches them.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/common/CooldownStateDto.h"
#include "messages/common/EquipmentDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/config/FilterConfigDto.h"

namespace grix {

class Archive;

/// An opponent on offer.
struct HeroChallengeBoutPreviewDto {
    int maxPointReward = 0;
    int boutPower = 0;
    int level = 0;
    std::string userId;
    std::string avatar;
    std::string pvpTitleId;

    void Describe(Archive& archive);
};

// Has the identity fields of a preview plus equipment, but no power or point reward. The bout and
// the result each hold their own copy, so a result can name its opponent without the bout.
struct HeroChallengeOpponentDto {
    std::string userId;
    std::string avatar;
    std::string pvpTitleId;
    int level = 0;
    std::optional<EquipmentDto> equipment;

    void Describe(Archive& archive);
};

/// Either side of a match.
struct HeroChallengeEncounterOpponentDto {
    std::vector<UnitPlayerStateDto> units;
    std::vector<SpellPlayerStateDto> spells;
    std::vector<std::string> buffIds;

    void Describe(Archive& archive);
};

// One match of a bout. encounterStatus is text and separate from score, so a score of 0 does not
// show whether the match has been played.
struct HeroChallengeEncounterDto {
    std::string encounterStatus;
    std::string gameRoundId;
    std::string clientInstallId;
    int encounterPower = 0;
    int pointsReward = 0;
    int score = 0;
    std::optional<HeroChallengeEncounterOpponentDto> opponent;
    std::optional<HeroChallengeEncounterOpponentDto> player;

    void Describe(Archive& archive);
};

/// The matches against one opponent.
struct BoutDto {
    std::optional<HeroChallengeOpponentDto> opponent;
    std::vector<HeroChallengeEncounterDto> encounters;
    std::string encounterSetId;
    int pointReward = 0;
    int opponentIndex = 0;

    void Describe(Archive& archive);
};

// The totals of a bout. The single matches are not included, so their line-ups cannot be recovered
// from this record.
struct BoutResultDto {
    std::optional<HeroChallengeOpponentDto> opponent;
    int matchesPlayed = 0;
    int matchesWon = 0;
    int score = 0;

    void Describe(Archive& archive);
};

struct BoutEncounterConfigDto {
    std::vector<LineupFilterConfigDto> lineupRestrictions;

    void Describe(Archive& archive);
};

// numMatches is stored beside boutEncounters and not tied to its length. Use the vector's own size
// when indexing it.
struct BoutConfigDto {
    int numMatches = 0;
    bool playAllMatchesInBout = false;
    std::vector<int> streakBonusFactors;
    std::vector<BoutEncounterConfigDto> boutEncounters;

    void Describe(Archive& archive);
};

struct DraftConfigDto {
    std::string draftMode;

    void Describe(Archive& archive);
};

// Two unrelated criteria, a number of lost bouts and a flag for the highest reward, each with its
// own default.
struct TournamentEndConfigDto {
    int numBoutsLost = 0;
    bool highestRewardReached = false;

    void Describe(Archive& archive);
};

/// The player's run in a PvP tournament.
struct HeroChallengeStateDto {
    std::vector<HeroChallengeBoutPreviewDto> possibleOpponents;
    int tier = 0;
    // May be empty, as when the player still has to choose from possibleOpponents, so test it
    // before reading encounters.
    std::optional<BoutDto> bout;
    std::vector<std::string> lineup;
    std::vector<std::string> lineupSpells;
    std::vector<BoutResultDto> boutResults;
    std::optional<GeneralCooldownDto> pickBoutCooldown;
    std::optional<BoutConfigDto> boutConfig;
    std::optional<DraftConfigDto> draftConfig;
    std::optional<TournamentEndConfigDto> endCriteriaConfig;

    void Describe(Archive& archive);
};

}  // namespace grix
