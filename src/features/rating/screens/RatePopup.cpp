/*
 * Runs two popups on one modal: the rating request and the diamond give-away. Each has its own
 * show method, which sets triggerAtHide, product and stepToCompleteOnHide before the shared Show;
 * those three fields steer everything after the player's choice. A button goes through Answer,
 * which tracks the choice, starts the closing countdown and lets GiveReward complete the step and
 * buy the product. OnFrame runs the countdown down to Close, which marks the trigger as used and
 * saves.
 */
#include "features/rating/screens/RatePopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/rating/logic/AppStoreLinks.h"
#include "features/rating/logic/RatePopupTriggers.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/StoreMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

// Shorter than the 3.5 and 2.5 seconds after which the two answers that use it close the popup, so
// the store is due 1.5 or 0.5 seconds before that. Keep it below both when changing any of them.
constexpr float kStoreDelaySeconds = 2;

// Gives 0 when the reward, the item or the item's entry is missing, which GiveReward takes as
// nothing to display.
int MinimumOf(const Reward* reward, const ItemConfig* item) {
    if (reward == nullptr || item == nullptr) {
        return 0;
    }
    const LootItem* loot = reward->GetItem(item->id);
    return loot != nullptr ? loot->GetMin() : 0;
}

}  // namespace

void RatePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, rateRewardLocator, dismissRewardLocator, rateButton, dismissButton, descriptionText,
                rewardText1, rewardText2);
    GRIX_METHODS(archive, OnGoodButton, OnBadButton, OnGoToDailyDealsButton, OnCloseButton);
}

// The services and the build settings may be null and are checked before use. The rest are taken
// as references, and all of them must outlive the popup.
void RatePopup::Init(MenuSystems& registry, GameServices* services, UserProgression& progression,
                     const GameConfig& config, const ActiveBuildSettings* activeBuild) {
    menuSystems = &registry;
    gameServices = services;
    userProgression = &progression;
    gameConfig = &config;
    activeBuildSettings = activeBuild;
}

const Universe::RateMeTrigger* RatePopup::IsAtTriggerPoint(const std::vector<Universe::RateMeTrigger>& triggers,
                                                           const UserProgressionData& userProgressionData,
                                                           const GameConfig& gameConfig) {
    return RatePopupTriggers::IsAtTriggerPoint(triggers, userProgressionData, gameConfig);
}

// The rating request waits for the PreRateGoldHandhoutShown step and appears only while its own
// step is open. The give-away below has no such earlier step.
bool RatePopup::ShouldShowRatePopup(const UserProgression& userProgression, const Universe::RateMeTrigger* trigger) {
    const FtueProgressionData& ftue = userProgression.userProgressionData.ftue;
    return trigger != nullptr && !ftue.IsStepCompleted(FtueStep::RateRequestShown) &&
           ftue.IsStepCompleted(FtueStep::PreRateGoldHandhoutShown);
}

bool RatePopup::ShouldShowDiamondGiveAway(const UserProgression& userProgression, const MenuSystems& /*menuSystems*/,
                                          const Universe::RateMeTrigger* trigger) {
    return trigger != nullptr &&
           !userProgression.userProgressionData.ftue.IsStepCompleted(FtueStep::DiamondGiveAwayShown);
}

void RatePopup::ShowRatePopup(const Universe::RateMeTrigger& trigger) {
    triggerAtHide = &trigger;
    // The popup object is reused, and a product left from an earlier give-away would be bought by
    // GiveReward when the player answers the rating request.
    product = nullptr;
    if (gameServices != nullptr && gameServices->gameTrackingServices != nullptr) {
        gameServices->gameTrackingServices->uiTracker->ShowPopup("rate_me", false, false);
    }
    stepToCompleteOnHide = FtueStep::RateRequestShown;
    Show();
}

void RatePopup::ShowDiamondGiveAwayPopup(const Universe::RateMeTrigger& trigger) {
    triggerAtHide = &trigger;
    product = gameConfig->standardProducts.hcSeedRewardProduct;
    if (gameServices != nullptr && gameServices->gameTrackingServices != nullptr) {
        gameServices->gameTrackingServices->uiTracker->ShowPopup("hc_seed", false, false);
    }
    stepToCompleteOnHide = FtueStep::DiamondGiveAwayShown;
    // The reward depends on the hero's level, so the amount is worked out at each showing. Without
    // a product it is 0, and the texts say so.
    const std::shared_ptr<const Reward> reward =
        product != nullptr ? product->GetReward(userProgression->userProgressionData.hero.level) : nullptr;
    const int amount = MinimumOf(reward.get(), gameConfig->standardItems.hcItem);
    const auto withAmount = [amount](std::string_view term) {
        return LocalizationUtil::GetString2(term).Replace("amount", amount).ToString();
    };
    if (descriptionText) {
        descriptionText->SetText(withAmount("term:ui/diamond_seeding_message"));
    }
    if (rewardText1) {
        rewardText1->SetText(withAmount("term:ui/diamond_seeding_amount"));
    }
    if (rewardText2) {
        rewardText2->SetText(withAmount("term:ui/diamond_seeding_amount"));
    }
    Show();
}

// Undoes what an earlier showing left behind: a set answered flag would block every button, and
// GiveReward had switched both buttons off.
void RatePopup::Show() {
    hideIn = 0;
    answered = false;
    rateButton->SetInteractable(true);
    dismissButton->SetInteractable(true);
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 10, false, true, false, false, ModalGroup::Popups);
}

// Only the first choice counts. The popup stays visible during the countdown, and the false
// returned for a later press keeps the callers from starting their store routine twice.
bool RatePopup::Answer(std::string_view popupAction, int result, float hideSeconds, const Ref<Node>& from) {
    if (answered) {
        return false;
    }
    answered = true;
    if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
        tracking->TrackPopupAction(std::string(popupAction), result);
    }
    hideIn = hideSeconds;
    GiveReward(from);
    return true;
}

void RatePopup::OnGoodButton() {
    if (!Answer("rateme", 1, 3.5f, rateRewardLocator)) {
        return;
    }
    // The popup is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would live in the temporary lambda, which is gone by the time the wait
    // ends.
    StartRoutine(
        [](RatePopup* self) -> Routine {
            co_await Wait::Seconds(kStoreDelaySeconds);
            if (self->activeBuildSettings != nullptr) {
                AppStoreLinks::OpenStoreRateApp(self->activeBuildSettings->store, *self->gameConfig);
            }
        }(this),
        "OpenStoreRateApp");
}

// No store follows this choice, so the popup closes after half a second instead of 3.5.
void RatePopup::OnBadButton() {
    Answer("rateme", 0, 0.5f, dismissRewardLocator);
}

void RatePopup::OnGoToDailyDealsButton() {
    if (!Answer("hc_seeded", 1, 2.5f, rateRewardLocator)) {
        return;
    }
    StartRoutine(
        [](RatePopup* self) -> Routine {
            co_await Wait::Seconds(kStoreDelaySeconds);
            self->GoToStoreMain();
        }(this),
        "GoToStoreMain");
}

void RatePopup::OnCloseButton() {
    Answer("hc_seeded", 0, 1.5f, dismissRewardLocator);
}

void RatePopup::GiveReward(const Ref<Node>& from) {
    rateButton->SetInteractable(false);
    dismissButton->SetInteractable(false);
    FtueProgression* ftue = userProgression->ftueProgression.get();
    // The step guards against a second reward: once it is completed, neither the animation nor the
    // purchase below runs. Without an FtueProgression nothing is given either.
    if (ftue == nullptr || ftue->IsStepCompleted(stepToCompleteOnHide)) {
        return;
    }
    // Completed before the product check, so the rating request, which has no product, gets its
    // step completed as well.
    ftue->SetStepCompleted(stepToCompleteOnHide, true);
    if (product == nullptr) {
        return;
    }
    const std::shared_ptr<const Reward> reward = product->GetReward(userProgression->userProgressionData.hero.level);
    const int gold = MinimumOf(reward.get(), gameConfig->standardItems.goldItem);
    const int diamonds = MinimumOf(reward.get(), gameConfig->standardItems.hcItem);
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    // An unset locator falls back to the popup's own position.
    const Vector3 position = from ? from->Position() : GetNode().Position();
    const ItemConfig* goldItem = gameConfig->standardItems.goldItem;
    const ItemConfig* hcItem = gameConfig->standardItems.hcItem;
    // At most one animation plays, and gold goes first: a reward of 100 gold and 20 diamonds shows
    // the gold. An amount of at least 1 also proves that the item is not null, since MinimumOf
    // gives 0 for a null item, so the amount must be tested before the asset.
    if (topBar != nullptr && gold >= 1 && goldItem->asset != nullptr) {
        topBar->TriggerReward(*goldItem->asset, gold, position);
    } else if (topBar != nullptr && diamonds >= 1 && hcItem->asset != nullptr) {
        topBar->TriggerReward(*hcItem->asset, diamonds, position);
    }
    // The purchase does not depend on the top bar or on an animation having played. Its callback
    // is empty, so the popup does not react to the outcome.
    if (userProgression->productProgression) {
        userProgression->productProgression->PurchaseProduct(product, false, PurchaseContext::TopBar, 1, nullptr, "",
                                                             {});
    }
}

void RatePopup::GoToStoreMain() {
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->ShowStore({}, true);
        // The store opened at the player's choice from here: its purchases say so, and it starts from its top.
        if (StoreMenu* store = menuSystems->GetStoreMenu(false); store != nullptr && store->IsOpen()) {
            store->SetPurchaseContext(PurchaseContext::StoreForcedNavigation);
            store->ResetFocus();
        }
    }
}

// A hideIn of 0 means that no countdown is running, so the popup stays until it is answered. With
// 0.5 and frames of 0.2 seconds it goes to 0.3, 0.1 and then below zero, closing on the third
// frame.
void RatePopup::OnFrame() {
    if (hideIn > 0) {
        hideIn -= engine::Time::Delta();
        if (hideIn <= 0) {
            Close();
        }
    }
}

// Going back counts as the dismissing choice. The step tells which popup is showing, so that the
// choice is tracked under the right name. During the countdown the button is off, and the press is
// consumed without a second answer.
void RatePopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    if (dismissButton->IsInteractable()) {
        if (stepToCompleteOnHide == FtueStep::DiamondGiveAwayShown) {
            OnCloseButton();
        } else {
            OnBadButton();
        }
    }
}

void RatePopup::Close() {
    // The trigger is marked at closing, not at showing, so a popup that never reaches Close leaves
    // it unused. Clearing the pointer afterwards keeps a second Close from marking and saving
    // again.
    if (triggerAtHide != nullptr) {
        userProgression->userProgressionData.store.SetOfferTriggerUsed(triggerAtHide->id, true);
        userProgression->userProgressionData.SaveNow(true);
    }
    triggerAtHide = nullptr;
    hideIn = 0;
    CloseModal();
    GetNode().SetActive(false);
    // Catches a closing without an answer: the step is completed here too, but no reward is given.
    // After an answer GiveReward has normally done this already.
    if (FtueProgression* ftue = userProgression->ftueProgression.get();
        ftue != nullptr && !ftue->IsStepCompleted(stepToCompleteOnHide)) {
        ftue->SetStepCompleted(stepToCompleteOnHide, true);
    }
}

}  // namespace grix
