/*
 * Stores the battle that one scene hands to the next in process-wide variables, lets the next
 * scene read it, and resets it when a run ends.
 */
#include "settings/GlobalGameData.h"

#include "progress/encounters/Encounter.h"

namespace grix::GlobalGameData {

void LoadLevel(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> newEncounter) {
    startEncounterContext = std::move(context);
    encounter = std::move(newEncounter);
}

void BotTest(std::shared_ptr<Encounter> newEncounter, std::shared_ptr<StartEncounterContext> context) {
    startEncounterContext = std::move(context);
    encounter = std::move(newEncounter);
}

void StartReplay(std::shared_ptr<Encounter> newEncounter) {
    // Leaves `startEncounterContext` as it was, unlike the two functions above.
    encounter = std::move(newEncounter);
}

Encounter& GetEncounter() {
    // The empty encounter is stored as well, so later calls return the same object and changes
    // made to it are kept.
    if (!encounter) {
        encounter = std::make_shared<Encounter>();
    }
    return *encounter;
}

void ForgetRun() {
    startedLatestLocation = false;
    isInGame = false;
    activeReplay = nullptr;
    resumeAfterReplay = false;
    enemyBotInsteadOfReplay = false;
    startEncounterContext = nullptr;
    encounter = nullptr;
    levelWasJustCompleted = false;
    // A plain pointer that owns nothing: this forgets the manager without deleting it.
    replayManager = nullptr;
}

}  // namespace grix::GlobalGameData
