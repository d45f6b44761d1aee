/*
 * Lets the player edit the guild's defensive line-ups in rows, and sends them to the guild
 * challenge progression when applied. A tap on a slot opens a view of that one row with the unit
 * picker, and a swap made there changes the rows and not the record. Most of the flow hangs on
 * lineupsAlreadySaved: edits clear it, SaveDefensiveLineups sets it, closing asks the player while
 * it is false, and OnFrame mirrors it on the save button. Init must run before Show, and once the
 * preparation phase is over UpdateState locks the rows and closes the menu after a delay.
 */
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/ContentGeneration.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeDefensiveLineupRow.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "ui/collection/PregameHeroContributionStatsPanel.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"

namespace grix {

namespace {

// Units that the config does not know are dropped and the rest move up, so {A, unknown, C} becomes
// {A, C}. Such a row then counts as incomplete when the line-ups are saved.
std::vector<const UnitTypeConfig*> ToUnits(const std::vector<UnitInfo>& lineup, const GameConfig& gameConfig) {
    std::vector<const UnitTypeConfig*> units;
    for (const UnitInfo& unit : lineup) {
        if (const UnitTypeConfig* config = gameConfig.GetUnit(unit, true)) {
            units.push_back(config);
        }
    }
    return units;
}

}  // namespace

void GuildChallengePickDefensiveLineupMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, swipeToClose, timeLeftCooldownClock, lineupRows, buffRoot, noBuffsText,
                regularStatBuffIconBlueprint, unitSelectMenu, singleLineupView, lineUpOverviewView, selectedLineupRow,
                selectedLineupHeroContribution, saveButton);
    GRIX_METHODS(archive, HandleOnSaveButtonClicked, HandleOnCloseTapped);
}

// The pointers are stored first because InitOnce passes them on to the rows. Apart from
// soundPlayer and universe, which are just handed on, the arguments are kept by address and must
// outlive the menu.
void GuildChallengePickDefensiveLineupMenu::Init(MenuSystems& menus, const MenuSetup& setup,
                                                 UserProgression& progression, const GameConfig& config,
                                                 SoundPlayer* soundPlayer, const Universe& universe) {
    menuSystems = &menus;
    menuSetup = &setup;
    userProgression = &progression;
    gameConfig = &config;
    unitSelectMenu->Init(menus, setup, progression, config, soundPlayer);
    if (selectedLineupHeroContribution) {
        selectedLineupHeroContribution->Init(progression, config, setup, menus, universe);
        // The one line-up's panel shows under the picker: above it, its stats' breakdowns are a tap away.
        selectedLineupHeroContribution->StandOver(&unitSelectMenu->GetNode());
    }
    selectedLineupRow->Init(setup, progression, config, menus, universe, false, nullptr);
    InitOnce(universe);
    GetNode().SetActive(false);
}

void GuildChallengePickDefensiveLineupMenu::InitOnce(const Universe& universe) {
    // Init may run more than once, but the subscriptions below must not be repeated, or one tap
    // would run its handler twice.
    if (wasInitializedOnce) {
        return;
    }
    wasInitializedOnce = true;
    for (size_t i = 0; i < lineupRows.size(); ++i) {
        GuildChallengeDefensiveLineupRow& row = *lineupRows[i];
        row.Init(*menuSetup, *userProgression, *gameConfig, *menuSystems, universe, false, nullptr);
        // Copied for each pass so that every lambda keeps its own number. The slot handler
        // captures the row object itself, which has to live as long as the subscription.
        const int index = static_cast<int>(i);
        row.onSlotClicked.Subscribe(this, [this, &row](UnitSlot* slot) { HandleOnSlotClicked(row, slot); });
        row.onClearClicked.Subscribe(this, [this, index] { HandleLineupCleared(index); });
        row.onAutoPickClicked.Subscribe(this, [this, index] { HandleAutoPick(index); });
    }
    unitSelectMenu->onUnitSwap.Subscribe(this, &GuildChallengePickDefensiveLineupMenu::HandleOnUnitSwapped);
    unitSelectMenu->onBack = [this] { CloseSingleLineupView(); };
    // The two callbacks split the closing: the first may still ask about unapplied changes, the
    // second tidies up once the sheet is gone.
    swipeToClose->onClose = [this] { HandleOnSwipeToCloseClose(); };
    swipeToClose->onClosed = [this] { HandleOnSwipeToCloseClosed(); };
}

// Null covers both a missing event and an event without a guild challenge. The record belongs to
// the event, so the pointer is good until liveEvent is replaced.
GuildChallengeProgressionData* GuildChallengePickDefensiveLineupMenu::Record() const {
    return liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
}

// Any phase other than Preparation locks the rows, the unknown one included, unless the menu was
// opened as a cheat. Without a record it reports unlocked, so callers that need the record have to
// test for it themselves.
bool GuildChallengePickDefensiveLineupMenu::IsLineupsLocked() const {
    const GuildChallengeProgressionData* record = Record();
    if (record == nullptr) {
        return false;
    }
    return record->GetState().phase != GuildChallengePhase::Preparation && !isCheat;
}

// Opens the menu on the line-ups in the record. The event is stored even when there is nothing to
// show, in which case the menu stays as it was.
void GuildChallengePickDefensiveLineupMenu::Show(const std::shared_ptr<LiveEventProgressionData>& newLiveEvent,
                                                 std::shared_ptr<Encounter> newEncounter, bool cheat) {
    liveEvent = newLiveEvent;
    const GuildChallengeProgressionData* record = Record();
    if (record == nullptr || !record->GetDefensiveLineup()) {
        return;
    }
    isOpen = true;
    lineupsAlreadySaved = true;
    // What the record holds at opening. UpdateState compares later records with this to notice
    // when a stored set has not been kept.
    savedLineupIds = RecordLineupIds();
    // Has to precede ShowDefensiveLineupRows, which asks IsLineupsLocked; the encounter likewise
    // has to precede SetupPlayerBuffs.
    isCheat = cheat;
    encounter = std::move(newEncounter);
    // Puts the overview back in front before the node becomes active, whatever view was up last
    // time.
    CloseSingleLineupView();
    GetNode().SetActive(true);

    ShowDefensiveLineupRows();

    if (timeLeftCooldownClock) {
        // Held at zero once the phase is over: an end 10 seconds in the past would otherwise count
        // down from minus 10 seconds.
        const TimeSpan left = std::max(TimeSpan(), record->preparationPhaseEndsOn - TimeManager::ServerTimeUtc());
        timeLeftCooldownClock->ShowCountdown(left, [](const std::string& first, const std::string& second) {
            StringReplaceParameters parameters;
            parameters.AddParameter("time_remaining", TimeStringUtil::OneLineFormat(first, second));
            return LocalizationUtil::GetString("guild_challenge/pick_lineups", parameters);
        });
    }
    SetupPlayerBuffs(*buffRoot);

    menuSystems->modalManager.ShowDirection(*this, std::string(uiTrackingId), modalDepth, false, Direction::Up,
                                            ModalGroup::SlideUps);
    swipeToClose->Open(true, false);
    saveButton->SetAutoUpdateOnline(true, menuSystems->services.gameEventService);
    // Saving costs nothing: the button's caption says whether there is anything to apply, with no price under it.
    saveButton->SetCost(0, -1, "");
    saveButton->HidePrice(true);
    // Deliberately the opposite of the real state, so that the next OnFrame sees a difference and
    // writes the button's caption.
    shownSaved = !lineupsAlreadySaved;
}

// Fills the rows from the record, which overwrites edits that were not applied.
void GuildChallengePickDefensiveLineupMenu::ShowDefensiveLineupRows() {
    const GuildChallengeProgressionData* record = Record();
    const std::optional<std::vector<std::vector<UnitInfo>>> lineups =
        record != nullptr ? record->GetDefensiveLineup() : std::nullopt;
    if (!lineups) {
        return;
    }
    const bool locked = IsLineupsLocked();
    // Stops at the shorter of the two lists, so neither a surplus line-up nor a surplus row is
    // read out of range.
    for (size_t i = 0; i < lineups->size() && i < lineupRows.size(); ++i) {
        lineupRows[i]->Show(static_cast<int>(i), ToUnits((*lineups)[i], *gameConfig), !locked, false);
    }
}

// Rebuilds the buff icons under root and returns whether there is any effect to show.
bool GuildChallengePickDefensiveLineupMenu::SetupPlayerBuffs(Node& root) {
    // The icons of an earlier call would otherwise remain beside the new ones.
    RenderUtil::DestroyChildren(&root);
    // The encounter's own location comes first; the standard guild challenge location stands in
    // when there is no encounter or it has no location.
    const LocationConfig* location = encounter != nullptr && encounter->location != nullptr
                                         ? encounter->location
                                         : gameConfig->standardLocations.guildChallenge;
    bool hasEffect = false;
    if (location != nullptr) {
        const BuffsProgressionData::Buffs buffs = userProgression->userProgressionData.buffs.GetAvailableBuffs(
            location, location->GetGameMode(), TimeManager::ServerTimeUtc());
        const SimpleBuffEffect effect(BuffConfig::GetTotalEffect(buffs));
        hasEffect = effect.HasEffect();
        const Node* icon =
            regularStatBuffIconBlueprint ? regularStatBuffIconBlueprint.Get() : menuSetup->statBuffIcon.Get();
        if (hasEffect && icon != nullptr) {
            UIUtils::SetupBuffEffects(&effect, root, *menuSetup, *icon);
        }
    }
    if (noBuffsText) {
        // Also shown when no location was found at all, as hasEffect is still false then.
        noBuffsText->SetActive(!hasEffect);
    }
    return hasEffect;
}

// OnFrame asks this each frame, so the sheet cannot be swiped away while the unit picker is open
// over it.
bool GuildChallengePickDefensiveLineupMenu::CanSwipe() const {
    return !unitSelectMenu->IsOpen();
}

void GuildChallengePickDefensiveLineupMenu::HandleOnSlotClicked(GuildChallengeDefensiveLineupRow& row,
                                                                UnitSlot* unitSlot) {
    // Taps are ignored until the sheet has fully opened.
    if (unitSlot == nullptr || !swipeToClose->IsFullyOpen()) {
        return;
    }
    // Set before the picker opens, because the callback handed to it uses this index to leave out
    // the row being edited.
    currentLineupIndex = row.GetLineupIndex();
    const UnitSlotData& slot = unitSlot->Data();
    ShowSingleLineupView(row, slot.unit);
    // The picker is given a blank encounter, while the contribution figures and the swaps use the
    // one passed to Show.
    unitSelectMenu->Show(slot.unitElement, std::make_shared<Encounter>(), slot.unit, true,
                         [this](const std::string& unitId) { return GetLineupIndex(unitId); });
}

// Shows a copy of one row next to its contribution figures. With a creature in the tapped slot the
// figures come with its portrait; an empty slot has no element to pass, so the plain figures are
// shown.
void GuildChallengePickDefensiveLineupMenu::ShowSingleLineupView(GuildChallengeDefensiveLineupRow& row,
                                                                 const UnitTypeConfig* unitOnSlot) {
    singleLineupView->SetActive(true);
    if (selectedLineupHeroContribution) {
        const std::vector<const UnitTypeConfig*> lineup = row.GetCurrentLineup();
        const LocationConfig* location = gameConfig->standardLocations.guildChallenge;
        if (unitOnSlot != nullptr) {
            selectedLineupHeroContribution->UpdateContributionsWithPortrait(lineup, unitOnSlot->element, false,
                                                                            location, encounter.get());
        } else {
            selectedLineupHeroContribution->UpdateContributions(lineup, location, encounter.get());
        }
        selectedLineupHeroContribution->Show();
    }
    selectedLineupRow->Show(row);
    // The view's own panel, with the creature's portrait, stands for the copied row's: its figures shown once.
    if (selectedLineupHeroContribution && selectedLineupRow->statsPanel &&
        selectedLineupRow->statsPanel.Get() != selectedLineupHeroContribution.Get()) {
        selectedLineupRow->statsPanel->Hide();
    }
    // This is the row in the overview and not its copy, so HandleOnUnitSwapped edits the row that
    // is later saved.
    currentlyActiveRow = &row;
    lineUpOverviewView->SetActive(false);
}

// Show and the closing handler also call this as a plain reset, so it has to work when the single
// view is not open.
void GuildChallengePickDefensiveLineupMenu::CloseSingleLineupView() {
    if (selectedLineupHeroContribution) {
        selectedLineupHeroContribution->Hide();
    }
    singleLineupView->SetActive(false);
    lineUpOverviewView->SetActive(true);
    selectedLineupRow->ReleaseUnitViews(true);
}

// Tells the picker which other line-up holds a unit, or -1 for none. While row 0 is edited, a unit
// in row 2 gives 2, and one found only in row 0 gives -1. The loop does not stop at a match, so
// the last of several rows would win.
int GuildChallengePickDefensiveLineupMenu::GetLineupIndex(const std::string& unitId) const {
    int found = -1;
    for (const Ref<GuildChallengeDefensiveLineupRow>& row : lineupRows) {
        if (row->GetLineupIndex() == currentLineupIndex) {
            continue;
        }
        const std::vector<const UnitTypeConfig*> lineup = row->GetCurrentLineup();
        if (std::ranges::any_of(lineup, [&](const UnitTypeConfig* unit) { return unit->id == unitId; })) {
            found = row->GetLineupIndex();
        }
    }
    return found;
}

void GuildChallengePickDefensiveLineupMenu::HandleOnUnitSwapped(const UnitTypeConfig* oldUnit,
                                                                const UnitTypeConfig* newUnit) {
    // Picking the creature already in the slot changes nothing, and returning here keeps the
    // line-ups marked as saved. The null tests come first because either side of a swap may be
    // missing, for example the old unit of an empty slot.
    if (oldUnit != nullptr && newUnit != nullptr && oldUnit->id == newUnit->id) {
        return;
    }
    if (currentlyActiveRow == nullptr) {
        return;
    }
    currentlyActiveRow->ReplaceUnit(newUnit, encounter.get());
    // The other rows are told of both units, as the new one may have been standing in one of them.
    for (const Ref<GuildChallengeDefensiveLineupRow>& row : lineupRows) {
        if (row.Get() != currentlyActiveRow) {
            row->RemoveUnit(oldUnit, newUnit, encounter.get());
        }
    }
    lineupsAlreadySaved = false;
}

void GuildChallengePickDefensiveLineupMenu::HandleLineupCleared(int lineupIndex) {
    // The index is checked against the rows before it is cast to an unsigned type, where -1 would
    // become a huge number.
    if (IsLineupsLocked() || lineupIndex < 0 || lineupIndex >= static_cast<int>(lineupRows.size())) {
        return;
    }
    // Clearing alone is nothing to apply.
    lineupRows[static_cast<size_t>(lineupIndex)]->Show(lineupIndex, {}, true, true);
}

// Fills one row with the strongest creatures that are still free. For row 1 that leaves out the
// exhausted units and whatever stands in the other rows, so no creature is picked into two
// line-ups.
void GuildChallengePickDefensiveLineupMenu::HandleAutoPick(int lineupIndex) {
    if (IsLineupsLocked() || lineupIndex < 0 || lineupIndex >= static_cast<int>(lineupRows.size())) {
        return;
    }
    std::vector<std::string> excluded;
    if (liveEvent != nullptr) {
        if (const std::optional<std::vector<std::string>> exhausted = liveEvent->GetExhaustedUnitsNow()) {
            excluded = *exhausted;
        }
    }
    for (size_t i = 0; i < lineupRows.size(); ++i) {
        if (static_cast<int>(i) == lineupIndex) {
            continue;
        }
        for (const UnitTypeConfig* unit : lineupRows[i]->GetCurrentLineup()) {
            // The exclusion goes by the asset's id, and a unit without an asset adds nothing to
            // the list.
            if (const UnitType* asset = unit->GetUnitAsset()) {
                excluded.push_back(asset->data.id);
            }
        }
    }
    GuildChallengeDefensiveLineupRow& row = *lineupRows[static_cast<size_t>(lineupIndex)];
    std::vector<const UnitTypeConfig*> lineup = row.GetCurrentLineup();
    const LineupRestriction noRestriction;
    // Works on a copy of the row's line-up, which is passed in with whatever it already holds; the
    // row changes only through the Show that follows.
    UnitUtils::FillLineupWithMostPowerfulCreatures(lineup, &noRestriction, *gameConfig,
                                                   userProgression->userProgressionData, encounter.get(), &excluded);
    row.Show(lineupIndex, lineup, !IsLineupsLocked(), true);
    lineupsAlreadySaved = false;
}

// Goes row by row, and each pick reads the rows as they stand by then. Two incomplete rows
// therefore do not receive the same creature, since the second excludes what the first was just
// given.
void GuildChallengePickDefensiveLineupMenu::FillAllIncompleteLineups() {
    for (size_t i = 0; i < lineupRows.size(); ++i) {
        if (lineupRows[i]->GetCurrentLineup().size() != GuildChallengeProgression::EXPECTED_UNITS_PER_LINEUP) {
            HandleAutoPick(static_cast<int>(i));
        }
    }
}

std::vector<std::vector<std::string>> GuildChallengePickDefensiveLineupMenu::RowLineupIds() const {
    std::vector<std::vector<std::string>> ids;
    for (const Ref<GuildChallengeDefensiveLineupRow>& row : lineupRows) {
        std::vector<std::string>& lineup = ids.emplace_back();
        for (const UnitTypeConfig* unit : row->GetCurrentLineup()) {
            lineup.push_back(unit->id);
        }
        // Sorted so that the order inside a line-up does not matter: {c, a, b} and {a, c, b} both
        // become {a, b, c}. The order of the line-ups still counts.
        std::ranges::sort(lineup);
    }
    return ids;
}

// Has the same shape and sorting as RowLineupIds, so the two can be compared directly. An empty
// result means that there is no record or that it holds no defensive line-ups.
std::vector<std::vector<std::string>> GuildChallengePickDefensiveLineupMenu::RecordLineupIds() const {
    std::vector<std::vector<std::string>> ids;
    const GuildChallengeProgressionData* record = Record();
    const std::optional<std::vector<std::vector<UnitInfo>>> lineups =
        record != nullptr ? record->GetDefensiveLineup() : std::nullopt;
    if (!lineups) {
        return ids;
    }
    for (const std::vector<UnitInfo>& units : *lineups) {
        std::vector<std::string>& lineup = ids.emplace_back();
        for (const UnitInfo& unit : units) {
            lineup.push_back(unit.unitId);
        }
        std::ranges::sort(lineup);
    }
    return ids;
}

// Locked or already saved line-ups skip the block and are just marked as saved. For a cheat the
// rows are filled up and marked, but nothing is sent.
void GuildChallengePickDefensiveLineupMenu::SaveDefensiveLineups() {
    if (!IsLineupsLocked() && !lineupsAlreadySaved) {
        // Must come before the rows are collected, or the gaps would be collected too and fail the
        // completeness test.
        FillAllIncompleteLineups();
        std::vector<std::vector<const UnitTypeConfig*>> lineups;
        for (const Ref<GuildChallengeDefensiveLineupRow>& row : lineupRows) {
            lineups.push_back(row->GetCurrentLineup());
        }
        if (!isCheat) {
            // The service takes only three full line-ups; what it would refuse stays to be applied.
            const bool complete = lineups.size() == GuildChallengeProgression::EXPECTED_NUM_LINEUPS &&
                                  std::ranges::all_of(lineups, [](const auto& lineup) {
                                      return lineup.size() == GuildChallengeProgression::EXPECTED_UNITS_PER_LINEUP;
                                  });
            // This return and the one after sending leave lineupsAlreadySaved false, which keeps
            // the save button enabled for another try.
            if (!complete) {
                return;
            }
            userProgression->guildChallengeProgression->SetDefensiveLineups(liveEvent.get(), lineups);
            // The service stores what it sends; line-ups it refused stay to be applied again.
            if (RecordLineupIds() != RowLineupIds()) {
                return;
            }
            // From now on UpdateState measures new records against this set.
            savedLineupIds = RowLineupIds();
        }
    }
    lineupsAlreadySaved = true;
}

// Applying saves and then runs onDone, while discarding runs onDone alone. onDone also follows a
// save that did not go through, so the caller carries on either way.
void GuildChallengePickDefensiveLineupMenu::ShowSaveDefensiveLineupsDialog(std::function<void()> onDone) {
    MessagePopup* popup = menuSystems->GetMessagePopup();
    // With no popup to ask in, the caller continues at once and nothing is saved.
    if (popup == nullptr) {
        onDone();
        return;
    }
    popup->Show(LocalizationUtil::GetString("guild_challenge/defensive_lineup_modified"), true,
                Bind(this,
                     [this, onDone] {
                         SaveDefensiveLineups();
                         onDone();
                     }),
                onDone, true, "buttons/apply", "buttons/discard", true, false, 0, false);
}

// Closes directly when nothing is pending; otherwise Close waits for the player's answer in the
// dialog.
void GuildChallengePickDefensiveLineupMenu::HandleOnCloseTapped() {
    if (lineupsAlreadySaved) {
        Close();
        return;
    }
    ShowSaveDefensiveLineupsDialog(Bind(this, [this] { Close(); }));
}

void GuildChallengePickDefensiveLineupMenu::Close() {
    // Once isOpen is false a second request, such as the delayed one from HideRoutine, does not
    // hide the sheet again.
    if (isOpen) {
        swipeToClose->Hide(true);
    }
}

// With changes pending, isOpen falls only after the dialog has been answered.
void GuildChallengePickDefensiveLineupMenu::HandleOnSwipeToCloseClose() {
    if (!lineupsAlreadySaved) {
        ShowSaveDefensiveLineupsDialog(Bind(this, [this] { isOpen = false; }));
        return;
    }
    isOpen = false;
}

// Puts everything back for the next Show: the picker is left, the clock stopped and the rows' unit
// views released while the node goes inactive.
void GuildChallengePickDefensiveLineupMenu::HandleOnSwipeToCloseClosed() {
    CloseSingleLineupView();
    unitSelectMenu->Back();
    if (timeLeftCooldownClock) {
        timeLeftCooldownClock->Stop();
    }
    for (const Ref<GuildChallengeDefensiveLineupRow>& row : lineupRows) {
        row->ReleaseUnitViews(true);
    }
    // Repeated here because the sheet may be gone before the dialog has cleared the flag.
    isOpen = false;
    GetNode().SetActive(false);
}

// The event is replaced even while the menu is hidden; the rest applies only when it is visible
// and has a record.
void GuildChallengePickDefensiveLineupMenu::UpdateState(const std::shared_ptr<LiveEventProgressionData>& newLiveEvent) {
    liveEvent = newLiveEvent;
    const GuildChallengeProgressionData* record = Record();
    if (!GetNode().IsActiveInHierarchy() || record == nullptr) {
        return;
    }
    // A set that the server refused comes back with its state: what the player applied is to apply again.
    if (lineupsAlreadySaved && !isCheat && !savedLineupIds.empty() && RecordLineupIds() != savedLineupIds) {
        // The rows are not redrawn here, so they still hold the player's picks, and OnFrame offers
        // to apply them again.
        lineupsAlreadySaved = false;
    }
    // The flag keeps further updates during the delay from starting a second routine.
    if (!inHideRoutine && record->GetState().phase != GuildChallengePhase::Preparation) {
        if (singleLineupView->IsActive()) {
            CloseSingleLineupView();
        }
        // Drawn again from the record, so the player sees the line-ups that count, now locked,
        // until the sheet closes.
        ShowDefensiveLineupRows();
        StartRoutine(HideRoutine(), "Hide");
    }
}

engine::Routine GuildChallengePickDefensiveLineupMenu::HideRoutine() {
    inHideRoutine = true;
    co_await engine::Wait::Seconds(kHideDelay);
    // Does nothing if the player has closed the sheet during the wait.
    Close();
    inHideRoutine = false;
}

// The handlers only flip lineupsAlreadySaved; the button and the swipe follow from here, so an
// edit needs no call to update them.
void GuildChallengePickDefensiveLineupMenu::OnFrame() {
    swipeToClose->SetEnabled(CanSwipe());
    saveButton->SetInteractable(!lineupsAlreadySaved);
    // The caption is looked up and set only when the state has changed, not in each frame.
    if (shownSaved != lineupsAlreadySaved) {
        shownSaved = lineupsAlreadySaved;
        if (saveButton->text) {
            saveButton->text->SetText(
                LocalizationUtil::GetString(lineupsAlreadySaved ? "buttons/saved" : "buttons/apply"));
        }
    }
}

}  // namespace grix
