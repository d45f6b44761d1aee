#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Tracked.h"

namespace grix {

class GameCommander;
class GameConfig;
class GameLogic;
struct GameRoundValues;
struct ReplayData;
struct Universe;

/// Keeps one battle scene's replay: starts the record at each level start, takes a snapshot each time the battle comes
/// to rest, and plays a loaded replay back through the same commander that the player and the bots use, comparing
/// its snapshots with the battle's. The driver calls `FixedUpdate` once per logic tick, after the battle's own tick.
class ReplayManager : public Tracked {
public:
    static constexpr const char* latestLevelFilename = "Replays/latestlevel.json";

    /// The commander records into `record`. All three must outlive the manager.
    ReplayManager(GameCommander& commander, GameLogic& gameLogic, ReplayData& record);
    ~ReplayManager();
    ReplayManager(const ReplayManager&) = delete;
    ReplayManager& operator=(const ReplayManager&) = delete;

    void Destroy();

    /// After the battle has started its level. With `saveLatest`, the battle is written to the latest-level file once
    /// it is over.
    void OnStartLevel(const GameRoundValues& gameRoundValues, bool newSaveSnapshots, bool saveLatest,
                      std::string clientVersion, std::string gameConfigVersion);
    /// Right after `OnStartLevel` of a battle started from that replay.
    void StartReplay(std::shared_ptr<ReplayData> replay);
    void FixedUpdate();
    /// Plays the next recorded action now.
    void Step();

    bool PlaybackIsFinished() const;
    bool IsPlaying() const { return !PlaybackIsFinished(); }
    void TogglePause() { paused = !paused; }
    bool IsPaused() const { return paused; }
    /// While held, the playback takes no action; the battle, its snapshots and the step delay run on.
    void SetHeld(bool isHeld) { held = isHeld; }
    /// The step of the recording that plays next.
    int CurrentStep() const { return currentStep; }
    /// The recorded actions of the replay being played; 0 without one.
    int PlaybackSteps() const;

    void SetRandomLog(std::string randomLog);
    bool DidSnapshotsFail() const { return snapShotFailed; }
    bool DidMoveFail() const { return moveFailed; }
    void SetValidationEnabled(bool enabled) { validate = enabled; }
    void SetGlobalMoveDelay(int frames) { globalMoveDelayInFrames = frames; }
    void SetStepDelays(std::optional<std::vector<int>> delays) { stepDelayArrayInFrames = std::move(delays); }

    // The replay format

    std::string GetReplayJson() const;
    void SaveReplay(std::string_view filename) const;
    /// Nothing, with the reason logged, for a file that is missing, damaged or of another format.
    static std::shared_ptr<ReplayData> LoadReplay(const GameConfig& gameConfig, const Universe& universe,
                                                  std::string_view filename);
    /// Nothing, with the reason logged, for a text that is damaged or of another format.
    static std::shared_ptr<ReplayData> LoadReplayJson(const GameConfig& gameConfig, const Universe& universe,
                                                      std::string_view replayJson);

private:
    void OnPauseReplay() { paused = true; }
    void CheckSnapshot();
    void SaveLatestWhenOver();

    std::shared_ptr<ReplayData> playback;
    int playbackSnapshot = 0;
    ReplayData& record;
    int globalMoveDelayInFrames = 5;
    std::optional<std::vector<int>> stepDelayArrayInFrames;
    GameCommander& commander;
    GameLogic& gameLogic;
    int currentStep = 0;
    bool paused = true;
    bool held = false;
    int stepDelay = 0;
    bool wasStable = false;
    bool takeSnapshot = false;
    bool snapShotFailed = false;
    bool moveFailed = false;
    bool validate = true;
    bool saveSnapshots = true;
    /// The battle is to be written to the latest-level file once it is over.
    bool saveLatestWhenOver = false;
    bool sawGameRunning = false;
};

}  // namespace grix
