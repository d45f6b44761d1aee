/*
 * Runs both sides of a battle's replay: it fills the record of the battle being played and, when a
 * loaded replay is given, feeds that replay's actions back into the battle. OnStartLevel must come
 * before StartReplay, because it drops the current playback. After that, FixedUpdate deals first
 * with snapshots, then with the file of a finished battle, and last with the next action. Record
 * and playback are separate objects, so playing a replay does not write into it.
 */
#include "battle/replay/ReplayManager.h"

#include <exception>
#include <utility>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/replay/ReplayData.h"
#include "core/events/GlobalEvents.h"
#include "core/files/Json.h"
#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"
#include "settings/GlobalGameData.h"

namespace grix {

namespace {

/// Why a replay that was read cannot be played, or nothing when it can. Everything that playback would index with
/// is checked here, so that a hostile file is refused and not played into a crash.
std::optional<std::string> FindDamage(const ReplayData& replay) {
    if (replay.replayVersion != ReplayData::currentVersion) {
        return fmt::format("different replay format ({}, current: {})", replay.replayVersion,
                           ReplayData::currentVersion);
    }
    if (!replay.battleConfig) {
        return std::string("it has no battle configuration");
    }
    for (size_t i = 0; i < replay.record.size(); i++) {
        const GameAction& action = replay.record[i];
        if (!IsDefined(action.side)) {
            return fmt::format("action {} is of an unknown side", i);
        }
        if (!IsDefined(action.type)) {
            return fmt::format("action {} is of an unknown type", i);
        }
    }
    return std::nullopt;
}

/// Why a replay that was made ready cannot be started, or nothing when it can.
std::optional<std::string> FindUnplayable(const ReplayData& replay) {
    // Reads the configuration without a null check, so FindDamage must have passed first. OnLoaded
    // must have run too, since the level pointer is resolved there from what was read.
    if (replay.battleConfig->level == nullptr) {
        return fmt::format("its level '{}' is not in the catalogue", replay.battleConfig->levelId);
    }
    return std::nullopt;
}

}  // namespace

ReplayManager::ReplayManager(GameCommander& commander, GameLogic& gameLogic, ReplayData& record)
    : record(record), commander(commander), gameLogic(gameLogic) {
    GlobalEvents::onPauseReplay.Subscribe(this, &ReplayManager::OnPauseReplay);
}

ReplayManager::~ReplayManager() {
    // The event was subscribed with this object's pointer, so the subscription has to end with the
    // object even when nobody called Destroy before.
    Destroy();
}

void ReplayManager::Destroy() {
    GlobalEvents::onPauseReplay.Unsubscribe(this, &ReplayManager::OnPauseReplay);
}

void ReplayManager::OnStartLevel(const GameRoundValues& gameRoundValues, bool newSaveSnapshots, bool saveLatest,
                                 std::string clientVersion, std::string gameConfigVersion) {
    saveSnapshots = newSaveSnapshots;
    playback.reset();
    // Treats the battle as not yet at rest, so the first stable tick of the new level gives a
    // snapshot even if the last level ended at rest.
    wasStable = false;
    takeSnapshot = false;
    snapShotFailed = false;
    moveFailed = false;
    // The file gets the battle that is played now, once it is over: written here it would only ever get the empty
    // record that the scene has just made.
    saveLatestWhenOver = saveLatest;
    sawGameRunning = false;

    record.LevelStart(gameRoundValues, std::move(clientVersion), std::move(gameConfigVersion));
}

void ReplayManager::StartReplay(std::shared_ptr<ReplayData> replay) {
    playbackSnapshot = 0;
    currentStep = 0;
    paused = false;
    playback = std::move(replay);
    // Overwrites whatever SetValidationEnabled chose, so a caller that wants its own setting must
    // make it after this call. A null replay, or one without snapshots, turns the comparison off.
    validate = playback && playback->HasSnapshots();
}

void ReplayManager::FixedUpdate() {
    // Runs before any action of this tick, so a battle that has come to rest is captured before
    // the next action disturbs it. The file is written after that, so a snapshot taken on the
    // battle's last tick is still in it.
    CheckSnapshot();
    SaveLatestWhenOver();

    if (!playback) {
        gameLogic.SetReplayRunning(false);
        return;
    }

    if (!paused) {
        if (stepDelay < 1) {
            if (!held) {
                Step();
            }
        } else {
            // The delay counts down only while not paused, and also while held. With a delay of 5,
            // five ticks bring it to 0 and the sixth tick after the action plays the next one.
            stepDelay--;
        }
    }
    // Looked at after the step, so the tick that plays the last action already reports the replay
    // as over. A replay with no actions is over at once.
    gameLogic.SetReplayRunning(static_cast<size_t>(currentStep) < playback->record.size());
}

void ReplayManager::CheckSnapshot() {
    const bool stable = gameLogic.IsStable();
    // Reacts to the change from moving to resting, not to the rest itself; otherwise a battle
    // waiting for input would add a snapshot on every tick.
    if ((stable && !wasStable) || takeSnapshot) {
        if (saveSnapshots) {
            record.SaveSnapshot(gameLogic);
        }
        if (playback && !PlaybackIsFinished() && validate) {
            if (!playback->CompareSnapshot(playbackSnapshot, gameLogic)) {
                snapShotFailed = true;
                GrixLogger::LogWarning("Replay validation failed on step {}", currentStep);
            }
            // Moves on after a mismatch too, so that one difference does not make later rests
            // compare with the wrong snapshot.
            playbackSnapshot++;
        }
        takeSnapshot = false;
    }
    wasStable = stable;
}

void ReplayManager::SaveLatestWhenOver() {
    if (!saveLatestWhenOver) {
        return;
    }
    const bool running = gameLogic.IsGameRunning();
    sawGameRunning = sawGameRunning || running;
    // Waits for the game to run and then stop, since not running could also mean not yet begun.
    // With running read as no, yes, yes, no, the file is written on the fourth tick, and clearing
    // the flag keeps it to once.
    if (sawGameRunning && !running) {
        saveLatestWhenOver = false;
        SaveReplay(latestLevelFilename);
    }
}

void ReplayManager::Step() {
    if (PlaybackIsFinished()) {
        return;
    }

    const GameAction action = playback->record[static_cast<size_t>(currentStep)];
    const bool alwaysAccepted = action.type == GameActionType::AddMove || action.type == GameActionType::PokeUnit;
    // Returning here leaves the step and the delay as they are, so FixedUpdate tries the same
    // action again on the next tick until the side accepts input.
    if (!gameLogic.AcceptsUserInput(action.side, false) && !alwaysAccepted) {
        return;
    }

    const size_t stepIndex = static_cast<size_t>(currentStep);
    // The delay set here is the wait after this action. With delays of 10 and 0, step 0 is
    // followed by ten waiting ticks, step 1 by none, and step 2 onwards falls back to the global
    // delay.
    stepDelay = stepDelayArrayInFrames && stepIndex < stepDelayArrayInFrames->size()
                    ? (*stepDelayArrayInFrames)[stepIndex]
                    : globalMoveDelayInFrames;

    // When the bot plays the enemy, its recorded actions are passed over but still counted, which
    // keeps the player's actions at their places in the record.
    const bool botPlaysEnemy = action.side == Side::Enemy && GlobalGameData::enemyBotInsteadOfReplay;
    if (!botPlaysEnemy && !commander.DoAndRecord(action)) {
        GrixLogger::LogError("replay failed to do move: {}, {}, {}", EnumName(action.type), action.value,
                             action.target);
        // The step is counted even after a failure, so playback continues with the next action and
        // does not get stuck on this one.
        moveFailed = true;
    }
    currentStep++;
}

int ReplayManager::PlaybackSteps() const {
    return playback ? static_cast<int>(playback->record.size()) : 0;
}

bool ReplayManager::PlaybackIsFinished() const {
    // No playback counts as finished, which lets Step index the record without a null check of its
    // own.
    return !playback || static_cast<size_t>(currentStep) >= playback->record.size();
}

void ReplayManager::SetRandomLog(std::string randomLog) {
    if (saveSnapshots) {
        record.randomLog = std::move(randomLog);
    }
}

std::string ReplayManager::GetReplayJson() const {
    // Writes the battle being recorded, not the replay being played.
    return Json::SerializeIgnoreDefaults(record);
}

void ReplayManager::SaveReplay(std::string_view filename) const {
    // A failure to serialise or write is only logged, because this is also called from the
    // battle's tick, which has to go on.
    try {
        SaveLoad::SaveString(filename, GetReplayJson());
    } catch (const std::exception& error) {
        GrixLogger::LogError("Failed to save replay {}: {}", filename, error.what());
    }
}

std::shared_ptr<ReplayData> ReplayManager::LoadReplay(const GameConfig& gameConfig, const Universe& universe,
                                                      std::string_view filename) {
    std::optional<std::string> text;
    try {
        text = SaveLoad::Load(filename);
    } catch (const std::exception& error) {
        GrixLogger::LogError("Failed to load {}: {}", filename, error.what());
    }
    auto replay = std::make_shared<ReplayData>();
    bool parsed = false;
    if (text) {
        try {
            ReadJson(*text, *replay, {.source = filename});
            parsed = true;
        } catch (const ArchiveError& error) {
            GrixLogger::LogError("Exception: {}. Failed to parse json object:\r\n{}", error.what(), *text);
        }
    }
    // A missing file and a failed parse both end here. A parse that threw may have filled part of
    // the object, so it is dropped.
    if (!parsed) {
        GrixLogger::LogDebug("Failed to load{}", filename);
        return nullptr;
    }
    if (const std::optional<std::string> damage = FindDamage(*replay)) {
        GrixLogger::LogWarning("Failed to load{}: {}", filename, *damage);
        return nullptr;
    }
    // Needs the checks above to have passed, and the level can be judged only after it.
    replay->OnLoaded(gameConfig, universe);
    if (const std::optional<std::string> unplayable = FindUnplayable(*replay)) {
        GrixLogger::LogWarning("Failed to load{}: {}", filename, *unplayable);
        return nullptr;
    }
    GrixLogger::LogDebug("Loaded {}!", filename);
    return replay;
}

std::shared_ptr<ReplayData> ReplayManager::LoadReplayJson(const GameConfig& gameConfig, const Universe& universe,
                                                          std::string_view replayJson) {
    if (replayJson.empty()) {
        GrixLogger::LogDebug("Failed to load replay");
        return nullptr;
    }
    auto replay = std::make_shared<ReplayData>();
    try {
        ReadJson(replayJson, *replay, {.source = "replay"});
    } catch (const ArchiveError& error) {
        GrixLogger::LogError("Exception: {}. Failed to parse json object:\r\n{}", error.what(), replayJson);
        GrixLogger::LogDebug("Failed to load replay");
        return nullptr;
    }
    if (const std::optional<std::string> damage = FindDamage(*replay)) {
        GrixLogger::LogDebug("Failed to load replay: {}", *damage);
        return nullptr;
    }
    replay->OnLoaded(gameConfig, universe);
    if (const std::optional<std::string> unplayable = FindUnplayable(*replay)) {
        GrixLogger::LogDebug("Failed to load replay: {}", *unplayable);
        return nullptr;
    }
    return replay;
}

}  // namespace grix
