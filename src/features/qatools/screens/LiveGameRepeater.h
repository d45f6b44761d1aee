#pragma once

#include <memory>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameLogic;
class Main;
struct Encounter;
struct StartEncounterContext;

/// Plays one encounter again and again in the real battle scene, with the hard AI on the player's side at eight logic
/// ticks a step, through the whole load, battle and teardown each time: for watching a battle's views over many runs.
/// The composition root makes one and drives it every frame.
class LiveGameRepeater : public Tracked {
public:
    static constexpr int liveSpeed = 8;
    /// The frames between a battle's end and the next one.
    static constexpr int kDelayFrames = 100;

    /// `times` of at least 1 battles of the encounter, each with a fresh gameplay seed and the context's loot seed.
    void StartRepeatPlay(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter,
                         int times);
    void Update();

    bool IsPlaying() const { return playing; }
    int TimesLeft() const { return timesLeft; }

private:
    void StartNext();
    void OnLiveGameResultDecided(ResultType resultType, ResultReason reason);

    int timesLeft = 0;
    bool playing = false;
    bool started = false;
    bool startNextAfterLoad = false;
    GameLogic* gameLogic = nullptr;
    std::shared_ptr<StartEncounterContext> startEncounterContext;
    std::shared_ptr<Encounter> encounter;
    /// Turns false when the battle scene goes, however it goes.
    Ref<Main> main;
    int delay = 0;
};

}  // namespace grix
