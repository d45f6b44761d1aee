/*
 * Runs the bar of currencies, tickets, energy and experience. Init wires it to the player's
 * progression and builds the counters; SetContext then chooses the items and energy on show, at
 * once or, on a visible bar with rewards queued or running, later through a routine. Each frame
 * OnFrame reads the counters into the labels, turns rotating items and keeps toasts out of the
 * way. Counters can hold back an amount, so that a reward can arrive on screen after the data has
 * it. Init has to run before Show and SetContext, which use the pointers it stores.
 */
#include "ui/widgets/topbar/TopBar.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/energy/logic/EnergyProviders.h"
#include "features/hero/logic/HeroProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/topbar/EnergyBar.h"
#include "ui/widgets/topbar/HeroXpCircle.h"
#include "ui/widgets/topbar/TopMenu.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

// Counters

TopBar::CurrencyCounter::CurrencyCounter(Component& owner, AmountGetter amount, std::optional<std::string> id)
    : obj(&owner) {
    Init(std::move(amount), std::move(id));
}

// Points the counter at another item and carries held-back amounts along by id. If 5 of item A are
// hidden when the counter turns to B, they wait in heldBackOfOthers; turning back to A restores
// the 5 and removes the entry. A counter without an id has nowhere to file its amount and drops
// it.
void TopBar::CurrencyCounter::Init(AmountGetter amount, std::optional<std::string> id) {
    // A count-up cut short by the change has arrived: what it would have kept is what waits.
    if (currentCountUp.IsRunning()) {
        hideAmount = countUpRemaining;
    }
    // Has to stop before hideAmount and itemId change, because the routine's callbacks write
    // hideAmount and would alter the new item's figure.
    StopCountUp();
    if (itemId && hideAmount > 0 && itemId != id) {
        heldBackOfOthers.insert_or_assign(*itemId, hideAmount);
    }
    hideAmount = 0;
    if (id) {
        if (const auto held = heldBackOfOthers.find(*id); held != heldBackOfOthers.end()) {
            hideAmount = held->second;
            heldBackOfOthers.erase(held);
        }
    }
    getAmount = std::move(amount);
    itemId = std::move(id);
}

// Works for an item that is not on show as well: its amount waits in the map until Init turns to
// it. An id is thus either current or in the map, not both.
void TopBar::CurrencyCounter::HideFor(const std::string& id, int amount) {
    if (itemId == id) {
        hideAmount = amount;
    } else {
        heldBackOfOthers.insert_or_assign(id, amount);
    }
}

void TopBar::CurrencyCounter::Reset() {
    StopCountUp();
    hideAmount = 0;
    heldBackOfOthers.clear();
}

// Releases unhideAmount gradually by running hideAmount down. With 10 hidden and 4 to release,
// value goes from -10 to -6 and hideAmount from 10 to 6. Releasing more than is hidden ends at 0.
void TopBar::CurrencyCounter::CountUpTo(float duration, float delay, int unhideAmount) {
    const int remaining = std::max(0, hideAmount - unhideAmount);
    StopCountUp();
    // Kept in a member so that Init, when it cuts the count-up short, can take the end value at
    // once.
    countUpRemaining = remaining;
    // The callbacks capture this, so the counter must stay at its address while the routine runs;
    // TopBar holds its counters through unique_ptr.
    currentCountUp = UIUtils::CountUp(
        *obj, -hideAmount, -remaining, duration, delay, [] {},
        [this](float value) { hideAmount = static_cast<int>(std::trunc(-value)); },
        [this, remaining] {
            // With the handle cleared, a later Init no longer takes countUpRemaining for the
            // current amount, which HideFor may have changed since.
            currentCountUp = RoutineHandle();
            hideAmount = remaining;
        });
}

// The bar

TopBar::TopBar() = default;
TopBar::~TopBar() = default;

void TopBar::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, energyBar, heroXpCircle, diskXpCircle, diskHead, currencyText, secondaryCurrencyText, hcText,
                playTicketsText, liveItemText, heroHighlightPosition, heroButtonGroup, playTicketsGroup, energyGroup,
                secondaryCurrencyGroup, energyPlusLetter, energyInfoLetter, currencyPlusLetter, currencyInfoLetter,
                secondaryCurrencyPlusLetter, secondaryCurrencyInfoLetter, xpReward, diskXpReward, currencyReward,
                hcReward, playTicketReward, energyReward, liveItemReward, spellReward, liveItemGroup, liveItemNotch,
                inputBlocker, topBar, menuLocator, zozazModelContainer, liveItemImage, currencyImage,
                secondaryCurrencyImage, playTicketImage, currencyAlphaController, secondaryCurrencyAlphaController,
                topMenu, rotatingItemsShowTime, rotatingItemsFadeTime);
    GRIX_METHODS(archive, OnRirozaButton, OnGoldGroup, OnSecondaryGoldGroup, OnGemGroup, OnEnergyGroup,
                 OnPlayTicketsGroup, OnLiveItemPressed);
}

void TopBar::Init(const MenuReference& menuReference) {
    userProgression = menuReference.userProgression;
    universe = menuReference.universe;
    gameConfig = menuReference.gameConfig;
    menuSystems = menuReference.menuSystems;
    modalManager = &menuSystems->modalManager;
    menuSetup = menuReference.menuSetup;
    isTrackingEnabled = false;

    // Comes before SetContext below, whose cases read these lists.
    BuildCurrencyLists();
    topMenu->Init(*userProgression, *menuSystems, universe, menuSetup);

    const UserProgressionData& player = userProgression->userProgressionData;
    const standard::StandardItems& items = gameConfig->standardItems;
    // The getters hold a reference to the player's data and read it at every call, so that data
    // has to outlive the counters.
    xpCounter = std::make_unique<CurrencyCounter>(*this, [&player] { return player.hero.xpOnLevel; }, std::string());
    diskXpCounter =
        std::make_unique<CurrencyCounter>(*this, [&player] { return player.heroSpells.attunementXp; }, std::nullopt);
    playTicketCounter = std::make_unique<CurrencyCounter>(
        *this, OwnedAmountOf(items.raidTicketItem),
        items.raidTicketItem != nullptr ? std::optional<std::string>(items.raidTicketItem->id) : std::nullopt);
    // Both currency counters begin on gold without an id; SetCurrency, the rotating variant and
    // SetSecondaryItems give them their real item and id later.
    currencyCounter = std::make_unique<CurrencyCounter>(*this, OwnedAmountOf(items.goldItem), std::nullopt);
    secondaryCurrencyCounter = std::make_unique<CurrencyCounter>(*this, OwnedAmountOf(items.goldItem), std::nullopt);
    hcCounter = std::make_unique<CurrencyCounter>(*this, OwnedAmountOf(items.hcItem), std::nullopt);

    liveItemGroup->SetActive(false);
    liveItemNotch->SetActive(false);
    liveItemText->GetNode().SetActive(false);
    SetContext(TopBarContext::None, Rarity::Common);
}

void TopBar::BuildCurrencyLists() {
    const standard::StandardItems& items = gameConfig->standardItems;
    // The order inside a list is the order of display: SetItemsWithRotatingCurrency shows the
    // front entry first.
    treasureCaveCurrencies = {items.treasureCavesCommonCurrency, items.treasureCavesRareCurrency,
                              items.treasureCavesEpicCurrency, items.treasureCavesLegendaryCurrency,
                              items.treasureCavesMythicalCurrency};
    crusadeCurrencies = {items.crusadeEpicCurrency, items.crusadeLegendaryCurrency};
    heroChallengeCurrencies = {items.heroChallengeEpicCurrency, items.heroChallengeLegendaryCurrency,
                               items.heroChallengeMythicalCurrency};
    conversionCurrencies = {items.conversionCurrency, items.conversionIdolCurrency};
    redeemCurrencies = {items.goldItem, items.hcItem, items.gemTransmutationItem};
    redeemCurrenciesNoDiamonds = {items.gemTransmutationItem, items.goldItem};
    guildCurrencies = {items.guildEpicCurrency, items.guildLegendaryCurrency, items.guildMythicalCurrency};
    pvpCurrencies = {items.pvpEpicCurrency, items.pvpLegendaryCurrency, items.pvpMythicalCurrency};
    playTicketItems = {items.raidTicketItem,       items.treasureCavesPlayPass, items.bountiesPlayPass,
                       items.crusadePlayPass,      items.heroChallengePlayPass, items.heroArenaPlayPass,
                       items.festivalEventPlayPass};
    // Keeps its gaps: GetActiveChestTokenCurrencies skips null entries itself and treats index 0
    // specially, so removing a missing first token would move another into that place.
    chestTokenCurrencies = {items.chestTokenProgression1, items.chestTokenProgression2, items.chestTokenProgression3,
                            items.chestTokenProgression3_2, items.chestTokenMain};
    // A list of the content may lack an item; the bar shows what is there.
    for (ItemList* list :
         {&treasureCaveCurrencies, &crusadeCurrencies, &heroChallengeCurrencies, &conversionCurrencies,
          &redeemCurrencies, &redeemCurrenciesNoDiamonds, &guildCurrencies, &pvpCurrencies, &playTicketItems}) {
        std::erase(*list, nullptr);
    }
}

void TopBar::Show(WorldMap* worldMap) {
    Show();
    topMenu->SetWorldMap(worldMap);
}

void TopBar::Show() {
    isInteractable = true;
    SetInputEnabled(true);
    menuLocator->SetLocalPosition(Vector3(0));
    UpdateLiveEventItem();
    // Asked before SetActive(true) further down, since only a bar that was hidden needs this
    // repair.
    if (!GetNode().IsActive()) {
        // Hiding the bar (as a level-up screen does) ends a reward's fly-in before it turns the currency back.
        inReward = false;
        pauseRotatingItems = false;
        // currentCurrency is null while currencies rotate, and then there is nothing fixed to
        // restore. Otherwise the slot may still show another currency, or a fade may have been cut
        // off before it swapped the icon and the counter.
        if (currentCurrency != nullptr && (currentDisplayedCurrency != currentCurrency || currencyFadingOut)) {
            SetCurrentDisplayedCurrency(currentCurrency, false);
            currencyAlphaController->Set(1, true);
        }
    }
    modalManager->RemoveDisabledModals(false, nullptr);
    ShowTopMenu();
    UpdateHero();
    GetNode().SetActive(true);
    modalManager->Add(*this, *topBar, std::string(uiTrackingId), kDepth, false, ModalGroup::TopBar);
}

void TopBar::Close() {
    GetNode().SetActive(false);
    topMenu->Hide();
    if (NotificationView* toasts = menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr) {
        // Empty bounds release the toasts from the row that KeepToastsClear fits them into while
        // the bar shows.
        toasts->KeepRowBetween({}, {});
    }
    for (CurrencyCounter* counter : {xpCounter.get(), diskXpCounter.get(), playTicketCounter.get(),
                                     currencyCounter.get(), hcCounter.get(), liveItemCounter.get()}) {
        // liveItemCounter is null while no event item shows, and all of them are null before Init.
        if (counter != nullptr) {
            counter->Reset();
        }
    }
    SetInputEnabled(true);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

// Leaves consume untouched, so the bar itself does not take the back button.
void TopBar::OnModalBackButtonPressed(bool& /*consume*/) {}

void TopBar::OnDisable() {
    AModal::OnDisable();
    if (isTransitioning) {
        GrixLogger::LogError("TopBar was disabled during a transition, transitions will not complete.");
    }
    // Hiding the bar stops the reward that it was showing; the rewards still queued show once it is back.
    inReward = false;
    pauseRotatingItems = false;
}

void TopBar::SetInputEnabled(bool enabled) {
    // The blocker is active while input is off. Blocking also hides the top menu, and unblocking
    // does not bring it back; ShowTopMenu does.
    inputBlocker->SetActive(!enabled);
    if (!enabled) {
        topMenu->Hide();
    }
}

void TopBar::ShowTopMenu() {
    topMenu->GetNode().SetActive(true);
    modalManager->Add(*this, topMenu->GetNode(), std::nullopt, kTopMenuDepth, false, ModalGroup::TopMenu);
}

void TopBar::HideMenus() {
    menuSystems->CloseAllMiscMenus();
}

// Contexts

void TopBar::SetContext(TopBarContext context, Rarity rarity) {
    // Recorded before any return, so that when contexts change several times behind a reward the
    // last request stands.
    topBarContextAfterTriggers = context;
    rarityContextAfterTriggers = rarity;
    // A hidden bar shows no reward, so a context waits for none.
    if ((!queuedRewards.empty() || inReward) && GetNode().IsActiveInHierarchy()) {
        StopRoutine("ResetContextWhenTriggerQueueEmpty");
        StartRoutine(ResetContextWhenTriggerQueueEmpty(), "ResetContextWhenTriggerQueueEmpty");
        return;
    }
    if (context == topBarContext && rarity == rarityContext) {
        return;
    }
    topBarContext = context;
    rarityContext = rarity;
    // Runs after the new context is stored, because the choice of event item depends on whether it
    // is a store.
    UpdateLiveEventItem();
    ApplyContext();
}

// Sets a common starting state first, then lets the case change what differs. Without it a group
// switched off by one context would stay off in the next: the store contexts hide energyGroup, and
// Campaign relies on this reset to get it back.
void TopBar::ApplyContext() {
    energyGroup->SetActive(true);
    secondaryCurrencyGroup->SetActive(false);
    energyPlusLetter->SetActive(true);
    energyInfoLetter->SetActive(false);
    currencyPlusLetter->SetActive(true);
    currencyInfoLetter->SetActive(false);

    const standard::StandardItems& items = gameConfig->standardItems;
    const StandardItems& looks = Looks();
    const UserProgressionData& player = userProgression->userProgressionData;
    // Poor serves here as "no particular rarity": the mode's currencies take turns, while any
    // other rarity picks a single one.
    const bool anyRarity = rarityContext == Rarity::Poor;
    switch (topBarContext) {
        case TopBarContext::None:
        case TopBarContext::Campaign:
            SetItems(items.raidTicketItem, items.goldItem);
            ShowCampaignEnergy();
            playTicketsGroup->SetActive(true);
            break;
        case TopBarContext::TreasureCaves:
            if (anyRarity) {
                SetItemsWithRotatingCurrency(items.treasureCavesPlayPass, treasureCaveCurrencies);
            } else {
                SetItems(items.treasureCavesPlayPass, GetTreasureCavesCurrency(rarityContext));
            }
            // Has to precede the energy choice: ShowCampaignEnergy turns the plus back on, and
            // called the other way round the info marker would win.
            ShowInfoMarkers();
            if (player.treasureCaves.RequiresEnergyToPlay()) {
                ShowCooldownEnergy(player.treasureCaves.startEncounterCooldown, looks.treasureCavesEnergyItem);
            } else {
                ShowCampaignEnergy();
            }
            playTicketsGroup->SetActive(true);
            break;
        case TopBarContext::Bounties:
            SetItems(items.bountiesPlayPass, items.goldItem);
            ShowInfoMarkers();
            if (player.bounties.RequiresEnergyToPlay()) {
                ShowCooldownEnergy(player.bounties.startEncounterCooldown, looks.bountyEnergyItem);
            } else {
                ShowCampaignEnergy();
            }
            playTicketsGroup->SetActive(true);
            break;
        case TopBarContext::BountyMobs: {
            SetItems(items.bountiesPlayPass, items.goldItem);
            ShowInfoMarkers();
            if (player.liveEvents.GetFirstActiveAndAvailableLiveEventForType(LiveEventType::Bounty) == nullptr) {
                break;
            }
            if (std::shared_ptr<const GeneralCooldownData> attempts = GetBountyMobAttempts()) {
                ShowCooldownEnergy(std::move(attempts), looks.bountyMobEnergyItem);
            } else {
                // A gang served without attempt rules limits nothing but the campaign's energy that its battles
                // cost, where the bar read 0/0.
                ShowCampaignEnergy();
            }
            playTicketsGroup->SetActive(true);
            break;
        }
        case TopBarContext::Crusade:
            if (anyRarity) {
                SetItemsWithRotatingCurrency(items.crusadePlayPass, crusadeCurrencies);
            } else {
                SetItems(items.crusadePlayPass, GetCrusadeCurrency(rarityContext));
            }
            ShowInfoMarkers();
            if (player.crusades.RequiresEnergyToPlay()) {
                ShowCooldownEnergy(player.crusades.startEncounterCooldown, looks.crusadeEnergyItem);
            } else {
                ShowCampaignEnergy();
            }
            playTicketsGroup->SetActive(true);
            break;
        case TopBarContext::HeroChallenge:
            if (anyRarity) {
                SetItemsWithRotatingCurrency(items.heroChallengePlayPass, heroChallengeCurrencies);
            } else {
                SetItems(items.heroChallengePlayPass, GetHeroChallengeCurrency(rarityContext));
            }
            // This mode's case has no energy of its own, so the campaign's shows whatever the
            // rarity.
            ShowCampaignEnergy();
            playTicketsGroup->SetActive(true);
            break;
        case TopBarContext::ConversionStore:
            SetItemsWithRotatingCurrency(items.raidTicketItem, conversionCurrencies);
            ShowStoreGroups();
            break;
        case TopBarContext::RedeemStore:
            SetItemsWithRotatingCurrency(items.raidTicketItem, redeemCurrenciesNoDiamonds);
            ShowStoreGroups();
            break;
        case TopBarContext::Store:
            SetItems(items.raidTicketItem, items.goldItem);
            ShowStoreGroups();
            break;
        case TopBarContext::Guild: {
            // Gold goes in front and shows first. The null clean-up is needed again, because
            // goldItem is added here after guildCurrencies was cleaned.
            ItemList guildAndGold = {items.goldItem};
            guildAndGold.insert(guildAndGold.end(), guildCurrencies.begin(), guildCurrencies.end());
            std::erase(guildAndGold, nullptr);
            SetItemsWithRotatingCurrency(items.raidTicketItem, guildAndGold);
            ShowCampaignEnergy();
            playTicketsGroup->SetActive(false);
            break;
        }
        case TopBarContext::Pvp: {
            SetItemsWithRotatingCurrency(items.heroArenaPlayPass, pvpCurrencies);
            ShowInfoMarkers();
            const LocationConfig* pvp = gameConfig->standardLocations.pvp;
            // Put together from two sources: the rules and the schedule come from the location's
            // config, the state from the player's progress there. Where one is missing, that part
            // keeps its default value.
            auto cooldown = std::make_shared<GeneralCooldownData>();
            if (pvp != nullptr) {
                const std::shared_ptr<LocationProgressionData> progress = player.locations.GetLocationProgress(pvp);
                if (progress != nullptr && progress->startLocationCooldownState != nullptr) {
                    cooldown->state = *progress->startLocationCooldownState;
                }
                cooldown->config = pvp->startLocationCooldown;
                cooldown->resetScheduler = pvp->scheduler;
            }
            ShowCooldownEnergy(std::move(cooldown), looks.pvpEnergyItem);
            playTicketsGroup->SetActive(true);
            break;
        }
        case TopBarContext::EventOverview:
            SetPlayTickets(items.festivalEventPlayPass);
            ShowCampaignEnergy();
            playTicketsGroup->SetActive(true);
            break;
    }
}

// Null means that no attempts can be counted: no bounty event is available, the rules are missing
// or empty, or their maximum is zero or less. ApplyContext has already left the case when no event
// is available, and answers the others with the campaign's energy.
std::shared_ptr<const GeneralCooldownData> TopBar::GetBountyMobAttempts() const {
    const UserProgressionData& player = userProgression->userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> bounty =
        player.liveEvents.GetFirstActiveAndAvailableLiveEventForType(LiveEventType::Bounty);
    if (bounty == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const GeneralCooldownData> attempts = player.locations.GetStartEncounterCooldown(
        bounty->location, "", bounty.get(), player.locations.GetLocationProgress(bounty->location).get());
    // Attempts are shown only where they are counted: a wait between battles alone counts none, and read 0/0.
    if (attempts == nullptr || CooldownConfigExtension::IsNullOrEmpty(attempts->config) ||
        attempts->config->GetNumMaxActivations() <= 0) {
        return nullptr;
    }
    return attempts;
}

// Touches the energy letters alone; those beside the currency are set by SetCurrency and the
// rotating variant.
void TopBar::ShowInfoMarkers() {
    energyPlusLetter->SetActive(false);
    energyInfoLetter->SetActive(true);
}

void TopBar::ShowCampaignEnergy() {
    // The campaign's energy is bought, in a mode's context too: its plus, not the info marker of a mode's own
    // energy, which its press would explain.
    modeEnergyShown = false;
    energyPlusLetter->SetActive(true);
    energyInfoLetter->SetActive(false);
    // Without an asset a null sprite goes to EnergyBar::Init, which then keeps the icon it had.
    const Item* energyItem = AssetOf(gameConfig->standardItems.energyCampaign);
    energyBar->Init(std::make_shared<CampaignEnergyProvider>(userProgression->userProgressionData.energy),
                    energyItem != nullptr ? energyItem->icon.Get() : nullptr);
}

void TopBar::ShowCooldownEnergy(const std::optional<GeneralCooldownData>& cooldown, const Item* energyItem) {
    modeEnergyShown = true;
    energyBar->Init(std::make_shared<GeneralCooldownDataEnergyProvider>(cooldown),
                    energyItem != nullptr ? energyItem->icon.Get() : nullptr);
}

void TopBar::ShowCooldownEnergy(std::shared_ptr<const GeneralCooldownData> cooldown, const Item* energyItem) {
    modeEnergyShown = true;
    energyBar->Init(std::make_shared<GeneralCooldownDataEnergyProvider>(std::move(cooldown)),
                    energyItem != nullptr ? energyItem->icon.Get() : nullptr);
}

// Trades the energy for the chest tokens. The next ApplyContext undoes both group changes in its
// starting state.
void TopBar::ShowStoreGroups() {
    energyGroup->SetActive(false);
    secondaryCurrencyGroup->SetActive(true);
    SetSecondaryItems(GetActiveChestTokenCurrencies());
}

// Common and any rarity not listed end at the common currency. The result can be null when the
// content lacks the item, and SetCurrency then leaves the slot, its rotation and its letters as
// they were.
const ItemConfig* TopBar::GetTreasureCavesCurrency(Rarity rarity) const {
    const standard::StandardItems& items = gameConfig->standardItems;
    switch (rarity) {
        case Rarity::Rare:
            return items.treasureCavesRareCurrency;
        case Rarity::Epic:
            return items.treasureCavesEpicCurrency;
        case Rarity::Legendary:
            return items.treasureCavesLegendaryCurrency;
        case Rarity::Mythical:
            return items.treasureCavesMythicalCurrency;
        default:
            return items.treasureCavesCommonCurrency;
    }
}

// Crusades fall back to the rare currency, not a common one, for Rare and any rarity not listed.
const ItemConfig* TopBar::GetCrusadeCurrency(Rarity rarity) const {
    const standard::StandardItems& items = gameConfig->standardItems;
    switch (rarity) {
        case Rarity::Epic:
            return items.crusadeEpicCurrency;
        case Rarity::Legendary:
            return items.crusadeLegendaryCurrency;
        case Rarity::Mythical:
            return items.crusadeMythicalCurrency;
        default:
            return items.crusadeRareCurrency;
    }
}

const ItemConfig* TopBar::GetHeroChallengeCurrency(Rarity rarity) const {
    const standard::StandardItems& items = gameConfig->standardItems;
    switch (rarity) {
        case Rarity::Epic:
            return items.heroChallengeEpicCurrency;
        case Rarity::Legendary:
            return items.heroChallengeLegendaryCurrency;
        case Rarity::Mythical:
            return items.heroChallengeMythicalCurrency;
        default:
            return items.heroChallengeRareCurrency;
    }
}

// The items on show

int TopBar::OwnedAmount(const ItemConfig* item) const {
    return userProgression->userProgressionData.items.GetAmountOf(item);
}

// The lambda reads the amount at each call, so the counter follows gains and spending without
// being told. It holds the items by reference, and the getter must not outlive the player's data.
TopBar::CurrencyCounter::AmountGetter TopBar::OwnedAmountOf(const ItemConfig* item) const {
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    return [&items, item] { return items.GetAmountOf(item); };
}

const StandardItems& TopBar::Looks() const {
    // Content without the designed standard items has none of the items that they name.
    static const StandardItems none;
    // Static, since a reference to it leaves the function; callers can read a member without
    // checking for missing content first.
    return universe != nullptr && universe->standardItems != nullptr ? *universe->standardItems : none;
}

const Item* TopBar::AssetOf(const ItemConfig* item) const {
    return item != nullptr ? item->GetItemAsset() : nullptr;
}

namespace {

void ShowIcon(engine::UiImage& image, const ItemConfig* item) {
    const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
    // Without an item or asset a null sprite is set, so the icon of the item before does not
    // linger.
    image.SetSprite(asset != nullptr ? asset->icon.Get() : nullptr);
}

std::optional<std::string> IdOf(const ItemConfig* item) {
    return item != nullptr ? std::optional<std::string>(item->id) : std::nullopt;
}

}  // namespace

void TopBar::SetPlayTickets(const ItemConfig* playTicketItem) {
    ShowIcon(*playTicketImage, playTicketItem);
    playTicketCounter->Init(OwnedAmountOf(playTicketItem), IdOf(playTicketItem));
}

void TopBar::SetItems(const ItemConfig* playTicketItem, const ItemConfig* currencyItem) {
    SetPlayTickets(playTicketItem);
    SetCurrency(currencyItem);
}

void TopBar::SetCurrency(const ItemConfig* currencyItem) {
    if (currencyItem == nullptr) {
        return;
    }
    SetCurrentDisplayedCurrency(currencyItem, false);
    // An empty optional is what stops TurnRotatingItems for this slot.
    rotatingCurrencies.reset();
    // A fade of the rotation that just ended may have left the slot partly transparent.
    currencyAlphaController->Set(1, true);
    currentCurrency = currencyItem;
    const bool isGold = currencyItem == gameConfig->standardItems.goldItem;
    currencyPlusLetter->SetActive(isGold);
    currencyInfoLetter->SetActive(!isGold);
}

void TopBar::SetItemsWithRotatingCurrency(const ItemConfig* playTicketItem, const ItemList& list) {
    SetPlayTickets(playTicketItem);
    // An empty list changes neither icon nor counter, and TurnRotatingItems needs two entries
    // before it turns.
    if (!list.empty()) {
        SetCurrentDisplayedCurrency(list.front(), false);
    }
    rotatingCurrencies = list;
    // Shared with the secondary slot, so starting here also restarts the wait there.
    rotatingItemsTime = 0;
    rotatingItemsIndex = 0;
    // Null marks the slot as rotating, which tells Show that no fixed currency is to be restored.
    currentCurrency = nullptr;
    currencyPlusLetter->SetActive(false);
    currencyInfoLetter->SetActive(true);
}

void TopBar::SetSecondaryItems(const ItemList& list) {
    const ItemConfig* first = list.empty() ? nullptr : list.front();
    ShowIcon(*secondaryCurrencyImage, first);
    secondaryCurrencyCounter->Init(OwnedAmountOf(first), IdOf(first));
    secondaryRotatingItemsIndex = 0;
    // A copy, because list can be chestTokenCurrenciesWorker, which the next
    // GetActiveChestTokenCurrencies call clears.
    secondaryRotatingCurrencies = list;
    secondaryCurrencyPlusLetter->SetActive(false);
    secondaryCurrencyInfoLetter->SetActive(true);
}

// The first token is listed even at zero, while later ones need at least one owned. Amounts of 0,
// 3 and 0 give the first and the second. The result lives in a member that each call refills, so
// keep a copy rather than the reference.
const std::vector<const ItemConfig*>& TopBar::GetActiveChestTokenCurrencies() {
    chestTokenCurrenciesWorker.clear();
    for (std::size_t index = 0; index < chestTokenCurrencies.size(); ++index) {
        const ItemConfig* token = chestTokenCurrencies[index];
        if (token != nullptr && (index == 0 || OwnedAmount(token) >= 1)) {
            chestTokenCurrenciesWorker.push_back(token);
        }
    }
    return chestTokenCurrenciesWorker;
}

void TopBar::SetCurrentDisplayedCurrency(const ItemConfig* item, bool fade, std::function<void()> onComplete) {
    if (fade) {
        // During the first half of a fade the icon and counter still belong to the old item,
        // although currentDisplayedCurrency below already names the new one. The flag records that
        // gap, and Show uses it to restore a bar hidden halfway.
        currencyFadingOut = true;
        FadeToItem(*currencyImage, *currencyCounter, *currencyAlphaController, item,
                   [this, onComplete = std::move(onComplete)] {
                       currencyFadingOut = false;
                       if (onComplete) {
                           onComplete();
                       }
                   });
    } else {
        currencyFadingOut = false;
        ShowIcon(*currencyImage, item);
        currencyCounter->Init(OwnedAmountOf(item), IdOf(item));
        if (onComplete) {
            onComplete();
        }
    }
    currentDisplayedCurrency = item;
}

// Swaps an item while the slot is invisible. With a fade time of 0.6 s it fades out for 0.3 s,
// changes icon and counter together and fades in for another 0.3 s. onComplete runs at the swap,
// before the slot is visible again.
void TopBar::FadeToItem(engine::UiImage& image, CurrencyCounter& counter, AlphaController& alphaController,
                        const ItemConfig* item, std::function<void()> onComplete) {
    const float halfFade = rotatingItemsFadeTime * 0.5f;
    alphaController.FadeTo(
        0, halfFade, 0,
        [this, image = Ref<engine::UiImage>(image), &counter, alpha = Ref<AlphaController>(alphaController), item,
         halfFade, onComplete = std::move(onComplete)] {
            // The widgets may be gone by the time the first half ends. The counter is held by
            // plain reference without such a test, so it must outlive the fade.
            if (!image || !alpha) {
                return;
            }
            ShowIcon(*image, item);
            counter.Init(OwnedAmountOf(item), IdOf(item));
            alpha->FadeTo(1, halfFade);
            if (onComplete) {
                onComplete();
            }
        });
}

void TopBar::UpdateLiveEventItem() {
    const bool storeContext = topBarContext == TopBarContext::ConversionStore ||
                              topBarContext == TopBarContext::RedeemStore || topBarContext == TopBarContext::Store;
    LiveEventsProgressionData::LiveEvents events =
        userProgression->userProgressionData.liveEvents.GetActiveMetaEvents();
    // Drops events with no currency, so that front() below can be followed to its item without a
    // check.
    std::erase_if(events, [](const std::shared_ptr<LiveEventProgressionData>& event) {
        return event->metaEvent == nullptr || event->metaEvent->currencyItem == nullptr;
    });
    // The store contexts put events without a festival first, every other context those with one.
    std::ranges::stable_sort(events, [storeContext](const auto& left, const auto& right) {
        // The comparison flips the preference with the context. In a store an event without a
        // festival gives false != true and goes first; elsewhere one with a festival gives true !=
        // false. The stable sort keeps the given order among events of the same kind.
        const bool leftFirst = left->festival.has_value() != storeContext;
        const bool rightFirst = right->festival.has_value() != storeContext;
        return leftFirst && !rightFirst;
    });
    ShowLiveEventItem(events.empty() ? nullptr : events.front()->metaEvent->currencyItem);
}

void TopBar::ShowLiveEventItem(const ItemConfig* item) {
    // The early return also keeps the counter, and with it any amount held back; a new item starts
    // with a fresh counter.
    if (item == liveItem) {
        return;
    }
    liveItem = item;
    if (item != nullptr) {
        liveItemCounter = std::make_unique<CurrencyCounter>(*this, OwnedAmountOf(item), std::nullopt);
        ShowIcon(*liveItemImage, item);
        const Item* asset = AssetOf(item);
        liveItemReward->SetCustomIconBlueprint(asset != nullptr ? asset->LoadBlueprint(std::string(assetBundleGroup))
                                                                : nullptr);
    } else {
        liveItemCounter.reset();
    }
    liveItemGroup->SetActive(item != nullptr);
    liveItemNotch->SetActive(item != nullptr);
    liveItemText->GetNode().SetActive(item != nullptr);
}

// Looks a counter up by name. A known name whose counter is not there at the moment, such as
// liveItem without an event, throws just like an unknown one.
const TopBar::CurrencyCounter& TopBar::GetCounter(std::string_view name) const {
    const std::pair<std::string_view, const CurrencyCounter*> counters[] = {
        {"xp", xpCounter.get()},
        {"diskXp", diskXpCounter.get()},
        {"playTickets", playTicketCounter.get()},
        {"currency", currencyCounter.get()},
        {"secondaryCurrency", secondaryCurrencyCounter.get()},
        {"hc", hcCounter.get()},
        {"liveItem", liveItemCounter.get()},
    };
    for (const auto& [counterName, counter] : counters) {
        if (counterName == name && counter != nullptr) {
            return *counter;
        }
    }
    throw std::out_of_range(fmt::format("TopBar has no counter {}", name));
}

// Each frame

void TopBar::OnFrame() {
    // A bar that MenuSystems has not initialised, as in a preview, shows its template as it is.
    if (userProgression == nullptr) {
        return;
    }
    UpdateNumbers();
    UpdateXpCircles();
    ShowWhetherHeroOpens();
    FollowHeldChestTokens();
    TurnRotatingItems();
    NextQueuedReward();
    KeepToastsClear();
}

void TopBar::KeepToastsClear() {
    NotificationView* toasts = menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr;
    if (toasts == nullptr) {
        return;
    }
    // The toasts stand in the bar's second row: right of the settings and quest buttons, left of the pills beside
    // them, however many the mode and its events show.
    std::optional<float> left;
    // An unset side means no limit, so hidden buttons leave the row open to the left.
    if (Node& buttons = topMenu->GetNode(); buttons.IsActiveInHierarchy()) {
        left = engine::WorldRectOf(buttons.GetRect()).Max().x;
    }
    std::optional<float> right;
    for (Node* pill : {liveItemGroup.Get(), secondaryCurrencyGroup.Get(), playTicketsGroup.Get()}) {
        if (pill != nullptr && pill->IsActiveInHierarchy()) {
            const float edge = engine::WorldRectOf(pill->GetRect()).Min().x;
            // The leftmost edge counts: pills starting at x 800 and 650 limit the row to 650.
            right = right ? std::min(*right, edge) : edge;
        }
    }
    // A toast too long for the row may grow into the room above it, under the bar's first row where that stands over
    // the row, and below it down to the foot of the bar.
    std::optional<float> top;
    // Infinity stands in for an open side, so the overlap test below needs no case of its own for
    // a missing limit.
    const float rowLeft = left.value_or(-std::numeric_limits<float>::infinity());
    const float rowRight = right.value_or(std::numeric_limits<float>::infinity());
    const Node* hero = heroButtonGroup ? &heroButtonGroup->GetNode() : nullptr;
    const Node* currency = currencyAlphaController ? &currencyAlphaController->GetNode() : nullptr;
    const Node* gems = hcText ? hcText->GetNode().Parent() : nullptr;
    for (const Node* above : std::initializer_list<const Node*>{hero, energyGroup.Get(), currency, gems}) {
        if (above == nullptr || !above->IsActiveInHierarchy() || above->FindRect() == nullptr) {
            continue;
        }
        const Rect rect = engine::WorldRectOf(above->GetRect());
        // Elements beside the row do not limit it, and merely touching its edge is no overlap. Of
        // the others the lowest bottom edge wins: 900 and 880 give 880, as y grows upwards.
        if (rect.Max().x > rowLeft && rect.Min().x < rowRight) {
            top = top ? std::min(*top, rect.Min().y) : rect.Min().y;
        }
    }
    std::optional<float> bottom;
    // No test for being active, since SetInputEnabled(true) switches the blocker off while its
    // rect still marks the foot of the bar.
    if (inputBlocker && inputBlocker->FindRect() != nullptr) {
        bottom = engine::WorldRectOf(inputBlocker->GetRect()).Min().y;
    }
    toasts->KeepRowBetween(left, right, top, bottom);
}

void TopBar::FollowHeldChestTokens() {
    if (!secondaryRotatingCurrencies || !secondaryCurrencyGroup->IsActive()) {
        return;
    }
    // The tokens that take turns are those held now: one gained or spent while the store shows joins or leaves them.
    const std::vector<const ItemConfig*>& active = GetActiveChestTokenCurrencies();
    ItemList& shown = *secondaryRotatingCurrencies;
    if (active == shown) {
        return;
    }
    // Read before the list is replaced, because the index still belongs to the old one.
    const ItemConfig* current = shown.empty() ? nullptr : shown[static_cast<std::size_t>(secondaryRotatingItemsIndex)];
    shown = active;
    const auto kept = std::ranges::find(shown, current);
    // The token on show stays if it is still held, and only its index moves: in [A, B, C] at index
    // 2, spending the last B gives [A, C] and index 1.
    if (kept != shown.end()) {
        secondaryRotatingItemsIndex = static_cast<int>(kept - shown.begin());
        return;
    }
    // The token on show is gone, so the slot restarts with the first entry, without a fade.
    const ItemConfig* first = shown.empty() ? nullptr : shown.front();
    ShowIcon(*secondaryCurrencyImage, first);
    secondaryCurrencyCounter->Init(OwnedAmountOf(first), IdOf(first));
    secondaryRotatingItemsIndex = 0;
}

void TopBar::UpdateNumbers() {
    const std::tuple<CurrencyCounter*, int*, engine::Label*> numbers[] = {
        {currencyCounter.get(), &currency, currencyText.Get()},
        {secondaryCurrencyCounter.get(), &secondaryCurrency, secondaryCurrencyText.Get()},
        {hcCounter.get(), &diamonds, hcText.Get()},
        {playTicketCounter.get(), &playTickets, playTicketsText.Get()},
        {liveItemCounter.get(), &liveItems, liveItemText.Get()},
    };
    // Each label has its own remembered number, so a text is built only when the visible amount
    // has moved.
    for (const auto& [counter, shown, text] : numbers) {
        if (counter == nullptr) {
            continue;
        }
        const int visible = counter->GetVisibleAmount();
        if (visible != *shown) {
            *shown = visible;
            text->SetText(std::to_string(visible));
        }
    }
}

void TopBar::UpdateXpCircles() {
    const UserProgressionData& player = userProgression->userProgressionData;
    // Uses the visible amount, so that experience held back by the counter reaches the circle as a
    // count-up releases it. HeroXpCircle ignores repeated values, so calling it each frame redraws
    // nothing by itself.
    heroXpCircle->SetXp(xpCounter->GetVisibleAmount(),
                        userProgression->heroProgression->GetPlayerMaxXp(player.hero.level));
    heroXpCircle->SetLevel(player.hero.level);
    diskXpCircle->SetXp(player.heroSpells.attunementXp, gameConfig->playerAttunementXpTable->GetXpFromStartToEndOfLevel(
                                                            player.heroSpells.attunementLevel));
    diskXpCircle->SetLevel(player.heroSpells.attunementLevel);

    // One circle shows at a time: the disk's while its reward runs, the hero's otherwise. Without
    // a diskHead the model container is left alone.
    const bool showingDiskXp = diskXpReward->IsShowingReward();
    heroXpCircle->GetNode().SetActive(!showingDiskXp);
    diskXpCircle->GetNode().SetActive(showingDiskXp);
    if (diskHead) {
        zozazModelContainer->SetActive(!showingDiskXp);
        diskHead->SetActive(showingDiskXp);
    }
}

void TopBar::TurnRotatingItems() {
    if (pauseRotatingItems) {
        return;
    }
    const bool mainTurns = rotatingCurrencies && rotatingCurrencies->size() >= 2;
    const bool secondaryTurns = secondaryRotatingCurrencies && secondaryRotatingCurrencies->size() >= 2;
    if (!mainTurns && !secondaryTurns) {
        return;
    }
    // One timer serves both slots, so they turn together. With 3 s to show and 0.5 s to fade, the
    // first frame past 3.5 s turns them.
    rotatingItemsTime += engine::Time::Delta();
    if (rotatingItemsTime <= rotatingItemsShowTime + rotatingItemsFadeTime) {
        return;
    }
    rotatingItemsTime = 0;
    if (mainTurns) {
        // Wraps at the end: from index 2 of 3, (2 + 1) % 3 leads back to 0. Index 0 is already on
        // show when a list is set, so the first turn brings the second entry.
        rotatingItemsIndex = (rotatingItemsIndex + 1) % static_cast<int>(rotatingCurrencies->size());
        SetCurrentDisplayedCurrency((*rotatingCurrencies)[static_cast<std::size_t>(rotatingItemsIndex)], true);
    }
    if (secondaryTurns) {
        secondaryRotatingItemsIndex =
            (secondaryRotatingItemsIndex + 1) % static_cast<int>(secondaryRotatingCurrencies->size());
        FadeToItem(*secondaryCurrencyImage, *secondaryCurrencyCounter, *secondaryCurrencyAlphaController,
                   (*secondaryRotatingCurrencies)[static_cast<std::size_t>(secondaryRotatingItemsIndex)], {});
    }
}

}  // namespace grix
