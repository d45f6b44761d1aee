#pragma once

namespace grix {

class UserProgressionData;
struct LiveEventProgressionData;

/// How many of the player's creatures an event has exhausted now, out of all that the player owns: the "n/N" that an
/// event's screens and its post-game screen show alike. A creature on the event's cooldown that the player does not
/// own is not counted.
struct ExhaustedCreatureCount {
    int exhausted = 0;
    int total = 0;
};

namespace PostGameHelper {

/// Without an event nobody rests.
ExhaustedCreatureCount CountExhaustedCreatures(const LiveEventProgressionData* liveEvent,
                                               const UserProgressionData& userProgressionData);

}  // namespace PostGameHelper

}  // namespace grix
