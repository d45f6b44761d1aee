/*
 * Answers a replayed battle's requests for replacement units with the drafts recorded in the
 * replay, in their order. Each request waits its ticks in `waiting`, which FixedUpdate counts
 * down.
 */
#include "tools/headless/ReplayDraftAnswer.h"

#include "battle/flow/GameLogic.h"
#include "battle/replay/ReplayData.h"
#include "core/logging/ZTLogger.h"

namespace grix {

ReplayDraftAnswer::ReplayDraftAnswer(GameLogic& gameLogic, std::shared_ptr<ReplayData> replay)
    : gameLogic(gameLogic), replay(std::move(replay)) {
    gameLogic.gameEvents.onNeedsReplaceUnits.Subscribe(this, &ReplayDraftAnswer::OnNeedsReplaceUnits);
}

ReplayDraftAnswer::~ReplayDraftAnswer() {
    gameLogic.gameEvents.onNeedsReplaceUnits.Unsubscribe(this, &ReplayDraftAnswer::OnNeedsReplaceUnits);
}

void ReplayDraftAnswer::OnNeedsReplaceUnits() {
    waiting.push_back(kAnswerDelayTicks);
}

void ReplayDraftAnswer::FixedUpdate() {
    // All requests start from the same delay and count down together, so the front one is the
    // first to fall due.
    for (int& ticks : waiting) {
        --ticks;
    }
    while (!waiting.empty() && waiting.front() <= 0) {
        // Removed before the answer, so a request raised during UnitsReplaced joins a list without
        // this one.
        waiting.erase(waiting.begin());
        std::optional<std::vector<UnitConfig>> picks = replay ? replay->GetNextDraft() : std::nullopt;
        if (!picks) {
            ranOutOfDrafts = true;
            ZTLogger::LogError("The replay holds no picks for the crusade's draft on turn {}", gameLogic.GetTurn());
            continue;
        }
        gameLogic.gameEvents.UnitsReplaced(*picks);
    }
}

}  // namespace grix
