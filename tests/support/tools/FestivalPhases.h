#pragma once

#include <memory>

namespace grix {

struct Encounter;
struct LiveEventProgressionData;
class UserProgression;
class UserProgressionData;

/// The child event of the festival that holds the bosses of its first phase, as the device holds it; null while the
/// device holds none.
std::shared_ptr<LiveEventProgressionData> FirstPhaseOf(const UserProgressionData& player,
                                                       const LiveEventProgressionData& festival);

/// The boss's fight as the pre-game screen starts it, with the strongest line-up that the boss lets in.
std::shared_ptr<Encounter> FestivalBossFight(UserProgression& progression, const LiveEventProgressionData& phase,
                                             int encounterIndex);

}  // namespace grix
