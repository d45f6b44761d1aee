/*
 * Fills the gaps in the player profile cache from the server. The constructor runs one round at
 * once and subscribes the same round to every game state synchronisation. A round refreshes the
 * cached profiles, collects the ids still missing, and sends them in one request whose answer goes
 * back into the cache.
 */
#include "features/profiles/logic/PlayerProfileProgression.h"

#include "base/Bind.h"
#include "core/events/GlobalEvents.h"
#include "messages/responses/ProfileResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

PlayerProfileProgression::PlayerProfileProgression(UserProgression& userProgression)
    : userProgression(userProgression),
      playerProfileProgressionData(userProgression.userProgressionData.playerProfiles) {
    RequestAndRefreshPlayerProfiles();
    GlobalEvents::onGameStateSynced.Subscribe(this, &PlayerProfileProgression::RequestAndRefreshPlayerProfiles);
}

void PlayerProfileProgression::RequestAndRefreshPlayerProfiles() {
    // The refresh must come before the request: the lookups it sets off queue the unknown ids that
    // the next call collects.
    playerProfileProgressionData.RefreshAllPlayerProfiles();
    RequestMissingPlayerProfiles();
}

void PlayerProfileProgression::RequestMissingPlayerProfiles() {
    const std::vector<std::string> userIds = playerProfileProgressionData.GetMissingPlayerProfiles();
    if (userIds.empty()) {
        return;
    }
    // A failed request is dropped: its ids stay asked for, and the screens show their fallback names.
    userProgression.gameEventService.GetUserDisplayNames(
        userIds, Bind(this, [this](std::optional<GetPlayerInfosResponseDto> response, const MaybeError& error) {
            if (error || !response) {
                return;
            }
            playerProfileProgressionData.AddProfiles(response->heroInfos);
        }));
}

}  // namespace grix
