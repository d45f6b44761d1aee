#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "features/hints/logic/EgpProgression.h"

namespace grix {

class GameConfig;
class GameViews;
class Main;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
struct Encounter;
struct GameEndData;
class SoundSetup;

/// Leads the player from a battle's decided result to whatever follows it: the victory banner, the hint after a
/// defeat, the report of a lost encounter, the level-failed screen or the post-game menu, and from there to a retry, a
/// replay or the world. The battle scene's driver puts one on its own node for each battle and calls `Init`,
/// `OnGameResultDecided`, `OnGameEnd` and `Close`; everything it holds is the driver's.
class PostGamePresenter : public Component {
public:
    /// The location types whose post-game menu offers only to continue.
    static bool IsOnlyContinueType(int locationType);
    /// The location types whose defeats open the post-game menu rather than the level-failed screen.
    static bool IsDefeatToMenuType(int locationType);

    void Init(MenuSystems* menuSystems, Main& main, UserProgression* userProgression, Settings& settings,
              const GameConfig& gameConfig, SoundPlayer* soundPlayer, const SoundSetup* soundSetup,
              GameViews* gameViews);

    void OnGameResultDecided(std::shared_ptr<GameEndData> data);
    /// After a victory's sequence, from the driver; after a defeat, from the presenter itself.
    void OnGameEnd(std::shared_ptr<GameEndData> data);
    /// Closes the post-game screens that exist.
    void Close();

    void ShowPostGameMenu();
    /// Reports the lost or quit encounter to the back end, and with `showPostGameScreen` opens the level-failed screen.
    void OnLocationFailed(const std::shared_ptr<GameEndData>& data, bool showPostGameScreen);
    /// False when there is no hint to show.
    bool ShowEGPHint(std::shared_ptr<GameEndData> data, bool overrideHint, EgpProgression::Hint debugForcedHint);
    /// The hint after `hint`; the last one wraps to the first.
    static EgpProgression::Hint GetNextHint(EgpProgression::Hint hint);
    void ShowPreGame();
    /// The server refused the start of this battle, which had begun without waiting for it, or with `endRefused` its
    /// end, which the device had applied: whatever shows of its end goes, and the encounter's pre-game screen opens
    /// again, saying so. An arena duel, whose offer its start has spent, goes back to the arena instead.
    void OnStartRefused(const std::shared_ptr<Encounter>& encounter, bool endRefused = false);

    void OnPostGameMenuRetry();
    void OnPostGameMenuReplay();
    void OnPostGameMenuContinue();

    bool CanRetry() const { return canRetry; }
    bool OnlyContinue() const { return onlyContinue; }
    const std::shared_ptr<GameEndData>& GetGameEndData() const { return gameEndData; }

protected:
    void OnDestroy() override;

private:
    void ShowPreGame(const std::shared_ptr<Encounter>& encounter);
    /// Says that the duel's result could not be recorded; its OK leaves the battle for the arena, as Continue does.
    void LeaveForTheArena();
    engine::Routine ShowResult(std::shared_ptr<GameEndData> data);
    engine::Routine EndSequence();
    engine::Routine ShowPostGameMenuLater(float delay);
    bool IsPlayAgainOffered() const;

    MenuSystems* menuSystems = nullptr;
    Main* main = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const SoundSetup* soundSetup = nullptr;
    GameViews* gameViews = nullptr;

    std::shared_ptr<GameEndData> gameEndData;
    bool canRetry = false;
    bool onlyContinue = false;
};

}  // namespace grix
