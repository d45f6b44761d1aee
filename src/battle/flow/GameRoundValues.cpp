#include "battle/flow/GameRoundValues.h"

#include "battle/replay/ReplayData.h"
#include "progress/encounters/StartEncounterContext.h"

namespace grix {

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
        startEncounterContext->gameRoundId.clear();
    }
}

}  // namespace grix
