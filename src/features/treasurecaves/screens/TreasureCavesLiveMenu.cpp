/*
 * Runs the live event's screen from a remembered "last seen" position instead of the event's own
 * state. Show builds one panel per cave, then a routine counts the bar from the seen amount to
 * what the event holds, copies the event's state into the seen fields, and redraws. Populate,
 * Refresh, the scroll and the play button all read lastSeenEncounterIndex, so the screen stays on
 * the old cave until ClaimCollectedItems moves it on. Each frame hides the list under a covering
 * modal, leaves when the event is over, and renews the timers.
 */
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/store/screens/BoosterOverviewButton.h"
#include "features/treasurecaves/logic/TreasureCavesLiveEventProgression.h"
#include "features/treasurecaves/screens/TreasureCavesPanels.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

/// How long the list waits for its layout before it scrolls, and how long the scroll takes.
constexpr float kFocusDelaySeconds = 0.25f;
// Divides the elapsed time in FocusOnCurrentSet, so it must stay above zero.
constexpr float kFocusSeconds = 0.25f;
/// The finds that the developers' buttons add or take away.
constexpr int kCheatCollectStep = 6;

// A null location or an encounter without a level asset gives an empty name, so callers can pass
// either without a check. Populate also uses it for the cave before the one it builds, to name
// what has to be finished first.
std::string LevelNameOf(const LocationConfig* location, int encounterIndex) {
    const Level* level =
        location != nullptr ? LocationConfigExtension::GetLevelAsset(*location, encounterIndex) : nullptr;
    return level != nullptr ? level->GetDisplayName() : std::string();
}

}  // namespace

void TreasureCavesLiveMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tierRoot, tierBlueprint, setBlueprint, potUnitType, backButton, scrollRect, eventEndsInText,
                tooltipText, increaseGemsButton, decreaseGemsButton);
    GRIX_METHODS(archive, OnBackButton, OnIncreaseGemsButton, OnDecreaseGemsButton);
}

// Must run before Show, which uses the pointers kept here without checking them. They are plain
// pointers, so the objects behind them have to outlive the screen. Only settings may be null:
// IsCheatMode then answers false.
void TreasureCavesLiveMenu::Init(MenuSystems& menus, UserProgression& progression, Settings* newSettings,
                                 const MenuSetup& setup, const Universe& newUniverse, const GameConfig& config) {
    menuSystems = &menus;
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    settings = newSettings;
    menuSetup = &setup;
    universe = &newUniverse;
    gameConfig = &config;
    GetNode().SetActive(false);
    if (WorldMenu* worldMenu = menus.WorldMenu()) {
        // The world menu keeps this predicate and may ask it at any later time. The token is
        // tested first, so that IsOpen is not called on a screen that has been destroyed.
        const LifeToken life = Life();
        worldMenu->RegisterPlayMenu(
            GetNode(), [life, this] { return life.IsAlive() && IsOpen(); }, Bind(this, [this] { Close(); }));
    }
}

bool TreasureCavesLiveMenu::IsCheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

std::shared_ptr<LiveEventProgressionData> TreasureCavesLiveMenu::CurrentEvent() const {
    return liveEvent != nullptr ? userProgressionData->liveEvents.GetLiveEvent(liveEvent->liveEventId, false) : nullptr;
}

// Does nothing while the screen is already up or without an event; the close action passed in is
// then dropped too, and the earlier one stays in place.
void TreasureCavesLiveMenu::Show(std::shared_ptr<LiveEventProgressionData> event, std::function<void()> close) {
    if (GetNode().IsActive() || event == nullptr) {
        return;
    }
    // A different event, or the first one shown, has no seen position yet, so its present state is
    // taken as seen and nothing is counted in. Showing the same event again keeps the old
    // position, and the difference becomes the count-up.
    const bool another = liveEvent == nullptr || liveEvent->liveEventId != event->liveEventId;
    liveEvent = std::move(event);
    if (another) {
        ClaimCollectedItems();
    }
    onClose = std::move(close);
    GetNode().SetActive(true);
    if (tooltipText &&
        userProgressionData->liveEvents.GetFirstActiveCreatureEvent(SeasonalEventType::Creature) == nullptr) {
        tooltipText->SetText("");
    }
    // The caves' panels first: the reward sequence counts up the bar of the cave last seen, which it finds among them.
    Populate();
    StartRoutine(ShowRewardSequence());
    StartRoutine(FocusOnCurrentSet());
    menuSystems->modalManager.Add(*this, std::string(uiTrackingId), 100, false, ModalGroup::GameModes);
    menuSystems->modalManager.Add(*this, *backButton, std::string(uiTrackingId), 5, false, ModalGroup::SlideDowns);
}

// Takes the event's state as seen. The three values belong together: the total measures what is
// new, while the amount and the index say which bar it is counted on. Calling this before a
// count-up leaves that count with nothing to show.
void TreasureCavesLiveMenu::ClaimCollectedItems() {
    if (liveEvent == nullptr || !liveEvent->treasureCavesEvent) {
        return;
    }
    const TreasureCavesLiveEventState& state = *liveEvent->treasureCavesEvent;
    lastSeenTotalCollectableItemAmount = state.GetTotalNumCollected();
    lastSeenCollectableItemAmountOnSet = state.numCollected;
    lastSeenEncounterIndex = state.encounterIndex;
}

// Builds all panels afresh, dropping the old ones along with their pointers in sets. It needs the
// seen position to be settled already, since the states come from it, and it ends in Refresh,
// which fills the current bar.
void TreasureCavesLiveMenu::Populate() {
    if (liveEvent == nullptr || !liveEvent->treasureCavesEvent) {
        return;
    }
    const TreasureCavesLiveEventState& state = *liveEvent->treasureCavesEvent;
    const standard::StandardProducts& products = gameConfig->standardProducts;
    const BoosterOverviewButton::Products buffProducts = {products.buffWinter1, products.buffWinter2};
    const BoosterOverviewButton::Products buffItemProducts = {products.buffWinterItem1, products.buffWinterItem2};

    RenderUtil::DestroyChildren(tierRoot.Get());
    auto* tier = RenderUtil::InstantiateBlueprint<TreasureCavesTier>(tierBlueprint.Get(), tierRoot.Get());
    if (tier == nullptr) {
        return;
    }
    tier->GetNode().SetActive(true);
    // Has to be set before the closing Refresh, which takes the size of the current bar from it.
    progressionModel = MultiLevelProgressionModel(state.numNeeded);
    RenderUtil::DestroyChildren(tier->setRoot.Get());
    sets.clear();

    const LocationConfig* eventLocation = gameConfig->standardLocations.treasureCavesLive;
    const LocationConfig* regularCaves = gameConfig->standardLocations.treasureCaves;
    const UnitTypeConfig* pot = potUnitType.empty() ? nullptr : gameConfig->GetUnit(potUnitType, false);
    const int count = static_cast<int>(state.numNeeded.size());
    // Runs from the last cave to the first, so the last cave becomes the first child under the
    // root. With three caves the panels are made in the order 2, 1, 0.
    for (int i = count - 1; i >= 0; --i) {
        // The regular caves lend their enemies' levels; an event with more caves than they have encounters takes
        // their last one's.
        int unitLevel = 0;
        if (regularCaves != nullptr && !regularCaves->encounters.empty()) {
            // With five regular encounters, event cave 7 takes the level of encounter 4.
            const int bounded = std::min(i, static_cast<int>(regularCaves->encounters.size()) - 1);
            if (const std::shared_ptr<const EncounterConfig>& encounter = regularCaves->encounters[bounded]) {
                unitLevel = encounter->enemyLevel;
            }
        }
        auto* set = RenderUtil::InstantiateBlueprint<TreasureCavesSet>(setBlueprint.Get(), tier->setRoot.Get());
        if (set == nullptr) {
            continue;
        }
        set->GetNode().SetActive(true);
        std::string locked;
        // The first cave has nothing before it, so its locked text stays empty.
        if (i > 0) {
            StringReplaceParameters parameters;
            parameters.AddParameter("tier_name", LevelNameOf(eventLocation, i - 1));
            locked = LocalizationUtil::GetString("term:ui/treasure_caves_unlock_caves", parameters);
        }
        // Measured against the cave last seen, not the one the event is on. If the event has moved
        // from cave 1 to cave 2 since the last look, cave 1 is still drawn as current, so that its
        // bar can fill up before the change.
        const TreasureCavesSet::State setState = i == lastSeenEncounterIndex  ? TreasureCavesSet::State::Current
                                                 : i < lastSeenEncounterIndex ? TreasureCavesSet::State::Completed
                                                                              : TreasureCavesSet::State::NotReached;
        set->Setup(i + 1, 0, i, LevelNameOf(eventLocation, i), setState, 0, Bind(this, [this] { OnPlayButton(); }), pot,
                   unitLevel, &userProgressionData->loot, *menuSetup, *universe, *gameConfig, *menuSystems, locked,
                   Bind(this,
                        [this, i] {
                            CheatSetSet(i);
                            ClaimCollectedItems();
                            Refresh();
                        }),
                   false, std::string(assetBundleGroup), Bind(this, [this, buffProducts, buffItemProducts] {
                       if (BuffListPopup* popup = menuSystems->GetEmberCavesBuffsPopup()) {
                           popup->Show(buffProducts, buffItemProducts, "ember_caves_booster_popup");
                       }
                   }));
        if (set->boosterOverviewButton) {
            if (auto* booster = set->boosterOverviewButton->GetComponent<BoosterOverviewButton>()) {
                booster->Init(buffProducts, {}, buffItemProducts, *userProgression, *gameConfig, *menuSystems,
                              *menuSetup, std::string(assetBundleGroup));
            }
        }
        // Inserting at the front turns the backward loop round again: sets ends in cave order,
        // which lets the other methods look a panel up by its cave index.
        sets.insert(sets.begin(), set);
    }
    Refresh();
}

// Redraws existing panels from the seen position and makes none. It can therefore run both before
// a count-up, to show the starting point, and after it, to show the cave the event has moved on
// to.
void TreasureCavesLiveMenu::Refresh() {
    for (int i = 0; i < static_cast<int>(sets.size()); ++i) {
        sets[i]->SetState(i == lastSeenEncounterIndex  ? TreasureCavesSet::State::Current
                          : i < lastSeenEncounterIndex ? TreasureCavesSet::State::Completed
                                                       : TreasureCavesSet::State::NotReached,
                          false);
    }
    if (lastSeenEncounterIndex >= 0 && lastSeenEncounterIndex < static_cast<int>(sets.size()) &&
        progressionModel.HasLevelData()) {
        if (ProgressBar2* bar = sets[lastSeenEncounterIndex]->GetProgressBar()) {
            // The seen amount starts at -1, meaning nothing seen yet; the bar shows that as 0.
            bar->SetProgress(static_cast<float>(std::max(lastSeenCollectableItemAmountOnSet, 0)),
                             progressionModel.GetLevelSize(lastSeenEncounterIndex), true, false);
        }
    }
    menuSystems->modalManager.UpdateModalStack();
}

// Example: the caves need 10 and 20 finds, and the player last saw a total of 25, which is 15 in
// the second cave. If the event now stands at 3 in the first cave, the total has fallen without
// the index rising, so the result is 30 - 25 = 5, the rest of the second cave. Without the wrap, a
// total going from 8 to 12 gives 4.
int TreasureCavesLiveMenu::GetUnclaimedItemAmount(int totalNow, int lastSeenTotal, int lastSeenEncounter,
                                                  int encounterIndex, int neededUpToLastSeen) {
    if (totalNow < lastSeenTotal && lastSeenEncounter >= encounterIndex) {
        // The event wrapped back to its first cave: what the seen cave and those before it still lacked.
        return neededUpToLastSeen - lastSeenTotal;
    }
    return totalNow - lastSeenTotal;
}

// Compares the seen position with the event's present state and changes neither. Any difference in
// the cave index, forwards or wrapped back, counts as a finished cave. Without event data it
// reports the seen position with nothing added to it.
LevelProgression TreasureCavesLiveMenu::GetLevelProgression() const {
    LevelProgression progression;
    progression.progress = {std::max(lastSeenCollectableItemAmountOnSet, 0), std::max(lastSeenEncounterIndex, 0)};
    if (liveEvent == nullptr || !liveEvent->treasureCavesEvent) {
        return progression;
    }
    const TreasureCavesLiveEventState& state = *liveEvent->treasureCavesEvent;
    progression.unclaimedProgress =
        GetUnclaimedItemAmount(state.GetTotalNumCollected(), lastSeenTotalCollectableItemAmount, lastSeenEncounterIndex,
                               state.encounterIndex, state.GetNumNeededTotalOnEncounter(lastSeenEncounterIndex));
    progression.hasUnclaimedLevelUpReward = state.encounterIndex != lastSeenEncounterIndex;
    return progression;
}

// Counts in what is new, takes it as seen, and redraws after a pause of one second. The order
// matters: the difference must be worked out before ClaimCollectedItems wipes it, and the last
// Refresh must come after the claim, or the panels would stay on the old cave.
engine::Routine TreasureCavesLiveMenu::ShowRewardSequence() {
    co_await engine::Wait::Until([] { return !Loader::IsLoading(); });
    const LevelProgression progression = GetLevelProgression();
    if (lastSeenEncounterIndex >= 0 && lastSeenEncounterIndex < static_cast<int>(sets.size()) &&
        progressionModel.HasLevelData() && progression.unclaimedProgress != 0) {
        ProgressBar2* bar = sets[lastSeenEncounterIndex]->GetProgressBar();
        const int size = progressionModel.GetLevelSize(lastSeenEncounterIndex);
        // Within the seen cave: up to its goal when the event has moved on since, else to what it holds now.
        const int to = progression.hasUnclaimedLevelUpReward
                           ? size
                           : std::clamp(lastSeenCollectableItemAmountOnSet + progression.unclaimedProgress, 0, size);
        bool done = bar == nullptr;
        if (bar != nullptr) {
            bar->CountUp(std::max(lastSeenCollectableItemAmountOnSet, 0), to, size, {},
                         Bind(this,
                              [this, &done] {
                                  ClaimCollectedItems();
                                  done = true;
                              }),
                         true, false, 1.0f, 0.0f);
        } else {
            ClaimCollectedItems();
        }
        co_await engine::Wait::Until([&done] { return done; });
    } else {
        // Nothing to count, or no bar to count on: the seen position still follows the event, so
        // that the Refresh below shows where it stands.
        ClaimCollectedItems();
    }
    co_await engine::Wait::Seconds(1.0f);
    Refresh();
}

// Start and target are read once, after the layout delay, so the scroll heads for the cave that
// was current then. It does not follow a later change of cave.
engine::Routine TreasureCavesLiveMenu::FocusOnCurrentSet() {
    co_await engine::Wait::Seconds(kFocusDelaySeconds);
    if (lastSeenEncounterIndex < 0 || lastSeenEncounterIndex >= static_cast<int>(sets.size())) {
        co_return;
    }
    const float from = scrollRect->VerticalPosition();
    const float to = UIUtils::GetNormalizedVerticalScrollValue2(
        scrollRect.Get(), &sets[lastSeenEncounterIndex]->GetNode(), UIUtils::FocusOn::Middle, 0);
    // An exponential ease-out.
    for (float elapsed = 0; elapsed < kFocusSeconds;) {
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::Delta();
        const float t = std::min(elapsed / kFocusSeconds, 1.0f);
        // Halfway through, t = 0.5 gives 1 - 2^-5, about 0.97, so nearly all of the way is covered
        // early. At t = 1 the formula would stop at about 0.999; the explicit 1 makes the list
        // land exactly on its target.
        const float eased = t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        scrollRect->SetVerticalPosition(from + (to - from) * eased);
    }
}

// Starts the cave the screen shows as current, which during a count-up is still the seen one. A
// missing location, event, index or level asset leaves the button without effect, while a level
// without its own event settings gets default ones.
void TreasureCavesLiveMenu::OnPlayButton() {
    const LocationConfig* location = gameConfig->standardLocations.treasureCavesLive;
    const int e = lastSeenEncounterIndex;
    if (location == nullptr || liveEvent == nullptr || e < 0 || e >= static_cast<int>(location->encounters.size())) {
        return;
    }
    const Level* level = LocationConfigExtension::GetLevelAsset(*location, e);
    const TreasureCavesEventConfiguration* configuration = universe->treasureCavesEventConfiguration;
    const TreasureCavesLiveEventEncounterConfig* encounterConfig =
        level != nullptr && configuration != nullptr ? configuration->GetEncounterConfig(level->data.id) : nullptr;
    if (level == nullptr) {
        return;
    }
    auto encounter = std::make_shared<Encounter>(location, level, e);
    if (const std::shared_ptr<const EncounterConfig>& config = location->encounters[e]) {
        encounter->enemyLevel = config->enemyLevel;
    }
    encounter->treasureCavesEvent = std::make_shared<TreasureCavesEventEncounter>(
        encounterConfig != nullptr ? *encounterConfig : TreasureCavesLiveEventEncounterConfig{});
    encounter->liveEventId = liveEvent->liveEventId;
    encounter->liveEventType = liveEvent->type;
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        // The callback uses Close rather than Back, so leaving for the fight does not run the
        // action that the opener of this screen gave for its return.
        worldMenu->ToPreGameMenu(
            encounter, false,
            Bind(this, [this](std::shared_ptr<StartEncounterContext>, std::shared_ptr<Encounter>) { Close(); }), {});
    }
}

// While a modal covers the screen, everything after the first check waits: the timers stand still,
// and an event that ends meanwhile closes the screen only once it is uncovered.
void TreasureCavesLiveMenu::OnFrame() {
    const bool covered = menuSystems->modalManager.IsModalCoveredAbove(*this);
    scrollRect->GetNode().SetActive(!covered);
    if (covered) {
        return;
    }
    increaseGemsButton->SetActive(IsCheatMode());
    decreaseGemsButton->SetActive(false);
    if (liveEvent == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // An event without a time slot is not closed from here.
    if (liveEvent->activeTimeSlot && !liveEvent->IsActive(now)) {
        // The event is over: the screen leaves, as its back does, rather than offer a dig that nothing can start.
        Back();
        return;
    }
    const LocationConfig* location = gameConfig->standardLocations.treasureCavesLive;
    if (location != nullptr && lastSeenEncounterIndex >= 0 && lastSeenEncounterIndex < static_cast<int>(sets.size())) {
        const std::shared_ptr<LocationState> state =
            userProgressionData->locationStateResolver.GetLocationState(*location, now, false);
        if (state != nullptr && state->locationProgress != nullptr) {
            const LocationProgressionData& progress = *state->locationProgress;
            const TimeUntilTimerReady ready = SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(
                location->scheduler.get(),
                location->startLocationCooldown ? &*location->startLocationCooldown : nullptr,
                progress.startLocationCooldownState.get(), now);
            sets[lastSeenEncounterIndex]->UpdateCooldown(state->showOnCooldown, ready.timeLeft, ready.duration);
        }
    }
    // Held at zero, so that the text does not show a negative time.
    const TimeSpan left = std::max(liveEvent->GetTimeUntilEnd().timeLeft, TimeSpan::Zero());
    StringReplaceParameters parameters;
    parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(left));
    eventEndsInText->SetText(LocalizationUtil::GetString("term:ui/event_ends_in", parameters));
}

void TreasureCavesLiveMenu::CheatSetSet(int setIndex) {
    if (IsCheatMode() && liveEvent != nullptr) {
        TreasureCavesLiveEventProgression(*userProgression).Cheat_SetCurrentEncounter(*liveEvent, setIndex);
    }
}

// Refresh first puts the bar at the seen amount, then the routine counts the added finds in, just
// as it does for finds from a fight.
void TreasureCavesLiveMenu::OnIncreaseGemsButton() {
    if (liveEvent != nullptr) {
        TreasureCavesLiveEventProgression(*userProgression).Cheat_Collect(*liveEvent, kCheatCollectStep);
        Refresh();
        StartRoutine(ShowRewardSequence());
    }
}

void TreasureCavesLiveMenu::OnDecreaseGemsButton() {
    if (liveEvent != nullptr) {
        TreasureCavesLiveEventProgression(*userProgression).Cheat_Collect(*liveEvent, -kCheatCollectStep);
        Refresh();
        StartRoutine(ShowRewardSequence());
    }
}

// Closes, then runs the opener's action once. The action is taken out of the member before the
// call, so that it may show this screen again with a new action without that one being
// overwritten.
void TreasureCavesLiveMenu::Back() {
    Close();
    std::function<void()> close = std::move(onClose);
    onClose = nullptr;
    if (close) {
        close();
    }
}

// Hides the screen without running onClose; Back does that. The active check has to come before
// the node is switched off, or the back button's layer would be left in the modal stack.
void TreasureCavesLiveMenu::Close() {
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
    // The back button's layer goes with the screen, so that the next show adds it again.
    if (GetNode().IsActive()) {
        menuSystems->modalManager.Hide(*this, *backButton);
    }
    GetNode().SetActive(false);
}

}  // namespace grix
