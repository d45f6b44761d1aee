#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Tracked.h"
#include "battle/definitions/IntroSetup.h"

namespace grix {

class BasicPopupContainer;
class CutSceneTextPlayer;
class GameConfig;
class GameLogic;
class GameViews;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class SoundSetup;
class UserProgression;
struct BattleConfig;
struct Encounter;
struct GameRoundValues;
struct Level;

/// The cut scene of a boss level inside the battle: dialogs before the boss is shown, the boss's camera animation
/// with its own dialogs, dialogs just before play, and after a victory the boss's outro dialogs. The battle scene
/// driver makes one, asks it at each level start whether a boss intro plays, and ticks it first in every logic tick.
class InGameIntroSequence : public Tracked {
public:
    GRIX_NESTED_ENUM(IntroState, NoIntro, InitialDialogs, BossAnimation, PreGameDialogs, Outro, ClosingCutScene,
                     UnitIntro);

    InGameIntroSequence(MenuSystems* menus, const MenuSetup* setup, SoundPlayer* sounds, const SoundSetup* soundSetup,
                        const GameConfig& config, UserProgression* progression, HeroGearManager* gearManager);
    ~InGameIntroSequence();
    InGameIntroSequence(const InGameIntroSequence&) = delete;
    InGameIntroSequence& operator=(const InGameIntroSequence&) = delete;

    /// Called once the logic has started the level; true when a boss intro plays, which then also starts the level's
    /// music and jingle when it ends. Without one, a level with an `introUnit` presents that unit first: the views
    /// hold the battle still until the player closes its popup.
    bool ShowBossIntro(const GameRoundValues& roundValues, GameLogic& logic, GameViews& views);
    /// One logic tick.
    void FixedUpdate();
    /// Ends the intro, the presentation of the intro unit or the outro at once.
    void SkipIntro();
    bool IsCutScenePlaying() const { return introState != IntroState::NoIntro; }
    /// From the boss animation to the pre-game dialogs.
    void BossIntroStartPreGameDialogs();
    /// Lets go of the battle, its views and whatever plays, before they are destroyed.
    void Forget();

    IntroState GetState() const { return introState; }
    float IntroDuration() const { return introDuration; }
    CutSceneTextPlayer& GetTextPlayer() const { return *cutSceneTextPlayer; }
    /// The popup that presents the level's `introUnit`, while it is up.
    BasicPopupContainer* GetUnitIntroPopup() const { return unitIntroPopup.get(); }

private:
    const Level* CurrentLevel() const;
    void SetupDialogs(const std::vector<IntroSetup::Dialog>& dialogs, const std::string& prefix);
    void ShowHud(bool show);
    void ShowConnectionStatus(bool show);
    bool IsBattlePaused() const;
    /// The battle's result is known: its victory has started, or the rules are ending it.
    bool IsBattleDecided() const;
    void ShowUnitIntro(const Level& level);
    void EndUnitIntro();

    MenuSystems* menuSystems;
    SoundPlayer* soundPlayer;
    const SoundSetup* soundSetup;
    const GameConfig& gameConfig;
    std::unique_ptr<CutSceneTextPlayer> cutSceneTextPlayer;
    IntroState introState = IntroState::NoIntro;
    float introDuration = 0;
    GameLogic* gameLogic = nullptr;
    std::shared_ptr<Encounter> encounter;
    std::shared_ptr<BattleConfig> battleConfig;
    GameViews* gameViews = nullptr;
    const MenuSetup* menuSetup;
    HeroGearManager* heroGearManager;
    std::unique_ptr<BasicPopupContainer> unitIntroPopup;
    bool unitIntroClosed = false;
};

}  // namespace grix
