/*
 * Builds an arena duel from a given opponent, from a recording or from fixed test values. The
 * first two go through Init, which turns the opponent's profile into a new PvpMatch with units,
 * spells and AI, and copies the stakes onto the encounter. The test path fills a PvpMatch directly
 * and needs no player progress. On both paths PvpMatch::Init runs after the units and levels are
 * in place, because it derives the hero stats and team power from them.
 */
#include "progress/pvp/PvpEncounter.h"

#include <algorithm>

#include "battle/flow/BattleConfig.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/pvp/PvpAiCalculator.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"

namespace grix {

// Positions count from 0, so 0 is shown as "1" and 41 as "42". The unranked marker is tested
// first, or it would be turned into a number like any other position.
std::string PvpEncounter::GetOpponentPlaceText() const {
    if (opponentPosition == kUnrankedPosition) {
        return "-";
    }
    return std::to_string(opponentPosition + 1);
}

// Without a PvP configuration in the universe, a default-constructed one answers, so the caller
// gets a number either way.
int PvpEncounter::GetEnemyReinforcementPool(const Universe& universe, int tier) {
    return universe.pvpConfiguration != nullptr ? universe.pvpConfiguration->GetEnemyReinforcementPool(tier)
                                                : PvpConfiguration().GetEnemyReinforcementPool(tier);
}

// The element's flag, shifted right by one bit, indexes sortValues: flag 1 gives index 0 and value
// 0, flag 8 gives index 4 and value 1, flag 16 gives index 8 and value 4. A configuration without
// a unit counts as element 0 and so sorts at the front, level with flag 1. An index past the
// table, such as 16 for flag 32, gives 5 and sorts last.
int PvpEncounter::UnitComparer::SortValue(const UnitConfig& unitConfig) {
    const unsigned element = unitConfig.unit != nullptr ? static_cast<unsigned>(unitConfig.unit->element) : 0;
    const unsigned index = element >> 1;
    return index < std::size(sortValues) ? sortValues[index] : 5;
}

PvpEncounter::PvpEncounter(const UserProgressionData& userProgressionData, const Universe& universe,
                           const GameConfig& gameConfig, const MenuSetupBase* menuSetup,
                           const PvpOpponentProgressionData& opponent, int ratingGain, int ratingLoss,
                           int reducedRatingLoss, int scoreGain, std::string encounterSetId, bool coinFlip,
                           bool twoMoves, int pvpSeason, int opponentLeagueIndex,
                           std::optional<int64_t> playerPosition) {
    Init(userProgressionData, universe, gameConfig, menuSetup, opponent, ratingGain, ratingLoss, reducedRatingLoss,
         scoreGain, std::move(encounterSetId), coinFlip, twoMoves, pvpSeason, opponentLeagueIndex, playerPosition);
}

// Nothing is at stake in a replay, so the gains, losses and season are passed as 0 and the
// player's position as empty. Without a recorded battle configuration both start rules are off,
// and the units built from the opponent's profile stay.
PvpEncounter::PvpEncounter(const UserProgressionData& userProgressionData, const Universe& universe,
                           const GameConfig& gameConfig, const MenuSetupBase* menuSetup, const ReplayData& replayData) {
    const ReplayStartState& start = replayData.startState;
    const BattleConfig* recorded = replayData.battleConfig.get();
    const bool coinFlip = recorded != nullptr && recorded->randomSideStarts;
    // Any start with fewer than three moves counts: 2 gives true, 3 gives false.
    const bool twoMoves = recorded != nullptr && recorded->movesAtStart < 3;
    Init(userProgressionData, universe, gameConfig, menuSetup, start.pvp.value_or(PvpOpponentProgressionData()), 0, 0,
         0, 0, {}, coinFlip, twoMoves, 0, start.pvpTier, std::nullopt);
    // This has to follow Init, which creates the match and fills both fields from the opponent's
    // profile.
    if (recorded != nullptr) {
        match->unitConfigs = recorded->opponentUnits();
        match->opponentHeroStats = recorded->enemyHeroStats;
    }
}

void PvpEncounter::Init(const UserProgressionData& userProgressionData, const Universe& universe,
                        const GameConfig& gameConfig, const MenuSetupBase* menuSetup,
                        const PvpOpponentProgressionData& opponent, int newRatingGain, int newRatingLoss,
                        int newReducedRatingLoss, int newScoreGain, std::string newEncounterSetId, bool coinFlip,
                        bool twoMoves, int newPvpSeason, int newOpponentLeagueIndex,
                        std::optional<int64_t> playerPosition) {
    // The player's own buffs at the standard arena location, by server time. They go into the
    // making of the opponent's units together with the opponent's buff ids.
    const std::vector<const BuffConfig*> playerBuffs = userProgressionData.buffs.GetAvailableBuffs(
        gameConfig.standardLocations.pvp, GameMode::Pvp, TimeManager::ServerTimeUtc());

    // Stays empty when the opponent's league is not found or when the percentile lies below that
    // league's first AI entry.
    std::optional<std::string> aiConfigId;
    if (const PvpLeagueDto* league = userProgressionData.pvp.GetPvpLeagueConfigData(newOpponentLeagueIndex)) {
        const int64_t groupSize = std::max(1, userProgressionData.pvp.GetGroupSize());
        // Turns a position counted from 0 at the top into a percentile: position 0 gives 100, and
        // 250 in a group of 1000 gives 75. The multiplication comes first because integer division
        // would otherwise turn every position inside the group into 0. A position beyond the
        // group, such as 1200 of 1000, would give -20 and is raised to 0.
        const int64_t percentile = std::max<int64_t>(0, 100 - opponent.position * 100 / groupSize);
        aiConfigId = PvpAiCalculator::GetAiConfig(league->aiConfig, static_cast<int>(percentile));
    }

    // Each call makes a new match instead of changing the old one, so whoever still holds the
    // earlier pointer keeps the earlier opponent.
    match = std::make_shared<PvpMatch>();
    match->opponentId = opponent.userId;
    match->opponentLevel = opponent.level;
    match->opponentEquipmentLevel = opponent.totalEquipmentLevel;
    match->opponentName = opponent.displayName;
    match->opponentAvatarEntry = universe.GetAvatarEntry(opponent.avatarId, false);
    match->opponentAvatar = match->opponentAvatarEntry != nullptr ? match->opponentAvatarEntry->sprite.Get() : nullptr;
    match->opponentTitle = PvpMatch::OpponentTitle(menuSetup, opponent.titleId);
    match->unitConfigs = MakeUnitConfigs(opponent, playerBuffs, userProgressionData, gameConfig);
    match->spellConfigs = MakeSpellConfigs(opponent.spells, gameConfig);
    match->coinFlipStartingSide = coinFlip;
    match->twoMovesStartingTurn = twoMoves;
    match->aiConfig = gameConfig.GetAiConfig(aiConfigId.value_or(std::string()), true);
    match->opponentReinforcementPool = GetEnemyReinforcementPool(universe, newOpponentLeagueIndex);
    // Taken from the finished, sorted units, so that the same index means the same unit in both
    // lists.
    match->unitTypes = PvpMatch::GetUnitTypes(match->unitConfigs);

    opponentProgressionData = opponent;
    opponentPosition = opponent.position;
    opponentRating = opponent.rating;
    ratingGain = newRatingGain;
    scoreGain = newScoreGain;
    ratingLoss = newRatingLoss;
    reducedRatingLoss = newReducedRatingLoss;
    pvpSeason = newPvpSeason;
    opponentLeagueIndex = newOpponentLeagueIndex;
    encounterSetId = std::move(newEncounterSetId);
    playerPositionAtStart = playerPosition;

    // Comes last because it reads the units, the level and the equipment level set above.
    match->Init(gameConfig, opponent.buffIds);
}

// The units and spells are taken as given, without the element sort or the filter of
// MakeUnitConfigs, so the match keeps the caller's order. Ratings, gains and losses stay at their
// default of 0.
std::shared_ptr<PvpEncounter> PvpEncounter::CreateWithoutProgression(int opponentLevel,
                                                                     std::vector<UnitConfig> unitConfigs,
                                                                     std::vector<SpellConfig> spellConfigs,
                                                                     const Universe& universe,
                                                                     const GameConfig& gameConfig) {
    auto encounter = std::make_shared<PvpEncounter>();
    PvpOpponentProgressionData& opponent = encounter->opponentProgressionData;
    opponent.userId = "dummy";
    opponent.avatarId = "dummy";
    opponent.level = opponentLevel;
    opponent.displayName = "tester";
    opponent.position = 1;
    encounter->opponentPosition = opponent.position;

    auto match = std::make_shared<PvpMatch>();
    match->opponentId = opponent.userId;
    match->opponentLevel = opponent.level;
    match->opponentName = opponent.displayName;
    match->opponentTitle = "dummy";
    match->unitConfigs = std::move(unitConfigs);
    match->spellConfigs = std::move(spellConfigs);
    // Reads the match's own list, since the parameter has been moved from by now.
    match->unitTypes = PvpMatch::GetUnitTypes(match->unitConfigs);
    match->coinFlipStartingSide = true;
    match->twoMovesStartingTurn = true;
    match->aiConfig = gameConfig.GetAiConfig(BotType::Hard);
    match->opponentReinforcementPool = 16;
    match->opponentAvatarEntry = universe.GetAvatarEntry("dummy", false);
    match->Init(gameConfig, opponent.buffIds);
    encounter->match = std::move(match);
    return encounter;
}

// Walks the line-up and looks up each id among the units, so units outside the line-up do not
// appear. The result can be shorter than the line-up: an empty slot, an id without a matching unit
// and a configuration without a unit type each add nothing.
std::vector<UnitConfig> PvpEncounter::MakeUnitConfigs(const std::vector<UnitInfo>& unitInfos,
                                                      const OrderedMap<UnitElement, std::string>& lineup,
                                                      const std::vector<std::string>& buffIds,
                                                      const std::vector<const BuffConfig*>& playerBuffs,
                                                      const UserProgressionData& userProgressionData,
                                                      const GameConfig& gameConfig) {
    std::vector<UnitConfig> unitConfigs;
    for (const auto& [element, unitId] : lineup) {
        if (unitId.empty()) {
            continue;
        }
        for (const UnitInfo& unitInfo : unitInfos) {
            if (unitInfo.unitId != unitId) {
                continue;
            }
            UnitConfig unitConfig = MakeUnitConfig(unitInfo, buffIds, playerBuffs, userProgressionData, gameConfig);
            if (unitConfig.unit != nullptr) {
                unitConfigs.push_back(std::move(unitConfig));
            }
        }
    }
    // A stable sort keeps units with equal sort values in the order in which the line-up was
    // walked.
    std::ranges::stable_sort(unitConfigs, UnitComparer());
    return unitConfigs;
}

std::vector<UnitConfig> PvpEncounter::MakeUnitConfigs(const PvpOpponentProgressionData& opponent,
                                                      const std::vector<const BuffConfig*>& playerBuffs,
                                                      const UserProgressionData& userProgressionData,
                                                      const GameConfig& gameConfig) {
    return MakeUnitConfigs(opponent.units, opponent.lineup, opponent.buffIds, playerBuffs, userProgressionData,
                           gameConfig);
}

UnitConfig PvpEncounter::MakeUnitConfig(const UnitInfo& unitInfo, const std::vector<std::string>& buffIds,
                                        const std::vector<const BuffConfig*>& playerBuffs,
                                        const UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    return UnitConfigFactory::CreateFromUnitInfo(unitInfo, buffIds, playerBuffs, userProgressionData, gameConfig);
}

// Gives one entry for each spell, in the same order. Unlike the units, no spell is dropped here.
std::vector<SpellConfig> PvpEncounter::MakeSpellConfigs(const std::vector<SpellInfo>& spellInfos,
                                                        const GameConfig& gameConfig) {
    std::vector<SpellConfig> spellConfigs;
    spellConfigs.reserve(spellInfos.size());
    for (const SpellInfo& spellInfo : spellInfos) {
        SpellConfig& spellConfig = spellConfigs.emplace_back();
        spellConfig.spellItemId = spellInfo.spellId;
        spellConfig.level = spellInfo.level;
        spellConfig.Init(gameConfig);
    }
    return spellConfigs;
}

}  // namespace grix
