#pragma once

namespace grix {

class UserProgression;
class UserProgressionData;
struct LiveEventProgressionData;

/// The developer cheats of the treasure-caves live event.
class TreasureCavesLiveEventProgression {
public:
    explicit TreasureCavesLiveEventProgression(UserProgression& userProgression);

    void Cheat_SetCurrentEncounter(LiveEventProgressionData& liveEvent, int encounterIndex);
    /// The record takes the values clamped to the event; the server gets them as given.
    void Cheat_SetData(LiveEventProgressionData& liveEvent, int encounterIndex, int numCollected);
    /// Adds or, for a negative delta, takes away collected items, moving to the next or previous encounter at the ends.
    void Cheat_Collect(LiveEventProgressionData& liveEvent, int delta);

private:
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
};

}  // namespace grix
