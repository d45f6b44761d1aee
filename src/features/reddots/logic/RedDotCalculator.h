#pragma once

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct UnitTypeConfig;

/// The rules that count how many things want attention at a place of the menus. It reads the player record and the
/// content and changes nothing. One per run; the headless variant has no progression facade.
class RedDotCalculator {
public:
    /// `userProgression` may be null.
    RedDotCalculator(UserProgression* userProgression, const UserProgressionData& userProgressionData,
                     const GameConfig& gameConfig);

    /// Whether the owned unit's next step, a rune slot or the rank-up itself, can be paid for now, missing gold
    /// bought with diamonds.
    bool CanRankUpUnit(const UnitTypeConfig* unit) const;

private:
    /// Stands for the shards of a unit that has no shard item.
    static constexpr int kShardsWithoutShardItem = 999;

    UserProgression* userProgression;
    const UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
};

}  // namespace grix
