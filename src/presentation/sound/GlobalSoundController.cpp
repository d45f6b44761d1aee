/*
 * Turns three battle events into hero lines and the reinforcement sound. The constructor
 * subscribes the handlers and Destroy removes them; in between, each handler filters by side,
 * match type, intro or tutorial before it plays something. The round values and the tutorial
 * manager arrive through setters and may be null, which counts as no intro and no tutorial.
 */
#include "presentation/sound/GlobalSoundController.h"

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/units/Unit.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "settings/Settings.h"

namespace grix {

namespace {

/// The first step of the game speeds.
constexpr int kFirstGameSpeed = 0;

}  // namespace

GlobalSoundController::GlobalSoundController(GameEvents& gameEvents, SoundPlayer& soundPlayer,
                                             const SoundSetup& soundSetup, const Settings& settings)
    : gameEvents(&gameEvents), soundPlayer(soundPlayer), soundSetup(soundSetup), settings(settings) {
    // The subscriptions hold `this`, so the controller has to stay at its address until Destroy.
    RegisterEvents();
}

GlobalSoundController::~GlobalSoundController() {
    Destroy();
}

void GlobalSoundController::RegisterEvents() {
    gameEvents->onStartAttacks.Subscribe(this, &GlobalSoundController::StartAttack);
    gameEvents->onPlayerReinforce.Subscribe(this, &GlobalSoundController::PlayerReinforce);
    gameEvents->onWaveSpawned.Subscribe(this, &GlobalSoundController::WaveSpawned);
}

void GlobalSoundController::Destroy() {
    // A null `gameEvents` marks the subscriptions as removed, so an explicit Destroy followed by
    // the destructor unsubscribes once.
    if (gameEvents == nullptr) {
        return;
    }
    gameEvents->onStartAttacks.Unsubscribe(this, &GlobalSoundController::StartAttack);
    gameEvents->onPlayerReinforce.Unsubscribe(this, &GlobalSoundController::PlayerReinforce);
    gameEvents->onWaveSpawned.Unsubscribe(this, &GlobalSoundController::WaveSpawned);
    gameEvents = nullptr;
}

bool GlobalSoundController::IsIntro() const {
    return gameRoundValues != nullptr && gameRoundValues->battleConfig != nullptr &&
           gameRoundValues->battleConfig->isIntro;
}

void GlobalSoundController::Play(const SoundEvent* soundEvent) {
    // The list is dropped on return, so the controller keeps no hold on the sounds it starts.
    std::vector<Ref<Node>> createdSounds;
    soundPlayer.PlaySoundEvent(soundEvent, &createdSounds, nullptr, false, true);
}

void GlobalSoundController::StartAttack(Side side, int /*turn*/, Board& board) {
    if (side != Side::Player || SoundPlayer::IsPvp(gameRoundValues)) {
        return;
    }
    if (tutorialManager != nullptr && tutorialManager->IsTutorialActiveOnCurrentLevel()) {
        return;
    }
    bool attackReady = false;
    for (const Unit* unit : board.GetUnitGrid().GetAllUnitsSnapshot()) {
        // One unit that attacks this turn is enough: charging units with delays 2 and 0 give the
        // line, unless the second is stunned.
        if (unit != nullptr && unit->IsChargingAttack() && unit->GetAttackDelay() == 0 && !unit->IsStunned()) {
            attackReady = true;
            break;
        }
    }
    if (attackReady && !IsIntro()) {
        Play(soundSetup.heroVOAttack);
    }
}

void GlobalSoundController::PlayerReinforce(bool finalAttack, bool initial) {
    Play(soundSetup.reinforcementSFX);
    if (SoundPlayer::IsPvp(gameRoundValues) || IsIntro()) {
        return;
    }
    // A final attack at any other game speed falls through to the next branch and gets the
    // ordinary reinforcement line, unless it is also the initial one.
    if (finalAttack && settings.GetGameSpeed() == kFirstGameSpeed) {
        Play(soundSetup.heroVOFinalAttack);
    } else if (!initial) {
        Play(soundSetup.heroVOReinforce);
    }
}

void GlobalSoundController::WaveSpawned(Side side, int /*turn*/) {
    if (side == Side::Player) {
        Play(soundSetup.reinforcementSFX);
    }
}

}  // namespace grix
