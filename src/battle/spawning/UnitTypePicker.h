#pragma once

#include <array>
#include <span>
#include <vector>

#include "battle/definitions/BattleEnums.h"

namespace grix {

class Board;
class GameConfig;
class IRandomIntGenerator;
struct BattleConfig;
struct UnitTypeConfig;

/// An element that a pick should have, with the percent chance that this is granted.
struct ElementWish {
    UnitElement element = UnitElement::NONE;
    int chance = 100;
};

/// How many units of a generated wave should be of one element.
struct PrioritizedSpawns {
    int count = 0;
    UnitElement element = UnitElement::NONE;
};

/// Picks the unit types of generated waves, for both sides of a battle. Owned by the `WaveGenerator`.
class UnitTypePicker {
public:
    UnitTypePicker(const BattleConfig& battleConfig, const GameConfig& gameConfig);

    /// Weights the candidates as the board asks. A side without a line-up goes on with the weights of the last wave.
    void SetRandomUnitTypeWeights(const Board& board);
    /// From those weights; nothing unless the board asks for an element to be forced.
    PrioritizedSpawns CalculatePrioritizedSpawns(const Board& board, int totalToSpawn) const;
    /// Of a banned element only when there is no other; null when the side has no candidates at all.
    const UnitTypeConfig* GetRandomUnitType(Board& board, std::span<const UnitElement> bannedElements,
                                            ElementWish wish) const;

private:
    /// One candidate for each slot of a line-up; any more are never picked.
    static constexpr size_t kMaxCandidates = 4;
    using Candidates = std::vector<const UnitTypeConfig*>;

    static Candidates KeepUsable(Candidates types);
    Candidates GetLineupToUse(const Board& board) const;
    /// For an enemy without a line-up: the types whose strength the level adjusts.
    Candidates GetLevelEnemies() const;
    /// Draws the first by weight, and shuffles the rest.
    Candidates GetRandomOrder(Candidates candidates, IRandomIntGenerator& random) const;
    int SumWeights(size_t count) const;

    const BattleConfig& battleConfig;
    const GameConfig& gameConfig;
    /// By the index of the candidate.
    std::array<int, kMaxCandidates> randomUnitTypeWeights = {25, 25, 25, 25};
};

}  // namespace grix
