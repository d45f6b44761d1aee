#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/GameMode.h"
#include "content/heroes/HeroStatsData.h"
#include "content/schedules/Duration.h"
#include "content/units/UnitModifierConfig.h"

namespace grix {

struct LocationConfig;

GRIX_ENUM(BuffOwner, Player, Guild, LiveEvent);
GRIX_ENUM(BuffTrigger, None, StartLocation);

/// Rules that a buff switches on.
GRIX_FLAGS(SpecialBuffEffect, None = 0, WeakEmberTrees = 1, IncreasedEmberDrop = 2, PvpReduceRatingLoss = 4,
           IncreaseMana = 8);

struct HeroBuffEffectConfig {
    HeroStatsChange statChange;

    bool HasEffect() const;

    /// Whether it raises the hero's health.
    bool HasHpEffect() const;

    void Add(const HeroBuffEffectConfig& buffEffect);
    void Remove(const HeroBuffEffectConfig& buffEffect);
};

/// What one buff does, or several together. Held by value.
struct BuffEffectConfig {
    GRIX_NESTED_ENUM(TargetPlayer, Player, Opponent, Both);

    static constexpr int increaseManaEffectTurns = 3;

    SpecialBuffEffect specialBuffEffects = SpecialBuffEffect::None;
    HeroBuffEffectConfig heroBuffEffect;
    std::vector<UnitModifierConfig> units;

    /// Whose units the modifiers change.
    TargetPlayer targetPlayer = TargetPlayer::Player;
    bool ignoreWhenOpponent = false;

    void AddEffect(const BuffEffectConfig& buffEffect);
    void AddSpecialBuffEffects(SpecialBuffEffect addSpecialBuffEffects);

    /// Whether every one of the given bits is set.
    bool HasSpecialBuffEffect(SpecialBuffEffect specialBuffEffect) const;
    bool HasEffect() const;
    bool HasHpBuff() const { return heroBuffEffect.HasHpEffect(); }

    /// The sum of all added stats. A modifier that is only for some units counts too, with a warning.
    UnitModiferStats GetTotalUnitAddModifier() const;
    std::optional<UnitStats> GetTotalUnitAddStats() const;
};

/// A bonus that the player, the guild or a live event grants for a time or a number of battles. Owned by the content
/// load; held as `const BuffConfig*`.
struct BuffConfig {
    std::string buffId;

    /// The buffs of a group can be removed together.
    std::string buffGroupId;

    int priority = 0;
    BuffOwner owner = BuffOwner::Player;

    // The only mode and the only location in which it applies; absent or empty means any.
    std::optional<GameMode> gameMode;
    std::string locationId;

    BuffTrigger trigger = BuffTrigger::None;

    /// Zero: no time limit.
    Duration duration;

    /// Per activation; below 1 is unlimited.
    int numUsages = 0;

    std::optional<BuffEffectConfig> buffEffect;
    std::string visualId;

    bool IsUsedByThisLocationOrGameMode(const LocationConfig* location, std::optional<GameMode> otherGameMode) const;
    bool HasDuration() const { return !duration.IsZero(); }

    /// The server keeps the clock of a timed buff.
    bool RequiresOnlineActivation() const { return HasDuration(); }
    bool HasEffect(SpecialBuffEffect specialBuffEffect) const;

    static BuffEffectConfig GetTotalEffect(const std::vector<const BuffConfig*>& buffConfigs);
    static std::vector<std::string> GetBuffIds(const std::vector<const BuffConfig*>& buffs);
};

}  // namespace grix
