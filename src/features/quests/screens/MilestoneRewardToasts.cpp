/*
 * Turns quest claims that no screen asked for into toasts, one at a time, and sends their items to
 * the top bar. The owner calls Init once and then Update each frame, which first announces new
 * claims to the top bar, then closes a toast that a lesson would cover, and last shows the next
 * claim if the screen is calm. The waiting list belongs to the quest logic. This class only keeps
 * how many of its entries are already announced and the id of the last toast.
 */
#include "features/quests/screens/MilestoneRewardToasts.h"

#include <algorithm>
#include <vector>

#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Loader.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

/// The items of a result that the top bar can show, with their pictures.
std::vector<const ItemAmountConfig*> ShownItemsOf(const RewardResult& result) {
    // The pointers lead into the result's own item list, so they hold only while that result lives
    // unchanged. The text, the holding back and the flight all use this one filter, so the amounts
    // announced to the top bar match those that later fly there.
    std::vector<const ItemAmountConfig*> shown;
    for (const ItemAmountConfig& item : result.everything.items) {
        if (item.item != nullptr && item.item->asset != nullptr && item.amount > 0) {
            shown.push_back(&item);
        }
    }
    return shown;
}

}  // namespace

void MilestoneRewardToasts::Init(ViewSemaphore& semaphore, MenuSystems& menus, QuestsProgression& quests) {
    viewSemaphore = &semaphore;
    menuSystems = &menus;
    questsProgression = &quests;
}

// Joins amount and name with commas, so 50 of an item named Coins and 2 of one named Keys read "50
// Coins, 2 Keys". That list fills the "reward" slot of the translated sentence, under the coloured
// quest name.
std::string MilestoneRewardToasts::TextOf(const std::string& questName, const RewardResult& rewardResult) {
    std::string gave;
    for (const ItemAmountConfig* item : ShownItemsOf(rewardResult)) {
        if (!gave.empty()) {
            gave += ", ";
        }
        gave += std::to_string(item->amount) + " " + item->item->GetDisplayName();
    }
    const std::string text =
        LocalizationUtil::GetString2("term:notification/quest_claimed_by_itself").Replace("reward", gave).ToString();
    return NotificationView::ColorText(questName, NotificationView::kHeaderColor) + "\n" + text;
}

// An id of 0 means no toast and ends the search before the menus are touched, so this works before
// Init too. A dismissed toast counts as gone even while the view still lists it.
const ANotificationElement* MilestoneRewardToasts::FindToast() const {
    const NotificationView* view =
        shownToast != 0 && menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr;
    if (view == nullptr) {
        return nullptr;
    }
    for (const Ref<ANotificationElement>& element : view->ActiveNotifications()) {
        if (element.Get() != nullptr && element->GetNotificationId() == shownToast && !element->isDismissed()) {
            return element.Get();
        }
    }
    return nullptr;
}

int MilestoneRewardToasts::ShownToast() const {
    const ANotificationElement* toast = FindToast();
    return toast != nullptr && toast->GetNode().IsActiveInHierarchy() ? shownToast : 0;
}

void MilestoneRewardToasts::Update(bool mayShow) {
    // Before Init there is nothing to work on, so the call does nothing.
    if (questsProgression == nullptr || menuSystems == nullptr) {
        return;
    }
    // Runs even when no toast may show, so the items of a new claim are held back while it waits.
    HoldBackFromTheTopBar();
    // A lesson needs the screen to itself: a toast over it could stand on what the lesson points at.
    if (FindToast() != nullptr &&
        (menuSystems->IsShowingTutorial() || WorldMenu::IsShowingWorldTutorial(*menuSystems))) {
        if (NotificationView* view = MenuOf(menuSystems->notificationView, false)) {
            view->CancelNotification(shownToast);
        }
        // Forgetting the id keeps the next frame from cancelling the same toast again. Its claim
        // has already left the waiting list, so it is not told twice.
        shownToast = 0;
    }
    if (mayShow && !questsProgression->ClaimsByThemselves().empty() && MayShow()) {
        ShowNext();
    }
}

void MilestoneRewardToasts::HoldBackFromTheTopBar() {
    const std::vector<QuestsProgression::ClaimedByItself>& waiting = questsProgression->ClaimsByThemselves();
    // The list can shrink without ShowNext, so the count is cut to its size: with 3 held and 1
    // claim left it becomes 1.
    held = std::min(held, waiting.size());
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBar == nullptr) {
        // Without a top bar the count stays put, so the same claims are announced on a later frame
        // once there is one.
        return;
    }
    // Starts at the first claim not yet announced, so each claim is held back once however many
    // frames it waits.
    for (; held < waiting.size(); ++held) {
        for (const ItemAmountConfig* item : ShownItemsOf(*waiting[held].rewardResult)) {
            topBar->WillTriggerReward(*item->item->asset, item->amount);
        }
    }
}

bool MilestoneRewardToasts::MayShow() const {
    const NotificationView* view = MenuOf(menuSystems->notificationView, false);
    if (view == nullptr || view->IsHidden() || view->IsUnhiding()) {
        return false;
    }
    if (menuSystems->IsShowingTutorial() || WorldMenu::IsShowingWorldTutorial(*menuSystems)) {
        return false;
    }
    if (Loader::IsInGame() || Loader::IsLoading()) {
        return false;
    }
    return viewSemaphore != nullptr && !viewSemaphore->IsLocked();
}

void MilestoneRewardToasts::ShowNext() {
    NotificationView* view = MenuOf(menuSystems->notificationView, false);
    // The view and the lock are secured before the claim is taken. If either fails, the claim
    // stays in the list for a later frame.
    if (view == nullptr || !viewSemaphore->Lock()) {
        return;
    }
    std::optional<QuestsProgression::ClaimedByItself> claim = questsProgression->TakeClaimByItself();
    // The taken claim was one of those counted, so the count drops with it: 3 held becomes 2 for
    // the 2 still waiting. The test for 0 keeps the unsigned count from wrapping when nothing was
    // held.
    held = held > 0 ? held - 1 : 0;
    if (!claim || claim->rewardResult == nullptr) {
        // Nothing is shown here, so the lock is given back at once instead of after the delay.
        viewSemaphore->Release();
        return;
    }
    const QuestConfig* config = claim->quest != nullptr ? claim->quest->config.get() : nullptr;
    // A quest without a config gets an empty name, and one whose config has no name shows its id.
    const std::string name = config == nullptr                 ? std::string()
                             : config->parameters.name.empty() ? config->id
                                                               : LocalizationUtil::GetString(config->parameters.name);
    shownToast = view->ShowNotification(TextOf(name, *claim->rewardResult), kSecondsShown);
    FlyIntoTheTopBar(*claim->rewardResult, shownToast);
    // The lock outlasts this call by kReleaseDelay, 0.25, and MayShow refuses further toasts while
    // it is held.
    viewSemaphore->Release(kReleaseDelay);
}

void MilestoneRewardToasts::FlyIntoTheTopBar(const RewardResult& rewardResult, int toast) {
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    const NotificationView* view = MenuOf(menuSystems->notificationView, false);
    if (topBar == nullptr || view == nullptr) {
        return;
    }
    // From the toast that names them, or from the middle of the screen when it waits behind another.
    Vector3 from = view->GetNode().Position();
    for (const Ref<ANotificationElement>& element : view->ActiveNotifications()) {
        if (element.Get() != nullptr && element->GetNotificationId() == toast) {
            from = element->GetNode().Position();
        }
    }
    for (const ItemAmountConfig* item : ShownItemsOf(rewardResult)) {
        topBar->TriggerReward(*item->item->asset, item->amount, from);
    }
}

}  // namespace grix
