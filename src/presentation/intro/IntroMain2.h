#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/definitions/IntroSetup.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "presentation/intro/WaitForSecondsCumulative.h"
#include "sdk/web/Error.h"

namespace grix::engine {
class Animator;
class Button;
class Camera;
class Label;
}  // namespace grix::engine

namespace grix {

class BasicPopupContainer;
class Effects;
class GlobalMaterialControl;
class Globals;
class IntroBossDragon;
class IntroHero;
class Main;
class UnitViewPool;
struct Encounter;
struct StartEncounterResponse;

/// The intro, the first thing a new player sees: a recorded battle played back with scripted pauses, camera moves,
/// dialogs, the hero and a dragon, timed by the designed intro setup. Its end gives the first creatures in a chest, and
/// the same scene then starts the first battle of the campaign, which the player plays.
class IntroMain2 : public Component {
public:
    /// A dialog of the scene: only its meta tutorial is read.
    struct Dialog {
        LazyAsset<MetaTutorial> metaTutorial;
        float delay = 0;
        float duration = 0;

        void Describe(Archive& archive);
    };

    /// What the dialog clock does at one fixed step.
    enum class DialogTick { Wait, Show, Close };

    IntroMain2();
    ~IntroMain2() override;

    /// One step of the clock of the current dialog, `shown` or not yet. `timeSpent` counts from the end of the
    /// dialog before, and so starts with what that one's duration overran: a delay that the overrun already covers
    /// shows the dialog at once, however short it is.
    static DialogTick TickDialog(const IntroSetup::Dialog& dialog, bool shown, bool skippingSecondPart, float step,
                                 float& timeSpent);
    /// The clock's start for the next dialog once `closed` has closed: what a timed one overran, else nothing.
    static float CarryOver(const IntroSetup::Dialog& closed, float timeSpent);

    void Describe(Archive& archive) override;

    void OnSkipButton();
    void OnMegaCheatButton();
    void OnIntroCheatButton();
    void OnDebugEvent();
    void OnBoardPopulated();
    void OnFirstEnemyWave();
    /// The close callback of every intro dialog.
    void OnDialogClicked();

    int CurrentPopup() const { return currentPopup; }
    float TimeSpent() const { return timeSpent; }
    bool ChestSequenceStarted() const { return chestSequenceStarted; }
    /// The popup of an intro dialog; none out of range.
    BasicPopupContainer* GetDialog(int index) const;
    IntroHero* GetHero() const { return zozaz.Get(); }
    IntroBossDragon* GetDragon() const { return dragon.Get(); }

    Dialog chestOpeningDialog;
    Ref<Main> main;
    OptionalRef<engine::Label> debugTextVisualTimer;
    OptionalRef<engine::Label> debugTextSceneTime;
    OptionalRef<engine::Label> debugTextDialogTime;
    OptionalRef<engine::Label> debugTextStep;
    OptionalRef<engine::Label> debugTextState;
    OptionalRef<GlobalMaterialControl> globalMaterialController;
    OptionalRef<Effects> sequenceEffects;
    OptionalRef<engine::Animator> cameraAnimator;
    OptionalRef<engine::Camera> gameCamera;
    OptionalRef<Node> gameCameraCanvas;
    OptionalRef<Node> enemyBaselineSpawnLocator;
    OptionalRef<Node> bossDragonContainer;
    OptionalRef<Node> fullScreenOverlay;
    OptionalRef<engine::Button> skipButton;
    OptionalRef<Node> cheatRoot;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

private:
    Routine IntroRoutine();
    Routine PauseFor(float seconds, bool setFirstWaveDone);
    Routine WeaponRoutine();
    Routine SkipRoutine();
    /// Opens the post-game screens by their classes, so the composition root holds it (`app/IntroMain2Screens.cpp`).
    Routine ChestSequence();
    Routine DebugPause();
    Routine DisableCameraAnimatorLater();

    void UpdateDialogs(float step);
    void ShowDialog(int index);
    void StartChestSequence();
    void StartFirstEncounter();
    void OnFirstEncounterStarted(const std::shared_ptr<Encounter>& encounter,
                                 const std::optional<StartEncounterResponse>& response, const MaybeError& error);
    void SetPaused(bool paused);
    void SetCameraTrigger(const char* trigger);
    void SetBaselineReinforcementsVisible(bool visible);
    void ShowConnectionStatus(bool show);
    int BattleTurn() const;
    bool IsPlayersTurn() const;
    bool HasLogic() const;
    void StopEffect(const char* name);
    void UpdateDebugTexts();

    float timeSpent = 0;
    Globals* globals = nullptr;
    const IntroSetup* introSetup = nullptr;
    OptionalRef<IntroHero> zozaz;
    OptionalRef<IntroBossDragon> dragon;
    int currentPopup = 0;
    /// The dialog that the timer last showed; a dialog is shown once.
    int shownPopup = -1;
    std::vector<std::unique_ptr<BasicPopupContainer>> tutorialPopups;
    std::unique_ptr<BasicPopupContainer> chestPopup;
    bool chestSequenceStarted = false;
    bool skip = false;
    bool isFirstSkip = false;
    float visualTimer = 0;
    std::shared_ptr<UnitViewPool> unitViewPool;
    RoutineHandle mainRoutine;
    WaitForSecondsCumulative waitFor;
    bool firstEnemyWaveDone = false;
};

}  // namespace grix
