/*
 * Shows the auto-harvest popup of one cave: three line-ups with their power, the expected reward
 * against the cave's best, and the buttons that start a simulated run. Init wires the services
 * once; each Show then takes a cave, fetches its simulation data and fills the view through
 * Populate. OnFrame keeps the clock and the buttons' availability current, while UpdateAttempts
 * redraws the attempts and swaps the free button for the play-pass one. Button_Simulate starts the
 * run or first offers the passes that are lacking, and OnSimulated pays out the result.
 */
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"

#include <algorithm>
#include <vector>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/treasurecaves/logic/TreasureCavesSimulationProgression.h"
#include "features/units/screens/FilteredUnitView.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {

namespace {

/// The slots of a line-up view, one an element in this order.
constexpr UnitElement kSlotElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                         UnitElement::PURPLE};

// The price of the product's smallest amount at the player's hero level. Only the first cost
// counts, so a product with several costs is shown and checked by that one alone.
CostAmount FirstCost(const Product& product, const UserProgressionData& record) {
    return product.GetCostForSmallestAmount(record.hero.level, 0).GetFirstCost();
}

}  // namespace

void TreasureCavesSimulatePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, hintText, progressBar, progressBarText, harvestBubbleText, powerBubbleText, lineupView1,
                lineupView2, lineupView3, team1PowerText, team2PowerText, team3PowerText, harvestWidget, powerWidget,
                cooldownClockHolder, tooltip, playButton, playPassButton, playPassButtonGroup, playPassInventorySprite,
                playPassInventoryText, grayPlayButton, rewardLocator, rewardItemIconRoot);
    GRIX_METHODS(archive, OnBackButton, Button_Simulate, OnTooltipButtonPressed);
}

// Must run before Show, which uses the menu systems, the menu setup and the progression without
// checking them. The settings and game services may be null: cheat mode is then off and the popup
// counts as offline.
void TreasureCavesSimulatePopup::Init(MenuSystems& menus, SoundPlayer* sound, UserProgression& progression,
                                      Settings* newSettings, const MenuSetup& setup, const GameConfig& config,
                                      GameServices* services) {
    menuSystems = &menus;
    soundPlayer = sound;
    userProgression = &progression;
    settings = newSettings;
    menuSetup = &setup;
    gameConfig = &config;
    gameServices = services;
    for (FilteredUnitView* view : LineupViews()) {
        view->Init(setup, progression, config, &menus, true, nullptr);
    }
    cooldownClock = cooldownClockHolder->Get<CooldownClockLock>();
    // The holder may yield no clock, so every later use checks the pointer. The clock starts
    // hidden and OnFrame shows it while the cave rests.
    if (cooldownClock != nullptr) {
        cooldownClock->GetNode().SetActive(false);
    }
    playButton->SetCost(0, -1, "");
    grayPlayButton->SetActive(false);
    tooltip->SetActive(false);
}

std::array<FilteredUnitView*, 3> TreasureCavesSimulatePopup::LineupViews() const {
    return {lineupView1.Get(), lineupView2.Get(), lineupView3.Get()};
}

bool TreasureCavesSimulatePopup::IsCheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

// A dash stands for no power: 0 and negative values give "-", while 1 gives "1".
std::string TreasureCavesSimulatePopup::PowerText(int power) {
    return power < 1 ? "-" : std::to_string(power);
}

// Where a marker stands along the bar: 45 of 180 gives 0.25. A cave without a best score has a max
// of 0 and gives 0 instead of a division by zero. The result is not capped, so an amount above max
// gives more than 1.
float TreasureCavesSimulatePopup::Fraction(int amount, int max) {
    return max > 0 ? static_cast<float>(amount) / static_cast<float>(max) : 0.0f;
}

// How many passes are still to buy: a cost of 3 with 1 owned gives 2, and with 5 owned gives 0,
// never a negative number.
int TreasureCavesSimulatePopup::MissingPlayPasses(int cost, int owned) {
    return std::max(0, cost - owned);
}

// Opens the popup for a cave, which may be null: the view then shows zeros and dashes, and OnFrame
// and Button_Simulate do nothing. The popup shares ownership of the record, so the cave outlives
// the caller's pointer while a run is under way.
void TreasureCavesSimulatePopup::Show(std::function<void()> back, std::shared_ptr<TreasureCaveProgressionData> cave) {
    onBack = std::move(back);
    treasureCaveProgressionData = std::move(cave);
    // Dropped first, so that a null cave cannot leave the previous cave's line-ups on screen.
    simulationData.reset();
    if (treasureCaveProgressionData != nullptr) {
        simulationData = treasureCaveProgressionData->GetSimulationData();
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false);
            topBar != nullptr && treasureCaveProgressionData->treasureCaveConfig != nullptr) {
            topBar->SetContext(TopBarContext::TreasureCaves, treasureCaveProgressionData->treasureCaveConfig->rarity);
        }
    }
    // The data must be in place before this call, and the view is filled before the modal manager
    // shows it.
    Populate();
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 450, false, true, false, false,
                                   ModalGroup::Popups);
}

// Rebuilds the whole view from the cave and its simulation data. Both may be missing, so each
// value has a fallback. A run's result does not come back here; it refreshes the attempts alone.
void TreasureCavesSimulatePopup::Populate() {
    const std::string group(menuAssetBundleGroup);
    const std::array<FilteredUnitView*, 3> views = LineupViews();
    const std::array<engine::Label*, 3> powers = {team1PowerText.Get(), team2PowerText.Get(), team3PowerText.Get()};
    for (int i = 0; i < 3; ++i) {
        UpdateLineupView(*views[i], i);
        powers[i]->SetText(PowerText(simulationData ? simulationData->GetLineupPower(i) : 0));
    }

    // The expected reward: its first item, and where it stands between nothing and the cave's best.
    RenderUtil::DestroyChildren(rewardItemIconRoot.Get());
    // Reset before the checks, so that a simulation without loot reads as 0 rather than keeping
    // the last cave's amount.
    expectedAmount = 0;
    if (simulationData) {
        const std::vector<ItemAmountConfig> loot = simulationData->GetLoot();
        if (!loot.empty() && loot.front().item != nullptr) {
            expectedAmount = loot.front().amount;
            UIUtils::AddItemToGrid(*menuSetup, *rewardItemIconRoot, loot.front().item->ToItemVisuals(), expectedAmount,
                                   group, true, false, false, true, false);
        }
    }
    const TreasureCaveConfig* caveConfig =
        treasureCaveProgressionData != nullptr ? treasureCaveProgressionData->treasureCaveConfig : nullptr;
    const int max = caveConfig != nullptr ? caveConfig->maxSimulationScore : 0;
    progressBarText->SetText(std::to_string(expectedAmount) + "/" + std::to_string(max));
    // The bar gets a maximum of at least 1 even when the cave has no best score, while the text
    // above still shows the true 0.
    progressBar->SetProgress(static_cast<float>(expectedAmount), std::max(max, 1), false);
    // This is the set the simulation is based on. The harvest bubble further down takes its number
    // from the cave's own current set instead, so the two need not be the same set.
    const TreasureCavesSetConfig* set = simulationData ? simulationData->simulationSet : nullptr;
    harvestWidget->UpdatePosition(Fraction(set != nullptr ? set->scoreTarget : 0, max));
    // The power marker stands at the expected amount unless the line-ups are stronger than the set
    // asks of three teams. With an encounter power of 1000 the bar is 3000: a sum of 3000 keeps
    // the expected amount, while 3001 asks the cave's content for the best score that this power
    // reaches.
    int reachable = expectedAmount;
    if (simulationData && set != nullptr && caveConfig != nullptr &&
        simulationData->sumLineupsPower > 3 * set->encounterPower) {
        reachable = caveConfig->GetMaxScoreForSetWithSimulationPower(simulationData->sumLineupsPower);
    }
    powerWidget->UpdatePosition(Fraction(reachable, max));

    UpdateAttempts();

    StringReplaceParameters power;
    power.AddParameter("power", simulationData ? simulationData->sumLineupsPower : 0);
    powerBubbleText->SetText(
        LocalizationUtil::GetString("term:treasure_caves/treasure_caves_auto_harvest_power", power));
    const TreasureCavesSetConfig* current =
        treasureCaveProgressionData != nullptr ? treasureCaveProgressionData->GetSetConfig() : nullptr;
    StringReplaceParameters harvest;
    harvest.AddParameter("harvest", current != nullptr ? current->globalSetIndex : 0);
    harvestBubbleText->SetText(LocalizationUtil::GetString("term:treasure_caves/harvest_set_number", harvest));
    // The hint names what holds the harvest back: more power if the simulation asks for it,
    // otherwise more harvest, which is also the text when there is no simulation.
    hintText->SetText(LocalizationUtil::GetString(simulationData && simulationData->NeedMorePower()
                                                      ? "term:treasure_caves/treasure_caves_simulate_more_power"
                                                      : "term:treasure_caves/treasure_caves_simulate_more_harvest"));
}

// Fills one view with a slot for each of the four elements, in fixed order. An index past the
// simulation's line-ups still gives four slots, just without units from a line-up.
void TreasureCavesSimulatePopup::UpdateLineupView(FilteredUnitView& view, int index) {
    const TreasureCavesSimulationData::Lineup* lineup =
        simulationData && index < static_cast<int>(simulationData->lineups.size()) ? &simulationData->lineups[index]
                                                                                   : nullptr;
    std::vector<UnitSlotData> slots;
    for (const UnitElement element : kSlotElements) {
        UnitSlotData slot;
        slot.unitElement = element;
        if (lineup != nullptr) {
            // Units are placed by element, not by their order in the line-up. If two share an
            // element, the later one takes the slot; a unit of an element outside the list is not
            // shown.
            for (const UnitCalculator::UnitPower& unit : *lineup) {
                if (unit.unitConfig.unit != nullptr && unit.unitConfig.unit->element == element) {
                    slot.unit = unit.unitConfig.unit;
                }
            }
        }
        // The slots are for display: clicks on units are off, and the plus, header and glow are
        // hidden.
        slot.numberOfUnits = 1;
        slot.enabled = true;
        slot.isAllowedToSwitchUnit = true;
        slot.isEligibleCreature = true;
        slot.hidePlus = true;
        slot.showIdolSlots = true;
        slot.hideHeader = true;
        slot.hideGlow = true;
        slot.allowClickOnUnit = false;
        slots.push_back(slot);
    }
    // The view takes one asset group for each slot, so the same group is repeated. Close unloads
    // that group.
    const std::vector<std::string> groups(slots.size(), std::string(menuAssetBundleGroup));
    view.Populate(slots, false, groups, {}, {}, {}, CrestType::Normal, nullptr, {}, true);
}

// Redraws the attempts text and chooses between the free button and the play-pass button. OnFrame
// does not make that choice, so this has to be called after anything that changes the attempts or
// the cooldown.
void TreasureCavesSimulatePopup::UpdateAttempts() {
    TreasureCaveProgressionData* cave = treasureCaveProgressionData.get();
    playButton->SetCost(0, -1, "");
    StringReplaceParameters attempts;
    attempts.AddParameter("attempts_left", cave != nullptr ? cave->GetAttemptsLeft() : 0);
    attempts.AddParameter("attempts_max", cave != nullptr ? cave->GetMaxAttempts() : 0);
    playButton->SetCustomText(LocalizationUtil::GetString("term:guild_boss/guild_boss_attempts_left", attempts));

    const UserProgressionData& record = userProgression->userProgressionData;
    // The cooldown is looked up in the player's record by the cave's progress id, not taken from
    // the cave object.
    const bool onCooldown = cave != nullptr && record.treasureCaves.IsOnCooldown(cave->treasureCaveProgressId);
    playPassButtonGroup->SetActive(onCooldown);
    engine::Graphic* face = playButton->button->TargetGraphic();
    engine::UiImage* image = playButton->GetNode().GetComponent<engine::UiImage>();
    const Product* start = cave != nullptr && cave->treasureCaveConfig != nullptr
                               ? cave->treasureCaveConfig->startEncounterProduct.get()
                               : nullptr;
    // The price and the number of passes owned are filled in only while the play-pass group is
    // showing and the cave has a start product.
    if (onCooldown && start != nullptr) {
        const CostAmount cost = FirstCost(*start, record);
        const engine::Sprite* icon = nullptr;
        // An item without visuals leaves the icon null, and that null goes on to both the button
        // and the inventory sprite.
        if (cost.item != nullptr) {
            const ItemVisuals visuals = cost.item->ToItemVisuals();
            icon = visuals.visuals != nullptr ? visuals.visuals->icon.Get() : nullptr;
        }
        playPassButton->SetCost(cost.amount, -1, "");
        playPassButton->SetCostIcon(icon);
        playPassInventoryText->SetText(std::to_string(record.items.GetAmountOf(cost.item)));
        playPassInventorySprite->SetSprite(icon);
    }
    // While the cave rests, the free button gives way to its grey stand-in beside the play-pass button.
    const bool showFace = !onCooldown;
    // Only the pictures are switched off; the button's node stays active, so its other children
    // are not hidden by this. Either picture may be absent.
    if (image != nullptr) {
        image->SetEnabled(showFace);
    }
    if (face != nullptr) {
        face->SetEnabled(showFace);
    }
    grayPlayButton->SetActive(!showFace);
}

// Runs the parts that change with time or connection: the clock, whether each button can be
// pressed, and the no-connection marks.
void TreasureCavesSimulatePopup::OnFrame() {
    TreasureCaveProgressionData* cave = treasureCaveProgressionData.get();
    if (cave == nullptr) {
        return;
    }
    // One server time serves both the cooldown and the free-run check, so the clock and the free
    // button agree within a frame.
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool online = gameServices != nullptr && gameServices->gameEventService.IsOnline();
    const bool resting = cave->IsOnCooldown(now);
    if (cooldownClock != nullptr) {
        cooldownClock->GetNode().SetActive(resting);
        if (resting) {
            cooldownClock->UpdateTime(cave->GetTimeUntilNextAttempt(), &CooldownClockLock::SingleLineFormat);
        }
    }
    playButton->SetInteractable(online && cave->CanSimulateWithoutPlayPasses(now));
    playButton->ShowNoConnection(!online);
    playPassButton->ShowNoConnection(!online);
    const Product* start =
        cave->treasureCaveConfig != nullptr ? cave->treasureCaveConfig->startEncounterProduct.get() : nullptr;
    // Affordability affects only how the button looks. It is left out of the interactable check
    // below, so a player short of passes can still press and be offered the missing ones by
    // Button_Simulate.
    playPassButton->SetCanAfford(start != nullptr &&
                                 userProgression->userProgressionData.items.CanAffordFirstCostInProduct(start, 1));
    playPassButton->SetInteractable(online && cave->CanSimulateOnCurrentSet() && cave->IsCaveUnlocked());

    // In cheat mode the C key clears the cave's cooldown, and the buttons are redrawn at once to
    // match.
    if (IsCheatMode() && engine::Input::GetKeyDown(engine::KeyCode::C) && userProgression->treasureCavesProgression) {
        userProgression->treasureCavesProgression->Cheat_ResetProgressLaneCooldown(cave->treasureCaveProgressId);
        UpdateAttempts();
    }
}

// Starts a run, free or paid. It does not ask which button was pressed: the cooldown at this
// moment decides whether the start product is needed.
void TreasureCavesSimulatePopup::Button_Simulate() {
    TreasureCaveProgressionData* cave = treasureCaveProgressionData.get();
    if (cave == nullptr || !userProgression->treasureCavesSimulationProgression) {
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
    // Stays null when the cave is not resting, and the run is then started without a product to
    // pay for.
    std::shared_ptr<const Product> startProduct;
    if (cave->IsOnCooldown(TimeManager::ServerTimeUtc()) && cave->treasureCaveConfig != nullptr) {
        startProduct = cave->treasureCaveConfig->startEncounterProduct;
        if (startProduct != nullptr && !record.store.CanPurchaseProduct(startProduct, 1, false)) {
            const CostAmount cost = FirstCost(*startProduct, record);
            // Measured against the first cost only. If the run costs 2 passes and the player owns
            // 1, one is offered and this call ends; the purchase's callback comes back to this
            // method.
            const int missing = MissingPlayPasses(cost.amount, record.items.GetAmountOf(cost.item));
            // With every pass there, the store refuses for a reason that more passes do not mend: the run is tried,
            // and refused with that reason, rather than offering none to buy.
            if (missing > 0) {
                ShowBuyTreasureCavesPlayPasses(missing);
                return;
            }
        }
    }
    // The outcome arrives in OnSimulated. The refresh after this call shows what the record holds
    // straight away, and OnSimulated refreshes again once the result is known.
    userProgression->treasureCavesSimulationProgression->SimulateRun(
        *cave,
        Bind(this, [this](const MaybeError& error,
                          const std::shared_ptr<RewardResult>& result) { OnSimulated(error, result); }),
        startProduct, gameConfig->standardLocations.treasureCaves, IsCheatMode());
    UpdateAttempts();
}

// Claims the reward and plays its flight to the top bar. On an error or an empty result nothing is
// claimed, but the attempts are still redrawn, so the buttons match the record either way.
void TreasureCavesSimulatePopup::OnSimulated(const MaybeError& error, const std::shared_ptr<RewardResult>& result) {
    if (!error && result != nullptr) {
        if (userProgression->inboxProgression) {
            userProgression->inboxProgression->ClaimRewardResult(result);
        }
        TopBar* topBar = MenuOf(menuSystems->topBar, false);
        // Only the first item of the result is animated, starting from the reward locator. The
        // claim above covers the whole result and does not depend on the animation.
        if (topBar != nullptr && !result->everything.items.empty()) {
            const ItemAmountConfig& first = result->everything.items.front();
            if (first.item != nullptr && first.item->GetItemAsset() != nullptr) {
                topBar->TriggerReward(*first.item->GetItemAsset(), first.amount, rewardLocator->Position(), true, {},
                                      {}, {}, false, 0);
            }
        }
    }
    UpdateAttempts();
}

// Offers exactly the missing number of passes. Without a pass product or a purchase popup it
// returns quietly and no run is started.
void TreasureCavesSimulatePopup::ShowBuyTreasureCavesPlayPasses(int missing) {
    const std::shared_ptr<const Product> product = gameConfig->standardProducts.treasureCavesPlayPass;
    PurchasePopup* popup = menuSystems->GetPurchasePopup();
    if (product == nullptr || popup == nullptr) {
        return;
    }
    popup->Show(product, PurchaseContext::PreGame,
                Bind(this,
                     [this, product, missing](int /*shownAmount*/) {
                         StoreUtil::PurchaseWithCantAffordFlow(
                             product, false, missing, PurchaseContext::PreGame, *userProgression, *menuSystems,
                             *gameConfig,
                             Bind(this,
                                  [this](const std::shared_ptr<RewardResult>&, const MaybeError&) {
                                      // The purchase popup is closed before the run is tried
                                      // again, and only if it is still open, since it may have
                                      // gone by the time the purchase answers.
                                      if (PurchasePopup* open = menuSystems->GetPurchasePopup(false);
                                          open != nullptr && open->IsOpen()) {
                                          open->Back(true);
                                      }
                                      UpdateAttempts();
                                      // Goes through the full check again rather than starting the
                                      // run directly, so the cooldown and the passes owned are
                                      // read afresh.
                                      Button_Simulate();
                                  }),
                             {}, {}, "");
                     }),
                {}, "", missing);
}

void TreasureCavesSimulatePopup::OnTooltipButtonPressed() {
    tooltip->SetActive(true);
}

void TreasureCavesSimulatePopup::Back() {
    // The callback is copied before the call, so it stays alive even if it leads to Show, which
    // replaces `onBack`. An empty callback is skipped and the popup simply closes.
    if (std::function<void()> back = onBack) {
        back();
    }
    Close();
}

// Hides the popup and gives back what it loaded. The unit views are released before their asset
// group is unloaded, so that they do not outlast the assets they draw. The cave and its simulation
// data are kept until the next Show.
void TreasureCavesSimulatePopup::Close() {
    GetNode().SetActive(false);
    for (FilteredUnitView* view : LineupViews()) {
        view->ReleaseUnitViews();
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(menuAssetBundleGroup));
}

}  // namespace grix
