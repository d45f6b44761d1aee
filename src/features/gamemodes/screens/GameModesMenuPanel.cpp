/*
 * Fills and updates one mode's panel on the game-modes screen: its artwork, texts, rewards,
 * villains, timers and click. One of the Setup overloads comes first; the two longer ones compose
 * the artwork and end in the short one, which stores the click handler and resets the clocks. The
 * methods for bounties, treasure hunts and rewards then add what belongs to a mode, and the Set
 * and Update methods refresh state and times. SetEligible reads hasLineup, which Setup turns on
 * and SetupTreasureHunt may turn off, so these run in that order. Many widgets are optional and
 * are tested before use, as not every panel has them.
 */
#include "features/gamemodes/screens/GameModesMenuPanel.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "features/units/screens/UnitViewChanging.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/rewards/RewardUtil.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

constexpr const char* kDefaultCountDownTerm = "events/event_festival_opens_in";

// Fills one villain slot from the encounter at index. An index outside the list, such as the -1
// that SetupBounty passes for a missing gang member, leaves the slot empty.
void PlaceVillain(const LiveEventProgressionData& liveEvent, int index, const Universe& universe,
                  const MenuSetup& menuSetup, Node* portraitRoot, Node* frame) {
    if (portraitRoot == nullptr) {
        return;
    }
    // Clearing comes before the index test, so that a slot used earlier does not keep the portrait
    // of a villain who is no longer there.
    RenderUtil::DestroyChildren(portraitRoot);
    if (index < 0 || index >= static_cast<int>(liveEvent.encounters.size()) || liveEvent.encounters[index] == nullptr) {
        return;
    }
    const LiveEventEncounterProgressionData& encounter = *liveEvent.encounters[index];
    if (encounter.bounty && encounter.bounty->villainEncounter) {
        if (const BountyVillain* villain = universe.GetBountyVillain(encounter.bounty->villainEncounter->villainId)) {
            if (const Node* portrait = villain->portraitBlueprint.Get()) {
                engine::Instantiate(*portrait, portraitRoot);
            }
        }
    }
    // The frame takes the encounter's rarity even if no portrait was found for the villain.
    if (frame != nullptr) {
        UIUtils::SetRarityLUTOnImages(*frame, encounter.rarity, menuSetup);
    }
}

}  // namespace

GameModesMenuPanel::GameModesMenuPanel() = default;
GameModesMenuPanel::~GameModesMenuPanel() = default;

void GameModesMenuPanel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, promotionalAssetRoot, lockedGroup, activeGroup, nonEligibleGroup, cooldownClockHolder,
                cooldownClockLockHolder, button, startSoonTimerText, remainingTimeText, startSoonTimerWidget,
                remainingTimeWidget, unlockSequence, extraRewards, customContent, rarityImages, message, header,
                countDownText, timerLipGroup, bountyGangName, bountyBoss, bountyBossFrame, bountySmallBoss1,
                bountySmallBoss1Frame, bountySmallBoss2, bountySmallBoss2Frame, bountyRewards, bountyRewardGroup,
                bountyCapturedGroup, treasureHuntHeader, featuredCreatureRoot, featuredItemsRoot, featuredItems);
    GRIX_METHODS(archive, OnPanelClicked);
}

// Reads assetBundleGroup, so both callers store the group before they call this. The result is
// kept in composer, where the next call replaces it. Unlike most widgets here,
// promotionalAssetRoot is used without a test and must be set in the blueprint.
void GameModesMenuPanel::Compose(MenuSystems& menuSystems, const std::string& promotionalAssetId,
                                 const std::vector<UiComposerTargetCommand>* slots,
                                 const IStringReplaceParameters* parameters) {
    composer = GrixUiComposer::Compose(*menuSystems.widgetInstantiator, assetBundleGroup, promotionalAssetId,
                                       *promotionalAssetRoot, slots, parameters);
}

// Builds the panel from the event's poster configuration. If the event, its poster or the
// visualization is missing, it returns early: the group and hasLineup are already set, but the
// click handler and the clocks stay as they were.
void GameModesMenuPanel::Setup(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const GameConfig& gameConfig,
                               MenuSystems& menuSystems, UserProgressionData& userProgressionData,
                               const std::string& group) {
    assetBundleGroup = group;
    hasLineup = true;
    if (liveEvent == nullptr || !liveEvent->posterConfig) {
        return;
    }
    // Shared and not local, because the click handler below parses the menu link only when the
    // panel is clicked and needs the parameters then.
    auto parameters = std::make_shared<StringReplaceParameters>();
    parameters->AddParameter("liveEventId", liveEvent->liveEventId);

    const ProductVisualizationConfig* visualization =
        gameConfig.GetProductVisualization(liveEvent->posterConfig->productVisualId, true);
    if (visualization == nullptr) {
        return;
    }
    const PanelVisual visual = SpecialOfferLayoutTemplate::GetPanelVisual(*visualization);
    Compose(menuSystems, visual.promotionalAssetId, &visual.promotionalAssetSlots, parameters.get());
    if (header) {
        header->SetText(LocalizationUtil::GetString(visualization->headerTerm, parameters.get()));
    }
    if (featuredCreatureRoot) {
        featuredCreatureRoot->SetActive(false);
    }
    if (const MenuSetup* menuSetup = menuSystems.menuReference.menuSetup) {
        // Null means no items, so this call hides the featured items that an earlier setup may
        // have shown.
        SetupFeaturedItems(nullptr, menuSystems, *menuSetup);
    }
    if (timerLipGroup) {
        timerLipGroup->SetActive(!visualization->hideTimer);
    }
    if (!visualization->hideTimer) {
        // The timer holds the event weakly, so a panel left on screen does not keep a removed
        // event alive; once it is gone the time left reads as zero.
        const std::weak_ptr<LiveEventProgressionData> shown = liveEvent;
        SetupCountDownText(
            [shown] {
                const std::shared_ptr<LiveEventProgressionData> event = shown.lock();
                return event != nullptr ? event->GetTimeUntilEnd().timeLeft : TimeSpan::Zero();
            },
            visualization->timerTerm);
    }
    const std::string menuLink = liveEvent->posterConfig->menuLink;
    MenuSystems* registry = &menuSystems;
    UserProgressionData* record = &userProgressionData;
    // Calls the short overload, which stores this handler. The handler holds plain pointers to the
    // registry and the player's record, so both must outlive the panel's use of it; the event
    // itself is not captured, only a copy of its link.
    Setup([registry, record, menuLink, parameters] {
        registry->TriggerMenuLinks(MenuSystems::ParseMenuLinks(menuLink, parameters.get()), *record);
    });
}

// Builds the panel from artwork and a click handler that the caller supplies. The event may be
// null: the header then keeps its text, no featured items show and no countdown is set up.
void GameModesMenuPanel::Setup(const std::string& promotionalAssetId, const std::vector<UiComposerTargetCommand>* slots,
                               const IStringReplaceParameters* parameters, std::function<void()> clicked,
                               const std::shared_ptr<LiveEventProgressionData>& liveEvent, const MenuSetup& menuSetup,
                               MenuSystems& menuSystems, const std::string& group, const GameConfig& gameConfig) {
    assetBundleGroup = group;
    hasLineup = true;
    Compose(menuSystems, promotionalAssetId, slots, parameters);
    if (header && liveEvent != nullptr) {
        header->SetText(liveEvent->GetDisplayName());
    }
    if (featuredCreatureRoot) {
        featuredCreatureRoot->SetActive(false);
    }
    SetupFeaturedItems(liveEvent != nullptr && liveEvent->meta ? &liveEvent->meta->featuredItemsCache : nullptr,
                       menuSystems, menuSetup);
    // A teaser counts down to the opening, the start of the first teaser's time slot, where the
    // poster overload counts down to the event's end.
    if (liveEvent != nullptr && liveEvent->IsFestivalTeaserEvent()) {
        const DateTime opensOn = liveEvent->teasers.front().activeTimeSlot.start;
        // Stays empty if the event has no poster or no visualization, and SetupCountDownText then
        // uses the default term.
        std::string term;
        if (liveEvent->posterConfig) {
            if (const ProductVisualizationConfig* visualization =
                    gameConfig.GetProductVisualization(liveEvent->posterConfig->productVisualId, false)) {
                term = visualization->timerTerm;
            }
        }
        // The start is captured as a plain date, and the server time is read each time the
        // function is called, so the countdown does not need the event any more.
        SetupCountDownText([opensOn] { return opensOn - TimeManager::ServerTimeUtc(); }, term);
    }
    Setup(std::move(clicked));
}

// The common last step of setting up a panel. It sets hasLineup back to true, so a lineup result
// from SetupTreasureHunt is lost if this runs after it.
void GameModesMenuPanel::Setup(std::function<void()> clicked) {
    hasLineup = true;
    onClicked = std::move(clicked);
    // Each clock is fetched from its holder once and reused when the panel is set up again. Both
    // start hidden, until UpdateCooldown reports a cooldown.
    if (cooldownClockHolder && !cooldownClock) {
        cooldownClock = cooldownClockHolder->Get<CooldownClock>();
    }
    if (cooldownClock) {
        cooldownClock->GetNode().SetActive(false);
    }
    if (cooldownClockLockHolder && !cooldownClockLock) {
        cooldownClockLock = cooldownClockLockHolder->Get<CooldownClockLock>();
    }
    if (cooldownClockLock) {
        cooldownClockLock->GetNode().SetActive(false);
    }
}

void GameModesMenuPanel::SetupCountDownText(std::function<TimeSpan()> getTimeLeft, const std::string& term) {
    if (!countDownText) {
        return;
    }
    countDownText->Init(std::move(getTimeLeft), {}, term.empty() ? std::string(kDefaultCountDownTerm) : term,
                        "timespan");
}

// A panel without the items widget is left alone, its root included. With the widget, a null or
// empty list hides the root and leaves the old contents untouched beneath it.
void GameModesMenuPanel::SetupFeaturedItems(const std::vector<const ItemConfig*>* items, MenuSystems& menuSystems,
                                            const MenuSetup& menuSetup) {
    if (!featuredItems) {
        return;
    }
    const bool any = items != nullptr && !items->empty();
    if (featuredItemsRoot) {
        featuredItemsRoot->SetActive(any);
    }
    if (any) {
        featuredItems->Setup(items, menuSystems, menuSetup);
    }
}

// Each group is compared on its own, so a state other than StartSoon and Active shows neither.
void GameModesMenuPanel::SetState(State state) {
    if (lockedGroup) {
        lockedGroup->SetActive(state == State::StartSoon);
    }
    if (activeGroup) {
        activeGroup->SetActive(state == State::Active);
    }
}

void GameModesMenuPanel::SetEligible(bool eligible) {
    if (!nonEligibleGroup) {
        return;
    }
    // A collection lock explains itself with its own widget, so the plain "not eligible" stays away then.
    nonEligibleGroup->SetActive(!(eligible && hasLineup) && !hasCollectionLock);
}

// Meant to be called repeatedly: the activity tests switch a clock on only when it is off, while
// the time is passed on at each call.
void GameModesMenuPanel::UpdateCooldown(bool isOnCooldown, const TimeUntilTimerReady& timeUntilTimerReady) {
    // The button stays clickable during a cooldown too; this runs before the two cases part.
    if (button) {
        button->SetInteractable(true);
    }
    if (isOnCooldown) {
        if (cooldownClock) {
            if (!cooldownClock->GetNode().IsActive()) {
                cooldownClock->GetNode().SetActive(true);
            }
            cooldownClock->UpdateTime(timeUntilTimerReady);
        }
        if (cooldownClockLock) {
            if (!cooldownClockLock->GetNode().IsActive()) {
                cooldownClockLock->GetNode().SetActive(true);
            }
            cooldownClockLock->UpdateTime(timeUntilTimerReady, &CooldownClockLock::SingleLineFormat);
        }
        if (unlockSequence) {
            unlockSequence->OnCooldown();
        }
        return;
    }
    if (cooldownClock && cooldownClock->GetNode().IsActive()) {
        cooldownClock->GetNode().SetActive(false);
    } else if (cooldownClockLock && cooldownClockLock->GetNode().IsActive()) {
        cooldownClockLock->GetNode().SetActive(false);
    }
    // The unlock sequence is told of both cases, OnCooldown above and Idle here, so it follows the
    // clocks at each update.
    if (unlockSequence) {
        unlockSequence->Idle();
    }
}

// The plain text and the timer widget are independent, so a panel may have either, both or
// neither. The same holds for the time until the end.
void GameModesMenuPanel::SetTimeUntilStart(TimeSpan time) {
    if (startSoonTimerText) {
        startSoonTimerText->SetText(UIUtils::GetEventTimeString(time));
    }
    if (startSoonTimerWidget) {
        startSoonTimerWidget->ShowForEvent(time);
    }
}

void GameModesMenuPanel::SetTimeUntilEnd(TimeSpan time) {
    if (remainingTimeText) {
        remainingTimeText->SetText(UIUtils::GetEventTimeString(time));
    }
    if (remainingTimeWidget) {
        remainingTimeWidget->ShowForEvent(time);
    }
}

// Adds up the rewards of all encounters and places one icon under root for each guaranteed item.
// It does not empty root first, so callers must, or the icons of an earlier call stay beside the
// new ones.
void GameModesMenuPanel::ShowTotals(const LiveEventProgressionData& liveEvent, const MenuSetup& menuSetup,
                                    const Universe& universe, const GameConfig& gameConfig, Node& root,
                                    bool leaveOutGold) {
    std::vector<std::shared_ptr<const Reward>> rewards;
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : liveEvent.encounters) {
        // Encounters may be null or have no reward; both are left out of the sum.
        if (encounter != nullptr && encounter->reward != nullptr) {
            rewards.push_back(encounter->reward);
        }
    }
    const RewardPreviewInfo totals = RewardUtil::GetTotalRewards(universe, gameConfig, rewards);
    // Without a configured gold item this is null. That matches nothing in the loop, because
    // entries with a null item are skipped before the comparison counts.
    const Item* gold =
        gameConfig.standardItems.goldItem != nullptr ? gameConfig.standardItems.goldItem->GetItemAsset() : nullptr;
    const Node* iconBlueprint = menuSetup.iconWithoutCanvas.Get();
    if (iconBlueprint == nullptr) {
        return;
    }
    for (const ItemMinMaxAmount& total : totals.guaranteedLoot) {
        if (total.item == nullptr || (leaveOutGold && total.item == gold)) {
            continue;
        }
        if (ItemIcon* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(iconBlueprint, &root)) {
            icon->Init(UIUtils::ToItemVisuals(total.item), menuSetup, assetBundleGroup, total.minAmount,
                       total.maxAmount);
            // The icons are for show and take no input of their own.
            icon->DisableInput();
        }
    }
}

// Shows the gang as one boss and up to two smaller ones, then either the rewards or the captured
// mark.
void GameModesMenuPanel::SetupBounty(const LiveEventProgressionData& liveEvent, UserProgression& userProgression,
                                     const MenuSetup& menuSetup, const Universe& universe,
                                     const GameConfig& gameConfig) {
    int bossIndex = -1;
    std::vector<int> middleIndices;
    // Fills both variables by reference. With bossIndex 0 and middleIndices holding just 2, the
    // boss slot takes encounter 0, the first small slot takes encounter 2, and the second gets -1
    // and is emptied.
    userProgression.bountyProgression->CalculateGangIndices(liveEvent, bossIndex, middleIndices);
    PlaceVillain(liveEvent, bossIndex, universe, menuSetup, bountyBoss.Get(), bountyBossFrame.Get());
    PlaceVillain(liveEvent, middleIndices.size() > 0 ? middleIndices[0] : -1, universe, menuSetup,
                 bountySmallBoss1.Get(), bountySmallBoss1Frame.Get());
    PlaceVillain(liveEvent, middleIndices.size() > 1 ? middleIndices[1] : -1, universe, menuSetup,
                 bountySmallBoss2.Get(), bountySmallBoss2Frame.Get());
    if (bountyGangName) {
        bountyGangName->SetText(liveEvent.GetDisplayName());
    }

    const bool captured = liveEvent.IsBountyEventCompleted();
    if (bountyRewardGroup) {
        bountyRewardGroup->SetActive(!captured);
    }
    if (bountyCapturedGroup) {
        bountyCapturedGroup->SetActive(captured);
    }
    // The icons are rebuilt only while the gang is still free. Gold is included here, whereas
    // SetupExtraRewards leaves it out.
    if (!captured && bountyRewards) {
        RenderUtil::DestroyChildren(bountyRewards.Get());
        ShowTotals(liveEvent, menuSetup, universe, gameConfig, *bountyRewards, false);
    }
}

// The first encounter stands for the whole hunt: its rarity gives the header, and its restrictions
// decide whether the player has a lineup. Without that encounter hasLineup keeps the value from
// Setup.
void GameModesMenuPanel::SetupTreasureHunt(const LiveEventProgressionData& liveEvent, const MenuSetup& /*menuSetup*/,
                                           UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    if (liveEvent.encounters.empty() || liveEvent.encounters.front() == nullptr) {
        return;
    }
    const LiveEventEncounterProgressionData& first = *liveEvent.encounters.front();
    if (treasureHuntHeader) {
        treasureHuntHeader->SetText(MenuSetup::GetTreasureGnomeRarityString(first.rarity));
    }
    // SetEligible must be called after this to show the result. The last argument joins the event
    // and level ids with a space, so event "hunt" with level "cave2" gives "hunt cave2".
    hasLineup = LineupUtil::HasEligibleLineup(first.lineupRestrictionsCache, gameConfig, userProgressionData,
                                              liveEvent.liveEventId + " " + first.levelId);
}

// Rebuilds the row of rewards from nothing on each call, so repeating it does not double the
// icons.
void GameModesMenuPanel::SetupExtraRewards(const LiveEventProgressionData& liveEvent, const MenuSetup& menuSetup,
                                           const Universe& universe, const GameConfig& gameConfig) {
    if (!extraRewards) {
        return;
    }
    RenderUtil::DestroyChildren(extraRewards.Get());
    ShowTotals(liveEvent, menuSetup, universe, gameConfig, *extraRewards, true);
    // Counted after the icons were placed: if gold was all the event gives, no icon was made and
    // the row hides. The count relies on the old icons being gone already.
    extraRewards->SetActive(extraRewards->ChildCount() > 0);
}

void GameModesMenuPanel::SetFeaturedCreature(const UnitType* unit, const MenuSetup& menuSetup,
                                             const std::string& group) {
    if (!featuredCreatureRoot) {
        return;
    }
    // The old view goes first, so that a second call replaces the creature instead of stacking
    // another on top.
    RenderUtil::DestroyChildren(featuredCreatureRoot.Get());
    if (MenuUnitView* view = RenderUtil::InstantiateBlueprint<MenuUnitView>(
            menuSetup.menuUnitViewScalableBlueprint.Get(), featuredCreatureRoot.Get())) {
        view->Init(unit, group);
    }
}

void GameModesMenuPanel::OnPanelClicked() {
    if (onClicked) {
        // Runs a copy, because the handler may lead to Setup on this same panel. That would assign
        // onClicked and destroy the function while it is still running; the copy lives until the
        // call returns.
        const auto clicked = onClicked;
        clicked();
    }
}

}  // namespace grix
