#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Maybe.h"
#include "base/OrderedMap.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"

namespace grix {

class GameConfig;
class UserProgressionData;

/// Turns the server's tournament records into the player's tournament records. Keeps no state, sends and saves
/// nothing; every result is a new record. Display names are left empty: they come from the player profiles.
namespace HeroChallengeProgressionDataParser {

/// Null for no message.
std::shared_ptr<HeroChallengeProgressionData> GetHeroChallenge(Maybe<const HeroChallengeStateDto> heroChallenge,
                                                               const GameConfig& gameConfig,
                                                               UserProgressionData& userProgressionData,
                                                               const OrderedMap<std::string, std::string>& parameters);
/// In the server's order; each opponent index is its place in the list.
std::vector<HeroChallengePickableBoutData> GetPickableBouts(const std::vector<HeroChallengeBoutPreviewDto>& previews);
HeroChallengePickableBoutData GetPickableBout(const HeroChallengeBoutPreviewDto& preview, int opponentIndex);
std::optional<HeroChallengeBoutData> GetBout(Maybe<const BoutDto> bout, const GameConfig& gameConfig);
/// None for no results.
std::optional<std::vector<HeroChallengeCompletedBoutData>> GetBoutHistory(const std::vector<BoutResultDto>& results,
                                                                          const GameConfig& gameConfig);
HeroChallengeCompletedBoutData GetBoutResult(const BoutResultDto& result, const GameConfig& gameConfig);
std::optional<BoutConfig> GetBoutConfig(Maybe<const BoutConfigDto> boutConfig);
/// None for no entries.
std::optional<std::vector<BoutEncounterConfig>> GetBoutConfigEncounters(
    const std::vector<BoutEncounterConfigDto>& encounters);
BoutEncounterConfig GetBoutConfigEncounter(const BoutEncounterConfigDto& encounter);
/// An opponent the server left out is a blank one.
HeroChallengeOpponentData GetOpponent(Maybe<const HeroChallengeOpponentDto> opponent, const GameConfig& gameConfig);
/// The place in the list is the match's index in the bout: a match that comes without an opponent side stays in
/// its place as a blank one, so that the indexes keep matching the server's.
std::vector<HeroChallengeEncounterData> GetBoutEncounters(const std::vector<HeroChallengeEncounterDto>& encounters);
/// None when the opponent side is missing.
std::optional<HeroChallengeEncounterData> GetBoutEncounter(const HeroChallengeEncounterDto& encounter);
HeroChallengeEncounterPlayer GetHeroChallengeEncounterPlayer(Maybe<const HeroChallengeEncounterOpponentDto> player);

}  // namespace HeroChallengeProgressionDataParser

}  // namespace grix
