#pragma once

#include "base/Tracked.h"

namespace grix {

class UserProgression;
struct PlayerProfileProgressionData;

/// Asks the server for the names, avatars and levels of the other players whom the screens have looked up, in one
/// request for all that are missing, and feeds the answers back into the player record's cache. Again after every
/// full synchronisation.
class PlayerProfileProgression : public Tracked {
public:
    explicit PlayerProfileProgression(UserProgression& userProgression);

    /// Lets every holder of player names look them up again, which queues the unknown ones, and asks for those.
    void RequestAndRefreshPlayerProfiles();
    /// One "GET_PLAYER_INFOS" for the queued ids; nothing when none are queued.
    void RequestMissingPlayerProfiles();

    UserProgression& userProgression;
    PlayerProfileProgressionData& playerProfileProgressionData;
};

}  // namespace grix
