/*
 * Fills and runs the popup of a seasonal live event: its texts, boosted creatures, bounty teaser,
 * leaderboard place and the trade-in of its currency. Init stores the services and hides the node,
 * Show fills the popup for one event, and SetTradeOffers then builds an element for each distinct
 * offer in a row. That order matters, since SetTradeOffers uses the event and the explaining term
 * that Show stored and overrides groups that Show set. Presses go out through the callbacks given
 * to Show. OnFrame keeps the remaining time, the bounty teaser and the offline state current while
 * the popup has an event.
 */
#include "features/liveevents/screens/SeasonalEventPopup.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/catalogue/modes/LiveEventConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitViewChanging.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventPreviewProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

namespace {

// The pause between two searches for a linked bounty event, used only while none has been found.
constexpr float kTeaserRefreshSeconds = 1;
constexpr const char* kLeftoverTerm = "events/event_trade_in_leftover";

/// The item's name for a count other than one: its own plural term where the texts have one, else its name.
std::string PluralNameOf(const ItemConfig& item) {
    // An item with the id "shell" is looked up as items/shell/name_plural.
    const std::string term = "items/" + item.id + "/name_plural";
    return LocalizationUtil::HasTerm(term) ? LocalizationUtil::GetString(term) : item.GetDisplayName();
}

// Many of the popup's nodes are optional, so the null check sits here and callers can switch a
// group without asking whether the layout has it.
void SetShown(OptionalRef<Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

template <class T>
void ShowLabel(OptionalRef<T>& label, bool shown) {
    if (label) {
        label->GetNode().SetActive(shown);
    }
}

/// One item icon of the menu setup's template under `root`, with its amount written out.
/// Without an amount, the icon alone.
void AddItemIcon(Node& root, const ItemConfig& item, std::optional<int> amount, const MenuSetup& menuSetup,
                 const std::string& assetBundleGroup) {
    Node* made = RenderUtil::InstantiateBlueprint(menuSetup.icon.Get(), &root);
    if (ItemIcon* icon = made != nullptr ? made->GetComponent<ItemIcon>() : nullptr) {
        // Init gets 0 when no amount is given, and InitAmount is then skipped, which is what
        // leaves the icon without a number.
        icon->Init(item.ToItemVisuals(), menuSetup, assetBundleGroup, amount.value_or(0));
        if (amount) {
            icon->InitAmount(*amount, true);
        }
    }
}

std::string UnitName(const UnitTypeConfig& unit) {
    // A unit without an asset is named by its raw id, which is not a translated text.
    return unit.GetUnitAsset() != nullptr ? unit.GetUnitAsset()->GetDisplayName() : unit.id;
}

std::string AndList(const std::vector<const UnitTypeConfig*>& units) {
    return UIUtils::GetListAsString(
        static_cast<int>(units.size()), [&units](int index) { return UnitName(*units[static_cast<size_t>(index)]); },
        UIUtils::ListType::And);
}

}  // namespace

// The special message and the section header

void SeasonalEventSpecialMessage::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, header, description);
}

void SeasonalEventSpecialMessage::Setup(const FestivalEvent* festival) {
    // Hides the whole node both for an event without a festival and for a festival that has the
    // message switched off. The pointer is used during this call only and is not kept.
    if (festival == nullptr || !festival->showSpecialMessage) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    header->SetText(LocalizationUtil::GetCompositeText(festival->specialMessageHeaderStringId, nullptr));
    description->SetText(LocalizationUtil::GetCompositeText(festival->specialMessageDescriptionStringId, nullptr));
}

void SeasonalEventSplitSectionHeader::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText);
}

void SeasonalEventSplitSectionHeader::Show(const std::string& headerStringId) {
    headerText->SetText(LocalizationUtil::GetString(headerStringId));
}

// One trade-in offer

void EventTradeOfferElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, header, inputGroup, inputIcon, inputAmountText, result1NoChestGroup, result1NoChestRoot,
                result1Group, result1Root, plusGroup, result2Group, result2Root, chestGroup, chestContainer,
                chestAmountText, buttonBlueprint, secondaryContentGroup, inputGroup2, inputIcon2, inputAmountText2,
                resultGroup2, resultRoot2);
    GRIX_METHODS(archive, OnTradeInButton);
}

// Fills one offer row from top to bottom: what is paid, the chest if there is one, then the items
// gained. The order matters in one place: whether a chest is shown must be settled before the
// result slots are filled, because it decides which slot the first result goes into. Optional
// parts of the layout are skipped when unset.
void EventTradeOfferElement::SetTradeOffer(const TradeInOffer& offer, std::function<void()> tradeIn,
                                           const LiveEventVisuals* visuals, const MenuSetup& menuSetup,
                                           const GameConfig& gameConfig, const std::string& assetBundleGroup,
                                           int heroLevel) {
    // An empty std::function throws when called, so a no-op takes its place and OnTradeInButton
    // can call it without a check.
    onTradeIn = tradeIn ? std::move(tradeIn) : [] {};
    chestGroup->SetActive(false);
    plusGroup->SetActive(false);

    auto showInput = [&](OptionalRef<Node>& icon, OptionalRef<engine::Label>& amountText,
                         const ItemAmountConfig& input) {
        if (icon && input.item != nullptr) {
            RenderUtil::DestroyChildren(icon.Get());
            // The icon is made without an amount because the amount goes into its own label below,
            // for example "x120".
            AddItemIcon(*icon, *input.item, std::nullopt, menuSetup, assetBundleGroup);
        }
        if (amountText) {
            amountText->SetText("x" + std::to_string(input.amount));
        }
    };
    if (inputGroup && offer.input) {
        showInput(inputIcon, inputAmountText, *offer.input);
    }
    // The second input needs both a place in the layout and a value in the offer; lacking either,
    // the whole secondary group is hidden.
    const bool hasSecondary = inputGroup2 && offer.secondaryInput.has_value();
    if (hasSecondary) {
        showInput(inputIcon2, inputAmountText2, *offer.secondaryInput);
    }
    SetShown(secondaryContentGroup, hasSecondary);

    bool chestShown = false;
    // Both sources of a chest, result items and products, end here. The flag it sets lets the
    // first chest win and later steers the result slots.
    auto showChest = [&](const Chest* chest, const std::string& name) {
        chestGroup->SetActive(true);
        RenderUtil::DestroyChildren(chestContainer.Get());
        if (chest != nullptr) {
            RenderUtil::InstantiateBlueprint(chest->LoadBlueprint(assetBundleGroup), chestContainer.Get());
        }
        if (header) {
            header->SetText(name);
        }
        chestShown = true;
    };
    // First source: a guaranteed item for which the event's visuals define a chest. It is tried
    // before the products, so its chest takes precedence over theirs.
    if (visuals != nullptr) {
        for (const ItemAmountConfig& result : offer.guaranteedResults) {
            const Chest* chest = result.item != nullptr ? visuals->GetItemChest(result.item->id) : nullptr;
            if (chest == nullptr) {
                continue;
            }
            // The row has one chest container, so a second item chest is logged and left out
            // instead of replacing the first.
            if (chestShown) {
                GrixLogger::LogError("multiple item chests in the same tradeOffer, not supported");
                continue;
            }
            showChest(chest, ChestConfigExtension::GetDisplayName(gameConfig.GetChest(chest->id, false)));
        }
    }
    int chestPurchases = 0;
    // Second source: products whose reward holds a chest. The two lists run in parallel, product
    // and times bought, so the loop stops at the end of the shorter one.
    for (size_t i = 0; i < offer.products.size() && i < offer.productPurchases.size(); ++i) {
        const std::shared_ptr<const Reward> reward =
            offer.products[i] != nullptr ? offer.products[i]->GetReward(heroLevel) : nullptr;
        if (reward == nullptr || !reward->chestReward) {
            continue;
        }
        chestPurchases += offer.productPurchases[i];
        if (chestAmountText) {
            // The label shows the running total over the chest products and stays blank for a
            // single chest. Purchases of 1 and then 2 first write nothing, then "3x".
            chestAmountText->SetText(chestPurchases < 2 ? std::string() : std::to_string(chestPurchases) + "x");
        }
        // Only the picture and name are limited to the first chest; the purchases of later ones
        // have already been added to the count above.
        if (!chestShown) {
            const ChestConfig* chestConfig = reward->GetChest();
            showChest(ChestConfigExtension::GetChestVisuals(chestConfig),
                      ChestConfigExtension::GetDisplayName(chestConfig));
        }
    }

    // Clears the slot before filling it, so a null result or one without an item leaves it hidden
    // and empty.
    auto showResult = [&](Node& group, Node& root, const ItemAmountConfig* result) {
        group.SetActive(result != nullptr && result->item != nullptr);
        RenderUtil::DestroyChildren(&root);
        if (result != nullptr && result->item != nullptr) {
            AddItemIcon(root, *result->item, result->amount, menuSetup, assetBundleGroup);
        }
    };
    const ItemAmountConfig* first = offer.guaranteedResults.empty() ? nullptr : &offer.guaranteedResults[0];
    const ItemAmountConfig* second = offer.guaranteedResults.size() < 2 ? nullptr : &offer.guaranteedResults[1];
    // The first result has two possible places. Beside a chest it uses the normal slot; without a
    // chest it uses the no-chest slot, if the layout has one. The other slot is passed null, so
    // that the item does not appear twice.
    const bool firstWithChest = chestShown || !result1NoChestGroup;
    showResult(*result1Group, *result1Root, firstWithChest ? first : nullptr);
    if (result1NoChestGroup && result1NoChestRoot) {
        showResult(*result1NoChestGroup, *result1NoChestRoot, firstWithChest ? nullptr : first);
    }
    showResult(*result2Group, *result2Root, second);
    // The plus sign joins a chest to items, so it needs both. Two items without a chest get none.
    plusGroup->SetActive(chestShown && !offer.guaranteedResults.empty());
    if (resultGroup2 && resultRoot2) {
        showResult(*resultGroup2, *resultRoot2,
                   offer.secondaryGuaranteedResults.empty() ? nullptr : &offer.secondaryGuaranteedResults[0]);
    }
    // A trade costs the currency shown beside it: the button shows no price of its own.
    if (buttonBlueprint->costGroup) {
        buttonBlueprint->costGroup->SetActive(false);
    }
    if (buttonBlueprint->text) {
        buttonBlueprint->text->SetText(LocalizationUtil::GetString("events/event_trade_in"));
    }
    buttonBlueprint->EnableSpinner(false);
    buttonBlueprint->SetInteractable(true);
}

void EventTradeOfferElement::OnTradeInButton() {
    onTradeIn();
}

// Blocks a further press on this row while the trade runs. SetTradeOffer is what enables the
// button again.
void EventTradeOfferElement::SetTradeInStarted() {
    buttonBlueprint->EnableSpinner(true);
    buttonBlueprint->SetInteractable(false);
}

// The popup

SeasonalEventPopup::SeasonalEventPopup() = default;
SeasonalEventPopup::~SeasonalEventPopup() = default;

void SeasonalEventPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, promotionalAssetRoot, eventEndsInText, buttonGroup, notEligibleGroup, notEligibleText,
                extraBoostedCreatureString, extraBoostedCreatureView, extraBoostedCreaturesRoot, menuUnitViewBlueprint,
                eventHeader, eventDescription, featuredUnitsHolder, seasonalEventSpecialMessage, progressImage,
                progressText, explainingText, explainingTextStringKey, leftoverText, tradeOfferBlueprint, tradeGroup,
                noOfferGroup, noOfferCurrencyImage, noOfferCurrencyText, tradeOffersRoot, leaderboardGroup,
                leaderboardPositionText, scoreText, creatureNoLongerBoostedText, offlineGroup, bountyGroup,
                bountyBossRoot, bountySmallBoss1, bountySmallBoss2, descriptionWithGangName,
                descriptionWithGangNameTerm, countDownText);
    GRIX_METHODS(archive, OnGoToEventButton, OnCloseButton);
}

// Must run before anything else here, as the other methods use these pointers, several of them
// without a check. Only addresses are kept, so the arguments must outlive the popup; the sound
// player may be null.
void SeasonalEventPopup::Init(ModalManager& modals, UserProgression& progression, const GameConfig& content,
                              const MenuSetup& setup, MenuSystems& registry, const Universe& catalogue,
                              SoundPlayer* sounds) {
    modalManager = &modals;
    userProgression = &progression;
    gameConfig = &content;
    menuSetup = &setup;
    menuSystems = &registry;
    universe = &catalogue;
    soundPlayer = sounds;
    liveEventConfiguration = catalogue.liveEventConfiguration;
    // The node's name doubles as the name of the asset group under which icons, chests and
    // portraits are loaded, and OnDisable unloads by that same name.
    assetBundleGroup = GetNode().Name();
    if (featuredUnitsHolder) {
        featuredUnitsView = featuredUnitsHolder->GetComponentInChildren<UnitViewChanging>();
    }
    modalComponent = GetNode().GetComponent<ModalComponent>();
    GetNode().SetActive(false);
}

// Fills the popup for one event and activates its node at the end, when the contents are in place.
// The trade offers are not part of it: they come through SetTradeOffers, which needs the event
// stored here. A null event still replaces the callbacks, but leaves the rest of the popup as it
// was.
void SeasonalEventPopup::Show(const std::string& eventNameTerm, const std::string& descriptionTerm,
                              const std::string& calloutTerm, const std::string& promotionalAssetId,
                              const std::vector<UiComposerTargetCommand>& slotConfigs,
                              const IStringReplaceParameters* parameters,
                              std::shared_ptr<LiveEventProgressionData> shown, std::function<void()> close,
                              std::function<void(int)> tradeIn, std::function<void()> goToEvent) {
    liveEvent = std::move(shown);
    onClose = std::move(close);
    onTradeIn = std::move(tradeIn);
    onGoToEvent = std::move(goToEvent);
    if (liveEvent == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;

    if (eventHeader) {
        eventHeader->SetText(LocalizationUtil::GetCompositeText(eventNameTerm, parameters));
    }
    if (eventDescription) {
        eventDescription->GetNode().SetActive(!descriptionTerm.empty());
        if (!descriptionTerm.empty()) {
            eventDescription->SetText(LocalizationUtil::GetCompositeText(descriptionTerm, parameters));
        }
    }
    // Resolved here but used in SetTradeOffers, where the amounts for its placeholders are known.
    // A callout given by the caller wins over the popup's own term.
    explainingTextStringKey2 = calloutTerm.empty() ? explainingTextStringKey : calloutTerm;
    if (promotionalAssetRoot) {
        uiComposer = GrixUiComposer::Compose(*menuSystems->widgetInstantiator, assetBundleGroup, promotionalAssetId,
                                             *promotionalAssetRoot, &slotConfigs, parameters);
    }

    // Hidden until SetTradeOffers finds that there is nothing to trade.
    SetShown(noOfferGroup, false);
    if (featuredUnitsView && liveEvent->festival) {
        const std::vector<FestivalEvent::PromotedItem> promoted = liveEvent->festival->GetPromotedCreatures();
        if (!promoted.empty()) {
            featuredUnitsView->SetupWithUnitCard(promoted, *userProgression, *gameConfig, *menuSetup, *menuSystems);
        }
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnEventPopup();
    }
    if (modalComponent) {
        modalComponent->trackingId = std::string(kUiTrackingId) + "_" + liveEvent->liveEventId;
    }
    player.bounties.SetNeedsToRefreshBounties();

    const bool available = LiveEventsProgressionData::IsLiveEventAvailableToPlay(liveEvent.get());
    // A first setting only: SetTradeOffers later shows this group when there is no offer and hides
    // it when there is one.
    SetShown(buttonGroup, available && onGoToEvent != nullptr);

    const MetaEvent* metaEvent = liveEvent->metaEvent.get();
    // Collected once, as the same list feeds both the "no longer boosted" text below and
    // ShowAlsoBoosted.
    const std::vector<const UnitTypeConfig*> extra =
        metaEvent != nullptr ? ExtraBoostedCreatures(*metaEvent) : std::vector<const UnitTypeConfig*>{};
    if (metaEvent != nullptr) {
        ShowUnlockProgress(*metaEvent);
    }
    if (creatureNoLongerBoostedText) {
        // The text is shown or hidden on each Show, so names from an earlier event do not stay
        // visible.
        creatureNoLongerBoostedText->GetNode().SetActive(!extra.empty());
        if (!extra.empty()) {
            StringReplaceParameters names;
            names.AddParameter("creature_names", AndList(extra));
            creatureNoLongerBoostedText->SetText(
                LocalizationUtil::GetString("term:events/creature_event_creature_no_longer_boosted", names));
        }
    }
    if (seasonalEventSpecialMessage) {
        seasonalEventSpecialMessage->Setup(liveEvent->festival ? &*liveEvent->festival : nullptr);
    }
    SetShown(notEligibleGroup, !available);
    if (!available) {
        ShowNotEligible();
    }
    if (metaEvent != nullptr) {
        ShowAlsoBoosted(*metaEvent, extra);
    }

    // A negative timer means that no search is pending. It is reset here so that a search begun
    // for an earlier event does not go on for this one.
    refreshTeaserTimer = -1;
    const bool popupSeason =
        liveEvent->parameters.Find("season_type") != nullptr && *liveEvent->parameters.Find("season_type") == "Popup";
    // The first search happens right away, and the timer starts only if it finds nothing. OnFrame
    // needs no check of the season or the bounty group, because this is the only place that starts
    // the timer.
    if (popupSeason && bountyGroup && !SetupTeaserWithBountyEvent(metaEvent)) {
        refreshTeaserTimer = kTeaserRefreshSeconds;
    }
    ShowLeaderboard();
    if (liveEvent->IsFestivalTeaserEvent() && countDownText && !liveEvent->teasers.empty()) {
        // The countdown gets its own shared pointer, so it keeps reading the event it was made for
        // even after a later Show has replaced the member.
        const std::shared_ptr<LiveEventProgressionData> teaserOf = liveEvent;
        countDownText->Init(
            [teaserOf] {
                const TimeSlot& slot = teaserOf->teasers.front().activeTimeSlot;
                // Clamped at zero, so the countdown does not turn negative once the teaser's slot
                // has started.
                return std::max(TimeSpan::Zero(), slot.start - TimeManager::ServerTimeUtc());
            },
            {}, "events/event_festival_opens_in", "timespan");
    }

    isTradeInStarted = false;
    SetShown(offlineGroup, false);
    // Assumed online at first: if the connection is already gone when a trade starts, WatchOnline
    // sees a change and shows the offline group.
    wasOnline = true;
    ShowEndsIn();
    GetNode().SetActive(true);
}

// Ids that the content does not know, and units without an asset, are dropped without an error.
// Callers may therefore rely on GetUnitAsset being non-null for the units returned.
std::vector<const UnitTypeConfig*> SeasonalEventPopup::ExtraBoostedCreatures(const MetaEvent& metaEvent) const {
    std::vector<const UnitTypeConfig*> extra;
    for (const std::string& id : metaEvent.extraCreaturesShownAsBoosted) {
        const UnitTypeConfig* unit = gameConfig->GetUnit(id, false);
        if (unit != nullptr && unit->GetUnitAsset() != nullptr) {
            extra.push_back(unit);
        }
    }
    return extra;
}

// Shows how much of the event's currency the player holds against the price of the first
// trade-in's unlock product. Without a trade-in, a currency, an unlock product or a price in that
// currency, the bar and text are left untouched.
void SeasonalEventPopup::ShowUnlockProgress(const MetaEvent& metaEvent) {
    if (!metaEvent.tradeInConfigs || metaEvent.tradeInConfigs->empty() || metaEvent.currencyItem == nullptr) {
        return;
    }
    const std::shared_ptr<const Product>& unlock = metaEvent.tradeInConfigs->front().unlockProduct;
    if (unlock == nullptr) {
        return;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    const Cost cost = unlock->GetCost(ProductExtension::GetHeroLevel(player), 0, 1);
    int price = 0;
    // Either of the two cost slots may hold the event's currency. If both did, the second would
    // replace the first, not add to it.
    for (int index = 0; index < 2; ++index) {
        if (cost.GetCost(index).IsItem(metaEvent.currencyItem)) {
            price = cost.GetCost(index).amount;
        }
    }
    // Also keeps the division below from dividing by zero.
    if (price <= 0) {
        return;
    }
    const int held = player.items.GetAmountOf(metaEvent.currencyItem);
    if (progressImage) {
        // The bar stops at full while the text does not: 30 held of 120 gives 0.25 and "30/120",
        // 150 held gives 1 and "150/120".
        progressImage->SetFillAmount(std::min(1.0f, static_cast<float>(held) / static_cast<float>(price)));
    }
    if (progressText) {
        progressText->SetText(std::to_string(held) + "/" + std::to_string(price));
    }
}

// Picks one of two reasons: a bounty tier not yet reached, or else the hero level. The bounty lock
// is named first when it is the one that holds.
void SeasonalEventPopup::ShowNotEligible() {
    if (!notEligibleText) {
        return;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    const std::optional<LockConfig>& lock = liveEvent->availabilityLockConfig;
    // An event without a lock, or a lock without a bounty condition, counts as passed. Reaching
    // the lines after the level text thus proves that both optionals hold a value.
    const bool bountyPassed =
        !lock || !lock->minBountyProgress || player.bounties.IsBountyLockUnlocked(&*lock->minBountyProgress);
    StringReplaceParameters parameters;
    if (bountyPassed) {
        parameters.AddParameter("level", lock ? lock->minHeroLevel : 0);
        notEligibleText->SetText(LocalizationUtil::GetString("term:events/not_eligible_for_event", parameters));
        return;
    }
    const int tier = lock->minBountyProgress->tier;
    // Tiers count from 1 and the names from 0, so tier 3 asks for GetTierName(2). Without bounty
    // content the bare tier number stands in for the name.
    parameters.AddParameter(
        "gang", universe->bounties != nullptr ? universe->bounties->GetTierName(tier - 1) : std::to_string(tier));
    notEligibleText->SetText(LocalizationUtil::GetString("term:events/not_eligible_for_event_bounty_tier", parameters));
}

// Works in one of two ways, depending on the layout. With a root node it builds a view for each
// extra creature of this event; without one it looks through the player's live events for a single
// creature to mention. Either way the text is shown only if something was found.
void SeasonalEventPopup::ShowAlsoBoosted(const MetaEvent& metaEvent, const std::vector<const UnitTypeConfig*>& extra) {
    bool found = false;
    StringReplaceParameters names;
    if (extraBoostedCreaturesRoot) {
        RenderUtil::DestroyChildren(extraBoostedCreaturesRoot.Get());
        if (!extra.empty()) {
            found = true;
            names.AddParameter("creature_names", AndList(extra));
            for (const UnitTypeConfig* unit : extra) {
                // The popup's own unit blueprint wins over the shared one of the menu setup.
                const Node* blueprint =
                    menuUnitViewBlueprint ? menuUnitViewBlueprint.Get() : menuSetup->menuUnitViewBlueprint.Get();
                Node* made = RenderUtil::InstantiateBlueprint(blueprint, extraBoostedCreaturesRoot.Get());
                if (MenuUnitView* view = made != nullptr ? made->GetComponent<MenuUnitView>() : nullptr) {
                    view->Init(unit->GetUnitAsset(), assetBundleGroup);
                }
            }
        }
    } else {
        const UnitTypeConfig* other = nullptr;
        for (const std::shared_ptr<LiveEventProgressionData>& event :
             userProgression->userProgressionData.liveEvents.liveEvents) {
            // The break below leaves only the inner loop, so this test is what makes the first
            // match final: once a creature is found, the remaining events are passed over.
            if (other != nullptr || event == nullptr || event->metaEvent == nullptr) {
                continue;
            }
            for (const UnitTypeConfig* unit : event->metaEvent->GetBoostedCreatures()) {
                // Creatures that this event promotes itself are not news to the player, so the
                // search goes on past them.
                if (unit != nullptr &&
                    std::ranges::find(metaEvent.promoCreatureIds, unit->id) == metaEvent.promoCreatureIds.end()) {
                    other = unit;
                    break;
                }
            }
        }
        if (other != nullptr) {
            found = true;
            names.AddParameter("creature_names", UnitName(*other));
            if (extraBoostedCreatureView) {
                extraBoostedCreatureView->Init(other->GetUnitAsset(), assetBundleGroup);
            }
        }
    }
    if (extraBoostedCreatureString) {
        extraBoostedCreatureString->GetNode().SetActive(found);
        if (found) {
            extraBoostedCreatureString->SetText(
                LocalizationUtil::GetString("term:events/creature_event_creature_also_boosted", names));
        }
    }
}

void SeasonalEventPopup::ShowLeaderboard() {
    if (!leaderboardGroup) {
        return;
    }
    // Hidden first, so each early return below leaves no place from an earlier event on screen.
    leaderboardGroup->SetActive(false);
    if (!liveEvent->IsFestivalEvent() || !scoreText || !leaderboardPositionText) {
        return;
    }
    const LeaderboardRewardScheduleData* last = liveEvent->festival->GetLastPhase(liveEvent->GetLeaderboard());
    if (last == nullptr) {
        return;
    }
    scoreText->SetText(std::to_string(last->score));
    // Positions count from 0, so position 0 is shown as 1.
    leaderboardPositionText->SetText(std::to_string(last->position + 1));
    // A negative score or position keeps the group hidden, although the labels have been written.
    leaderboardGroup->SetActive(last->score >= 0 && last->position >= 0);
}

// Looks for an active bounty event among those linked to this one and shows it. The result tells
// the caller whether to stop searching: false starts or renews the timer, which also happens for
// an event without a meta event.
bool SeasonalEventPopup::SetupTeaserWithBountyEvent(const MetaEvent* metaEvent) {
    if (metaEvent == nullptr) {
        return false;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    // The order of the linked events decides: an active match for the first id is taken before one
    // for the second, whatever the order of the player's events.
    for (const std::string& linked : metaEvent->linkedEvents) {
        for (const std::shared_ptr<LiveEventProgressionData>& event :
             player.liveEvents.GetLiveEvents(LiveEventType::Bounty)) {
            if (event != nullptr && event->liveEventConfigId == linked && event->IsActiveNow()) {
                SetupBountyEvent(*event);
                return true;
            }
        }
    }
    // Nothing is active yet, so the description names the gang of the first tier, index 0.
    // SetupBountyEvent overwrites it once a search succeeds.
    if (descriptionWithGangName) {
        StringReplaceParameters parameters;
        parameters.AddParameter("mob_name",
                                universe->bounties != nullptr ? universe->bounties->GetTierName(0) : std::string());
        descriptionWithGangName->SetText(LocalizationUtil::GetString(descriptionWithGangNameTerm, parameters));
    }
    return false;
}

void SeasonalEventPopup::SetupBountyEvent(const LiveEventProgressionData& activeBountyEvent) {
    // The gang's boss is its last encounter, the two before it its lieutenants.
    const auto& encounters = activeBountyEvent.encounters;
    const int count = static_cast<int>(encounters.size());
    // With five encounters the portraits come from indexes 4, 3 and 2. With two they come from 1
    // and 0, and the third index is -1.
    const std::pair<OptionalRef<Node>*, int> portraits[] = {
        {&bountyBossRoot, count - 1}, {&bountySmallBoss1, count - 2}, {&bountySmallBoss2, count - 3}};
    for (const auto& [root, index] : portraits) {
        if (!*root) {
            continue;
        }
        // Cleared before the index is checked, so a portrait without an encounter ends up empty
        // instead of keeping an old picture.
        RenderUtil::DestroyChildren(root->Get());
        if (index >= 0 && encounters[static_cast<size_t>(index)] != nullptr &&
            encounters[static_cast<size_t>(index)]->level != nullptr) {
            RenderUtil::InstantiateBlueprint(encounters[static_cast<size_t>(index)]->level->iconBlueprint,
                                             assetBundleGroup, root->Get());
        }
    }
    if (descriptionWithGangName) {
        StringReplaceParameters parameters;
        parameters.AddParameter("mob_name", activeBountyEvent.GetDisplayName());
        descriptionWithGangName->SetText(LocalizationUtil::GetString(descriptionWithGangNameTerm, parameters));
    }
}

// The trade-in buys whole products, and what of the event's currency is held beyond them is discarded as the event is
// claimed: the player is told so before trading, rather than finding the counter at 0.
void SeasonalEventPopup::ShowLeftover(const TradeInOffer* offer) {
    if (!leftoverText) {
        return;
    }
    // Only an event with both meta parts has a leftover to report; otherwise the currency is null,
    // the amount held counts as 0 and the text is hidden.
    const ItemConfig* currency = liveEvent != nullptr && liveEvent->metaEvent2 && liveEvent->metaEvent != nullptr
                                     ? liveEvent->metaEvent->currencyItem
                                     : nullptr;
    const bool tradesIt = offer != nullptr && offer->input && offer->input->item == currency;
    const int held = currency != nullptr ? userProgression->userProgressionData.items.GetAmountOf(currency) : 0;
    // Holding 130 with an offer that takes 120 leaves 10 to warn about. An offer paid in another
    // item, or no offer at all, leaves the full 130.
    const int left = held - (tradesIt ? offer->input->amount : 0);
    leftoverText->GetNode().SetActive(left > 0);
    // Something left over means that something was held, which needs a currency, so the pointer is
    // used below without a check.
    if (left <= 0) {
        return;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("resource_count", left);
    parameters.AddParameter("resource_item", currency->GetDisplayName());
    parameters.AddParameter("resource_item_plural", PluralNameOf(*currency));
    leftoverText->SetText(LocalizationUtil::GetCompositeText(kLeftoverTerm, parameters));
}

// Replaces the rows shown so far, so it can be called again for a new list. The first offer
// decides the layout: if it has no input item the list is treated as empty, and its input also
// fills the explaining text and the leftover count. Call it after a Show with an event, which the
// visuals are looked up for.
void SeasonalEventPopup::SetTradeOffers(const std::vector<TradeInOffer>& offers, const std::string& currencyItemId) {
    // The nodes belong to the scene, so they are destroyed explicitly; clearing the list alone
    // would leave the old rows on screen.
    for (const Ref<EventTradeOfferElement>& element : tradeOfferElements) {
        if (element) {
            element->GetNode().Destroy();
        }
    }
    tradeOfferElements.clear();
    const ItemConfig* currency = currencyItemId.empty() ? nullptr : gameConfig->GetItem(currencyItemId, false);

    if (offers.empty() || !offers.front().input || offers.front().input->item == nullptr) {
        ShowLeftover(nullptr);
        SetShown(tradeGroup, false);
        SetShown(noOfferGroup, true);
        if (currency != nullptr) {
            if (noOfferCurrencyImage) {
                RenderUtil::DestroyChildren(noOfferCurrencyImage.Get());
                AddItemIcon(*noOfferCurrencyImage, *currency, std::nullopt, *menuSetup, assetBundleGroup);
            }
            if (noOfferCurrencyText) {
                StringReplaceParameters parameters;
                parameters.AddParameter("resource", currency->GetDisplayName());
                noOfferCurrencyText->SetText(
                    LocalizationUtil::GetString("events/creature_event_no_resource_gotten", parameters));
            }
        }
        // With nothing to trade, the ordinary buttons come back, even if Show had hidden them.
        SetShown(buttonGroup, true);
        return;
    }

    SetShown(tradeGroup, true);
    SetShown(buttonGroup, false);
    ShowLeftover(&offers.front());
    // An empty term leaves the text as the layout has it.
    if (explainingText && !explainingTextStringKey2.empty()) {
        StringReplaceParameters parameters;
        parameters.AddParameter("resource_count", offers.front().input->amount);
        parameters.AddParameter("resource_item", offers.front().input->item->GetDisplayName());
        parameters.AddParameter("resource_item_plural", PluralNameOf(*offers.front().input->item));
        explainingText->SetText(LocalizationUtil::GetCompositeText(explainingTextStringKey2, parameters));
    }
    if (!tradeOfferBlueprint || !tradeOffersRoot) {
        return;
    }
    const LiveEventVisuals* visuals =
        liveEventConfiguration != nullptr ? liveEventConfiguration->GetVisuals(liveEvent->liveEventConfigId) : nullptr;
    const int heroLevel = ProductExtension::GetHeroLevel(userProgression->userProgressionData);
    const TradeInOffer* lastShown = nullptr;
    for (size_t index = 0; index < offers.size(); ++index) {
        const TradeInOffer& offer = offers[index];
        // Only neighbours are compared, so equal offers merge into one row when they follow each
        // other. For A, A, B there are two rows; for A, B, A there are three.
        if (lastShown != nullptr && lastShown->IsSame(offer)) {
            continue;
        }
        lastShown = &offer;
        Node* made = RenderUtil::InstantiateBlueprint(&tradeOfferBlueprint->GetNode(), tradeOffersRoot.Get());
        EventTradeOfferElement* element = made != nullptr ? made->GetComponent<EventTradeOfferElement>() : nullptr;
        if (element == nullptr) {
            continue;
        }
        made->SetActive(true);
        // The index into the full list, not the number of the row: for A, A, B the rows report 0
        // and 2, and the caller can look the offer up in the list it passed.
        const int offerIndex = static_cast<int>(index);
        element->SetTradeOffer(offer,
                               Bind(this,
                                    [this, offerIndex] {
                                        // Read at the time of the press, so it is the callback of
                                        // the latest Show that gets called.
                                        if (onTradeIn) {
                                            onTradeIn(offerIndex);
                                        }
                                    }),
                               visuals, *menuSetup, *gameConfig, assetBundleGroup, heroLevel);
        tradeOfferElements.emplace_back(element);
    }
}

// The flag does more than lock the rows: it switches on WatchOnline and lets OnCloseButton close
// the popup while offline. Show is what clears it.
void SeasonalEventPopup::SetTradeInStarted() {
    isTradeInStarted = true;
    for (const Ref<EventTradeOfferElement>& element : tradeOfferElements) {
        if (element) {
            element->SetTradeInStarted();
        }
    }
}

void SeasonalEventPopup::OnGoToEventButton() {
    // Tested again at the press, since the event may have ended while the popup was open. The
    // button then closes the popup instead of leading to an event that cannot be played.
    if (LiveEventsProgressionData::IsLiveEventAvailableToPlay(liveEvent.get())) {
        if (onGoToEvent) {
            onGoToEvent();
        }
    } else if (onClose) {
        onClose();
    }
}

void SeasonalEventPopup::OnCloseButton() {
    const bool online = userProgression->gameServices.gameEventService.IsOnline();
    // While offers are on screen the button does nothing, so the player has to trade first. The
    // exceptions are a popup without a trade callback or without rows, and a started trade whose
    // connection is lost, which would otherwise trap the player here.
    if (!onTradeIn || tradeOfferElements.empty() || (isTradeInStarted && !online)) {
        if (onClose) {
            onClose();
        }
    }
}

// Unlike OnCloseButton this asks no conditions. The popup does not hide itself; that is left to
// the callback.
void SeasonalEventPopup::Close() {
    if (onClose) {
        onClose();
    }
}

bool SeasonalEventPopup::IsOpen() const {
    // The modal component, when there is one, decides; otherwise the popup counts as open while
    // its node is active in the scene.
    return modalComponent ? modalComponent->IsOpen(false) : GetNode().IsActiveInHierarchy();
}

// Called from Show, so that the text is right at once, and again from OnFrame to keep it running.
// It switches by itself between the time until the end and the time until the start.
void SeasonalEventPopup::ShowEndsIn() {
    if (!eventEndsInText || liveEvent == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    StringReplaceParameters parameters;
    if (liveEvent->IsActiveAndStarted(now) && liveEvent->activeTimeSlot) {
        parameters.AddParameter("time_left", TimeStringUtil::GetPrimaryTimeLeft(
                                                 std::max(TimeSpan::Zero(), liveEvent->activeTimeSlot->end - now)));
        eventEndsInText->SetText(LocalizationUtil::GetString("term:events/events_event_ends_in_timer", parameters));
        return;
    }
    eventEndsInText->SetText(LocalizationUtil::GetString("term:ui/gms_enevt_starts_in") + " " +
                             TimeStringUtil::GetPrimaryTimeLeft(liveEvent->GetTimeUntilStart()));
}

// Before a trade has started a lost connection changes nothing on screen. Afterwards the trade
// rows give way to the offline group, and return when the connection does.
void SeasonalEventPopup::WatchOnline() {
    if (!isTradeInStarted) {
        return;
    }
    const bool online = userProgression->gameServices.gameEventService.IsOnline();
    // The offline group and the modal stack are touched only when the state flips, not on each
    // frame.
    if (online != wasOnline) {
        SetShown(offlineGroup, !online);
        if (!online && modalManager != nullptr) {
            modalManager->UpdateModalStack();
        }
        wasOnline = online;
    }
    SetShown(tradeGroup, online);
}

// The check keeps frames before Init, or before a Show with an event, from reaching the null
// pointers used below.
void SeasonalEventPopup::OnFrame() {
    if (userProgression == nullptr || liveEvent == nullptr) {
        return;
    }
    ShowEndsIn();
    // Counts down from one second to below zero and then searches once. Success sets -1, which
    // ends the searching; failure starts another second, so a bounty event that becomes active
    // while the popup is open still appears.
    if (refreshTeaserTimer >= 0) {
        refreshTeaserTimer -= engine::Time::Delta();
        if (refreshTeaserTimer < 0) {
            refreshTeaserTimer = SetupTeaserWithBountyEvent(liveEvent->metaEvent.get()) ? -1 : kTeaserRefreshSeconds;
        }
    }
    WatchOnline();
}

void SeasonalEventPopup::OnDisable() {
    // The composed promotional content is released before its asset group is unloaded, so that it
    // does not outlive the assets it was built from.
    uiComposer.reset();
    if (!assetBundleGroup.empty()) {
        GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    }
}

}  // namespace grix
