#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "content/units/UnitInfo.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "sdk/web/Error.h"

namespace grix {

class UserProgression;
struct LiveEventProgressionData;

/// Chooses a hero-challenge opponent without a back end: the picked bout becomes three matches against a fixed team
/// of four creatures.
class HeroChallengeMockProgression {
public:
    using SelectOpponentCallback = std::function<void(const HeroChallengeBoutData* bout, const MaybeError& error)>;

    explicit HeroChallengeMockProgression(UserProgression& userProgression) : userProgression(userProgression) {}

    void SelectOpponent(LiveEventProgressionData& liveEvent, int opponentIndex, SelectOpponentCallback callback);
    static HeroChallengeEncounterPlayer GetMockEncounterPlater();
    static std::vector<UnitInfo> GetMockUnitInfos();

private:
    UserProgression& userProgression;
};

}  // namespace grix
