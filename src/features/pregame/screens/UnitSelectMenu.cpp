/*
 * Opens a modal grid of candidate units for one line-up slot and reports the card the player taps.
 * Init must run first, as Show uses the pointers it stores. Show builds the candidate list, keeps
 * the request, opens the modal and fills the grid; unit changes and ability upgrades then rebuild
 * the grid from that kept request. A valid tap raises onUnitSwap and ends in Back, which frees the
 * cards and their assets, closes the modal and drops the subscriptions. OnFrame handles the
 * delayed scroll reset and the reset countdown.
 */
#include "features/pregame/screens/UnitSelectMenu.h"

#include "base/Archive.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

void UnitSelectMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, unitGridScrollRect);
    GRIX_FIELDS(archive, unitGrid, pageIndicators, attemptsResetGroup, attemptsResetText, subHeaders);
    GRIX_METHODS(archive, OnBackButton, OnScrollValueChanged);
}

void UnitSelectMenu::Init(MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                          UserProgression& newUserProgression, const GameConfig& newGameConfig,
                          SoundPlayer* newSoundPlayer) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    soundPlayer = newSoundPlayer;
    unitGrid->Init(newMenuSetup, newUserProgression, newGameConfig, &newMenuSystems, false);
    // Dropping the handler first keeps a repeated Init from subscribing twice, which would report
    // one tap two times.
    unitGrid->onUnitClicked.Unsubscribe(this, &UnitSelectMenu::OnUnitClicked);
    unitGrid->onUnitClicked.Subscribe(this, &UnitSelectMenu::OnUnitClicked);
    saveInSnapShot = true;
}

void UnitSelectMenu::OnMenuRelease() {
    unitGrid->OnMenuRelease();
    Unsubscribe();
}

std::vector<const UnitTypeConfig*> UnitSelectMenu::GetSortedUnitTypesForElementAndRestrictions(
    UnitElement element, const LineupRestriction& lineupRestriction,
    const CrusadeProgressionData* crusadeProgressionData, const Encounter* encounter, bool allUnitsAvailable,
    const GameConfig& gameConfig, const UserProgression& userProgression) {
    std::vector<const UnitTypeConfig*> units =
        UnitUtils::GetEligibleUnitsOfElement(&lineupRestriction, gameConfig, element);
    // Under a restriction the player sees which units would qualify, owned or not.
    const bool allowLocked = allUnitsAvailable || lineupRestriction.HasRestrictions();
    // With allUnitsAvailable false and a restriction set, allowLocked is true and locked units
    // stay in the list; with no restriction they are filtered out. OnUnitClicked still ignores a
    // card that is not collected, except in cheat mode.
    UnitUtils::FilterUnits(units, allowLocked, userProgression.userProgressionData, crusadeProgressionData, nullptr);
    UnitUtils::SortByPower(units, userProgression.userProgressionData, gameConfig, encounter, true);
    return units;
}

// Differs from the other variant in one point: a restriction does not bring locked units into the
// list, so the result holds what the player can field now.
std::vector<const UnitTypeConfig*> UnitSelectMenu::GetSortedUnitTypesForElementAndRestrictionsNoLocked(
    UnitElement element, const LineupRestriction& lineupRestriction,
    const CrusadeProgressionData* crusadeProgressionData, const Encounter* encounter, const GameConfig& gameConfig,
    const UserProgression& userProgression) {
    std::vector<const UnitTypeConfig*> units =
        UnitUtils::GetEligibleUnitsOfElement(&lineupRestriction, gameConfig, element);
    UnitUtils::FilterUnits(units, false, userProgression.userProgressionData, crusadeProgressionData, nullptr);
    UnitUtils::SortByPower(units, userProgression.userProgressionData, gameConfig, encounter, true);
    return units;
}

bool UnitSelectMenu::Show(UnitElement element, std::shared_ptr<Encounter> encounter,
                          const UnitTypeConfig* unitBeingReplaced, bool allowSingleUnit,
                          UnitIntFunction getLineupIndex) {
    Request shortForm;
    shortForm.element = element;
    // Both callbacks answer 1 for any unit id, so every unit counts as having its one attempt
    // left.
    shortForm.getMaxCreatureAttempts = [](const std::string&) { return 1; };
    shortForm.getCreatureAttemptsLeft = [](const std::string&) { return 1; };
    shortForm.encounter = std::move(encounter);
    shortForm.fromType = unitBeingReplaced;
    shortForm.allowSingleUnit = allowSingleUnit;
    shortForm.getLineupIndex = std::move(getLineupIndex);
    // Fields not set above keep their defaults: the restriction is empty, allUnitsAvailable is
    // false and there is no crusade, so the refresh step in the other Show is skipped.
    return Show(std::move(shortForm));
}

bool UnitSelectMenu::Show(Request newRequest) {
    // Tapping the unit that the picker is open for closes it.
    if (newRequest.fromType != nullptr && newRequest.fromType == fromUnitType && GetNode().IsActive()) {
        Back();
        return false;
    }
    if (newRequest.crusadeProgressionData != nullptr) {
        // Refresh may yield another record or none, so the candidates below are filtered with the
        // refreshed one.
        newRequest.crusadeProgressionData = newRequest.crusadeProgressionData->Refresh();
        if (newRequest.crusadeProgressionData == nullptr) {
            Back();
            return false;
        }
    }
    // The candidates are worked out from newRequest, before it replaces the stored one. A refused
    // request therefore never overwrites the request of the last successful showing.
    const std::vector<const UnitTypeConfig*> units = GetSortedUnitTypesForElementAndRestrictions(
        newRequest.element, newRequest.lineupRestriction, newRequest.crusadeProgressionData.get(),
        newRequest.encounter.get(), newRequest.allUnitsAvailable, *gameConfig, *userProgression);
    // One candidate with allowSingleUnit false gives 1 < 2, and the picker closes; with it true, 1
    // < 1 fails and it opens.
    const size_t needed = newRequest.allowSingleUnit ? 1 : 2;
    if (units.size() < needed) {
        Back();
        return false;
    }

    request = std::move(newRequest);
    SetupHeader(request.lineupRestriction);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    fromUnitType = request.fromType;
    // The cast gives null both for an unset scroll view and for one that does not snap, so one
    // check covers the two cases.
    auto* snapping = dynamic_cast<ScrollRectWithSnap*>(unitGridScrollRect.Get());
    if (snapping != nullptr) {
        snapping->ScrollToCurrentTarget();
    }
    unitGrid->InitForPagination();
    // The grid reads its encounter and callbacks from the stored request, so this must come after
    // the move above. The page count below is taken once the grid is filled.
    UpdateUnits(units);
    if (unitGridScrollRect) {
        unitGridScrollRect->SetHorizontalPosition(0);
    }
    if (pageIndicators) {
        pageIndicators->Setup(static_cast<int>(unitGrid->GetPages().size()));
        pageIndicators->SetCurrentPage(0);
    }
    // The scroll position set above is applied again by OnFrame on the second frame from now.
    zeroScrollIn = 2;
    Subscribe();
    exhaustTextTime = 0;
    // Called at once so that a reopened picker does not show the previous request's countdown
    // until the first interval has passed.
    UpdateExhaustText();
    return true;
}

void UnitSelectMenu::Subscribe() {
    // Show can run again while the picker is open for another slot; without this each showing
    // would add one more rebuild per event.
    Unsubscribe();
    userProgression->userProgressionData.units.onUnitChanged.Subscribe(this, [this] { UpdateUnits(); });
    UnitProgression::onAbilityUpgraded.Subscribe(this, [this] { UpdateUnits(); });
}

void UnitSelectMenu::Unsubscribe() {
    // Back may run before Init, when there is no progression yet. The ability event is static and
    // does not depend on it, so it is dropped in either case.
    if (userProgression != nullptr) {
        userProgression->userProgressionData.units.onUnitChanged.Unsubscribe(this);
    }
    UnitProgression::onAbilityUpgraded.Unsubscribe(this);
}

void UnitSelectMenu::UpdateUnits() {
    // An event that arrives while the picker is hidden must not fill the grid again after its
    // views were released.
    if (!GetNode().IsActive()) {
        return;
    }
    UpdateUnits(GetSortedUnitTypesForElementAndRestrictions(
        request.element, request.lineupRestriction, request.crusadeProgressionData.get(), request.encounter.get(),
        request.allUnitsAvailable, *gameConfig, *userProgression));
}

void UnitSelectMenu::UpdateUnits(const std::vector<const UnitTypeConfig*>& units) {
    UnitCardConfig config;
    config.selectMode = true;
    // The same group name is unloaded in ReleaseViews, so assets loaded for these cards go when
    // the picker closes.
    config.assetGroup = std::string(kAssetBundleGroup);
    config.encounter = request.encounter.get();
    unitGrid->Populate(units, config, false, request.getMaxCreatureAttempts, request.getCreatureAttemptsLeft,
                       request.getPlayWithExhaustedUnitCost, request.getLineupIndex);
}

void UnitSelectMenu::SetupHeader(const LineupRestriction& restriction) {
    std::vector<std::string> texts;
    if (restriction.HasRestrictions()) {
        if (!restriction.eligibleUnitRoles.empty()) {
            texts.push_back(
                UIUtils::GetCreatureRoleString(restriction.eligibleUnitRoles, *menuSetup, UIUtils::ListType::And));
        }
        if (!restriction.eligibleUnitRaces.empty()) {
            texts.push_back(
                UIUtils::GetCreatureRaceString(restriction.eligibleUnitRaces, *menuSetup, UIUtils::ListType::And));
        }
        if (!restriction.eligibleUnitRarities.empty()) {
            texts.push_back(
                UIUtils::GetCreatureRarityString(restriction.eligibleUnitRarities, *menuSetup, UIUtils::ListType::And));
        }
    }
    // Texts fill the labels from the front without gaps. With races and rarities restricted and
    // three labels, label 0 gets the races, label 1 the rarities and label 2 is hidden. Texts
    // beyond the number of labels are not shown.
    for (size_t i = 0; i < subHeaders.size(); ++i) {
        const bool used = i < texts.size();
        subHeaders[i]->GetNode().SetActive(used);
        if (used) {
            subHeaders[i]->SetText(texts[i]);
        }
    }
}

void UnitSelectMenu::UpdateExhaustText() {
    // The callback is optional, and it may also answer that there is no reset time; both cases
    // hide the group.
    const std::optional<TimeUntilTimerReady> resetTime =
        request.getGlobalUnitExhaustResetTime ? request.getGlobalUnitExhaustResetTime() : std::nullopt;
    if (attemptsResetGroup) {
        attemptsResetGroup->SetActive(resetTime.has_value());
    }
    if (attemptsResetText && resetTime) {
        attemptsResetText->SetText(LocalizationUtil::GetString("term:pre_game/pre_game_attempts_reset_in") +
                                   " <color=#FFE554FF>" + TimeStringUtil::GetPrimaryTimeLeft(resetTime->timeLeft) +
                                   "</color>");
    }
}

void UnitSelectMenu::OnScrollValueChanged() {
    const auto* snapping = dynamic_cast<const ScrollRectWithSnap*>(unitGridScrollRect.Get());
    if (snapping != nullptr && pageIndicators && pageIndicators->GetNode().IsActiveInHierarchy()) {
        pageIndicators->SetCurrentPage(snapping->GetClosestTargetIndex());
    }
}

void UnitSelectMenu::OnFrame() {
    // From 2, the first frame counts down to 1 and the second reaches 0 and resets the scroll.
    // After that the counter stays at 0, so the player's own scrolling is left alone.
    if (zeroScrollIn > 0 && --zeroScrollIn == 0 && unitGridScrollRect) {
        unitGridScrollRect->SetHorizontalPosition(0);
    }
    exhaustTextTime += engine::Time::Delta();
    if (exhaustTextTime > kExhaustTextInterval) {
        // Subtracting keeps the remainder, so the updates do not drift: at 1.02 the timer goes on
        // from 0.02 instead of 0.
        exhaustTextTime -= kExhaustTextInterval;
        UpdateExhaustText();
    }
}

int UnitSelectMenu::GetNumCreatures() const {
    return static_cast<int>(unitGrid->GetUnitCards().size());
}

int UnitSelectMenu::GetNumSelectableCreatures() const {
    return unitGrid->GetNumSelectableCreatures();
}

void UnitSelectMenu::OnUnitClicked(UnitCard* card) {
    const UnitTypeConfig* picked = card->GetUnit();
    const bool cheat = userProgression->settings.IsCheatMode();
    if (picked == nullptr || (!card->IsCollected() && !cheat)) {
        return;
    }
    // Picking the unit that already stands in the slot plays no sound, but it is still reported
    // and closes the picker.
    if (picked != fromUnitType && soundPlayer != nullptr) {
        soundPlayer->OnUnitSwap(picked->rarity);
    }
    // Must come before Back, which clears fromUnitType and releases the card views.
    onUnitSwap(fromUnitType, picked);
    Back();
}

void UnitSelectMenu::ReleaseViews() {
    // The cards go first, as they use the assets of the group unloaded below.
    unitGrid->ReleaseUnitViews();
    if (GrixAssets::IsInitialized()) {
        GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    }
}

void UnitSelectMenu::Back() {
    if (GetNode().IsActive()) {
        ReleaseViews();
        // A copy is called, so the callback may assign onBack without destroying the function that
        // is running. The node is still active at this point, since CloseModal comes after.
        if (std::function<void()> back = onBack) {
            back();
        }
        CloseModal();
        fromUnitType = nullptr;
    }
    // Outside the check, so subscriptions are dropped even when the node is already inactive.
    Unsubscribe();
}

// Frees what Back frees, but does not call onBack and keeps both the request and fromUnitType.
void UnitSelectMenu::OnModalClosedInSnapshot() {
    ReleaseViews();
    Unsubscribe();
}

}  // namespace grix
