/*
 * Gathers what a battle starts from, either by building a configuration for an encounter or by
 * taking over the one in a recording.
 */
#include "battle/flow/GameRoundValues.h"

#include "battle/replay/ReplayData.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/encounters/BattleConfigHelper.h"

namespace grix {

GameRoundValues::GameRoundValues(std::shared_ptr<StartEncounterContext> startEncounterContext,
                                 std::shared_ptr<Encounter> encounter, const Universe& universe,
                                 const UserProgressionData& userProgressionData, const GameConfig& gameConfig)
    : startEncounterContext(std::move(startEncounterContext)), encounter(std::move(encounter)) {
    // The initialisers have moved the parameters away, and the bare names still mean those emptied
    // pointers. `this->` reaches the members that now hold the values.
    battleConfig =
        BattleConfigHelper::CreateBattleConfig(Required(this->encounter.get(), "a round without an encounter"),
                                               universe, this->startEncounterContext, userProgressionData, gameConfig);
}

// A recording without a start context gets an empty one, so `startEncounterContext` is not null on
// this path.
GameRoundValues::GameRoundValues(const ReplayData& replayData, std::shared_ptr<Encounter> encounter, bool resume)
    : replay(true),
      resumableReplay(resume),
      encounter(std::move(encounter)),
      battleConfig(replayData.battleConfig),
      battleProgressionData(replayData.startState.battleProgressionData) {
    // A copy, so that the recording keeps its own round.
    startEncounterContext = replayData.startState.startEncounterContext
                                ? std::make_shared<StartEncounterContext>(*replayData.startState.startEncounterContext)
                                : std::make_shared<StartEncounterContext>();
    if (!resume) {
        // Clears the id in the copy only; a resumed battle keeps its id and so stays the same
        // round.
        startEncounterContext->gameRoundId.clear();
    }
}

}  // namespace grix
