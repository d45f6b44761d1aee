/*
 * Shows the player's leaderboard place after a battle in two states, waiting and answered, swapped
 * by turning waitingRoot and delayedRoot on and off. Show puts up the waiting state and
 * OnEncounterCompletedWithResponse the answered one; as they may run in either order, the answer
 * records its round id and Show compares it before resetting anything. Init has to hand over the
 * user progression first, because without it no live event is found and the widget keeps waiting.
 */
#include "features/postgame/screens/PostGameLeaderboardWidget.h"

#include "base/Archive.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

namespace {

/// The leaderboard of an event that has none of its own is its parent's.
std::string LeaderboardIdOf(const LiveEventProgressionData& event) {
    if (!event.leaderboardId.empty()) {
        return event.leaderboardId;
    }
    // The parent is held weakly and may be gone, which gives an empty id. The search goes up one
    // level only, not to a parent's parent.
    const std::shared_ptr<LiveEventProgressionData> parent = event.parent.lock();
    return parent != nullptr ? parent->leaderboardId : std::string();
}

}  // namespace

void PostGameLeaderboardWidget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, positionText, messageText, positionHeaderText, delayedRoot, waitingRoot,
                leaderboardPositionIncreasedObjects);
}

void PostGameLeaderboardWidget::Show(const GameEndData& gameEndData) {
    const StartEncounterContext* context = gameEndData.gameRoundValues.startEncounterContext.get();
    const std::string gameRoundId = context != nullptr ? context->gameRoundId : std::string();
    if (lastCompletedGameRoundId == gameRoundId) {
        return;  // the answer is in and shown
    }
    ResetToDefault();
    waitingRoot->SetActive(true);
    delayedRoot->SetActive(false);
}

// Leaves positionText alone: the answer overwrites it, with a number or a dash, whenever it turns
// delayedRoot on.
void PostGameLeaderboardWidget::ResetToDefault() {
    messageText->SetText("");
    positionHeaderText->SetText("");
    for (const Ref<Node>& node : leaderboardPositionIncreasedObjects) {
        node->SetActive(false);
    }
}

void PostGameLeaderboardWidget::OnEncounterCompletedWithResponse(
    const Encounter& encounter, const EncounterEndData& encounterEndData,
    const std::optional<CompleteEncounterResponse>& response) {
    lastCompletedGameRoundId = encounterEndData.gameRoundId;
    ResetToDefault();
    // -1 stands for an unknown start, as in a battle that is neither a hero challenge nor a boss
    // arena; it rules out the climb message below.
    int startPosition = -1;
    if (encounter.heroChallenge != nullptr) {
        startPosition = encounter.heroChallenge->playerPositionAtStart;
    } else if (encounter.bossArenaEncounter != nullptr) {
        startPosition = encounter.bossArenaEncounter->playerPositionAtStart;
    }
    const std::shared_ptr<LiveEventProgressionData> event =
        userProgression != nullptr
            ? userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter.liveEventId, false)
            : nullptr;
    if (event == nullptr) {
        return;  // still waiting
    }
    waitingRoot->SetActive(false);
    delayedRoot->SetActive(true);

    const LeaderboardResponse* leaderboard = response ? response->GetLeaderboard(LeaderboardIdOf(*event)) : nullptr;
    if (leaderboard == nullptr) {
        positionText->SetText("-");
        return;
    }
    // Positions count from zero and a smaller one is better. A start of 9 and a new position of 4
    // shows "5" and a climb of 5 places.
    const int64_t position = leaderboard->position;
    positionText->SetText(std::to_string(position + 1));
    if (startPosition >= 0 && position < startPosition) {
        messageText->SetText(LocalizationUtil::GetString2("term:tournament/tournament_post_game_leaderboard_status")
                                 .Replace("number", static_cast<int>(startPosition - position))
                                 .ToString());
        for (const Ref<Node>& node : leaderboardPositionIncreasedObjects) {
            node->SetActive(true);
        }
    }
    // Only an unchanged position gets the first header. A climb, a fall and an unknown start all
    // get the "new position" one.
    positionHeaderText->SetText(LocalizationUtil::GetString(position == startPosition
                                                                ? "term:guild_boss/guild_boss_season_reset_position"
                                                                : "term:ui/sub_header_new_position"));
}

}  // namespace grix
