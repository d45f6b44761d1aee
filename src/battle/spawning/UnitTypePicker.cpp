/*
 * Picks unit types by chance from the line-up of a side. The candidates are put in a random order,
 * the first by weight, then a wish may move one to the front, and the first whose element is not
 * banned is taken. The weights are kept by position in the candidate list and shared by both
 * sides, so they have to be set for a board before its share is calculated or its units are
 * picked.
 */
#include "battle/spawning/UnitTypePicker.h"

#include <algorithm>
#include <numeric>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupUtil.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

constexpr ReinforceProperties defaultReinforceProperties;

bool UsesEnemyPool(const Board& board) {
    return board.side == Side::Enemy && !board.battleConfig.level->data.enemyMirrorUnits;
}

void GrantWish(std::vector<const UnitTypeConfig*>& order, ElementWish wish, IRandomIntGenerator& random) {
    for (const UnitTypeConfig*& candidate : order) {
        // The draw comes last, so it is made only for a candidate of the wished element and a
        // chance below 100. The number of draws matters to replays.
        if (candidate->element == wish.element && (wish.chance >= 100 || random.Next(0, 100) < wish.chance)) {
            std::swap(candidate, order.front());
        }
    }
}

}  // namespace

UnitTypePicker::UnitTypePicker(const BattleConfig& battleConfig, const GameConfig& gameConfig)
    : battleConfig(battleConfig), gameConfig(gameConfig) {}

UnitTypePicker::Candidates UnitTypePicker::KeepUsable(Candidates types) {
    // Empty entries go first, so that they do not use up one of the places. The cut keeps every
    // index within the array of weights.
    RemoveEmptyEntries(types);
    types.resize(std::min(types.size(), kMaxCandidates));
    return types;
}

UnitTypePicker::Candidates UnitTypePicker::GetLineupToUse(const Board& board) const {
    return KeepUsable(UsesEnemyPool(board) ? battleConfig.opponentUnitTypes : battleConfig.playerUnitTypes);
}

UnitTypePicker::Candidates UnitTypePicker::GetLevelEnemies() const {
    return KeepUsable(Map(battleConfig.level->enemyUnitAdjustments, [this](const UnitDifficulty& adjustment) {
        // A type without a config gives null, which `KeepUsable` drops.
        return adjustment.type != nullptr ? gameConfig.GetUnit(adjustment.type->data.id) : nullptr;
    }));
}

int UnitTypePicker::SumWeights(size_t count) const {
    return std::accumulate(randomUnitTypeWeights.begin(), randomUnitTypeWeights.begin() + count, 0);
}

void UnitTypePicker::SetRandomUnitTypeWeights(const Board& board) {
    const Candidates units = GetLineupToUse(board);
    if (units.empty()) {
        return;
    }

    const ReinforceProperties properties = board.nextReinforceProperties.value_or(defaultReinforceProperties);
    randomUnitTypeWeights.fill(0);
    for (size_t i = 0; i < units.size(); ++i) {
        // The weight is looked up by the element's place in a line-up, but stored by the
        // candidate's place in this list, where `SumWeights` expects it.
        randomUnitTypeWeights[i] = properties.elementWeights[LineupUtil::GetLineupIndex(units[i]->element)];
    }
}

PrioritizedSpawns UnitTypePicker::CalculatePrioritizedSpawns(const Board& board, int totalToSpawn) const {
    const Candidates units = GetLineupToUse(board);
    const int sum = SumWeights(units.size());
    if (!board.nextReinforceProperties || !board.nextReinforceProperties->forceAtLeastOfHighestWeight || sum == 0) {
        return {};
    }

    const std::span weights(randomUnitTypeWeights.data(), units.size());
    const auto best = std::ranges::max_element(weights);
    if (*best <= 0) {
        return {};
    }

    // For 5 units and weights 50 and 50 the share is 2.5, rounded to 3. It goes to the first of
    // the two, as `max_element` returns the first of equals.
    const Fix64 share = Fix64(totalToSpawn) * *best / sum;
    return {Fix64::RoundToInt(share, MidpointRounding::AwayFromZero), units[best - weights.begin()]->element};
}

UnitTypePicker::Candidates UnitTypePicker::GetRandomOrder(Candidates candidates, IRandomIntGenerator& random) const {
    const auto count = static_cast<int>(candidates.size());

    // Drawn even without candidates: replays depend on the number of draws.
    const int ticket = random.Next(SumWeights(count));
    // With four weights of 25, ticket 60 is first passed by the sum 75, so the third candidate
    // moves to the front. A weight of 0 adds nothing to the sum and is not drawn here, but the
    // candidate can still be reached through a wish or a ban.
    for (int i = 0; i < count; ++i) {
        if (SumWeights(i + 1) > ticket) {
            std::swap(candidates[0], candidates[i]);
            break;
        }
    }

    // Starts behind the drawn candidate to leave it in front, and stops before the last, which has
    // nothing left to swap with.
    for (int i = 1; i < count - 1; ++i) {
        const int other = i + random.Next(count - i);
        std::swap(candidates[i], candidates[other]);
    }
    return candidates;
}

const UnitTypeConfig* UnitTypePicker::GetRandomUnitType(Board& board, std::span<const UnitElement> bannedElements,
                                                        ElementWish wish) const {
    IRandomIntGenerator& random = board.GetGameRandom();
    const bool fromLevel = UsesEnemyPool(board) && battleConfig.opponentUnitTypes.empty();

    Candidates order = GetRandomOrder(fromLevel ? GetLevelEnemies() : GetLineupToUse(board), random);
    if (order.empty()) {
        return nullptr;
    }
    // Level enemies get no wish, and so cost no draw for one.
    if (wish.element != UnitElement::NONE && !fromLevel) {
        GrantWish(order, wish, random);
    }

    // Bans are checked after the wish, so a wished element that is banned is passed over.
    for (const UnitTypeConfig* candidate : order) {
        if (!Contains(bannedElements, candidate->element)) {
            return candidate;
        }
    }
    GrixLogger::LogWarning(
        "Could not pick a random unit that was not from a banned element, likely result: unwanted auto match");
    return order.back();
}

}  // namespace grix
