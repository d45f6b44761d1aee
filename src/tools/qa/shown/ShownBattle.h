#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"

namespace grix {

class BotManager;
class GameCameraMover;
class GameCommander;
class GameLogic;
class GameViews;
class HeadlessGlobals;
class InGameIntroSequence;
class MenuSystems;
struct Encounter;
struct GameRoundValues;

/// One battle on screen with all its views, played on both sides by the simple bot so that attacks keep running: what
/// the benchmarks and the on-screen QA runs play. Each frame is one tick of the battle and one frame of the engine,
/// drawn off screen. A boss's intro and outro play as in the battle scene; with menus their dialogs show, and the
/// player closes each a moment after it opens.
class ShownBattle : public Tracked {
public:
    ShownBattle(const HeadlessGlobals& globals, std::shared_ptr<Encounter> encounter, GameCameraMover& mover, int seed,
                MenuSystems* menus = nullptr);
    ~ShownBattle();
    ShownBattle(const ShownBattle&) = delete;
    ShownBattle& operator=(const ShownBattle&) = delete;

    void Frame();
    /// The player gives up, as the in-game menu's quit does.
    void Quit();

    bool IsOver() const;
    bool AreSkillsRunning() const;
    std::optional<ResultType> Result() const { return result; }
    GameLogic& Logic() const { return *logic; }
    int UnitsOnBoards() const;
    /// Whether the boss's intro, and its outro, have played.
    bool PlayedBossIntro() const { return playedIntro; }
    bool PlayedBossOutro() const { return playedOutro; }

private:
    void OnGameResultDecided(ResultType decided, ResultReason reason);
    /// Closes the open cut-scene dialog once it has been read for a while, as a player would.
    void ReadCutScene();

    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameRoundValues> round;
    std::unique_ptr<GameViews> views;
    std::unique_ptr<GameCommander> commander;
    std::vector<std::unique_ptr<BotManager>> bots;
    std::unique_ptr<InGameIntroSequence> introSequence;
    MenuSystems* menuSystems = nullptr;
    std::optional<ResultType> result;
    bool playedIntro = false;
    bool playedOutro = false;
    int dialogFrames = 0;
};

/// What a battle may leave behind once it is gone: the scenes' nodes, the live textures and the subscriptions of the
/// process-wide buses.
struct SceneCounts {
    int nodes = 0;
    int textures = 0;
    int subscriptions = 0;

    static SceneCounts Now();
    std::string Describe() const;
    bool operator==(const SceneCounts&) const = default;
};

}  // namespace grix
