// Treasure hunts: live-event battles whose encounter is a ladder of tiers. Each battle is a live event's battle on the
// road; its end moves the player's hunt, which lives beside the events under the hunt's progress id and so carries
// over from one event of the hunt to the next: a win climbs a tier, enough losses in a row drop tiers, and the best
// score of the hunt is kept under its high-score id.

#include <algorithm>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/GameModeStateDtos.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleRoad.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/LiveEventBattles.h"
#include "server/ServerLiveEvents.h"

namespace grix {
namespace {

/// The hunt of a battle's encounter, when the battle is one of a hunt.
TreasureHuntEncounterDto* HuntOf(GameEventContext& context, const GameRoundRecord& round) {
    LiveEventPlayerStateDto* liveEvent = ServerLiveEvents::Find(context.player, round.liveEventId);
    if (liveEvent == nullptr || !liveEvent->config || round.encounterIndex < 0 ||
        round.encounterIndex >= std::ssize(liveEvent->config->encounters)) {
        return nullptr;
    }
    LiveEventEncounterPlayerStateDto& encounter =
        liveEvent->config->encounters[static_cast<size_t>(round.encounterIndex)];
    return encounter.gameMode && encounter.gameMode->treasureHunt ? &*encounter.gameMode->treasureHunt : nullptr;
}

GameModesDto& GameModesOf(PlayerStateDto& player) {
    std::optional<GameModesDto>& modes = player.hero->progress->gameModes;
    return modes ? *modes : modes.emplace();
}

TreasureHuntStateDto& StateOf(PlayerStateDto& player, const std::string& progressId) {
    GameModesDto& gameModes = GameModesOf(player);
    std::vector<TreasureHuntStateDto>& hunts =
        (gameModes.treasureHunts ? *gameModes.treasureHunts : gameModes.treasureHunts.emplace()).treasureHunts;
    const auto found = std::ranges::find(hunts, progressId, &TreasureHuntStateDto::treasureHuntProgressId);
    if (found != hunts.end()) {
        return *found;
    }
    hunts.push_back(TreasureHuntStateDto{.treasureHuntProgressId = progressId});
    return hunts.back();
}

/// The score items that the hunt's loot unit drops: one for each of its kills, as the hunt counts it.
int ScoreOf(const TreasureHuntEncounterDto& hunt, const LootDataDto& lootData) {
    int kills = 0;
    for (const UnitKilledLootEvent& killed : lootData.lootEvents) {
        if (killed.params.unitId == hunt.lootUnitId) {
            kills += std::max(0, killed.amount);
        }
    }
    return kills * std::max(1, hunt.lootToScoreFactor);
}

int LastTier(const GameEventContext& context, const TreasureHuntEncounterDto& hunt) {
    const TreasureHuntConfig* config =
        context.content->treasureHunts
            ? context.content->treasureHunts->GetTreasureHuntConfig(hunt.treasureHuntConfigId)
            : nullptr;
    return config != nullptr && !config->tiers.empty() ? static_cast<int>(config->tiers.size()) - 1 : 0;
}

/// The end of a battle of the hunt: its tier, its losses in a row and its best score, on the hunt and on every event
/// encounter of the player's that belongs to it.
TreasureHuntStateDto MoveHunt(GameEventContext& context, const TreasureHuntEncounterDto& hunt, bool victory,
                              int score) {
    TreasureHuntStateDto& state = StateOf(context.player, hunt.treasureHuntProgressId);
    // A win at a tier that paid its first-time reward (`GrantWin`) leaves that tier claimed.
    if (victory && ServerLiveEvents::TreasureHuntTierReward(*context.content, hunt) != nullptr) {
        state.highestClaimedTier = hunt.tier;
    }
    if (victory) {
        state.tier = std::min(state.tier + 1, LastTier(context, hunt));
        state.numConsecutiveLosses = 0;
    } else if (++state.numConsecutiveLosses >= std::max(1, hunt.numLossesForTierDown)) {
        state.tier = std::max(0, state.tier - std::max(1, hunt.numTiersDecreasedWhenTierDown));
        state.numConsecutiveLosses = 0;
    }
    state.highestTier = std::max(state.highestTier, state.tier);

    if (!hunt.highScoreId.empty()) {
        std::optional<HighScoresDto>& stored = GameModesOf(context.player).highScores;
        HighScoresDto& highScores = stored ? *stored : stored.emplace();
        HighScoreDto& best = highScores.highScores[hunt.highScoreId];
        best.score = std::max(best.score, score);
    }
    for (LiveEventPlayerStateDto& liveEvent : context.player.hero->liveEvents->liveEvents) {
        if (!liveEvent.config) {
            continue;
        }
        for (LiveEventEncounterPlayerStateDto& encounter : liveEvent.config->encounters) {
            if (encounter.gameMode && encounter.gameMode->treasureHunt &&
                encounter.gameMode->treasureHunt->treasureHuntProgressId == hunt.treasureHuntProgressId) {
                encounter.gameMode->treasureHunt->tier = state.tier;
                encounter.gameMode->treasureHunt->highestTier = state.highestTier;
                encounter.gameMode->treasureHunt->highestClaimedTier = state.highestClaimedTier;
            }
        }
    }
    return state;
}

/// The pieces of the hunt's loot unit that a battle at the hunt's tier drops as it is won: the battle ends once its
/// score reaches the tier's target, as the device builds it; 0 where the content names no target.
int PiecesToWin(const GameEventContext& context, const TreasureHuntEncounterDto& hunt) {
    const TreasureHuntConfig* config =
        context.content->treasureHunts
            ? context.content->treasureHunts->GetTreasureHuntConfig(hunt.treasureHuntConfigId)
            : nullptr;
    if (config == nullptr || hunt.tier < 0 || hunt.tier >= std::ssize(config->tiers)) {
        return 0;
    }
    return std::max(0, config->tiers[static_cast<size_t>(hunt.tier)].scoreTarget / std::max(1, hunt.lootToScoreFactor));
}

template <class Request>
GameEventOutcome EndHuntBattle(GameEventContext& context, const GameEvent& event, bool victory,
                               const GameEventHandler& end) {
    const auto request = FromJson<Request>(event.eventData.text);
    const std::optional<GameRoundRecord> round = context.rounds->Find(request.gameRoundId);
    // A hunt is won by the pieces of its loot unit that reach the tier's target, which the report's kills hold: a win
    // short of them climbs no tier and pays nothing. The developers' win, on a back end that allows cheats, is won
    // by their key alone.
    const TreasureHuntEncounterDto* fought = round ? HuntOf(context, *round) : nullptr;
    if (victory && fought != nullptr && GameEventRefusals::UnlessCheat(context, event).has_value()) {
        // Counted wide: the kills are the device's word, and their end bounds them only after this.
        int64_t pieces = 0;
        for (const UnitKilledLootEvent& killed : request.lootData.lootEvents) {
            if (killed.params.unitId == fought->lootUnitId) {
                pieces += std::max(0, killed.amount);
            }
        }
        const int needed = PiecesToWin(context, *fought);
        if (pieces < needed) {
            return GameEventOutcome::Refuse(
                GameEventHandlers::kNotAllowed,
                fmt::format("A win of the hunt at tier {} drops the {} pieces of {} that reach its target, and the "
                            "battle dropped {}",
                            fought->tier, needed, fought->lootUnitId, pieces));
        }
    }
    GameEventOutcome outcome = end(context, event);
    if (outcome.failure || !round) {
        return outcome;
    }
    const TreasureHuntEncounterDto* found = HuntOf(context, *round);
    if (found == nullptr) {
        return outcome;
    }
    const TreasureHuntEncounterDto hunt = *found;
    // The answer tells the device where the hunt stands now, and its best scores.
    auto answer = FromJson<CompleteEncounterResponseDto>(outcome.responseData);
    CompleteEncounterGameModeStateDto& gameMode = answer.gameMode ? *answer.gameMode : answer.gameMode.emplace();
    gameMode.treasureHunt = MoveHunt(context, hunt, victory, ScoreOf(hunt, request.lootData));
    gameMode.highScores = GameModesOf(context.player).highScores;
    return GameEventOutcome::Success(ToJson(answer));
}

}  // namespace

void AddTreasureHuntHandlers(GameEventHandlers& handlers) {
    const BattleRules events = LiveEventBattles::Rules();
    handlers.Road().Add(
        {LocationType::TreasureHuntEvent},
        BattleRules{.start = events.start,
                    .complete =
                        [complete = events.complete](GameEventContext& context, const GameEvent& event) {
                            return EndHuntBattle<CompleteEncounterRequestDto>(context, event, true, complete);
                        },
                    .fail =
                        [fail = events.fail](GameEventContext& context, const GameEvent& event) {
                            return EndHuntBattle<FailEncounterRequestDto>(context, event, false, fail);
                        },
                    .autoWin = events.autoWin});
}

}  // namespace grix
