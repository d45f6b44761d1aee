/*
 * Works out, from saved progress and the event's time slots, the state of each boss and of the
 * whole event, and draws both. Init must run first, since Show uses the pointers it stores. Show
 * clears the view, adds one row per boss with its state already settled, and then sets the event's
 * state. Presses travel back through the callbacks handed to the view and its rows. Between calls
 * to Show, OnFrame refreshes the arena countdown and rebuilds the screen when the event starts,
 * while an active row counts down its own seconds.
 */
#include "features/liveevents/screens/BossEventMenu.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/store/GameConfigExtension.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

namespace {

/// Where the screen's own templates load, as its template names it.
constexpr std::string_view kAssetBundleGroup = "BossEventMenu";

/// What the row cheats leave in a row's window.
const TimeSpan kCheatTimeLeft(1, 1, 1);

// Gives an empty string for a missing encounter or level, so callers can put the result straight
// into a label or a text parameter.
std::string LevelName(const LiveEventEncounterProgressionData* encounter) {
    return encounter != nullptr && encounter->level != nullptr ? encounter->level->GetDisplayName() : std::string();
}

/// The boss's portrait, from its level; none for a level without one.
const Node* LevelIcon(const LiveEventEncounterProgressionData& encounter) {
    const Level* level = encounter.level;
    if (level == nullptr || !level->iconBlueprint.HasReference()) {
        return nullptr;
    }
    return GrixAssets::LoadBlueprint(level->iconBlueprint, std::string(kAssetBundleGroup));
}

// The term's text must take its value from a parameter called "time"; only the formatted time is
// filled in, so the wording around it belongs to the term.
std::string TimeText(std::string_view term, TimeSpan time) {
    StringReplaceParameters parameters;
    parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(time));
    return LocalizationUtil::GetString(term, parameters);
}

/// The eligible creatures of the boss's restrictions, and a line for each of its unit modifiers.
std::string RulesText(const LiveEventEncounterProgressionData& encounter, const MenuSetup* menuSetup) {
    std::string text;
    if (encounter.HasCreatureRestrictions()) {
        std::vector<std::string> races;
        // The cache is read without a check of its own, relying on HasCreatureRestrictions having
        // answered true just above.
        for (const LineupFilterConfig& filter : encounter.lineupRestrictionsCache->lineupFilters) {
            if (!filter.unitFilters) {
                continue;
            }
            for (const UnitFilterConfig& unitFilter : filter.unitFilters->filters) {
                for (const UnitRace race : unitFilter.classes.value_or(std::vector<UnitRace>())) {
                    const auto index = static_cast<size_t>(race);
                    // The race's numeric value is its index into unitRaceNames, so the order of
                    // that list has to follow the enum. A race past the end of the list is left
                    // out of the sentence.
                    if (menuSetup != nullptr && index < menuSetup->unitRaceNames.size()) {
                        races.push_back(LocalizationUtil::GetString(menuSetup->unitRaceNames[index]));
                    }
                }
            }
        }
        StringReplaceParameters parameters;
        parameters.AddParameter(
            "eligible_creatures",
            UIUtils::GetListAsString(
                static_cast<int>(races.size()), [&races](int index) { return races[static_cast<size_t>(index)]; },
                UIUtils::ListType::And));
        text = LocalizationUtil::GetString("term:boss_arena/rules_eligible_creatures", parameters);
    }
    // Each modifier is told by its own term; one without a text of its own is left out rather than shown as a key.
    for (const std::string& modifierId : encounter.unitModifierIds) {
        const std::string term = "term:unit_modifiers/" + modifierId;
        if (!LocalizationUtil::HasTerm(term)) {
            continue;
        }
        // The line break goes in front of a line and only when there is text already, so the
        // result neither starts nor ends with an empty line. Creature restrictions plus two
        // modifiers with texts give three lines; a single modifier alone gives one.
        if (!text.empty()) {
            text += "\n";
        }
        text += "- " + LocalizationUtil::GetString(term);
    }
    return text;
}

}  // namespace

// One boss

void BossEventElement::Describe(Archive& archive) {
    // Lists the scene parts and height settings but not the row's state, time left, encounter or
    // play callback: those are set at run time by Setup and SetState.
    Component::Describe(archive);
    GRIX_FIELDS(archive, header, lockedText, notCompletedGroup, notReachedGroup, activeGroup, completedGroup,
                failedGroup, cheatGroup, bossIconRoot, timeLeftText, rulesHeader, rulesBody, goButton, layoutElement,
                heightActive, heightInactive, hpProgressBar);
    GRIX_METHODS(archive, OnPlayButtonPressed, Cheat_SetActive, Cheat_SetDefeated, Cheat_SetFailed,
                 Cheat_SetNotReached);
}

// Meant to run once per row: the portrait is added under bossIconRoot and nothing here takes an
// earlier one away. A null blueprint leaves the root as it is.
void BossEventElement::Setup(const std::string& name, const Node* bossIconBlueprint, const std::string& locked,
                             std::function<void()> play) {
    header->SetText(name);
    lockedText->SetText(locked);
    onPlay = std::move(play);
    if (bossIconBlueprint != nullptr) {
        RenderUtil::InstantiateBlueprint(bossIconBlueprint, bossIconRoot.Get(), -1, true);
    }
}

// Redraws the row for a new state. The encounter is kept as a pointer, not a copy, because the row
// cheats pass it in again later, so the event's data has to outlive the row. With a null encounter
// the rule texts keep what they showed before, but the groups, time and height are still updated.
void BossEventElement::SetState(State newState, TimeSpan newTimeLeft,
                                const LiveEventEncounterProgressionData* bossEncounter, const MenuSetup* setup) {
    state = newState;
    timeLeft = newTimeLeft;
    encounter = bossEncounter;
    menuSetup = setup;
    notCompletedGroup->SetActive(state != State::Completed);
    notReachedGroup->SetActive(state == State::NotReached);
    activeGroup->SetActive(state == State::Active);
    failedGroup->SetActive(state == State::Failed);
    completedGroup->SetActive(state == State::Completed);
    goButton->SetActive(state != State::Failed);
    ShowTimeLeft();
    if (encounter != nullptr) {
        // The header's term is the level's name followed by "_rules", so a level named "x" looks
        // up "x_rules". Whether it is shown depends on the rules text below, not on this lookup.
        rulesHeader->SetText(encounter->level != nullptr
                                 ? LocalizationUtil::GetString(encounter->level->name + "_rules", true)
                                 : std::string());
        const std::string rules = RulesText(*encounter, menuSetup);
        rulesBody->SetText(rules);
        // A boss without rules shows neither part of them.
        rulesHeader->GetNode().SetActive(!rules.empty());
        rulesBody->GetNode().SetActive(!rules.empty());
    }
    // The height is measured last because it depends on which groups are active and on the rules
    // text set above.
    if (auto* layout = layoutElement->GetComponent<engine::LayoutElement>()) {
        // A boss whose rules run longer than the row's height grows to hold them.
        layout->SetPreferredHeight(std::nullopt);
        // The preferred height was cleared first so that this measures the content and not the
        // height set by an earlier call; otherwise a row that had once grown could not shrink
        // again. With the default heights, an active row with 340 of content gets 340, and an
        // inactive one with 90 gets 150.
        const float content = Layout::PreferredLength(*layoutElement, Axis::Vertical);
        layout->SetPreferredHeight(std::max(state == State::Active ? heightActive : heightInactive, content));
    }
}

void BossEventElement::SetupHp(int currentHp, int startHp) {
    // The bar's maximum is kept at 1 or more so that a boss with a start health of 0 does not give
    // it an empty range. The text below still shows the unchanged numbers.
    hpProgressBar->SetProgress(static_cast<float>(currentHp), std::max(1, startHp), false, false);
    StringReplaceParameters parameters;
    parameters.AddParameter("current_hp", currentHp);
    parameters.AddParameter("start_hp", startHp);
    if (hpProgressBar->progressText) {
        hpProgressBar->progressText->SetText(LocalizationUtil::GetString("term:ui/hp_left", parameters));
    }
}

// Called on each state change as well as on each tick, so the label is also hidden when the row
// stops being active.
void BossEventElement::ShowTimeLeft() {
    timeLeftText->GetNode().SetActive(state == State::Active);
    if (state == State::Active) {
        timeLeftText->SetText(TimeStringUtil::GetPrimaryTimeLeft(timeLeft));
    }
}

void BossEventElement::OnFrame() {
    // The state is tested first, so the timer is asked only while the row is active. The row takes
    // a second off its own copy of the time instead of reading the server clock; the next SetState
    // replaces that copy.
    if (state == State::Active && secondTimer.IsScheduled(engine::Time::Delta())) {
        timeLeft = timeLeft - TimeSpan::FromSeconds(1);
        ShowTimeLeft();
    }
}

void BossEventElement::OnPlayButtonPressed() {
    if (onPlay) {
        onPlay();
    }
}

void BossEventElement::SetCheatsEnabled(bool enabled) {
    SceneNodeExtensions::SetActiveNullSafe(cheatGroup.Get(), enabled);
}

// The row cheats change just what this row displays: they go through SetState with the stored
// encounter and setup, and touch neither the saved progress nor the event's state. The health bar
// is not refreshed, since SetupHp is not part of that path.
void BossEventElement::Cheat_SetActive() {
    SetState(State::Active, kCheatTimeLeft, encounter, menuSetup);
}

void BossEventElement::Cheat_SetDefeated() {
    SetState(State::Completed, kCheatTimeLeft, encounter, menuSetup);
}

void BossEventElement::Cheat_SetFailed() {
    SetState(State::Failed, kCheatTimeLeft, encounter, menuSetup);
}

void BossEventElement::Cheat_SetNotReached() {
    SetState(State::NotReached, kCheatTimeLeft, encounter, menuSetup);
}

// The view

void BossEventMenuView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, menuRoot, bossEventElementBlueprint, bossEventsRoot, eventTimeLeftText, eventMissedGroup,
                eventSuccessfulGroup, eventSuccessfulHeader, eventFailedGroup, eventActiveGroup, noEventAvailableGroup,
                eventAboutToStartGroup, cheatGroup, eventFailedText, eventFailedHeader, eventActiveHeader,
                cheatResetButton);
    GRIX_METHODS(archive, OnBackButtonPressed, Cheat_Reset, Cheat_SetStarting, Cheat_SetMissed, Cheat_SetVictory,
                 Cheat_SetFailed, Cheat_SetNoEvent, Cheat_SetActive);
}

// Stores the callbacks and hides the row template, which would otherwise stand in the list as a
// boss of its own. AddBoss switches each copy on again.
void BossEventMenuView::Init(std::function<void()> back, const MenuSetup* setup, MenuSystems* registry,
                             std::function<void()> cheatReset, OnCheatSetState cheatSetState) {
    onBack = std::move(back);
    menuSetup = setup;
    menuSystems = registry;
    onCheatReset = std::move(cheatReset);
    onCheatSetState = std::move(cheatSetState);
    bossEventElementBlueprint->SetActive(false);
}

// The pointers have to be dropped along with the nodes, because SetCheatsEnabled walks this list
// on each frame the screen is open.
void BossEventMenuView::Clear() {
    for (BossEventElement* boss : bosses) {
        boss->GetNode().Destroy();
    }
    bosses.clear();
}

// Makes one row from the template and returns null, adding nothing, if the copy has no
// BossEventElement. Rows are stored in the order of the calls; Show goes from the last boss to the
// first, so the front of the list is the final boss and not encounter 0.
BossEventElement* BossEventMenuView::AddBoss(const LiveEventEncounterProgressionData& liveEventEncounter,
                                             std::function<void()> onPlay, BossEventElement::State rowState,
                                             TimeSpan timeLeft, int currentHp, const std::string& lockedString) {
    auto* row =
        RenderUtil::InstantiateBlueprint<BossEventElement>(bossEventElementBlueprint.Get(), bossEventsRoot.Get());
    if (row == nullptr) {
        return nullptr;
    }
    row->GetNode().SetActive(true);
    row->Setup(LevelName(&liveEventEncounter), LevelIcon(liveEventEncounter), lockedString, std::move(onPlay));
    row->SetState(rowState, timeLeft, &liveEventEncounter, menuSetup);
    // Health is filled in just for a boss being fought or one whose window was missed; for other
    // states the bar keeps its template values.
    if (rowState == BossEventElement::State::Active || rowState == BossEventElement::State::Failed) {
        row->SetupHp(currentHp, liveEventEncounter.enemyHp);
    }
    bosses.push_back(row);
    return row;
}

// Exactly one state is current, and each part is switched by comparing against it, so calling this
// again with another state needs no reset. The failed and missed states share a header but have
// separate bodies.
void BossEventMenuView::SetEventState(State eventState, const LiveEventEncounterProgressionData* encounter) {
    eventSuccessfulGroup->SetActive(eventState == State::EventCompleted);
    eventSuccessfulHeader->SetActive(eventState == State::EventCompleted);
    eventFailedGroup->SetActive(eventState == State::EventFailed);
    eventMissedGroup->SetActive(eventState == State::EventMissed);
    eventFailedHeader->SetActive(eventState == State::EventFailed || eventState == State::EventMissed);
    eventActiveHeader->SetActive(eventState == State::EventActive);
    eventActiveGroup->SetActive(eventState == State::EventActive);
    eventAboutToStartGroup->SetActive(eventState == State::EventAboutToStart);
    noEventAvailableGroup->SetActive(eventState == State::NoEventAvailable);
    if (eventState == State::EventFailed && encounter != nullptr) {
        // The parameters are a member reused between calls, so the previous boss name is cleared
        // before the new one is added.
        localizationParameters.Clear();
        localizationParameters.AddParameter("boss_name", LevelName(encounter));
        eventFailedText->SetText(
            LocalizationUtil::GetString("term:boss_arena/event_failed_body", localizationParameters));
    }
}

// Zero or less reads as ended whatever hasStarted says, so a caller without an event can pass zero
// and still get a sensible text. Otherwise hasStarted chooses between "closes in" and "opens in".
void BossEventMenuView::SetEventTimeLeft(TimeSpan timeLeft, bool hasStarted) {
    if (timeLeft <= TimeSpan::Zero()) {
        eventTimeLeftText->SetText(LocalizationUtil::GetString("term:boss_arena/event_has_ended"));
        return;
    }
    eventTimeLeftText->SetText(
        TimeText(hasStarted ? "term:boss_arena/arena_closes_in" : "term:boss_arena/arena_opens_in", timeLeft));
}

// The menu calls this on each frame while open, so rows added since the last call are covered and
// a change of the setting shows without a rebuild.
void BossEventMenuView::SetCheatsEnabled(bool enabled) {
    SceneNodeExtensions::SetActiveNullSafe(cheatGroup.Get(), enabled);
    for (BossEventElement* boss : bosses) {
        boss->SetCheatsEnabled(enabled);
    }
}

void BossEventMenuView::OnBackButtonPressed() {
    if (onBack) {
        onBack();
    }
}

void BossEventMenuView::Cheat_Reset() {
    if (onCheatReset) {
        onCheatReset();
    }
}

// The state cheats below all pass through here to the menu's OnCheatSetState, which forces the
// state and shows the screen again; the view does not change itself.
void BossEventMenuView::CheatSetState(State state) {
    if (onCheatSetState) {
        onCheatSetState(state);
    }
}

void BossEventMenuView::Cheat_SetStarting() {
    CheatSetState(State::EventAboutToStart);
}

void BossEventMenuView::Cheat_SetMissed() {
    CheatSetState(State::EventMissed);
}

void BossEventMenuView::Cheat_SetVictory() {
    CheatSetState(State::EventCompleted);
}

void BossEventMenuView::Cheat_SetFailed() {
    CheatSetState(State::EventFailed);
}

void BossEventMenuView::Cheat_SetNoEvent() {
    CheatSetState(State::NoEventAvailable);
}

void BossEventMenuView::Cheat_SetActive() {
    CheatSetState(State::EventActive);
}

// The screen

void BossEventMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, bossEventMenuViewBlueprint, viewRoot);
}

void BossEventMenu::Init(MenuSystems& registry, const Universe* newUniverse, const GameConfig* newGameConfig,
                         UserProgression* newUserProgression, Settings* newSettings, const MenuSetup* newMenuSetup) {
    menuSystems = &registry;
    universe = newUniverse;
    gameConfig = newGameConfig;
    userProgression = newUserProgression;
    settings = newSettings;
    menuSetup = newMenuSetup;
    // The mode menu is looked up on this same node and may be absent. Without it IsOpen answers
    // false, so OnFrame does nothing, and Back, Close and OnPlayEncounter have no effect.
    gameModeMenu = OptionalRef<GameModeMenu>(GetNode().GetComponent<GameModeMenu>());
    if (gameModeMenu) {
        gameModeMenu->Init(registry, registry.menuReference.soundPlayer, {});
    }
    bossEventMenuViewBlueprint->SetActive(false);
}

// Asks the progression anew on each call instead of keeping the event, so the countdowns and the
// play button work with the current one. Null before Init has set the progression and the config.
std::shared_ptr<LiveEventProgressionData> BossEventMenu::GetLiveEvent() const {
    if (userProgression == nullptr || gameConfig == nullptr) {
        return nullptr;
    }
    return userProgression->userProgressionData.liveEvents.GetLiveEventOnLocation(
        gameConfig->standardLocations.bossEvent);
}

void BossEventMenu::Show(std::function<void()> back) {
    Show(std::move(back), GetLiveEvent());
}

// Rebuilds the whole screen, so it serves both for opening and for refreshing. The view itself is
// made on the first call and reused; its rows are thrown away and made again. The back callback is
// taken by value, which lets the refreshing callers pass the onBack member itself.
void BossEventMenu::Show(std::function<void()> back, std::shared_ptr<LiveEventProgressionData> liveEvent) {
    onBack = std::move(back);
    if (bossEventMenuView == nullptr) {
        bossEventMenuView =
            RenderUtil::InstantiateBlueprint<BossEventMenuView>(bossEventMenuViewBlueprint.Get(), viewRoot.Get());
        if (bossEventMenuView == nullptr) {
            return;
        }
        bossEventMenuView->GetNode().SetActive(true);
        bossEventMenuView->Init(Bind(this, [this] { Back(); }), menuSetup, menuSystems,
                                Bind(this, [this] { userProgression->liveEventsProgression->Cheat_ResetBossArena(); }),
                                Bind(this, [this](State state) { OnCheatSetState(state); }));
    }
    BossEventMenuView& view = *bossEventMenuView;
    view.Clear();
    eventState = State::NoEventAvailable;
    int defeated = 0;
    // Ends up as the first boss not yet beaten, whose name goes into the failed-event text; it
    // stays null once every boss is beaten.
    const LiveEventEncounterProgressionData* defeatedBoss = nullptr;

    // A forced "no event" also skips the rows, so the list is left empty. Other forced states
    // still build it from the real event.
    if (liveEvent != nullptr && !(forceEventState && forcedEventState == State::NoEventAvailable)) {
        TimeSpan timeLeft;
        int window = liveEvent->GetCurrentBossArenaTimeSlot(timeLeft);
        // Negative time left means the reported slot is already over, so the window moves on by
        // one. If slot 2 of three bosses has run out, window becomes 3 and any unbeaten boss
        // counts as too late.
        if (timeLeft < TimeSpan::Zero()) {
            ++window;
        }
        eventState = State::EventActive;
        const int bosses = static_cast<int>(liveEvent->encounters.size());
        const LocationsProgressionData& locations = userProgression->userProgressionData.locations;
        const LocationConfig* bossLocation = gameConfig->standardLocations.bossEvent;
        // Counts the beaten bosses from the first one up and stops at the first gap: with 0, 1 and
        // 3 completed the result is 2. That makes `defeated` also the index of the boss whose turn
        // it is.
        while (defeated < bosses && locations.HasCompletedEncounterOnce(bossLocation, defeated)) {
            ++defeated;
        }
        // The check for more than zero keeps an event without bosses from counting as won through
        // 0 == 0.
        if (bosses > 0 && defeated == bosses) {
            eventState = State::EventCompleted;
        }
        if (bosses == 0) {
            defeated = window;
        }
        bool progressSeen = false;
        for (int index = bosses - 1; index >= 0; --index) {
            const LiveEventEncounterProgressionData& boss = *liveEvent->encounters[static_cast<size_t>(index)];
            BossEventElement::State rowState = BossEventElement::State::NotReached;
            // Compares the next boss to beat with the current window. With three bosses and
            // defeated = 1, window 1 makes row 1 active, window 2 makes it failed because its time
            // has passed, and window 0 leaves it not reached. Row 0 is completed in each case and
            // row 2 not reached.
            if (index == defeated && index < window) {
                eventState = State::EventFailed;
                rowState = BossEventElement::State::Failed;
            } else if (index == defeated && index == window) {
                eventState = State::EventActive;
                rowState = BossEventElement::State::Active;
            } else if (index < defeated) {
                rowState = BossEventElement::State::Completed;
                progressSeen = true;
            }
            // Health that differs from the full amount shows that the player has fought this boss,
            // which counts as taking part even without a win.
            if (boss.currentEnemyHp != boss.enemyHp) {
                progressSeen = true;
            }
            // Separates "failed" from "missed" by whether the player took part, and may change its
            // answer as lower rows are visited. With defeated = 1, window = 2 and full health, row
            // 1 first gives missed; row 0 is then found completed and turns it into failed. With
            // nothing beaten or damaged it stays missed.
            if (eventState == State::EventFailed || eventState == State::EventMissed) {
                eventState = progressSeen ? State::EventFailed : State::EventMissed;
            }

            // The default lock text names the boss one step below. The index is held at 0 for the
            // first boss, which has none before it.
            StringReplaceParameters parameters;
            parameters.AddParameter(
                "boss_name", LevelName(liveEvent->encounters[static_cast<size_t>(std::max(0, index - 1))].get()));
            std::string locked = LocalizationUtil::GetString("term:boss_arena/defeat_previous_boss_first", parameters);
            // Window -1 stands for the time before the first slot and overrides whatever state was
            // worked out above. OnFrame relies on this state to count towards the start.
            if (window == -1) {
                eventState = State::EventAboutToStart;
            }
            // The next boss in line is held back only by time, so it gets a countdown in place of
            // the "defeat the previous boss" text. The time left in the current window is also the
            // wait for the next one; before the event it is the time until the start.
            if (index == defeated && rowState == BossEventElement::State::NotReached) {
                locked = TimeText("term:boss_arena/boss_unlocks_in",
                                  eventState == State::EventAboutToStart ? GetTimeTilEventStarts() : timeLeft);
            }
            // A level can require another location to be completed first. This comes after the
            // steps above so that its text and locked state win over them, even for a boss whose
            // window is open. The event's state is left as it was.
            if (boss.level != nullptr) {
                const LocationConfig* required =
                    GameConfigExtension::GetLocation(*gameConfig, boss.level->bossEventRequiredLocation.Get());
                if (required != nullptr && !locations.IsLocationCompletedOnce(required)) {
                    StringReplaceParameters world;
                    world.AddParameter("world_name",
                                       universe != nullptr ? universe->GetWorldName(required->world) : std::string());
                    locked = LocalizationUtil::GetString("term:boss_arena/defeat_boss_in_location_first", world);
                    rowState = BossEventElement::State::NotReached;
                }
            }
            // The row's callback holds the index and not the encounter, so a press looks the boss
            // up in the event that is current at that moment.
            view.AddBoss(boss, Bind(this, [this, index] { OnPlayEncounter(index); }), rowState, timeLeft,
                         boss.currentEnemyHp, locked);
        }
        if (defeated < bosses) {
            defeatedBoss = liveEvent->encounters[static_cast<size_t>(defeated)].get();
        }
    }
    // Replaces the event's state after the rows are built, so rows keep the states they earned.
    // The flag stays set, so later calls to Show are forced as well.
    if (forceEventState) {
        eventState = forcedEventState;
    }
    view.SetEventState(eventState, defeatedBoss);
    view.SetCheatsEnabled(settings != nullptr && settings->IsCheatMode());
    if (gameModeMenu) {
        const LifeToken life = Life();
        // The mode menu keeps this callback and may ask it after this screen is gone, so the life
        // token is tested before `this` is touched. A dead screen answers true and does not block
        // going back.
        gameModeMenu->Show(Bind(this, [this] { CallIfSet(onBack); }),
                           [life, this] { return !life.IsAlive() || CanBack(); });
    }
}

// Leaves through the mode menu, which was given onBack in Show, so the callback is not called here
// directly.
void BossEventMenu::Back() {
    if (gameModeMenu) {
        gameModeMenu->Back();
    }
}

void BossEventMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

// The mode menu decides this, not the view: the view object is kept between openings, so its
// existence says nothing about the screen being shown.
bool BossEventMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

bool BossEventMenu::CanBack() const {
    if (menuSystems == nullptr || !gameModeMenu) {
        return true;
    }
    ModalComponent* modal = const_cast<GameModeMenu&>(*gameModeMenu).GetModalComponent();
    return modal == nullptr || menuSystems->modalManager.IsModalOnTop(*modal);
}

// With no menu systems or frame to ask, the answer is "not covered", which keeps the view visible;
// CanBack likewise falls back to allowing the press.
bool BossEventMenu::IsCovered() const {
    if (menuSystems == nullptr || !gameModeMenu) {
        return false;
    }
    const ModalComponent* modal = const_cast<GameModeMenu&>(*gameModeMenu).GetModalComponent();
    return modal != nullptr && !menuSystems->modalManager.IsModalOnTopBelowTutorials(*modal, nullptr);
}

// Passes on the event's own answer. Show additionally moves the slot on by one when the time left
// is negative, so the two indices can differ there.
int BossEventMenu::GetCurrentTimeSlotEncounter(TimeSpan& timeLeft) const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent();
    if (liveEvent == nullptr) {
        timeLeft = TimeSpan::Zero();
        return -1;
    }
    return liveEvent->GetCurrentBossArenaTimeSlot(timeLeft);
}

// Zero without an event or an active slot, which SetEventTimeLeft shows as ended. Once the slot's
// end has passed the result is negative and reads the same way.
TimeSpan BossEventMenu::GetTimeLeftOfEvent() const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent();
    if (liveEvent == nullptr || !liveEvent->activeTimeSlot) {
        return TimeSpan::Zero();
    }
    return liveEvent->activeTimeSlot->end - TimeManager::ServerTimeUtc();
}

// Turns negative once the event has started, so callers compare with "zero or less" and do not
// wait for an exact zero that a frame could skip.
TimeSpan BossEventMenu::GetTimeTilEventStarts() const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent();
    if (liveEvent == nullptr || !liveEvent->activeTimeSlot || liveEvent->encounters.empty()) {
        return TimeSpan::Zero();
    }
    return liveEvent->activeTimeSlot->start - TimeManager::ServerTimeUtc();
}

void BossEventMenu::OnFrame() {
    if (bossEventMenuView == nullptr || !IsOpen()) {
        return;
    }
    if (eventState == State::EventAboutToStart) {
        const TimeSpan untilStart = GetTimeTilEventStarts();
        bossEventMenuView->SetEventTimeLeft(untilStart, false);
        // The start has been reached, so the rows and the event's state are worked out again;
        // without this the screen would go on showing the waiting state.
        if (untilStart <= TimeSpan::Zero()) {
            Show(onBack);
        }
    } else {
        bossEventMenuView->SetEventTimeLeft(GetTimeLeftOfEvent(), true);
    }
    bossEventMenuView->SetCheatsEnabled(settings != nullptr && settings->IsCheatMode());
    // The view gives way to a screen over it, and stays under the lessons that tell of it.
    bossEventMenuView->menuRoot->SetActive(!IsCovered());
}

// Does nothing if the event has gone, the index has no boss, or no encounter can be made, since a
// row may be older than the current event.
void BossEventMenu::OnPlayEncounter(int encounterIndex) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent();
    if (liveEvent == nullptr || liveEvent->GetEncounter(encounterIndex) == nullptr || !gameModeMenu) {
        return;
    }
    std::shared_ptr<Encounter> encounter =
        userProgression->userProgressionData.liveEvents.CreateEncounter(liveEvent.get(), encounterIndex);
    if (encounter == nullptr) {
        return;
    }
    const LiveEventEncounterProgressionData& boss = *liveEvent->GetEncounter(encounterIndex);
    // Maximum and starting health are set separately so that damage from earlier fights carries
    // over: a boss with 400 of 1000 left starts at 400 on a scale of 1000.
    encounter->enemyMaxHp = boss.enemyHp;
    encounter->enemyStartHp = boss.currentEnemyHp;
    // A boss whose fight is sold is started through its product, and the hero fights in the gear worn now.
    encounter->startEncounterProduct = boss.startEncounterProductCache;
    encounter->playerEquipment = userProgression->userProgressionData.hero.GetEquipmentMapCopy();
    encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    // The battle reopens this screen as it ends.
    gameModeMenu->OnPlay(encounter, settings, *userProgression,
                         [] {
                             // Captures nothing and names the screen by its type, so it does not
                             // depend on this menu object still existing when the battle ends.
                             ForceNavigation::ForceNavigate(std::type_index(typeid(BossEventMenu)),
                                                            static_cast<const UnitTypeConfig*>(nullptr));
                         },
                         {});
}

// Both fields have to be set before Show, which reads them while building the rows and again when
// it picks the final state.
void BossEventMenu::OnCheatSetState(State state) {
    forcedEventState = state;
    forceEventState = true;
    Show(onBack);
}

}  // namespace grix
