/*
 * Reads and updates the loyalty record inside the player's progression data and saves it after
 * each change. The tier itself is not computed here: it arrives in a server answer and is applied
 * through GameStateSynchronizer.
 */
#include "features/store/logic/LoyaltyProgression.h"

#include "base/Bind.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

LoyaltyProgression::LoyaltyProgression(UserProgression& userProgression) : userProgression(userProgression) {}

bool LoyaltyProgression::TryShowTierUpPopup() {
    LoyaltyProgressionData& loyalty = userProgression.userProgressionData.loyalty;
    if (!loyalty.HasTieredUp()) {
        return false;
    }
    // Marked and saved before the caller shows anything, so a game closed in between loses the
    // popup instead of showing it twice.
    loyalty.SetTieredUp();
    userProgression.userProgressionData.SaveNow();
    return true;
}

void LoyaltyProgression::Cheat_SetLoyaltyPoints(int tier, int pointsOnTier, std::function<void()> onDone) {
    if (tier < 0) {
        return;
    }
    userProgression.gameEventService.Cheat_SetLoyaltyPoints(
        tier, pointsOnTier,
        Bind(this, [this, onDone = std::move(onDone)](std::optional<SetLoyaltyPointsResponseDto> answer, MaybeError) {
            // An answer without loyalty data leaves the record as it was, but `onDone` still runs,
            // also after an error.
            if (answer && answer->loyalty) {
                GameStateSynchronizer::ApplyLoyaltyFromServer(userProgression.userProgressionData.loyalty,
                                                              &*answer->loyalty);
                userProgression.userProgressionData.SaveNow();
            }
            CallIfSet(onDone);
        }));
}

}  // namespace grix
