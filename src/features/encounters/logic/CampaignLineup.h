#pragma once

namespace grix {

class UserProgression;
struct Encounter;

namespace CampaignLineup {

/// Gives a campaign encounter the player's campaign line-up for its level's colours and, once the hero's spells are
/// unlocked, the line-up's spells, the Sun spell first, as the pre-game screen would. The encounter has a level.
void Take(Encounter& encounter, UserProgression& progression);

}  // namespace CampaignLineup
}  // namespace grix
