/*
 * Fills one reused popup with either a product or a bare reward and routes the player's buy, info
 * and back input. Both Show overloads meet in ShowInternal, which replaces the state of the last
 * showing, and the store element's buttons lead back to OnPurchase or OnPurchaseMulti. From there
 * a purchase goes either to the opener's callback or through the in-place path, whose results pass
 * through AfterInPlacePurchase. Init has to run first, since the rest works through the pointers
 * it stores. Leaving through Back tells the opener; Close alone does not.
 */
#include "features/store/screens/PurchasePopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/ChestDetailsPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StoreElement.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardUtil.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {
namespace {

constexpr const char* kSkipLootSequence = "SkipLootSequence";

// Does nothing for a reference that is not set, so a template may leave out optional groups and
// callers need no check.
void Activate(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// The amount that an in-place purchase shows: that of the first loot item, 1 for a result without items.
int ShownAmount(const RewardResult* result) {
    if (result == nullptr || result->everything.items.empty()) {
        return 1;
    }
    return result->everything.items.front().amount;
}

}  // namespace

void PurchasePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, storeElement, buttonTutorialHighlight, purchaseStatusView, fetchingLootGroup,
                chestDetailsGroup, chestDetailsInfoButton, buttonGroup, boostedRewardGroup, boostedRewardLocator,
                maxedCreatureGroup, maxedCreatureTextGroup, canMaxCreatureTextGroup, lutRarityImages,
                popupTextContainer, conditionText, inTutorial);
    GRIX_METHODS(archive, OnPurchase, OnPurchaseMultiButton, Button_Info, OnBackButton);
}

// Keeps the addresses of what it is given and owns none of it, so these objects must outlive the
// popup. The sound player and the settings may be null; their uses here check for that.
void PurchasePopup::Init(MenuSystems& registry, UserProgression& progression, const MenuSetup& setup,
                         Settings* localSettings, const Universe* catalogue, const GameConfig& config,
                         SoundPlayer* sounds, AdsManager* ads) {
    menuSystems = &registry;
    userProgression = &progression;
    menuSetup = &setup;
    settings = localSettings;
    universe = catalogue;
    gameConfig = &config;
    soundPlayer = sounds;
    adsManager = ads;
    // These parts depend on the reward, so they stay hidden until ShowInternal has one to judge
    // them by.
    Activate(maxedCreatureGroup, false);
    Activate(maxedCreatureTextGroup, false);
    Activate(canMaxCreatureTextGroup, false);
    Activate(chestDetailsInfoButton, false);
    purchaseStatusView->Init(config, registry, sounds, this);
    storeElement->Init(catalogue, config, progression, setup, registry, localSettings, ads);
    // The buttons are the store element's own row unless the template names another group.
    if (!buttonGroup) {
        buttonGroup = storeElement->GetNode().FindDescendant("Buttons");
    }
}

UserProgressionData& PurchasePopup::Player() const {
    return userProgression->userProgressionData;
}

void PurchasePopup::Show(ProductPtr shown, PurchaseContext context, PurchaseCallback callback, Callback back,
                         const std::string& eventId, int amountHack) {
    ShowInternal(std::move(shown), nullptr, std::move(callback), std::move(back), context, eventId, false, false,
                 amountHack);
}

void PurchasePopup::Show(std::shared_ptr<const Reward> shown, PurchaseContext context, PurchaseCallback callback,
                         bool locked, Callback back, bool showOpenButton, const std::string& eventId, bool draftChest) {
    // The reward is copied into the call, not moved, because the next line still reads it.
    ShowInternal(nullptr, shown, std::move(callback), std::move(back), context, eventId, locked, draftChest, 1);
    storeElement->SetIsOnlineReward(shown == nullptr || shown->requiresOnline);
    // Has to follow ShowInternal, which switches the button group on for every showing.
    Activate(buttonGroup, showOpenButton);
}

void PurchasePopup::ShowCondition(const std::string& text) {
    if (engine::Label* label = conditionText.Get()) {
        label->SetText(text);
        // An empty text hides the label; ShowInternal relies on this to clear the condition of the
        // previous showing.
        label->GetNode().SetActive(!text.empty());
    }
}

// The order of the steps matters: the old opener is told first, then the fields are replaced, then
// the reward and the values derived from it are worked out, and only then are the store element
// and the badges filled from them.
void PurchasePopup::ShowInternal(ProductPtr shownProduct, std::shared_ptr<const Reward> shownReward,
                                 PurchaseCallback callback, Callback back, PurchaseContext context,
                                 const std::string& eventId, bool locked, bool draftChest, int amountHack) {
    // The earlier opener learns that its popup was taken over.
    CallBackOnce();

    // CallBackOnce must have run by now, because the old onBack is overwritten here and could no
    // longer be called.
    purchaseCallback = std::move(callback);
    onBack = std::move(back);
    purchaseContext = context;
    liveEventId = eventId;
    product = std::move(shownProduct);
    draftChestVisualization = draftChest;
    isClaimingReward = false;
    Activate(fetchingLootGroup, false);
    ShowCondition({});

    UserProgressionData& player = Player();
    // A product's reward is resolved for the current player, while a bare reward is taken as
    // given. It can end up null, so the code below checks it or passes it on as a pointer.
    reward = product != nullptr ? ProductExtension::GetReward(*product, player) : std::move(shownReward);
    sunGemItemAmount = StoreUtil::GetSunGemItemAmount(reward.get());
    // Only marks the showing as a candidate for the in-place path. OnPurchase and OnPurchaseMulti
    // also ask for a product and for the consent of CanSkipLootSequence, so a bare reward with a
    // stone still goes to the opener.
    skipLootSequence =
        sunGemItemAmount.has_value() ||
        (product != nullptr && product->HasTag(kSkipLootSequence, ProductExtension::GetHeroLevel(player)));
    // A product with the id "abc" gives "purchase_popup_abc", and a bare reward gives
    // "purchase_popup_unknownProduct".
    uiTrackingId =
        std::string(kTrackingPrefix) + (product != nullptr ? product->productId : std::string(kUnknownProduct));

    if (product != nullptr) {
        storeElement->ShowProduct(product, std::string(kDisplayLocation), Bind(this, [this] { OnPurchase(); }),
                                  Bind(this, [this](int amount) { OnPurchaseMulti(amount); }), true, false, false, true,
                                  uiTrackingId, std::string(kAssetBundleGroup), amountHack, true);
    } else {
        storeElement->ShowReward(reward, Bind(this, [this] { OnPurchase(); }), std::string(kAssetBundleGroup), locked,
                                 draftChest);
        // Steps in only where the element has set no title of its own. RewardDisplayName reads
        // sunGemItemAmount, which is why that was set further up.
        if (storeElement->header->Text().empty()) {
            storeElement->header->SetText(RewardDisplayName(reward.get()));
            // The fallback title can equal the tier line. If both read "Big Chest", the tier is
            // emptied so that the name does not appear twice.
            if (storeElement->tier && storeElement->tier->Text() == storeElement->header->Text()) {
                storeElement->tier->SetText({});
            }
        }
    }

    Activate(chestDetailsInfoButton, RewardUtil::ShowInfoButtonForReward(reward.get()));
    Activate(buttonTutorialHighlight, inTutorial);
    // The inline details need a reward with both a chest and loot. The product may be null here
    // and is passed as a plain pointer.
    if (chestDetailsGroup && reward != nullptr && reward->GetChest() != nullptr && reward->GetLoot() != nullptr) {
        chestDetailsGroup->Setup(product.get(), *reward, *menuSetup, *menuSystems, *gameConfig, universe,
                                 *userProgression, nullptr, std::string(kAssetBundleGroup));
    }
    // An earlier reward may have been shown without its open button, which leaves the group off,
    // so it is switched on again here.
    Activate(buttonGroup, true);
    ShowBoost();
    ShowCreatureStoneState();

    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

// Gathers the modifiers in force and the items of the reward's loot nodes, and lets the player's
// loot data decide whether the two match. Without a reward both lists stay empty and the badge is
// hidden.
void PurchasePopup::ShowBoost() {
    // The boost badge of a reward whose loot-node items a reward modifier favours now.
    std::vector<RewardModifierConfig> modifiers;
    std::vector<const ItemConfig*> items;
    bool boosted = false;
    if (reward != nullptr) {
        const BoostedRewardSetup* setup = menuSetup->boostedRewardSetup;
        // The debug set replaces the scheduled modifiers instead of adding to them. It takes cheat
        // mode and the debug switch of the setup together; with either one off the schedules
        // apply.
        if (settings != nullptr && settings->IsCheatMode() && setup != nullptr && setup->debug) {
            modifiers = setup->GetOverrideRewardModifiers(*gameConfig);
        } else if (gameConfig->rewardModifierSchedules != nullptr) {
            modifiers = gameConfig->rewardModifierSchedules->GetActiveRewardModifiers(reward.get(),
                                                                                      TimeManager::ServerTimeUtc());
        }
        items = reward->GetLootNodeItems(Player().hero.level, nullptr);
        boosted = Player().loot.IsItemsBoosted(items, modifiers, TimeManager::ServerTimeUtc());
    }
    // Set in both cases, because the popup is reused and the badge of the previous reward may
    // still be on.
    Activate(boostedRewardGroup, boosted);
    if (!boosted || !boostedRewardLocator) {
        return;
    }
    // The badge is instantiated for the first boosted reward and then kept; later showings only
    // run Init on it with their own items and modifiers.
    if (chestBoost == nullptr) {
        Node* made =
            RenderUtil::InstantiateBlueprint(menuSetup->chestBoostBigBlueprint.Get(), boostedRewardLocator.Get());
        chestBoost = made != nullptr ? made->GetComponentInChildren<ChestBoost>(true) : nullptr;
    }
    if (chestBoost != nullptr) {
        chestBoost->Init(items, modifiers, *menuSetup, menuSystems, Player(), true, std::string(kAssetBundleGroup));
    }
}

// Finds the creature that the shown stone unlocks and picks at most one of two states: already
// maxed out, or able to be maxed out with the gems held. For other rewards the creature stays null
// and all three groups go off.
void PurchasePopup::ShowCreatureStoneState() {
    const UnitTypeConfig* creature = nullptr;
    // Each test guards the next: the amount must exist before its item is read, the item before
    // its gem, and the gem must name a unit before the config is searched.
    if (sunGemItemAmount && sunGemItemAmount->item != nullptr && sunGemItemAmount->item->gem &&
        !sunGemItemAmount->item->gem->UnlocksUnitId().empty()) {
        creature = gameConfig->GetUnit(sunGemItemAmount->item->gem->UnlocksUnitId(), false);
    }
    bool maxed = false;
    bool canMax = false;
    if (creature != nullptr) {
        const std::shared_ptr<engine::Material> material = menuSetup->GetRarityMaterial(creature->rarity, false);
        for (Ref<engine::UiImage>& image : lutRarityImages) {
            image->SetMaterial(material);
        }
        const UnitProgressionData& units = Player().units;
        maxed = units.IsCreatureMaxedOut(creature);
        // Excluding a maxed creature here keeps the two texts from showing together.
        canMax = !maxed && units.HasEnoughGemsToMaxOut(creature);
    }
    Activate(maxedCreatureGroup, maxed);
    Activate(maxedCreatureTextGroup, maxed);
    Activate(canMaxCreatureTextGroup, canMax);
}

// A bare reward has no store offer, so its amount is 0.
int PurchasePopup::GetMultiBuyAmount() const {
    if (product == nullptr) {
        return 0;
    }
    const UserProgressionData& player = Player();
    const int bulk = StoreUtil::GetBulkBuyAmount(player, product.get(), nullptr);
    // Below 1 the product has no activation limit to respect, so the bulk amount stands without a
    // look at the stock.
    if (product->purchaseCooldown.maxActivations < 1) {
        return bulk;
    }
    const int stock = player.store.GetStock(product.get());
    // With a bulk amount of 10 and a stock of 3 this gives 3. A bulk amount of 1 or less does not
    // limit the result, so with a stock of 5 it gives 5.
    return bulk <= 1 ? stock : std::min(bulk, stock);
}

// Checks the price of the whole amount, not of one unit. Without a product there is no price, so
// the answer is true.
bool PurchasePopup::CanAfford(int amount) const {
    if (product == nullptr) {
        return true;
    }
    return Player().items.CanAffordFirstCost(ProductExtension::GetCost(*product, Player(), amount));
}

// Tries the in-place path first and otherwise passes the purchase to the opener with an amount of
// 1. In place, the status view is shown from a callback handed to the flow, and there is no
// CanAfford check here as there is in OnPurchaseMulti.
void PurchasePopup::OnPurchase() {
    Activate(buttonTutorialHighlight, false);
    // Stays null for a product that is here because of its tag and has no stone.
    const ItemAmountConfig* stone = sunGemItemAmount ? &*sunGemItemAmount : nullptr;
    if (product != nullptr && skipLootSequence && StoreUtil::CanSkipLootSequence(stone, Player(), 1)) {
        StoreUtil::PurchaseWithCantAffordFlow(
            product, true, 1, purchaseContext, *userProgression, *menuSystems, *gameConfig,
            Bind(this, [this](const std::shared_ptr<RewardResult>& result,
                              const MaybeError& error) { OnPurchaseWithoutLootSequenceComplete(result, error); }),
            Bind(this, [this] { purchaseStatusView->Show(storeElement->GetPurchaseStatusLocator(), product, true); }),
            {}, "");
        storeElement->UpdateProduct(true);
        return;
    }
    if (purchaseCallback) {
        // Called through a copy because the opener may close the popup from inside the callback.
        // Close clears purchaseCallback, which would destroy the function while it is still
        // running.
        PurchaseCallback callback = purchaseCallback;
        callback(1);
        storeElement->UpdateProduct(false);
    }
}

// Takes the same two paths as OnPurchase for several units. CanSkipLootSequence is asked about the
// full amount, so its answer may differ from that for a single unit.
void PurchasePopup::OnPurchaseMulti(int amount) {
    Activate(buttonTutorialHighlight, false);
    const ItemAmountConfig* stone = sunGemItemAmount ? &*sunGemItemAmount : nullptr;
    if (product != nullptr && skipLootSequence && StoreUtil::CanSkipLootSequence(stone, Player(), amount)) {
        if (CanAfford(amount)) {
            // Shown before the purchase starts, because the status view ignores a completion that
            // arrives while it has no purchase in progress.
            purchaseStatusView->Show(storeElement->GetPurchaseStatusLocator(), product, true);
            userProgression->productProgression->PurchaseProductMulti(
                product, true, purchaseContext, amount, nullptr, liveEventId,
                Bind(this, [this](const ProductProgression::RewardResults& results, const MaybeError& error) {
                    OnPurchaseWithoutLootSequenceCompleteMulti(results, error);
                }));
            storeElement->UpdateProduct(true);
            return;
        }
        // The retry enters this method again with the same amount, so the path and the price are
        // checked afresh after gold has been bought.
        HandleCantAfford(Bind(this, [this, amount] { OnPurchaseMulti(amount); }), amount);
        return;
    }
    if (purchaseCallback) {
        // A copy for the same reason as in OnPurchase: closing the popup inside the callback
        // clears the member.
        PurchaseCallback callback = purchaseCallback;
        callback(amount);
        storeElement->UpdateProduct(false);
    }
}

void PurchasePopup::OnPurchaseWithoutLootSequenceComplete(const std::shared_ptr<RewardResult>& rewardResult,
                                                          const MaybeError& error) {
    ProductProgression::RewardResults results;
    // A missing result is left out, so the list never carries a null from here. ShownAmount then
    // counts it as 1.
    if (rewardResult != nullptr) {
        results.push_back(rewardResult);
    }
    AfterInPlacePurchase(results, error, ShownAmount(rewardResult.get()));
}

// Adds up what each result shows. Two results whose first items have amounts of 5 and a third
// without items give 5 + 5 + 1 = 11.
void PurchasePopup::OnPurchaseWithoutLootSequenceCompleteMulti(const ProductProgression::RewardResults& rewardResults,
                                                               const MaybeError& error) {
    int amount = 0;
    for (const std::shared_ptr<RewardResult>& result : rewardResults) {
        amount += ShownAmount(result.get());
    }
    AfterInPlacePurchase(rewardResults, error, amount);
}

// Both in-place paths end here. The results are claimed before anything else is looked at, so the
// player also gets the items if the popup was closed in the meantime; only the effects are skipped
// then.
void PurchasePopup::AfterInPlacePurchase(const ProductProgression::RewardResults& rewardResults,
                                         const MaybeError& error, int amount) {
    // Bought as delayed loot: claimed at once, so the items reach the inventory without the loot screen.
    userProgression->inboxProgression->ClaimRewardResults(rewardResults);
    // Comes before the early return, so the status view learns the outcome of failed purchases
    // too.
    purchaseStatusView->OnPurchaseComplete(error);
    if (error || !GetNode().IsActiveInHierarchy()) {
        // The purchase is over: the buy button takes its state again.
        storeElement->UpdateProduct(false);
        return;
    }
    StartRoutine(PurchaseSequence(amount), "PurchaseSequence");
    // Only the first result is offered to the prompt, even after a purchase of several units. An
    // empty list or a null first entry skips it.
    if (NavigationPrompt* prompt = menuSystems->GetNavigationPrompt();
        prompt != nullptr && !rewardResults.empty() && rewardResults.front() != nullptr) {
        const MetaTutorial* guide = MetaTutorials::Find(menuSystems->menuReference.universe,
                                                        &MetaTutorials::lootRewardNavigationPromptTutorial);
        prompt->TryShow(guide, &rewardResults.front()->everything, Bind(this, [this] { OnForceNavigate(); }));
    }
}

// Plays the effects of a finished in-place purchase, spread over three frames. It only displays:
// the amount was claimed earlier, and the owned text may be absent, in which case the sound and
// the final refresh remain.
Routine PurchasePopup::PurchaseSequence(int amount) {
    if (soundPlayer != nullptr) {
        soundPlayer->OnPurchaseSuccess();
    }
    engine::Label* owned = storeElement->ownedAmountText.Get();
    // Needs the text as the starting point and the container as the parent. An amount of 5 floats
    // up as "+5".
    if (owned != nullptr && popupTextContainer) {
        UIUtils::TextChangePopup(owned->GetNode().Position(), 0, "+" + std::to_string(amount), *popupTextContainer,
                                 *menuSetup);
    }
    co_await Wait::Frames(1);
    if (owned != nullptr) {
        // The stones are in the inventory already: the text counts up to what is held now.
        storeElement->CountUpOwnedAmountText(amount, 0.25f);
        if (Node* parent = owned->GetNode().Parent()) {
            if (engine::Animator* animator = parent->GetComponent<engine::Animator>()) {
                animator->SetTrigger("Punch");
            }
        }
    }
    co_await Wait::Frames(1);
    storeElement->UpdateProduct(true);
}

// Picks one answer to a price that the player can't pay. Diamonds are tested first, so a price
// that has both leads to the diamond popup. Only the gold branch can resume the purchase. The
// product must not be null, as it is dereferenced at once; OnPurchaseMulti has checked it.
void PurchasePopup::HandleCantAfford(Callback onGoldPurchaseComplete, int amount) {
    const Cost cost = ProductExtension::GetCost(*product, Player(), amount);
    const ItemConfig* gems = gameConfig->standardItems.hcItem;
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    if (cost.GetAmount(gems) >= 1) {
        if (NotEnoughDiamondsPopup* popup = menuSystems->GetNotEnoughDiamondsPopup()) {
            popup->Show([] {}, purchaseContext, false);
        }
        return;
    }
    if (cost.GetAmount(gold) <= 0) {
        if (MessagePopup* message = menuSystems->GetMessagePopup()) {
            message->Show(LocalizationUtil::GetString("term:notification/notification_not_enough_currency"), false, {},
                          {}, true, "buttons/ok", "buttons/cancel");
        }
        return;
    }
    NotEnoughGoldPopup* popup = menuSystems->GetNotEnoughGoldPopup();
    if (popup == nullptr) {
        return;
    }
    MenuSystems* registry = menuSystems;
    // Asks only for the missing part: for a price of 500 with 320 held, the popup is opened for
    // 180.
    popup->Show(
        cost.GetAmount(gold) - Player().items.GetAmountOf(gold), purchaseContext,
        [registry, complete = std::move(onGoldPurchaseComplete)] {
            // The gold popup closes before the retry runs. The retry can open that same popup
            // again if the price is still out of reach, and closing it afterwards would take the
            // new one away.
            if (NotEnoughGoldPopup* shown = registry->GetNotEnoughGoldPopup(false)) {
                shown->Close();
            }
            if (complete) {
                complete();
            }
        },
        [registry] {
            // This callback only closes the gold popup; the purchase is not tried again.
            if (NotEnoughGoldPopup* shown = registry->GetNotEnoughGoldPopup(false)) {
                shown->Close();
            }
        });
}

void PurchasePopup::Button_Info() {
    // The popup goes in as a parameter and not as a capture. The lambda is a temporary that is
    // gone after this statement, along with its captures, whereas the parameter is kept in the
    // coroutine's frame across the wait.
    StartRoutine(
        [](PurchasePopup& popup) -> Routine {
            co_await Wait::EndOfFrame();
            popup.ShowInfo();
        }(*this),
        "Button_Info");
}

// Opens the details in one of two forms: the whole chain of an upgrading product in a live event,
// or the shown reward alone. Without a reward or a loot node popup nothing opens.
void PurchasePopup::ShowInfo() {
    LootNodePopup* lootNodePopup = menuSystems->GetLootNodePopup();
    if (reward == nullptr || lootNodePopup == nullptr) {
        return;
    }
    if (product != nullptr) {
        const int heroLevel = ProductExtension::GetHeroLevel(Player());
        std::shared_ptr<LiveEventProgressionData> liveEvent =
            liveEventId.empty() ? nullptr : Player().liveEvents.GetLiveEventProgressionData(liveEventId);
        // The chain is used only if the showing was given an event id, that event's progression is
        // found and it lists upgrading products. Otherwise the single reward below is shown.
        if (StoreUtil::IsUpgradingProduct(product.get(), heroLevel) && liveEvent != nullptr &&
            liveEvent->productsConfig && !liveEvent->productsConfig->upgradingProducts.empty()) {
            std::vector<std::shared_ptr<const Reward>> rewards;
            int current = 0;
            const auto& chain = liveEvent->productsConfig->upgradingProducts;
            for (std::size_t index = 0; index < chain.size(); ++index) {
                rewards.push_back(ProductExtension::GetReward(*chain[index], Player()));
                // Marks where the shown product stands. As the third of four it gives 2; a product
                // that is not in the chain leaves the index at 0.
                if (chain[index] == product) {
                    current = static_cast<int>(index);
                }
            }
            lootNodePopup->Show(std::move(rewards), ProductExtension::GetDisplayName(*product), current,
                                GetMultiBuyAmount(), false, draftChestVisualization);
            return;
        }
    }
    const std::string header =
        product != nullptr ? ProductExtension::GetDisplayName(*product) : RewardDisplayName(reward.get());
    UIUtils::ShowChestDetails(*reward, header, GetMultiBuyAmount(),
                              chestDetailsGroup ? chestDetailsGroup.Get() : nullptr, *menuSystems,
                              draftChestVisualization);
}

// Goes from the most specific name to the most general: the chest, then the stone's item, then a
// generic header. A null reward gives an empty string.
std::string PurchasePopup::RewardDisplayName(const Reward* shown) const {
    if (shown == nullptr) {
        return {};
    }
    if (const ChestConfig* chest = shown->GetChest()) {
        return ChestConfigExtension::GetDisplayName(chest);
    }
    if (sunGemItemAmount && sunGemItemAmount->item != nullptr) {
        return sunGemItemAmount->item->GetDisplayName();
    }
    return LocalizationUtil::GetString("term:ui/header_offer_details");
}

void PurchasePopup::OnBackButton() {
    // The popup stays open while the status view is up, which includes the time in which that view
    // shows its result.
    if (purchaseStatusView->IsShowing()) {
        return;
    }
    StartRoutine(
        [](PurchasePopup& popup) -> Routine {
            co_await Wait::EndOfFrame();
            popup.Back(false);
        }(*this),
        "OnBackButton");
}

// Handles one layer per press: with the details open the first press closes them and the next one
// leaves the popup. In the tutorial, or under an open message popup, consume is left as it came.
void PurchasePopup::OnModalBackButtonPressed(bool& consume) {
    if (inTutorial) {
        return;
    }
    if (MessagePopup* message = menuSystems->GetMessagePopup(false); message != nullptr && message->IsOpen()) {
        return;
    }
    consume = true;
    if (chestDetailsGroup && chestDetailsGroup->IsOpen()) {
        chestDetailsGroup->Close();
        return;
    }
    Back(false);
}

void PurchasePopup::OnForceNavigate() {
    // Leaves the popup first, so the opener is told before the world menu navigates. Without a
    // world menu only the closing takes place.
    Back(false);
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->OnForceNavigate();
    }
}

void PurchasePopup::Back(bool /*purchased*/) {
    // Must come before Close, which drops onBack without calling it.
    CallBackOnce();
    Close();
}

void PurchasePopup::CallBackOnce() {
    if (onBack) {
        // Moved out and cleared before the call, so a callback that itself calls Back or Show
        // finds nothing left to call.
        Callback back = std::move(onBack);
        onBack = nullptr;
        back();
    }
}

// Drops both callbacks without calling them, so code that wants the opener told has to use Back.
// The product and the reward stay set, and their getters still return them after closing.
void PurchasePopup::Close() {
    // The next showing starts from the product, not from the details of this one.
    if (chestDetailsGroup && chestDetailsGroup->IsOpen()) {
        chestDetailsGroup->Close();
    }
    purchaseCallback = nullptr;
    onBack = nullptr;
    Activate(buttonTutorialHighlight, false);
    GetNode().SetActive(false);
    // ShowInternal and ShowBoost pass this same group name along, so what was loaded under it for
    // this showing is given up together.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    storeElement->Release();
}

void PurchasePopup::UpdateProduct() {
    storeElement->UpdateProduct(false);
}

void PurchasePopup::SetIsClaimingReward(bool claiming) {
    // Kept here for OnFrame as well as passed on to the store element; ShowInternal resets only
    // this copy.
    isClaimingReward = claiming;
    storeElement->SetIsClaimingReward(claiming);
}

void PurchasePopup::ShowChestDetailsButton(bool show) {
    // Overrides what ShowInternal decided from the reward, until the next showing decides again.
    Activate(chestDetailsInfoButton, show);
}

void PurchasePopup::OnFrame() {
    // The progression pointer is null until Init has run, and a frame may come before that.
    if (fetchingLootGroup && userProgression != nullptr) {
        const bool offline = !userProgression->gameServices.gameEventService.IsOnline();
        // Shows the waiting group only while a claim is under way and the event service is
        // offline; it disappears by itself once either ends.
        fetchingLootGroup->SetActive(offline && isClaimingReward);
    }
}

// Resets what an interrupted effect may leave behind, since the same nodes serve the next showing.
void PurchasePopup::OnDisable() {
    AModal::OnDisable();
    if (storeElement && storeElement->itemContainer) {
        storeElement->itemContainer->SetLocalScale(Vector3(1, 1, 1));
    }
    if (popupTextContainer) {
        // The "+5" texts of PurchaseSequence are placed in this container. Any that are still
        // floating would otherwise turn up again with the next product.
        for (Node* text : popupTextContainer->Children()) {
            text->Destroy();
        }
    }
}

}  // namespace grix
