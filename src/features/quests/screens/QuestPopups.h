#pragma once

#include <functional>
#include <set>
#include <string>

#include "ui/framework/MenuSystems.h"

namespace grix {

class ViewSemaphore;
class UserProgressionData;
struct LiveEventProgressionData;

/// Opens the battle pass's two popups under the view lock: the end of a season, which hands out what is left of it,
/// and the purchase of the current pass's VIP lane. Each holds the lock from its opening until a moment after it
/// ends, whichever way it ends. One for the run, owned by the popups controller.
class QuestPopups {
public:
    /// How long the lock stays taken after a popup ended.
    static constexpr float kReleaseDelaySeconds = 0.5f;

    void Init(const MenuReference& menuReference);

    /// The season-end popup of that event, unless it is claimed, its content is still to download or the lock is
    /// taken. `debugShow` opens it whatever the lock, and neither takes nor frees it.
    void ShowBattlePassEndedPopup(const std::string& liveEventId, bool debugShow);
    /// The VIP purchase popup of the event, unless it has no quests, no VIP product left to buy or the lock is taken.
    /// `onPurchaseCompleted` runs after a purchase that went through.
    void TryShowBattlePassPurchaseProductPopup(const LiveEventProgressionData* liveEvent,
                                               std::function<void()> onPurchaseCompleted);

    /// Whether the player left that season's popup by going back in this run: it is offered again at the next start,
    /// not at once.
    bool WasDismissed(const std::string& liveEventId) const { return dismissed.contains(liveEventId); }

private:
    MenuReference menuReference;
    ViewSemaphore* viewSemaphore = nullptr;
    MenuSystems* menuSystems = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    std::set<std::string> dismissed;
};

}  // namespace grix
