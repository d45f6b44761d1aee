/*
 * Keeps one line-up in slotDatas and pushes it to the view, the hero contributions, the team power
 * and the two buttons, in that order, on Show, ReplaceUnit and RemoveUnit. Init has to come first,
 * because the later steps read the config and progression pointers it stores. Team power is held
 * as two numbers, the one last put on the label and the one to reach, so a change made while the
 * label is inactive is played by OnEnable. The asset group names depend on the line-up index and
 * the bundle tag, and the names in use are remembered so they can be unloaded after the index has
 * changed.
 */
#include "features/guildchallenge/screens/GuildChallengeDefensiveLineupRow.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/ContentGeneration.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/units/screens/FilteredUnitView.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progression/UserProgression.h"
#include "ui/collection/PregameHeroContributionStatsPanel.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

// The index in this array is the slot position used in the asset group names, so RED is position 0
// and PURPLE position 3. Reordering it moves the slots and renames their groups together.
constexpr UnitElement kSlotOrder[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};

}  // namespace

void GuildChallengeDefensiveLineupRow::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, statsPanel, filteredUnitView, teamPowerText, lineupText, autoPickButton, clearButton,
                popupTextContainer);
    GRIX_METHODS(archive, HandleOnAutoPickClicked, HandleOnClearClicked);
}

// Stores the addresses of the setup, progression and config, so these objects must outlive the
// row.
void GuildChallengeDefensiveLineupRow::Init(const MenuSetup& setup, UserProgression& progression,
                                            const GameConfig& config, MenuSystems& menuSystems,
                                            const Universe& universe, bool openInfoOnClick,
                                            ViewSemaphore* viewSemaphore) {
    menuSetup = &setup;
    userProgression = &progression;
    gameConfig = &config;
    filteredUnitView->Init(setup, progression, config, &menuSystems, openInfoOnClick, viewSemaphore);
    // Unsubscribing first lets Init run more than once without a tap being reported twice.
    filteredUnitView->onSlotClicked.Unsubscribe(this, &GuildChallengeDefensiveLineupRow::OnSlotTapped);
    filteredUnitView->onSlotClicked.Subscribe(this, &GuildChallengeDefensiveLineupRow::OnSlotTapped);
    filteredUnitView->onUnitClicked.Unsubscribe(this, &GuildChallengeDefensiveLineupRow::OnUnitTapped);
    filteredUnitView->onUnitClicked.Subscribe(this, &GuildChallengeDefensiveLineupRow::OnUnitTapped);
    if (statsPanel) {
        statsPanel->Init(progression, config, setup, menuSystems, universe);
    }
}

// Line-up 2, position 1 gives "guild-challenge-defensive-lineup-row_2_1", and the copy row adds
// "_copy". The tag keeps the copy's groups apart from those of the row it mirrors, so unloading
// one does not name the other's.
std::string GuildChallengeDefensiveLineupRow::SlotAssetGroup(int position) const {
    return fmt::format("{}_{}_{}{}", rowMainAssetBundleGroup, lineupIndex, position, bundleTag);
}

void GuildChallengeDefensiveLineupRow::Show(int newLineupIndex, const std::vector<const UnitTypeConfig*>& units,
                                            bool canChange, bool showDiff) {
    // Set before InitSlots, which builds the new group names from it. The old groups are still
    // unloaded correctly, because their names were stored as text when they were made.
    lineupIndex = newLineupIndex;
    InitSlots(canChange);
    // A later unit of an element takes the slot from an earlier one.
    for (const UnitTypeConfig* unit : units) {
        if (unit == nullptr) {
            continue;
        }
        for (UnitSlotData& slot : slotDatas) {
            if (slot.unitElement == unit->element) {
                slot.unit = unit;
            }
        }
    }
    StringReplaceParameters parameters;
    // The stored index counts from 0 and the label from 1, so line-up 0 reads as 1.
    parameters.AddParameter("index", lineupIndex + 1);
    lineupText->SetText(LocalizationUtil::GetString("guild_challenge/lineup_with_index", parameters));
    PopulateView();
    UpdateContributions(units, UnitElement::NONE, showDiff, nullptr);
    if (statsPanel) {
        statsPanel->Show();
    }
    UpdateTeamPower(units, showDiff);
    UpdateClearAutoPickButton(units);
}

void GuildChallengeDefensiveLineupRow::Show(const GuildChallengeDefensiveLineupRow& rowToCopy) {
    // The tag must be in place before the other Show builds any group name. It is not reset here,
    // so this row keeps the tag from then on.
    bundleTag = "_copy";
    Show(rowToCopy.GetLineupIndex(), rowToCopy.GetCurrentLineup(), true, false);
}

// Builds the same names, in the same slot order, that InitSlots recorded for unloading.
void GuildChallengeDefensiveLineupRow::PopulateView() {
    std::vector<std::string> groups;
    for (size_t position = 0; position < slotDatas.size(); ++position) {
        groups.push_back(SlotAssetGroup(static_cast<int>(position)));
    }
    filteredUnitView->Populate(slotDatas, false, groups, {}, {}, {}, CrestType::Normal, nullptr, {}, true);
}

// Releases the old views and groups before the slots are rebuilt, then leaves four empty slots
// that Show fills by element.
void GuildChallengeDefensiveLineupRow::InitSlots(bool canChange) {
    ReleaseUnitViews(false);
    slotDatas.clear();
    int position = 0;
    for (const UnitElement element : kSlotOrder) {
        slotDatas.push_back(
            {.unitElement = element, .enabled = true, .isAllowedToSwitchUnit = canChange, .isEligibleCreature = true});
        // Recorded for empty slots too, so a unit that ReplaceUnit puts there later loads under a
        // name that is already listed for unloading.
        loadedAssetBundleGroups.push_back(SlotAssetGroup(position++));
    }
}

// The views go before the groups their assets came from. With alsoClear the slots lose their units
// but keep their elements and flags; without it GetCurrentLineup still returns the line-up. The
// name list is emptied, so a second call does not unload the same groups again.
void GuildChallengeDefensiveLineupRow::ReleaseUnitViews(bool alsoClear) {
    filteredUnitView->ReleaseUnitViews();
    if (alsoClear) {
        for (UnitSlotData& slot : slotDatas) {
            slot.unit = nullptr;
        }
    }
    GrixAssets::UnloadAssetBundleGroups(loadedAssetBundleGroups);
    loadedAssetBundleGroups.clear();
}

// Keeps a null for an empty slot, so the index in the result equals the slot position, unlike
// GetCurrentLineup.
std::vector<const UnitTypeConfig*> GuildChallengeDefensiveLineupRow::SlotUnits() const {
    std::vector<const UnitTypeConfig*> units;
    for (const UnitSlotData& slot : slotDatas) {
        units.push_back(slot.unit);
    }
    return units;
}

std::vector<const UnitTypeConfig*> GuildChallengeDefensiveLineupRow::GetCurrentLineup() const {
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitSlotData& slot : slotDatas) {
        if (slot.unit != nullptr) {
            lineup.push_back(slot.unit);
        }
    }
    return lineup;
}

void GuildChallengeDefensiveLineupRow::UpdateContributions(const std::vector<const UnitTypeConfig*>& units,
                                                           UnitElement highlighted, bool showDiff,
                                                           const Encounter* encounter) {
    if (!statsPanel) {
        return;
    }
    // Drops the gaps that SlotUnits leaves, so the panel receives real units only.
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr) {
            lineup.push_back(unit);
        }
    }
    statsPanel->UpdateContributions(lineup, highlighted, showDiff, gameConfig->standardLocations.guildChallenge,
                                    encounter);
}

// Recomputes the power from the given units. Without showChange the label and both stored numbers
// jump to it; with showChange just the target moves and the label counts up or down to it.
void GuildChallengeDefensiveLineupRow::UpdateTeamPower(const std::vector<const UnitTypeConfig*>& units,
                                                       bool showChange) {
    RenderUtil::DestroyChildren(popupTextContainer.Get());
    // Empty slots count for nothing; the power is normalised to a full line-up.
    std::vector<UnitConfig> configs;
    for (const UnitTypeConfig* unit : units) {
        if (unit == nullptr) {
            continue;
        }
        // A unit for which no config can be made from the progression is left out of the power, as
        // an empty slot is.
        if (std::optional<UnitConfig> config = UnitConfigFactory::CreateFromProgression(
                unit, userProgression->userProgressionData, *gameConfig, nullptr, true)) {
            configs.push_back(std::move(*config));
        }
    }
    const HeroStats stats = userProgression->userProgressionData.hero.GetHeroStatsIncludingBuffsEquipmentUnits(
        GameMode::TeamChallenge, configs);
    const int power =
        UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(configs, stats.stats, *gameConfig, true);
    if (showChange) {
        teamPowerToTransitionTo = power;
        // At a shown power of 1000 and a new one of 1200, an active label counts to 1200 at once.
        // An inactive one keeps 1000 and a target of 1200 until OnEnable starts the count.
        if (teamPowerText->GetNode().IsActiveInHierarchy()) {
            TransitionTeamPower();
        }
        return;
    }
    teamPowerText->SetText(std::to_string(power));
    currentTeamPower = power;
    teamPowerToTransitionTo = power;
}

// Does nothing when the number shown is already the target, which also covers OnEnable on a row
// that was never shown, where both are 0.
void GuildChallengeDefensiveLineupRow::TransitionTeamPower() {
    if (currentTeamPower == teamPowerToTransitionTo || !teamPowerText) {
        return;
    }
    const int old = currentTeamPower;
    // Moved on before the count has finished, so a repeated call does not start it again and
    // OnDisable can write the end value.
    currentTeamPower = teamPowerToTransitionTo;
    UIUtils::ChangeText(*teamPowerText, old, currentTeamPower, kPowerCountDuration, kPowerCountDelay);
    const int difference = currentTeamPower - old;
    if (menuSetup != nullptr) {
        // A negative number brings its own minus sign, so just the plus is added: 1000 to 1200
        // shows "+200", 1200 to 1000 shows "-200".
        UIUtils::TextChangePopup(popupTextContainer->Position(), 0,
                                 difference > 0 ? "+" + std::to_string(difference) : std::to_string(difference),
                                 *popupTextContainer, *menuSetup);
    }
}

void GuildChallengeDefensiveLineupRow::FinishTeamPowerTransition() {
    RenderUtil::DestroyChildren(popupTextContainer.Get());
    // The running count has to stop before the text is set, or its next step would overwrite the
    // final number.
    teamPowerText->StopAllRoutines();
    teamPowerText->SetText(std::to_string(teamPowerToTransitionTo));
}

// Disabling can cut a count short, so the label gets the number the count was heading for instead
// of one in between. A target set while the label was inactive is left pending for the next
// OnEnable.
void GuildChallengeDefensiveLineupRow::OnDisable() {
    if (teamPowerText) {
        teamPowerText->StopAllRoutines();
        teamPowerText->SetText(std::to_string(currentTeamPower));
    }
    if (popupTextContainer) {
        RenderUtil::DestroyChildren(popupTextContainer.Get());
    }
}

// Listeners run before the count is finished, so if one of them changes the line-up, the count it
// starts is also brought to its end at once.
void GuildChallengeDefensiveLineupRow::OnSlotTapped(UnitSlot* slot) {
    onSlotClicked(slot);
    FinishTeamPowerTransition();
}

void GuildChallengeDefensiveLineupRow::OnUnitTapped(UnitCard* card) {
    onUnitClicked(card);
    FinishTeamPowerTransition();
}

// Shows one of the two buttons: clear as soon as one unit with a non-empty id is present,
// otherwise auto-pick, which includes an empty list.
void GuildChallengeDefensiveLineupRow::UpdateClearAutoPickButton(const std::vector<const UnitTypeConfig*>& units) {
    const bool anyUnit =
        std::ranges::any_of(units, [](const UnitTypeConfig* unit) { return unit != nullptr && !unit->id.empty(); });
    if (clearButton) {
        clearButton->SetActive(anyUnit);
    }
    if (autoPickButton) {
        autoPickButton->SetActive(!anyUnit);
    }
}

// Puts the unit in the slot of its element, overwriting whatever was there, and redraws just that
// slot. Null changes nothing.
void GuildChallengeDefensiveLineupRow::ReplaceUnit(const UnitTypeConfig* newUnit, const Encounter* encounter) {
    if (newUnit == nullptr) {
        return;
    }
    for (size_t position = 0; position < slotDatas.size(); ++position) {
        UnitSlotData& slot = slotDatas[position];
        if (slot.unitElement == newUnit->element) {
            slot.unit = newUnit;
            filteredUnitView->Replace(slot, SlotAssetGroup(static_cast<int>(position)), nullptr);
        }
    }
    // Read back after the slots have changed, so the panel, the power and the buttons see the new
    // line-up.
    const std::vector<const UnitTypeConfig*> units = SlotUnits();
    UpdateContributions(units, newUnit->element, true, encounter);
    UpdateTeamPower(units, true);
    UpdateClearAutoPickButton(units);
}

// The slot is chosen by the element of oldUnit, or of newUnit when oldUnit is null, and is emptied
// only if the unit in it has newUnit's id. Ids are compared, not pointers, so another config
// object with the same id also matches.
void GuildChallengeDefensiveLineupRow::RemoveUnit(const UnitTypeConfig* oldUnit, const UnitTypeConfig* newUnit,
                                                  const Encounter* encounter) {
    if (newUnit == nullptr) {
        return;
    }
    const UnitElement element = oldUnit != nullptr ? oldUnit->element : newUnit->element;
    bool changed = false;
    for (size_t position = 0; position < slotDatas.size(); ++position) {
        UnitSlotData& slot = slotDatas[position];
        if (slot.unitElement == element && slot.unit != nullptr && slot.unit->id == newUnit->id) {
            slot.unit = nullptr;
            filteredUnitView->Replace(slot, SlotAssetGroup(static_cast<int>(position)), nullptr);
            changed = true;
        }
    }
    // Without a change the rest is skipped, because UpdateTeamPower would wipe a power popup that
    // is still showing.
    if (!changed) {
        return;
    }
    const std::vector<const UnitTypeConfig*> units = SlotUnits();
    UpdateContributions(units, element, true, encounter);
    UpdateTeamPower(units, true);
    UpdateClearAutoPickButton(units);
}

}  // namespace grix
