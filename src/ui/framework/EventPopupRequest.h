#pragma once

#include <memory>

#include "base/Enum.h"

namespace grix {

class AModal;
class ViewSemaphore;
struct LiveEventProgressionData;
struct Reward;

/// One chance that the popups controller gives the live-event popups, once the screen is free for a popup. The
/// event popups presenter, which the world menu owns beside the controller, hears it and decides what shows.
struct EventPopupRequest {
    GRIX_NESTED_ENUM(Kind, SeasonalEventStarted, StartPopup, ClaimDailyReward, DailyRewardsChanged, EndOfPhase,
                     ChestAvailable, ClaimMilestoneReward, ClaimBossReward, ClaimScoreTierReward, EndOfEvent,
                     DynamicEventPopup, ProductDrivenEventPopup, QueueDailyRewardsChanged);

    Kind kind = Kind::SeasonalEventStarted;
    /// None for the product-driven popup and a queued change.
    const LiveEventProgressionData* liveEvent = nullptr;
    /// The screen that the popup closes with, when there is one.
    AModal* modalOwner = nullptr;
    ViewSemaphore* contextViewSemaphore = nullptr;
    bool onlyShowOnce = false;
    bool isDirectlyAfterAppStart = false;
    /// A change of the festival's daily reward, for QueueDailyRewardsChanged.
    int newPosition = -1;
    std::shared_ptr<const Reward> oldReward;
    std::shared_ptr<const Reward> newReward;
};

}  // namespace grix
