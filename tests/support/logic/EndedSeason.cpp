/*
 * Fills in a finished season with rewards that are ready to claim, then hands it to the player.
 * The lanes are completed first, and OnLoad comes last, when the season is already in the player's
 * list.
 */
#include "support/logic/EndedSeason.h"

#include "messages/config/RewardConfigDto.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "support/logic/TestProgression.h"

namespace grix {

void AddEndedSeason(TestProgression& progression, const std::shared_ptr<LiveEventProgressionData>& season,
                    DateTime now) {
    season->liveEventId = "pass";
    season->type = LiveEventType::Season;
    // With `now` at noon on the 8th, the season runs from noon on the 1st to 11:00 on the 8th.
    season->activeTimeSlot = {now - TimeSpan::FromDays(7), now - TimeSpan::FromHours(1)};
    season->visibleUntil = now + TimeSpan::FromDays(3);
    for (const char* id : {"free", "vip"}) {
        ScoreRewardsProgressionData& lane = season->scoreRewardLanes.emplace_back();
        lane.scoreTierRewardId = id;
        RewardConfigDto fiftyGold;
        fiftyGold.items["gold"] = LootItemDto{.min = 50};
        lane.tiers = {{.score = 100, .rewardConfig = fiftyGold}, {.score = 100, .rewardConfig = fiftyGold}};
        lane.InitModel(progression.Content(), "pass");
        // The score goes from 0 to 250, enough for both tiers even if their 100 points add up to
        // 200. The model is set up first, from the tiers above.
        lane.ScoreUpdated(0, 250);
    }
    progression.Player().liveEvents.liveEvents.push_back(season);
    season->OnLoad(progression.Player());
}

}  // namespace grix
