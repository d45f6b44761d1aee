/*
 * Runs the guided steps of the unit profile and the developer controls that push a unit through
 * them. The hook starts at most one guide per call, picked by the waitFor flags. The waiting
 * guides are coroutines that hide the back button, then poll a condition; for the upgrade and the
 * rank-up the poll also keeps the popup placed over its button. The popups live in two members,
 * which share one way out through RetireTutorialPopup. The cheats change the stored progress
 * directly, which is also what the waiting guides watch, so a cheat can end a guide.
 */
#include <algorithm>

#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/logic/UnitUtils.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProfileMenuRankUpSection.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {

namespace {

// Optional nodes may be left unset, in which case the call does nothing.
void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

// Tutorial hooks

void UnitProfileMenu::StartTutorialHook() {
    // Flags left over from an earlier run are dropped first: WaitForAbilitySequence returns at
    // once when it finds its own flag set, and InTutorialWait would report a wait that no longer
    // exists.
    inWaitForAbilitySequence = false;
    inWaitForUpgradeSequence = false;
    inWaitForRankUpSequence = false;
    // The order of the branches is the priority. With both the try-in-battle and the upgrade flag
    // set, this call handles only the first, and the upgrade flag stays set for a later call.
    if (waitForTryUnitInBattleTutorial) {
        waitForTryUnitInBattleTutorial = false;
        trackCloseAfterTryInBattleTutorial = true;
        const std::string id = unit != nullptr ? unit->id : std::string();
        // The second tutorial is tried only when the first step was already completed. So the
        // first prompted visit uses up step 1, the next one step 2, and later ones show nothing,
        // though the close is still marked for tracking.
        if (!ShowTryInBattleTutorial(&MetaTutorials::tryUnitInBattleTutorial,
                                     FtueStep::UnitCardAbilityTutorialTryInBattle1,
                                     "unit_profile_try_in_battle_1_" + id)) {
            ShowTryInBattleTutorial(&MetaTutorials::tryUnitInBattleTutorial2,
                                    FtueStep::UnitCardAbilityTutorialTryInBattle2,
                                    "unit_profile_try_in_battle_2_" + id);
        }
    } else if (waitForAbility) {
        StartRoutine(WaitForAbilitySequence());
    } else if (waitForUpgrade) {
        // A guide to a slot that cannot be filled would hold the player here with no way on.
        if (UpgradeTutorialSlot() >= 0) {
            StartRoutine(WaitForUpgradeSequence());
        } else {
            waitForUpgrade = false;
        }
    } else if (waitForRankUp) {
        StartRoutine(WaitForRankUpSequence());
    }
}

// Returns whether the step was still open, not whether a popup appeared. The step is completed
// before the popup is built, so it is used up even if no popup can be made, and the caller then
// doesn't fall through to the second tutorial.
bool UnitProfileMenu::ShowTryInBattleTutorial(LazyAsset<MetaTutorial> MetaTutorials::* tutorial, FtueStep step,
                                              const std::string& tutorialId) {
    FtueProgression& ftue = *userProgression->ftueProgression;
    if (ftue.IsStepCompleted(step)) {
        return false;
    }
    ftue.SetStepCompleted(step, true);
    RetireTutorialPopup(tutorialPopup, false);
    tutorialPopup = MakeTutorialPopup(tutorial, tutorialId);
    if (tutorialPopup) {
        tutorialPopup->Show({});
    }
    return true;
}

// Returns null when the tutorial asset, the menu setup or the unit is missing, so callers have to
// test the result before they show it. A unit without visuals is named by its id in the texts, for
// the singular and the plural alike.
std::unique_ptr<BasicPopupContainer> UnitProfileMenu::MakeTutorialPopup(
    LazyAsset<MetaTutorial> MetaTutorials::* tutorial, const std::string& tutorialId) const {
    const MetaTutorial* metaTutorial = MetaTutorials::Find(&userProgression->universe, tutorial);
    if (metaTutorial == nullptr || menuSetup == nullptr || unit == nullptr) {
        return nullptr;
    }
    StringReplaceParameters parameters;
    const std::string name = unit->visuals != nullptr ? unit->visuals->GetDisplayName() : unit->id;
    parameters.AddParameter("UNIT", name);
    parameters.AddParameter("creature_name", name);
    parameters.AddParameter("creature_names",
                            unit->visuals != nullptr ? unit->visuals->GetDisplayNamePlural() : unit->id);
    // The globals are only looked up here, not created for the sake of a popup; without them the
    // popup gets a null gear manager.
    Globals* globals = Globals::GetDontCreate();
    return std::make_unique<BasicPopupContainer>(metaTutorial, *menuSystems, *menuSetup,
                                                 globals != nullptr ? globals->heroGearManager.Get() : nullptr,
                                                 tutorialId, &parameters);
}

// Takes the popup out of its member before closing it, so that anything the close triggers already
// finds the member empty and a second call returns at once. The container is then kept in
// retiredTutorialPopups instead of being freed, because a popup's own closed callback can lead
// here, as in ShowAbilityTutorial, while the container is still running it.
void UnitProfileMenu::RetireTutorialPopup(std::unique_ptr<BasicPopupContainer>& popup, bool closeWithTracking) {
    if (!popup) {
        return;
    }
    std::unique_ptr<BasicPopupContainer> closing = std::move(popup);
    if (closeWithTracking && closing->IsOpen()) {
        closing->CloseAndTrack();
    }
    closing->Destroy();
    retiredTutorialPopups.push_back(std::move(closing));
}

void UnitProfileMenu::DestroyTutorialPopups() {
    RetireTutorialPopup(tutorialPopup, false);
    RetireTutorialPopup(abilityTutorialPopup, false);
}

void UnitProfileMenu::CloseAbilityTutorialPopup() {
    RetireTutorialPopup(abilityTutorialPopup, true);
}

bool UnitProfileMenu::IsShowingForcedActionTutorial() const {
    return BasicPopupContainer::IsShowingForcedActionTutorial(tutorialPopup.get()) ||
           BasicPopupContainer::IsShowingForcedActionTutorial(abilityTutorialPopup.get());
}

// Reports once for each time the hook sets the flag. The flag is cleared before the service is
// looked up, so a missing service also uses up the report, while a missing unit leaves it pending.
void UnitProfileMenu::TrackCloseAfterTryInBattleTutorial() {
    if (!trackCloseAfterTryInBattleTutorial || unit == nullptr) {
        return;
    }
    trackCloseAfterTryInBattleTutorial = false;
    if (FtueTrackingService* tracking = FtueTrackingOf(menuSystems->services.gameServices)) {
        tracking->TrackCloseUnitCardAfterTryInBattleTutorial(unit->id);
    }
}

// Picks one of three texts: an index of 0 gives the full ability tutorial, and 1 or more gives a
// shorter one, with its own variant for the bear.
void UnitProfileMenu::ShowAbilityTutorial() {
    const StandardUnits* standard = userProgression->universe.standardUnits;
    const bool first = rankUpIndexForTutorials < 1;
    SetActive(abilityHighlight, first);
    // The test of the bear's own pointer matters: without it, a unit that has no visuals would
    // equal an unset bear.
    const bool bear =
        standard != nullptr && unit != nullptr && standard->bear != nullptr && standard->bear == unit->visuals;
    LazyAsset<MetaTutorial> MetaTutorials::* tutorial = first ? &MetaTutorials::abilityTutorial
                                                        : bear
                                                            ? &MetaTutorials::abilityTutorial_slu1LessTutorials_bear
                                                            : &MetaTutorials::abilityTutorial_slu1LessTutorials_generic;
    RetireTutorialPopup(abilityTutorialPopup, false);
    abilityTutorialPopup =
        MakeTutorialPopup(tutorial, "unit_profile_" + (unit != nullptr ? unit->id : "") + "_ability");
    const auto closed = [this] {
        userProgression->ftueProgression->SetCollectionTutorialCompleted();
        RetireTutorialPopup(abilityTutorialPopup, false);
        SetActive(abilityHighlight, true);
    };
    // With no popup there is nobody to close it, so the closing steps run directly; otherwise the
    // collection tutorial would stay uncompleted.
    if (!abilityTutorialPopup) {
        closed();
        return;
    }
    abilityTutorialPopup->Show(Bind(this, closed));
}

void UnitProfileMenu::UpdateAbilityTutorial() {
    BasicPopupContainer* popup = abilityTutorialPopup.get();
    if (popup == nullptr || !popup->IsOpen()) {
        return;
    }
    // The button moves with the screen's entrance and layout, so its place is read every frame.
    // A button that has gone makes the step offer its close.
    popup->FollowElement(&spellButton->GetNode());
}

bool UnitProfileMenu::InTutorialWait() const {
    return inWaitForAbilitySequence || inWaitForUpgradeSequence || inWaitForRankUpSequence;
}

engine::Routine UnitProfileMenu::WaitForAbilitySequence() {
    if (inWaitForAbilitySequence) {
        co_return;
    }
    inWaitForAbilitySequence = true;
    backButton->GetNode().SetActive(false);
    // Either condition is enough. A unit with start rank 2 counts as ranked up from rank 3 on, but
    // only once the rank-up sequence has finished, so that the guide doesn't open over it. A set
    // waitForAbility ends the wait without any rank-up.
    co_await engine::Wait::Until([this] {
        const bool rankedUp =
            IsUnitCollected() && userProgression->userProgressionData.units.GetUnitRank(unit) > unit->startRank;
        return (rankedUp && !inRankUpSequence) || waitForAbility;
    });
    waitForAbility = false;
    // The wait is over and the back button is back before the guide opens, so InTutorialWait no
    // longer counts this sequence while the ability popup is up.
    inWaitForAbilitySequence = false;
    backButton->GetNode().SetActive(true);
    ShowAbilityTutorial();
}

// Guides the player to fill one slot. It ends when a slot is filled, when the gold offer is
// declined or when the guide is closed, and only a filled slot completes the step and leads to the
// last page.
engine::Routine UnitProfileMenu::WaitForUpgradeSequence() {
    inWaitForUpgradeSequence = true;
    // A refusal left from an earlier guide would end the wait below at its first test.
    guidedGoldOfferDeclined = false;
    const bool closedBefore =
        userProgression->ftueProgression->IsStepCompleted(FtueStep::CloseUnitProfileMenuFirstTime);
    RetireTutorialPopup(tutorialPopup, false);
    tutorialPopup = MakeTutorialPopup(
        closedBefore ? &MetaTutorials::upgradeUnitTutorialWithoutClosePrompt : &MetaTutorials::upgradeUnitTutorial,
        "unit_profile_upgrade_1_" + unit->id);
    // When another screen covers the profile, the popup is made but not shown;
    // UpdateUpgradeTutorial shows it from the poll once the cover has gone.
    if (tutorialPopup && !IsCoveredForItsGuides()) {
        tutorialPopup->Show({});
    }
    backButton->GetNode().SetActive(false);
    // The count at the start is the yardstick: with 2 slots filled now, the wait ends at 3,
    // whichever slot the player chose. The slot to point at is fixed here as well, and stays the
    // same for the whole wait.
    const size_t filled = unitConfig ? unitConfig->filledRuneSlots.size() : 0;
    const int slot = UpgradeTutorialSlot();
    co_await engine::Wait::Until([this, filled, slot] {
        if ((unitConfig && unitConfig->filledRuneSlots.size() > filled) || guidedGoldOfferDeclined ||
            IsGuideDismissed()) {
            return true;
        }
        // The condition doubles as the per-poll update, so it has to run the exit tests first and
        // move the popup only while the wait goes on.
        UpdateUpgradeTutorial(slot);
        return false;
    });
    // A player who closed the offer of the slot's missing gold, or the guide itself once its slot had gone, filled
    // nothing: the guide lets go without its last page, and comes again on the next prompted visit.
    const bool dismissed = IsGuideDismissed();
    const bool declined = guidedGoldOfferDeclined || dismissed;
    FtueProgression& ftue = *userProgression->ftueProgression;
    if (!declined && !ftue.IsStepCompleted(FtueStep::CloseUnitProfileMenuFirstTime)) {
        ftue.SetStepCompleted(FtueStep::CloseUnitProfileMenuFirstTime, true);
    }
    backButton->GetNode().SetActive(true);
    // The last page is waited for with the back button already showing, so the popup may also be
    // retired from elsewhere; the empty member then ends the wait as well.
    if (!declined && tutorialPopup && tutorialPopup->ShowNext({})) {
        co_await engine::Wait::Until([this] { return !tutorialPopup || !tutorialPopup->IsOpen(); });
    }
    // The dismissed guide has been tracked by its close.
    RetireTutorialPopup(tutorialPopup, declined && !dismissed);
    waitForUpgrade = false;
    inWaitForUpgradeSequence = false;
    guidedGoldOfferDeclined = false;
}

bool UnitProfileMenu::IsGuideDismissed() const {
    // The step that asks for the tap is passed only by that tap's outcome, which the wait sees first: past it, the
    // player closed it.
    return tutorialPopup && tutorialPopup->GetCurrentTutorialModalId() > 0;
}

// Gives the first empty slot, in the order of runeSlots, that has a holder on the screen. With
// slots 0 and 1 filled and 2 empty the result is 2 if there are three holders, but -1 if there are
// two. It is also -1 with no unit, an uncollected one, or one that can't be upgraded now.
int UnitProfileMenu::UpgradeTutorialSlot() const {
    if (unit == nullptr || !IsUnitCollected() || !userProgression->userProgressionData.units.CanUpgradeUnit(unit)) {
        return -1;
    }
    for (const RuneSlot& slot : runeSlots) {
        if (!slot.filled && slot.runeSlot < static_cast<int>(runeHolders.size())) {
            return slot.runeSlot;
        }
    }
    return -1;
}

// Worked out anew on each call, so the button changes as soon as a slot is filled, and is null
// when no slot can be filled.
const Node* UnitProfileMenu::GetUpgradeTutorialSlotButton() const {
    const int slot = UpgradeTutorialSlot();
    return slot >= 0 && slot < static_cast<int>(runeHolders.size()) ? &runeHolders[slot]->button->GetNode() : nullptr;
}

// Called from the polls of both the upgrade and the rank-up wait. A slot of -1 is allowed and
// leaves the popup as it is, which lets the rank-up wait pass on the result of UpgradeTutorialSlot
// unchecked.
void UnitProfileMenu::UpdateUpgradeTutorial(int slot) {
    BasicPopupContainer* popup = tutorialPopup.get();
    if (popup == nullptr || slot < 0 || slot >= static_cast<int>(runeHolders.size())) {
        return;
    }
    if (IsCoveredForItsGuides() || inSlotInSequence) {
        // The slot's card, whose apply button is the next tap, or another screen over the profile: the guide comes back
        // once it has gone.
        if (popup->IsOpen()) {
            popup->Hide();
        }
        return;
    }
    if (!popup->IsOpen()) {
        popup->Show({});
    }
    // The slot moves with the screen's entrance and layout, so its place is read every frame.
    // A button that has gone makes the step offer its close.
    popup->FollowElement(&runeHolders[slot]->button->GetNode());
}

// Works in two phases: first, if the unit can't rank up yet, a guide to its empty slots, then a
// guide to the rank-up button. Declining the gold offer or closing the guide in the first phase
// skips the second, and every path ends in the same clean-up.
engine::Routine UnitProfileMenu::WaitForRankUpSequence() {
    inWaitForRankUpSequence = true;
    guidedGoldOfferDeclined = false;
    backButton->GetNode().SetActive(false);
    if (!CanRankUp()) {
        RetireTutorialPopup(tutorialPopup, false);
        if (RankUpWaitHasWayOn()) {
            // The stones for the empty places are held: the guide points at each place in turn, as the upgrade guide
            // does, and lets its tap through.
            tutorialPopup = MakeTutorialPopup(&MetaTutorials::upgradeUnitTutorialWithoutClosePrompt,
                                              "unit_profile_upgrade_2_" + unit->id);
            if (tutorialPopup && !IsCoveredForItsGuides()) {
                tutorialPopup->Show({});
            }
            // The slot is looked up again at each poll, unlike in the upgrade wait, so after one
            // place is filled the guide moves on to the next until the rank-up is possible.
            co_await engine::Wait::Until([this] {
                if (CanRankUp() || forceQuitRankUpSequence || guidedGoldOfferDeclined || !RankUpWaitHasWayOn() ||
                    IsGuideDismissed()) {
                    return true;
                }
                UpdateUpgradeTutorial(UpgradeTutorialSlot());
                return false;
            });
            // Closed by the player once its slot had gone, the guide lets go of the rank-up too, as a declined offer
            // does.
            guideDismissed = IsGuideDismissed();
            RetireTutorialPopup(tutorialPopup, true);
        } else {
            // Without them the player has to go and find more: the guide says so and holds nothing, so that Back
            // shows beside it; its OK or the screen's close takes it away.
            tutorialPopup =
                MakeTutorialPopup(&MetaTutorials::upgradeUnitTutorial2, "unit_profile_upgrade_2_" + unit->id);
            // The popup is tested only after the wait, since it may have been retired while
            // another screen covered the profile.
            co_await engine::Wait::Until([this] { return !IsCoveredForItsGuides(); });
            if (tutorialPopup) {
                tutorialPopup->Show({});
            }
        }
    }
    // The state is read afresh, because the first phase may have taken a long time. With start
    // rank 1, a unit still at rank 1 gets the rank-up guide, while one that has meanwhile reached
    // rank 2 needs none.
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    if (IsUnitCollected() && units.GetUnitRank(unit) <= unit->startRank && !guidedGoldOfferDeclined &&
        !guideDismissed && RankUpWaitHasWayOn()) {
        RetireTutorialPopup(tutorialPopup, false);
        tutorialPopup = MakeTutorialPopup(&MetaTutorials::rankUpUnitTutorial, "unit_profile_rank_up_" + unit->id);
        SetActive(rankUpHighlight, true);
        co_await engine::Wait::Seconds(0.3f);
        // The cover is checked after the pause, as a screen may have opened during it;
        // UpdateRankUpTutorial then shows the popup later.
        if (tutorialPopup && !IsCoveredForItsGuides()) {
            tutorialPopup->Show({});
        }
        // The start of the rank-up sequence is enough to end the guide, so the popup doesn't stay
        // over the presentation. Losing the means to pay also ends it, since the player must be
        // able to leave and get them.
        co_await engine::Wait::Until([this, &units] {
            if (units.GetUnitRank(unit) > unit->startRank || inRankUpSequence || guidedGoldOfferDeclined ||
                !RankUpWaitHasWayOn() || IsGuideDismissed()) {
                return true;
            }
            UpdateRankUpTutorial();
            return false;
        });
        SetActive(rankUpHighlight, false);
        RetireTutorialPopup(tutorialPopup, true);
    }
    // All flags of this wait are cleared together, however it ended. A leftover
    // forceQuitRankUpSequence would end the next slot guide at once, and a leftover
    // guideDismissed, which isn't reset at the start, could skip the next rank-up guide.
    waitForRankUp = false;
    inWaitForRankUpSequence = false;
    forceQuitRankUpSequence = false;
    guidedGoldOfferDeclined = false;
    guideDismissed = false;
    backButton->GetNode().SetActive(true);
    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->SetEnabled(true);
    }
}

// The counterpart of UpdateUpgradeTutorial for the rank-up button: hidden under another screen,
// shown again afterwards, and moved along with the button.
void UnitProfileMenu::UpdateRankUpTutorial() {
    BasicPopupContainer* popup = tutorialPopup.get();
    if (popup == nullptr) {
        return;
    }
    // The missing gold that the rank-up offers for gems, or another screen over the profile, takes the next tap; the
    // guide comes back once another screen has gone, and lets go once the offer is declined.
    if (IsCoveredForItsGuides()) {
        if (popup->IsOpen()) {
            popup->Hide();
        }
        return;
    }
    if (!popup->IsOpen()) {
        popup->Show({});
    }
    // The button moves with the screen's entrance and layout, so its place is read every frame.
    // A button that has gone makes the step offer its close.
    popup->FollowElement(&rankUpSection->rankUpButton->GetNode());
}

// A profile that isn't open counts as uncovered, so waits for the cover to go also end when the
// profile has closed.
bool UnitProfileMenu::IsCoveredForItsGuides() const {
    return IsOpen() && !menuSystems->modalManager.IsModalOnTopBelowTutorials(*this, nullptr);
}

bool UnitProfileMenu::RankUpWaitHasWayOn() const {
    // The guide holds the player to the rank-up only while it can be reached from here: without the stones for the
    // next empty slot, or the price of the rank-up, the player has to leave to get them.
    if (unit == nullptr || !IsUnitCollected() || IsMaxRank()) {
        return false;
    }
    // While a stone is being slotted or the rank-up plays, the answer stays yes, so that passing
    // states of the slots and the gold can't end the guide midway.
    if (inSlotInSequence || inRankUpSequence) {
        return true;
    }
    // The price of the rank-up counts only when the slots are full: with one still empty, the
    // question is just whether it can be filled.
    if (!IsAllRuneSlotsFilled()) {
        return UpgradeTutorialSlot() >= 0;
    }
    return UnitUtils::CanAffordToRankUp(unit, *userProgression);
}

// Developer controls

void UnitProfileMenu::KeyInput() {
    if (!IsCheatMode() || !engine::Input::GetKeyDown(engine::KeyCode::C)) {
        return;
    }
    // In cheat mode the C key skips the running guide by doing what it waits for. Only the first
    // matching wait is served.
    if (inWaitForRankUpSequence) {
        // Set before the cheat so that the slot guide lets go at its next poll, whether or not the
        // unit can then rank up.
        forceQuitRankUpSequence = true;
        CheatRankUp();
    } else if (inWaitForUpgradeSequence) {
        CheatSlotAllGems();
        UpdateUnit(false, true);
    } else if (inWaitForAbilitySequence) {
        CheatRankUp();
        GrixLogger::LogDevDebug("IN WAIT FOR ABILITY SEQUENCE");
    }
}

// Raises the rank by one, or at the highest rank fills the remaining slots instead. The changes
// sit between TriggerPreUnitChanged and TriggerUnitChanged, and the pair has to stay around them
// for listeners to see both sides.
void UnitProfileMenu::CheatRankUp() {
    if (unit == nullptr || !IsUnitCollected()) {
        return;
    }
    UnitProgressionData& units = userProgression->userProgressionData.units;
    units.TriggerPreUnitChanged(unit);
    const int rank = units.GetUnitRank(unit);
    if (rank < unit->GetMaxRank()) {
        userProgression->unitProgression->Cheat_SetUnitRank({unit}, rank + 1, true);
        UpdateUnit(false, true);
    } else {
        const int slotInGold = units.GetSlotInGoldCostAtRank(unit, rank);
        // Loops over a copy, because filling a slot may change runeSlots and would then invalidate
        // the iteration.
        for (const RuneSlot& slot : std::vector<RuneSlot>(runeSlots)) {
            if (slot.filled) {
                continue;
            }
            // The shards and the gold are granted for each slot just before it is filled, since
            // each filling uses them up again.
            userProgression->unitProgression->Cheat_AddMissingItems(false, unit->gem, GetShardsNeeded(), false,
                                                                    slotInGold);
            userProgression->userProgressionData.SaveAfterFrame();
            FillRuneSlot(slot.runeSlot, true);
        }
    }
    units.TriggerUnitChanged(unit);
    rankUpSection->Setup2(*unit, *userProgression, *gameConfig, userProgression->universe, *menuSetup);
}

void UnitProfileMenu::CheatSlotAllGems() {
    if (unit != nullptr && IsUnitCollected()) {
        userProgression->unitProgression->Cheat_FillAllSlots(unit);
    }
}

// The change is relative to the stored level: level 3 with a change of -1 is set to 2, and the
// screen is refreshed afterwards.
void UnitProfileMenu::CheatChangeAbilityLevel(UnitAbility ability, int change) {
    if (unit == nullptr || !IsUnitCollected()) {
        return;
    }
    const int level = userProgression->userProgressionData.units.GetAbilityLevel(unit, ability);
    userProgression->unitProgression->Cheat_SetAbilityLevel(unit->id, ability, level + change, true);
    UpdateUnit(false, true);
}

void UnitProfileMenu::OnCheatRankUpButton() {
    if (IsCheatMode()) {
        CheatRankUp();
    }
}

void UnitProfileMenu::OnCheatRankDownButton() {
    if (!IsCheatMode() || unit == nullptr || !IsUnitCollected()) {
        return;
    }
    UnitProgressionData& units = userProgression->userProgressionData.units;
    units.TriggerPreUnitChanged(unit);
    const int rank = units.GetUnitRank(unit);
    // There is no rank below the start rank to go to, so the unit is removed there. With start
    // rank 2, a unit at rank 3 goes to 2 on the first press and is gone after the second.
    if (rank <= unit->startRank) {
        userProgression->unitProgression->Cheat_RemoveUnit(unit);
    } else {
        userProgression->unitProgression->Cheat_SetUnitRank({unit}, std::max(rank - 1, 0), true);
    }
    units.TriggerUnitChanged(unit);
    UpdateUnit(true, true);
    UpdateBasePlate();
    rankUpSection->Setup2(*unit, *userProgression, *gameConfig, userProgression->universe, *menuSetup);
}

void UnitProfileMenu::OnCheatLevelUpSpellButton() {
    if (IsCheatMode()) {
        CheatChangeAbilityLevel(UnitAbility::Spell, 1);
    }
}

void UnitProfileMenu::OnCheatLevelDownSpellButton() {
    if (IsCheatMode()) {
        CheatChangeAbilityLevel(UnitAbility::Spell, -1);
    }
}

void UnitProfileMenu::OnCheatLevelUpAttackButton() {
    if (IsCheatMode()) {
        CheatChangeAbilityLevel(UnitAbility::Attack, 1);
    }
}

void UnitProfileMenu::OnCheatLevelDownAttackButton() {
    if (IsCheatMode()) {
        CheatChangeAbilityLevel(UnitAbility::Attack, -1);
    }
}

void UnitProfileMenu::OnCheatGetGemsButton() {
    if (!IsCheatMode() || unit == nullptr || unit->gem == nullptr) {
        return;
    }
    // Stops one shard short, so that the last one can be earned by hand: with 20 needed and 5
    // owned it adds 14, for 19 in all. At 19 or more the minimum applies and each press adds 1.
    const int amount = std::max(GetShardsNeeded() - GetOwnedShards() - 1, 1);
    userProgression->itemProgression->Cheat_AddItem(unit->gem, amount, true);
    userProgression->userProgressionData.SaveAfterFrame();
}

void UnitProfileMenu::OnCheatRemoveGemsButton() {
    if (!IsCheatMode() || unit == nullptr || unit->gem == nullptr) {
        return;
    }
    userProgression->itemProgression->Cheat_DiscardAll(unit->gem);
    userProgression->userProgressionData.SaveAfterFrame();
}

// The buttons are part of the full menu only; while they are hidden, their states are left as they
// were.
void UnitProfileMenu::UpdateCheatButtons() {
    const bool shown = IsCheatMode() && menuState == MenuState::ShowFullMenu;
    SetActive(cheatButtons, shown);
    if (!shown || unit == nullptr) {
        return;
    }
    const int rank = IsUnitCollected() ? userProgression->userProgressionData.units.GetUnitRank(unit) : -1;
    if (cheatRankUpButton) {
        // At the highest rank the button stays usable until every slot is filled, because
        // CheatRankUp fills slots there.
        cheatRankUpButton->SetInteractable(!(IsMaxRank() && IsAllRuneSlotsFilled()));
    }
    if (cheatRankDownButton) {
        // Still enabled at the start rank, where a press removes the unit; an uncollected unit has
        // nothing to take away.
        cheatRankDownButton->SetInteractable(IsUnitCollected() && (rank >= unit->startRank || IsAnyRuneSlotFilled()));
    }
}

}  // namespace grix
