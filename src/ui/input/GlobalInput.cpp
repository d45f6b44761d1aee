/*
 * Keeps the per-frame state of shared input: Init stores the services and subscribes to encounter
 * events, and Update then ages the navigation blockers and works out whether the keyboard counts
 * this frame. Encounter events add and remove one blocker under a fixed id.
 */
#include "ui/input/GlobalInput.h"

#include "engine/scene/Time.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "progression/UserProgression.h"

namespace grix {

void GlobalInput::Init(Settings& gameSettings, MenuSystems& registry, BuildType type, GameServices* services,
                       UserProgression* progression, const GameConfig* config, const Universe* catalogue) {
    settings = &gameSettings;
    menuSystems = &registry;
    buildType = type;
    gameServices = services;
    userProgression = progression;
    gameConfig = config;
    universe = catalogue;
    // Without user progression there are no encounter events to follow; with it, its
    // `encounterProgression` must already be set, since it is dereferenced here.
    if (userProgression != nullptr) {
        EncounterProgression& encounters = *userProgression->encounterProgression;
        encounters.onEncounterStarting.Subscribe(this, &GlobalInput::OnEncounterStarting);
        encounters.onEncounterStarted.Subscribe(this, &GlobalInput::OnEncounterStarted);
    }
}

void GlobalInput::Update() {
    // Runs before the early return below, so blocker time-outs keep counting while text is being
    // typed.
    globalNavigationBlocker.Update(engine::Time::Delta());
    // A request to disable the keyboard lasts for one Update: it turns the keyboard off here and
    // is cleared, so without a new request the next Update turns it on again.
    keyboardInputEnabled = !blockKeyboardInputNextFrame;
    if (blockKeyboardInputNextFrame) {
        blockKeyboardInputNextFrame = false;
        return;
    }
    // Cheats over the whole game: only in a developer's own build, never in one that players or testers get.
    if (buildType == BuildType::Dev && menuSystems != nullptr && settings != nullptr) {
        HandleDeveloperShortcuts();
    }
}

std::optional<std::string> GlobalInput::GetActiveNavigationBlockerId() const {
    return globalNavigationBlocker.GetActiveBlockerId();
}

void GlobalInput::BlockNavigation(const std::string& id, float timeout) {
    globalNavigationBlocker.AddBlocker(id, timeout);
}

bool GlobalInput::EnableNavigation(const std::string& id) {
    return globalNavigationBlocker.RemoveBlocker(id);
}

void GlobalInput::OnEncounterStarting() {
    // The time-out of 5 bounds the block in case the started event never arrives to lift it.
    BlockNavigation(std::string(NAV_BLOCKER_ID_ENCOUNTER_STARTING), kEncounterStartingTimeout);
}

void GlobalInput::OnEncounterStarted() {
    EnableNavigation(std::string(NAV_BLOCKER_ID_ENCOUNTER_STARTING));
}

}  // namespace grix
