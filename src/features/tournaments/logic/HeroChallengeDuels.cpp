/*
 * Works out what the next duel of a running bout is worth and packs it into an encounter.
 * CreateEncounter takes the duel from the bout's progress, fills in the opponent, and then uses
 * GetDuelOutcomes to decide whether the bout's own points are added to the duel's. The stored
 * points already include the streak bonus, and BasePoints takes it out again for the figures shown
 * without it. The live event is only read for its data; nothing is saved or sent from here.
 */
#include "features/tournaments/logic/HeroChallengeDuels.h"

#include <string>

#include "base/Rounding.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/pvp/PvpMatch.h"

namespace grix::HeroChallengeDuels {

DuelOutcomes GetDuelOutcomes(const HeroChallengeBoutData& bout) {
    const auto duels = static_cast<int>(bout.encounters.size());
    const int completed = bout.GetNumCompleted();
    const int wins = bout.GetNumWins();
    DuelOutcomes outcomes;
    // Only the last duel can settle the bout, so before it both win flags stay false, even when
    // the wins already make a majority.
    outcomes.lastDuelInBout = duels == completed + 1;
    if (outcomes.lastDuelInBout) {
        // A bout needs more than half of its duels. With 3 duels and 1 win so far, victory gives 2
        // * 2 = 4 > 3 and wins it, while a loss leaves 2 * 1 = 2 and does not. With 2 wins, even a
        // loss wins it, as 4 > 3.
        outcomes.winBoutOnVictory = 2 * (wins + 1) > duels;
        outcomes.winBoutOnLoss = 2 * wins > duels;
    }
    return outcomes;
}

int BasePoints(int points, float factor) {
    // The fraction is dropped: 100 points at a factor of 1.5 give 66. A factor of zero or less
    // cannot be divided by sensibly, so the points stay as they are.
    return factor > 0 ? TruncateToInt(static_cast<float>(points) / factor) : points;
}

std::shared_ptr<Encounter> CreateEncounter(LiveEventProgressionData& liveEvent, const UserProgressionData& player,
                                           const Universe& universe, const GameConfig& gameConfig,
                                           const MenuSetupBase* menuSetup) {
    if (liveEvent.heroChallenge == nullptr || !liveEvent.heroChallenge->bout) {
        return nullptr;
    }
    HeroChallengeProgressionData& record = *liveEvent.heroChallenge;
    HeroChallengeBoutData& bout = *record.bout;
    const HeroChallengeEncounterData* next = bout.GetCurrentEncounter();
    const LocationConfig* location = gameConfig.standardLocations.heroChallenge;
    if (next == nullptr || location == nullptr) {
        return nullptr;
    }
    // The number of completed duels is also the zero-based index of the next one, and picks its
    // lineup restriction.
    const int index = bout.GetNumCompleted();
    const std::optional<LineupFiltersConfig> restriction = record.GetLineupRestriction(index, liveEvent.liveEventId);
    const int streak = record.GetBoutWinStreak();

    auto tournamentPart = std::make_shared<HeroChallengeEncounter>();
    tournamentPart->Init(player, universe, gameConfig, menuSetup, bout.opponent, &next->opponent.units,
                         &next->opponent.spells, next->opponent.buffIds, true, true, bout.opponentIndex, streak);

    auto prepared = std::make_shared<Encounter>(location, LocationConfigExtension::GetLevelAsset(*location, 0), index);
    prepared->heroChallenge = tournamentPart;
    prepared->enemyMaxHp = -1;
    prepared->enemyLevel = bout.opponent.level;
    prepared->liveEventId = liveEvent.liveEventId;
    prepared->liveEventType = liveEvent.type;
    prepared->startEncounterProduct = record.GetStartEncounterProduct();
    prepared->lineupRestriction = restriction;
    prepared->simpleLineupRestriction =
        LineupRestriction::Create(restriction, liveEvent.liveEventId + ":" + std::to_string(index));
    prepared->hasAutoPick = true;
    if (tournamentPart->match != nullptr) {
        prepared->SetOpponentSpellsLimitedByPlayerProgression(tournamentPart->match->spellConfigs, player);
    }

    const DuelOutcomes outcomes = GetDuelOutcomes(bout);
    const float factor = record.GetBoutWinStreakBonusFactor(streak);
    tournamentPart->boutId = bout.encounterSetId;
    tournamentPart->winBoutOnVictory = outcomes.winBoutOnVictory;
    tournamentPart->winBoutOnLoss = outcomes.winBoutOnLoss;
    tournamentPart->lastDuelInBout = outcomes.lastDuelInBout;
    tournamentPart->playerPositionAtStart = liveEvent.GetLeaderboardPosition();
    // Duel and bout points are divided and truncated separately. A duel of 30 and a bout of 150 at
    // a factor of 1.5 give 20 + 100 = 120 without the bonus and 180 with it.
    tournamentPart->pointsAfterWin = BasePoints(next->pointsReward, factor);
    tournamentPart->pointsAfterWinIncludingStreakBonus = next->pointsReward;
    if (outcomes.winBoutOnVictory) {
        tournamentPart->pointsAfterWin += BasePoints(bout.pointsReward, factor);
        tournamentPart->pointsAfterWinIncludingStreakBonus += bout.pointsReward;
    }
    tournamentPart->pointsAfterLoss = 0;
    tournamentPart->pointsAfterLossIncludingStreakBonus = 0;
    if (outcomes.winBoutOnLoss) {
        tournamentPart->pointsAfterLoss = BasePoints(bout.pointsReward, factor);
        tournamentPart->pointsAfterLossIncludingStreakBonus = bout.pointsReward;
    }
    // Despite the name, this holds the bonus factor of the current streak, not its length; the
    // next line holds the factor for one win more.
    tournamentPart->streakBeforeBoutWon = factor;
    tournamentPart->streakAfterBoutWon = record.GetBoutWinStreakBonusFactor(streak + 1);
    prepared->playerEquipment = player.hero.GetEquipmentMapCopy();
    prepared->opponentEquipment = bout.opponent.equipment;
    return prepared;
}

}  // namespace grix::HeroChallengeDuels
