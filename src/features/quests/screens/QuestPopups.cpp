/*
 * Opens the battle pass's season-end and VIP purchase popups, one at a time under the shared view
 * lock. Each method first rules out the cases with nothing to show, then takes the lock, then
 * fetches the popup, and gives the popup callbacks that free the lock when it ends. Init supplies
 * the menu registry, the lock and the progression data; without the registry neither popup opens.
 */
#include "features/quests/screens/QuestPopups.h"

#include <memory>

#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/DownloadGroupId.h"
#include "ui/widgets/utils/UIUtilsPopups.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

void QuestPopups::Init(const MenuReference& reference) {
    menuReference = reference;
    viewSemaphore = reference.viewSemaphore;
    menuSystems = reference.menuSystems;
    // Progression may be missing: the season-end popup then never opens, while the purchase popup,
    // which is handed its event, does not need it.
    userProgressionData =
        reference.userProgression != nullptr ? &reference.userProgression->userProgressionData : nullptr;
}

void QuestPopups::ShowBattlePassEndedPopup(const std::string& liveEventId, bool debugShow) {
    // The debug flag skips the dismissal check here and the lock below, but a claimed event or a
    // pending download still stops the popup.
    if (userProgressionData == nullptr || menuSystems == nullptr || (!debugShow && WasDismissed(liveEventId))) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData->liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr || liveEvent->claimed) {
        return;
    }
    if (UIUtils::WaitForDownload(DownloadGroupId::BattlePass, {}, {}, *menuSystems)) {
        return;
    }
    const bool locks = !debugShow && viewSemaphore != nullptr;
    // Locking comes after the other checks, so that none of their early returns has to give the
    // lock back.
    if (locks && !viewSemaphore->Lock()) {
        return;
    }
    BattlePassClaimPopup* popup = menuSystems->GetBattlePassClaimPopup();
    if (popup == nullptr) {
        if (locks) {
            // Nothing was shown, so the lock is freed at once, without the delay used after a
            // popup.
            viewSemaphore->Release();
        }
        return;
    }
    // The popup tells exactly one of the two, however it is left; either frees the lock that this took.
    ViewSemaphore* semaphore = locks ? viewSemaphore : nullptr;
    MenuSystems* registry = menuSystems;
    popup->Show(
        liveEventId,
        [this, registry, semaphore, liveEventId] {
            // Only this callback records a dismissal and closes the quest screen; the other just
            // frees the lock. It captures this object, which has to outlive the popup.
            dismissed.insert(liveEventId);
            if (QuestOverviewMenu* overview = registry->GetQuestOverviewMenu(false);
                overview != nullptr && overview->IsOpen()) {
                overview->Close();
            }
            if (semaphore != nullptr) {
                semaphore->Release(kReleaseDelaySeconds, false);
            }
        },
        [semaphore] {
            if (semaphore != nullptr) {
                semaphore->Release(kReleaseDelaySeconds, false);
            }
        },
        debugShow);
}

void QuestPopups::TryShowBattlePassPurchaseProductPopup(const LiveEventProgressionData* liveEvent,
                                                        std::function<void()> onPurchaseCompleted) {
    if (liveEvent == nullptr || !liveEvent->quests || menuSystems == nullptr) {
        return;
    }
    std::shared_ptr<const Product> product = BattlePassProgressionData::GetPurchasableVipProduct(*liveEvent);
    if (product == nullptr) {
        return;
    }
    // Without a semaphore the popup opens unlocked; with one that is already taken, the request is
    // dropped, not queued.
    if (viewSemaphore != nullptr && !viewSemaphore->Lock()) {
        return;
    }
    BattlePassPurchaseVipProductPopup* popup = menuSystems->GetBattlePassPurchaseVipPopup();
    if (popup == nullptr) {
        if (viewSemaphore != nullptr) {
            viewSemaphore->Release();
        }
        return;
    }
    // The closing callback captures just the semaphore, so it does not depend on this object.
    ViewSemaphore* semaphore = viewSemaphore;
    popup->Show(*liveEvent, std::move(product), std::move(onPurchaseCompleted), [semaphore] {
        if (semaphore != nullptr) {
            semaphore->Release(kReleaseDelaySeconds, false);
        }
    });
}

}  // namespace grix
