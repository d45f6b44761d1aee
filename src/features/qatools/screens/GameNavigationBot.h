#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Tracked.h"
#include "content/Rarity.h"
#include "content/units/UnitElement.h"
#include "engine/scene/Routine.h"

namespace grix {

class GameConfig;
class IRoutineStarter;
class MenuSystems;
class Settings;

/// Walks the real screens as a player would, by the handlers that their buttons call, to find memory growth and
/// stalls in the loops of the treasure caves, the crusades and the arena: a test plays its loop a few times, lets the
/// caller take a reading, plays it again and lets the caller take a second one. Made once by the composition root,
/// whose routines it runs on; lives for the run.
class GameNavigationBot : public Tracked {
public:
    using Callback = std::function<void()>;

    /// The pause after most taps.
    static inline float GeneralDelay = 0.5f;

    GameNavigationBot(IRoutineStarter& routineStarter, MenuSystems& menuSystems, const GameConfig& gameConfig,
                      Settings& settings);

    void TestTreasureCaves(int warmUpIterations, int iterations, bool withGamePlay, Callback onWarmedUp,
                           Callback onDone);
    void TestTreasureCavesMenu(int warmUpIterations, int iterations, bool withGamePlay, Callback onWarmedUp,
                               Callback onDone);
    void TestUnderworld(int warmUpIterations, int iterations, bool withGamePlay, Callback onWarmedUp, Callback onDone);
    void TestHeroArena(int warmUpIterations, int iterations, bool withGamePlay, Callback onWarmedUp, Callback onDone);
    /// One duel with both sides immortal, to watch a battle that never ends; the switches are put back as the duel
    /// is left, or as the test is stopped.
    void TestHeroArenaInfinite();
    void TestLootSequence();
    void TestAssetBundleLoading(bool async, int frameCount, Callback onWarmup, Callback onDone);
    void SetInfiniteGame(bool infinite);

    /// A wait, or a step's repeats of its action, that has not ended after this many seconds of game time stops its
    /// test, naming the step; 0 waits for good.
    void SetStallSeconds(float seconds) { stallSeconds = seconds; }
    /// Why the last test stopped early, or empty.
    const std::string& Stall() const { return stall; }
    bool IsRunning() const { return running > 0; }
    /// Stops every test that runs.
    void Stop();

private:
    enum class Mode { TreasureCaves, TreasureCavesMenu, Underworld, HeroArena };

    /// The developer's immortality switches as the infinite duel found them.
    struct Immortality {
        bool player = false;
        bool opponent = false;
    };

    void Start(engine::Routine routine);
    /// Puts back the switches that the infinite duel turned on; nothing when it turned none on.
    void RestoreImmortality();
    engine::Routine Run(engine::Routine routine);
    engine::Routine TestSequence(Mode mode, int warmUpIterations, int iterations, bool instantQuit, Callback onWarmedUp,
                                 Callback onDone);
    engine::Routine Loop(Mode mode, int times, bool instantQuit);
    engine::Routine HeroArenaInfiniteSequence();
    engine::Routine TestAssetbundleLoadingSequence(bool async, int frameCount, Callback onWarmup, Callback onDone);
    engine::Routine ReleaseMemory();

    engine::Routine TestTreasureCavesSequence(int times, bool instantQuit);
    engine::Routine TestTreasureCavesMenuSequence(int times);
    engine::Routine TestUnderworldSequence(int times, bool instantQuit);
    engine::Routine TestHeroArenaSequence(int times, bool instantQuit);

    engine::Routine ToGms();
    engine::Routine GmsToTreasureCavesOverview();
    engine::Routine TreasureCavesOverviewToTreasureCavesRarity(Rarity rarity);
    engine::Routine TreasureCavesToPregame();
    engine::Routine PregameAutoPick();
    engine::Routine PregameStart();
    engine::Routine PregameBack();
    /// The unit selector's slot of the red unit and its menu's back: steps for a loop through the line-up, which no
    /// loop takes yet. The element is not used.
    engine::Routine PregameOpenUnitSelect(UnitElement unitElement);
    engine::Routine PregameUnitSelectBack();
    engine::Routine TreasureCavesBack();
    engine::Routine TreasureCavesOverviewBack();
    engine::Routine GmsToUnderworldOverview();
    engine::Routine UnderworldOverviewToUnderworldRarity(Rarity rarity);
    engine::Routine UnderworldStart();
    engine::Routine UnderworldBack();
    engine::Routine UnderworldOverviewBack();
    engine::Routine GmsToHeroArena();
    engine::Routine HeroArenaToPreGame();
    engine::Routine HeroArenaBack();
    /// Claims the tier-up or season-reset popup that stands over the arena, as the player taps its button; false
    /// when none waits for its claim.
    bool ClaimArenaPopup();
    engine::Routine AutoPlay(bool skipGamePlay);
    engine::Routine SkipLootSequence();

    /// Waits until the condition holds; the step stalls after the stall seconds without it, or, with `battleMoves`,
    /// after as long without a move of the battle.
    engine::Routine WaitFor(std::function<bool()> condition, std::string step, bool battleMoves = false);
    /// For a step that repeats its action until the game moves on, called before each repeat with the game time at
    /// which its first began: true, the step stalled, once they have gone on for the stall seconds, as a wait stalls.
    bool RepeatsStall(float firstRepeatAt, const std::string& step);
    bool Stalled() const { return !stall.empty(); }
    /// The screens open on the stack, for a stall's report.
    std::string OpenScreens() const;
    /// Where the battle on screen stands, for a stall's report; empty outside a battle.
    static std::string BattleState();
    /// Whether the battle's end shows the message that the back end refused its report.
    bool EndRefused() const;

    IRoutineStarter& routineStarter;
    MenuSystems& menuSystems;
    const GameConfig& gameConfig;
    Settings& settings;
    std::optional<Immortality> savedImmortality;
    float stallSeconds = 0;
    std::string stall;
    int running = 0;
};

}  // namespace grix
