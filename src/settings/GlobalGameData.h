#pragma once

#include <atomic>
#include <memory>

namespace grix {

class ReplayManager;
struct Encounter;
struct ReplayData;
struct StartEncounterContext;

/// What the scenes hand one another across a scene load, and the process-wide switches of a battle's start. Each
/// writer sets the fields that it owns; the end of a run drops what the scenes handed one another (`ForgetRun`).
namespace GlobalGameData {

/// The world map's camera focuses the next location to play when set, else the last one played.
inline bool startedLatestLocation = false;

/// A battle scene is running. Set by the loader; the meta-game's timed steps wait while it is.
inline bool isInGame = false;

/// The battle scene plays this recording instead of a live battle, and clears it when the replay ends.
inline std::shared_ptr<ReplayData> activeReplay;
/// The replay resumes an interrupted battle.
inline bool resumeAfterReplay = false;
/// A replay plays only the player's actions, and the enemy's bot plays its side.
inline bool enemyBotInsteadOfReplay = false;

/// Taken and cleared by the battle scene as it starts; without one the scene makes one for the current time.
inline std::shared_ptr<StartEncounterContext> startEncounterContext;
/// The battle to play. Also chooses the loading screen.
inline std::shared_ptr<Encounter> encounter;

/// Set by the headless testers while their battle runs: the battle builds no tutorial, shows nothing after its end,
/// and the battle AI runs its first worker's move search on the calling thread.
inline std::atomic<bool> testMode = false;

/// An encounter has just been completed: the world map shows the marker of it once, then clears this.
inline bool levelWasJustCompleted = false;

/// That of the running battle, for the upload of its replay; null outside a battle.
inline ReplayManager* replayManager = nullptr;

/// Replaces the power that encounters are scaled to when above 0.
inline int overrideEncounterPower = 0;

/// Raised by the battle AI's workers when one of them fails. When the battle's result is decided, the battle scene
/// uploads the replay and the logs, and clears it.
inline std::atomic<bool> uploadThreadErrorLogsAfterBattle = false;

/// The battle that the level loader starts.
void LoadLevel(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> newEncounter);
/// The battle of a bot tester.
void BotTest(std::shared_ptr<Encounter> newEncounter, std::shared_ptr<StartEncounterContext> context);
/// The encounter of a replay that is about to start.
void StartReplay(std::shared_ptr<Encounter> newEncounter);

/// The encounter to play, an empty one before any was set.
Encounter& GetEncounter();

/// Drops the battle to play, its start, its replay and the marks of a battle under way or just won, which point into
/// the content and records of a run: called as the run's root goes, so that a run started afresh in the same process
/// begins from none of them. The developers' and testers' switches stay.
void ForgetRun();

}  // namespace GlobalGameData

}  // namespace grix
