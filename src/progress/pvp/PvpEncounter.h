#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpOpponentProgressionData.h"

namespace grix {

class MenuSetupBase;
class UserProgressionData;
struct ReplayData;
struct Universe;

/// The arena's part of an Encounter: who is fought, and what is at stake.
struct PvpEncounter {
    /// Orders unit configurations red, yellow, green, purple, blue.
    struct UnitComparer {
        /// By the element's flag shifted right by one bit.
        static constexpr int sortValues[] = {0, 2, 5, 5, 1, 5, 5, 5, 4};

        static int SortValue(const UnitConfig& unitConfig);
        bool operator()(const UnitConfig& a, const UnitConfig& b) const { return SortValue(a) < SortValue(b); }
    };

    PvpEncounter() = default;
    /// A duel against a recorded opponent of the player's arena.
    PvpEncounter(const UserProgressionData& userProgressionData, const Universe& universe, const GameConfig& gameConfig,
                 const MenuSetupBase* menuSetup, const PvpOpponentProgressionData& opponent, int ratingGain,
                 int ratingLoss, int reducedRatingLoss, int scoreGain, std::string encounterSetId, bool coinFlip,
                 bool twoMoves, int pvpSeason, int opponentLeagueIndex, std::optional<int64_t> playerPosition);
    /// A duel rebuilt from a recording, with the recorded opponent units and hero stats.
    PvpEncounter(const UserProgressionData& userProgressionData, const Universe& universe, const GameConfig& gameConfig,
                 const MenuSetupBase* menuSetup, const ReplayData& replayData);

    void Init(const UserProgressionData& userProgressionData, const Universe& universe, const GameConfig& gameConfig,
              const MenuSetupBase* menuSetup, const PvpOpponentProgressionData& opponent, int ratingGain,
              int ratingLoss, int reducedRatingLoss, int scoreGain, std::string encounterSetId, bool coinFlip,
              bool twoMoves, int pvpSeason, int opponentLeagueIndex, std::optional<int64_t> playerPosition);

    /// For the test bots: a placeholder opponent with the given units and spells, under the hard AI.
    static std::shared_ptr<PvpEncounter> CreateWithoutProgression(int opponentLevel,
                                                                  std::vector<UnitConfig> unitConfigs,
                                                                  std::vector<SpellConfig> spellConfigs,
                                                                  const Universe& universe,
                                                                  const GameConfig& gameConfig);

    /// The units of the line-up's ids, in element order; a unit that the content lacks is left out.
    static std::vector<UnitConfig> MakeUnitConfigs(const std::vector<UnitInfo>& unitInfos,
                                                   const OrderedMap<UnitElement, std::string>& lineup,
                                                   const std::vector<std::string>& buffIds,
                                                   const std::vector<const BuffConfig*>& playerBuffs,
                                                   const UserProgressionData& userProgressionData,
                                                   const GameConfig& gameConfig);
    static std::vector<UnitConfig> MakeUnitConfigs(const PvpOpponentProgressionData& opponent,
                                                   const std::vector<const BuffConfig*>& playerBuffs,
                                                   const UserProgressionData& userProgressionData,
                                                   const GameConfig& gameConfig);
    static UnitConfig MakeUnitConfig(const UnitInfo& unitInfo, const std::vector<std::string>& buffIds,
                                     const std::vector<const BuffConfig*>& playerBuffs,
                                     const UserProgressionData& userProgressionData, const GameConfig& gameConfig);
    static std::vector<SpellConfig> MakeSpellConfigs(const std::vector<SpellInfo>& spellInfos,
                                                     const GameConfig& gameConfig);

    /// The reinforcement pool of a league tier; that of no threshold without a PvP configuration.
    static int GetEnemyReinforcementPool(const Universe& universe, int tier);

    int GetRatingLoss(bool useReduced) const { return useReduced ? reducedRatingLoss : ratingLoss; }
    /// The opponent's place in the league as the duel shows it, from 1; "-" for a defence from beyond the league,
    /// which holds none there.
    std::string GetOpponentPlaceText() const;

    std::shared_ptr<PvpMatch> match;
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
};

}  // namespace grix
