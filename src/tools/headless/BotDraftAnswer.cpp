/*
 * Hears the battle's call for replacement units, holds each call for a fixed number of ticks, then
 * picks units and hands them back through the same event hub. The subscription lasts as long as
 * the object, so the battle logic must outlive it.
 */
#include "tools/headless/BotDraftAnswer.h"

#include <algorithm>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "content/units/UnitTypeConfig.h"
#include "tools/headless/ReplayDraftAnswer.h"

namespace grix {

BotDraftAnswer::BotDraftAnswer(GameLogic& gameLogic, ReplayData& replay) : gameLogic(gameLogic), replay(replay) {
    gameLogic.gameEvents.onNeedsReplaceUnits.Subscribe(this, &BotDraftAnswer::OnNeedsReplaceUnits);
}

BotDraftAnswer::~BotDraftAnswer() {
    gameLogic.gameEvents.onNeedsReplaceUnits.Unsubscribe(this, &BotDraftAnswer::OnNeedsReplaceUnits);
}

void BotDraftAnswer::OnNeedsReplaceUnits(const std::vector<UnitElement>& elements,
                                         const std::vector<std::string>& sacrificed) {
    // An empty list of sacrificed units still asks for one pick.
    waiting.push_back({ReplayDraftAnswer::kAnswerDelayTicks, elements, std::max<size_t>(sacrificed.size(), 1)});
}

// Each entry of the offered elements gives at most one pick. With a count of 2 and three elements
// of which the second has no free creature, the first and third each supply one. Outside a crusade
// the result is empty.
std::vector<UnitConfig> BotDraftAnswer::Pick(const Waiting& draft) const {
    std::vector<UnitConfig> picks;
    const BattleConfig* battle = gameLogic.battleConfig.get();
    if (battle == nullptr || battle->crusade == nullptr) {
        return picks;
    }
    const CrusadeBattleConfig& crusade = *battle->crusade;
    const auto taken = [&](const UnitConfig& candidate) {
        const std::string& id = candidate.unit->id;
        return std::ranges::find(crusade.sacrificedUnits, id) != crusade.sacrificedUnits.end() ||
               std::ranges::find(battle->playerUnitTypes, candidate.unit) != battle->playerUnitTypes.end() ||
               std::ranges::any_of(picks, [&](const UnitConfig& pick) { return pick.unit == candidate.unit; });
    };
    for (const UnitElement element : draft.elements) {
        for (const UnitConfig& candidate : crusade.unlockedUnits()) {
            if (picks.size() >= draft.count) {
                return picks;
            }
            if (candidate.unit != nullptr && candidate.unit->element == element && !taken(candidate)) {
                picks.push_back(candidate);
                break;
            }
        }
    }
    return picks;
}

void BotDraftAnswer::FixedUpdate() {
    for (Waiting& draft : waiting) {
        --draft.ticks;
    }
    // Each entry waits equally long, so the front is due first. It is copied and removed before
    // the event is raised, because a handler may cause another draft and append to the list. The
    // picks are recorded first, then announced.
    while (!waiting.empty() && waiting.front().ticks <= 0) {
        const Waiting draft = waiting.front();
        waiting.erase(waiting.begin());
        const std::vector<UnitConfig> picks = Pick(draft);
        replay.AddDraft(picks);
        ++answered;
        gameLogic.gameEvents.UnitsReplaced(picks);
    }
}

}  // namespace grix
