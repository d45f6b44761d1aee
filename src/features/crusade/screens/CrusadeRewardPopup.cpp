/*
 * Leads the player from a finished crusade set through its chest, a creature draft and two
 * purchases, as a chain of callbacks. Show picks the crusade and opens the reward view; claiming
 * hides the popup while loot and draft run, then brings it back with the offers, or leaves at once
 * when a tier-up waits. The steps share the crusade pointer, the stored back callback and the flag
 * for the shared backdrop. Which view is showing is read from the active roots and not kept
 * separately, and each step that hides the popup has to make it visible again or leave through
 * Back.
 */
#include "features/crusade/screens/CrusadeRewardPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/CrusadesConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/crusade/screens/CrusadeCollectionStatusWidget.h"
#include "features/crusade/screens/CrusadeHealth.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

// Lower than the popup's own kModalDepth of 500, because the backdrop may still be standing when
// the popup returns with its offers.
constexpr int kBackdropDepth = 450;

}  // namespace

void CrusadeRewardPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, setRewardRoot, tierUpRoot, setUpRoot, setChestView, tierChestView, claimButton, productsRoot,
                hpRefillButton, creatureBoxButton, currentHpText, currentCreaturesText, chestFallback);
    GRIX_METHODS(archive, Button_ClaimReward, Button_Continue, Button_HpRefill, Button_CreatureBox);
}

// Keeps the addresses of its arguments, so all of them must outlive the popup. It has to run
// before Show. Only the sound player is checked for null before use.
void CrusadeRewardPopup::Init(UserProgression& progression, MenuSystems& menus, SoundPlayer* newSoundPlayer,
                              const MenuSetup& setup, const GameConfig& config) {
    userProgression = &progression;
    menuSystems = &menus;
    soundPlayer = newSoundPlayer;
    menuSetup = &setup;
    gameConfig = &config;
    claimButton->SetAutoUpdateOnline(true, menus.services.gameEventService);
    claimButton->HidePrice(true);
}

void CrusadeRewardPopup::Show(std::function<void()> newOnBack, std::shared_ptr<CrusadeProgressionData> lane) {
    onBack = std::move(newOnBack);
    // Refresh may give nothing, in which case the lane passed in is used as it is. With a null
    // lane the popup is not opened.
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
    if (crusade == nullptr) {
        return;
    }
    if (const CrusadeConfig* config = crusade->crusadeConfig) {
        if (config->hpRefillProduct) {
            hpRefillButton->SetProduct(config->hpRefillProduct, *userProgression, false);
        }
        if (config->extraCreatureBoxProduct) {
            creatureBoxButton->SetProduct(config->extraCreatureBoxProduct, *userProgression, false);
        }
    }
    // The reward view is set up before the modal is shown, so it does not appear with the view of
    // an earlier visit.
    ShowRewardView();
    menuSystems->modalManager.ShowDirection(*this, std::string(uiTrackingId), kModalDepth, false, Direction::Left,
                                            ModalGroup::Popups);
    // Paired with the UnHide in Close, which passes the same popup.
    if (NotificationView* notifications = MenuOf(menuSystems->notificationView, false)) {
        notifications->Hide(*this);
    }
}

// The active state of productsRoot is the only record of which view is showing, so ShowRewardView
// and ShowPurchaseView must keep switching both roots together.
bool CrusadeRewardPopup::ShowsPurchases() const {
    return productsRoot->IsActive();
}

void CrusadeRewardPopup::DebugNavigate_Proceed() {
    if (ShowsPurchases()) {
        Button_Continue();
        return;
    }
    // Hidden while the claim's loot and draft stand over it; the button is off while the claim is on its way.
    if (GetNode().IsActive() && setRewardRoot->IsActive() && claimButton->button->IsInteractable()) {
        Button_ClaimReward();
    }
}

void CrusadeRewardPopup::ShowRewardView() {
    setRewardRoot->SetActive(true);
    productsRoot->SetActive(false);
    claimButton->SetInteractable(true);
    // The last set of a tier gets the tier's sound, heading and chest view; any other set gets the
    // set's.
    const bool tier = crusade->IsOnLastSet();
    if (soundPlayer != nullptr) {
        if (tier) {
            soundPlayer->OnCrusadeTierComplete();
        } else {
            soundPlayer->OnCrusadeSetComplete();
        }
    }
    tierUpRoot->SetActive(tier);
    setUpRoot->SetActive(!tier);
    const OptionalRef<LootChestView>& view = tier ? tierChestView : setChestView;
    const OptionalRef<LootChestView>& other = tier ? setChestView : tierChestView;
    if (other) {
        other->GetNode().SetActive(false);
    }
    if (view) {
        view->GetNode().SetActive(true);
        // The reward is held here for as long as its raw pointer and its chest are in use.
        const std::shared_ptr<const Reward> reward = crusade->GetSetReward();
        view->InitChestModel(reward.get(), true, *menuSetup, assetBundleGroup, nullptr);
        const ChestConfig* chest = reward != nullptr ? reward->GetChest() : nullptr;
        view->SetTexts("", chest != nullptr ? LocalizationUtil::GetString(chest->displayName) : std::string());
        // A reward without a chest hides the view that was activated above and shows the fallback
        // in its place, if one is assigned.
        view->GetNode().SetActive(chest != nullptr);
        if (chestFallback) {
            chestFallback->SetActive(chest == nullptr);
        }
    }
}

// Hides the popup only for a while: unlike Close, it leaves the notifications hidden, and unlike
// Back it keeps the back callback for later.
void CrusadeRewardPopup::SetPopupVisible(bool visible) {
    GetNode().SetActive(visible);
}

void CrusadeRewardPopup::Button_ClaimReward() {
    claimButton->EnableSpinner(true);
    // Off until the answer arrives, so a second press cannot send another claim. After an error
    // the button is back on and the reward view still stands, which lets the player try again.
    claimButton->SetInteractable(false);
    userProgression->crusadeProgression->ClaimSetReward(
        crusade->crusadeProgressId, Bind(this, [this](const MaybeError& error, std::shared_ptr<RewardResult> result) {
            claimButton->EnableSpinner(false);
            claimButton->SetInteractable(true);
            if (error) {
                return;
            }
            SetPopupVisible(false);
            PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop();
            if (backdrop != nullptr) {
                backdrop->ShowModal(false, nullptr, std::nullopt, true, ModalGroup::SlideUps, kBackdropDepth);
                // Records that this popup opened the shared backdrop, so CloseBackdrop leaves
                // alone one that something else has shown.
                showsBackdrop = true;
            }
            TopBar* topBar = MenuOf(menuSystems->topBar, false);
            if (topBar != nullptr) {
                topBar->Close();
            }
            std::function<void()> afterLoot = Bind(this, [this] {
                // The claim has changed the crusade, so the tier-up check and the draft work on
                // refreshed data.
                crusade = crusade->Refresh();
                TopBar* bar = MenuOf(menuSystems->topBar, false);
                if (crusade->WaitingForTierUp()) {
                    // Closed before the crusade's screen takes over, which may show the backdrop for a draft.
                    CloseBackdrop();
                    Back();
                    if (bar != nullptr) {
                        bar->Show();
                    }
                    return;
                }
                // The popup stays hidden through the draft and returns on the offers, together
                // with the top bar that was closed before the loot.
                DraftOne(false, Bind(this, [this] {
                             SetPopupVisible(true);
                             if (TopBar* again = MenuOf(menuSystems->topBar, false)) {
                                 again->Show();
                             }
                             ShowPurchaseView();
                         }));
            });
            LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu();
            // With no loot screen or no result to show, the flow goes straight on; otherwise the
            // popup would stay hidden with nothing to bring it back.
            if (loot == nullptr || result == nullptr) {
                afterLoot();
                return;
            }
            loot->Show(result, afterLoot, true, true, ModalGroup::SlideUps, true, false);
        }));
}

// Lets the player draft one creature, claims it for the crusade and then calls afterwards. Without
// a draft menu it claims nothing but still calls afterwards, since callers rely on that to show
// the popup again.
void CrusadeRewardPopup::DraftOne(bool resetColors, std::function<void()> afterwards) {
    UnitDraftMenu* picker = menuSystems->GetUnitDraftMenu();
    if (picker == nullptr) {
        afterwards();
        return;
    }
    // Empty slots are dropped, so slots holding A, nothing and B give a line-up of A and B.
    std::vector<UnitConfig> lineup;
    for (std::optional<UnitConfig>& unit : crusade->GetUnitConfigs()) {
        if (unit) {
            lineup.push_back(std::move(*unit));
        }
    }
    picker->ShowDraftToCollection(
        1, 2,
        Bind(this,
             [this, afterwards = std::move(afterwards)](const std::vector<UnitConfig>& drafted) {
                 // The draft has closed the backdrop as it ended.
                 showsBackdrop = false;
                 // The claim is made before the crusade screen and the callback are told, because
                 // both go on to read the run it changes.
                 userProgression->crusadeProgression->ClaimCreatureBoxes(crusade->crusadeProgressId,
                                                                         UnitDraftMenu::DraftedIds(drafted));
                 ShowTheRunBehind();
                 afterwards();
             }),
        lineup, crusade->sacrificedUnits, crusade, UnitElement::ALL, resetColors, true);
}

void CrusadeRewardPopup::Button_Continue() {
    // From the reward view this moves on to the offers while creature boxes remain; from the
    // offers, or with no box left, it leaves the popup.
    if (!productsRoot->IsActive() && crusade->GetNumCreatureBoxes() > 0) {
        ShowPurchaseView();
        return;
    }
    Back();
}

void CrusadeRewardPopup::ShowPurchaseView() {
    const CrusadeConfig* config = crusade->crusadeConfig;
    if (config != nullptr && config->extraCreatureBoxProduct) {
        creatureBoxButton->SetProduct(config->extraCreatureBoxProduct, *userProgression, false);
    }
    // Switching the roots is what makes ShowsPurchases true, and with it changes what the back
    // button and the debug navigation do.
    setRewardRoot->SetActive(false);
    productsRoot->SetActive(true);
    RefreshHealth();
    RefreshCreatures();
}

void CrusadeRewardPopup::RefreshHealth() {
    // A refill is offered only below the maximum: at 80 of 100 the button is on, at 100 of 100 it
    // is off.
    hpRefillButton->SetInteractable(crusade->GetHp() < crusade->GetMaxHp());
    currentHpText->SetText(CrusadeHealth::Text(*crusade));
}

void CrusadeRewardPopup::RefreshCreatures() {
    int left = 0;
    int total = 0;
    const Rarity rarity = crusade->GetCurrentEncounterRarity();
    // Fills in left and total for the current encounter's rarity, so 3 and 8 are shown as "3/8"
    // before the localized words. The button below goes by the number of imprisoned creatures
    // instead, not by these two.
    CrusadeCollectionStatusWidget::CountCreatures(*crusade, userProgression->userProgressionData, *gameConfig, rarity,
                                                  left, total);
    StringReplaceParameters parameters;
    parameters.AddParameter("rarity", MenuSetup::GetRarityDisplayName(rarity));
    currentCreaturesText->SetText(std::to_string(left) + "/" + std::to_string(total) + " " +
                                  LocalizationUtil::GetString("term:crusade/crusade_creatures_left", parameters));
    creatureBoxButton->SetInteractable(crusade->GetNumImprisonedCreatures() > 0);
}

void CrusadeRewardPopup::Button_HpRefill() {
    if (crusade->crusadeConfig != nullptr) {
        Purchase(crusade->crusadeConfig->hpRefillProduct);
    }
}

void CrusadeRewardPopup::Button_CreatureBox() {
    if (crusade->crusadeConfig != nullptr) {
        Purchase(crusade->crusadeConfig->extraCreatureBoxProduct);
    }
}

// Goes straight to the confirmation if the cost can be met. Otherwise the diamond store takes the
// popup's place, and the balance is checked again on return: enough leads to the confirmation, too
// little leaves the player at the offers.
void CrusadeRewardPopup::Purchase(const std::shared_ptr<const Product>& product) {
    if (product == nullptr) {
        return;
    }
    if (userProgression->userProgressionData.items.CanAffordFirstCostInProduct(product.get(), 1)) {
        ConfirmAndBuy(product);
        return;
    }
    SetPopupVisible(false);
    StoreUtil::ShowDiamondStorePopup(
        PurchaseContext::Crusade,
        Bind(this,
             [this, product] {
                 SetPopupVisible(true);
                 if (userProgression->userProgressionData.items.CanAffordFirstCostInProduct(product.get(), 1)) {
                     ConfirmAndBuy(product);
                 }
             }),
        *menuSystems, *userProgression);
}

void CrusadeRewardPopup::ConfirmAndBuy(const std::shared_ptr<const Product>& product) {
    MessagePopup* popup = menuSystems->GetMessagePopup();
    // Checked before the popup is hidden, so a missing message popup leaves the offers on screen
    // and buys nothing.
    if (popup == nullptr) {
        return;
    }
    // The question stands where the popup stood: the popup's own depth would cover it until it went.
    SetPopupVisible(false);
    popup->Show(LocalizationUtil::GetString("term:crusade/crusade_purchase_confirm"), true,
                Bind(this,
                     [this, product] {
                         // The popup returns before the purchase is sent, so a failed purchase
                         // leaves the offers open and unchanged.
                         SetPopupVisible(true);
                         userProgression->productProgression->PurchaseProduct(
                             product, false, PurchaseContext::Crusade, 1, nullptr, "",
                             Bind(this, [this, product](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                                 if (!error) {
                                     OnPurchased(product);
                                 }
                             }));
                     }),
                Bind(this, [this] { SetPopupVisible(true); }), true, "buttons/ok", "buttons/cancel");
}

void CrusadeRewardPopup::OnPurchased(const std::shared_ptr<const Product>& product) {
    const CrusadeConfig* config = crusade->crusadeConfig;
    if (config == nullptr) {
        return;
    }
    // Compares pointers, not contents: Button_HpRefill passes this same pointer from the config.
    // Any other product is handled as the creature box.
    if (product == config->hpRefillProduct) {
        hpRefillButton->SetProduct(product, *userProgression, false);
        // The refill comes first, as the save, the text and the crusade screen behind all depend
        // on the new health.
        crusade->RefillHp();
        userProgression->userProgressionData.SaveNow(true);
        hpRefillButton->SetInteractable(false);
        currentHpText->SetText(CrusadeHealth::Text(*crusade));
        ShowTheRunBehind();
        return;
    }
    // Hidden for the draft; the callback given to DraftOne shows it again.
    SetPopupVisible(false);
    creatureBoxButton->SetProduct(product, *userProgression, false);
    // The drafted creature fills an emptied slot, which raises the line-up's maximum health with it.
    DraftOne(true, Bind(this, [this] {
                 SetPopupVisible(true);
                 RefreshHealth();
                 RefreshCreatures();
             }));
}

void CrusadeRewardPopup::ShowTheRunBehind() {
    // The crusade's screen stands open behind the popup, and reads the freed creature or the refilled health with it.
    if (CrusadeMenu* menu = menuSystems->GetCrusadeMenu(false)) {
        menu->OnRunChangedUnderPopup();
    }
}

void CrusadeRewardPopup::OnModalBackButtonPressed(bool& consume) {
    // Set in both views. While the reward is unclaimed the press does nothing more, so the player
    // cannot back out of the claim this way.
    consume = true;
    if (ShowsPurchases()) {
        Button_Continue();
    }
}

void CrusadeRewardPopup::CloseBackdrop() {
    if (!showsBackdrop) {
        return;
    }
    // Cleared before closing, so a second call does nothing until another claim shows the
    // backdrop.
    showsBackdrop = false;
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
        backdrop->Close();
    }
}

void CrusadeRewardPopup::Back() {
    // The callback is taken out and the member cleared before anything runs, so it is called at
    // most once, and a callback that opens the popup again can store a new one without losing it.
    std::function<void()> back = std::move(onBack);
    onBack = nullptr;
    // The draft closes the shared backdrop as it ends, but a claim whose draft never came leaves it standing.
    CloseBackdrop();
    Close();
    if (back) {
        back();
    }
}

// Only hides the popup and releases the notifications. The back callback and the backdrop are left
// to Back, so calling this directly skips both.
void CrusadeRewardPopup::Close() {
    GetNode().SetActive(false);
    if (NotificationView* notifications = MenuOf(menuSystems->notificationView, false)) {
        notifications->UnHide(*this);
    }
}

}  // namespace grix
