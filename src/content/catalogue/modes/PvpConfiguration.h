#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"

namespace grix {

struct UnitType;

/// A portrait that a player can choose.
struct AvatarEntry {
    std::string id;
    LazySprite sprite;
    LazyBlueprint blueprint;

    void Describe(Archive& archive);
};

struct TournamentBoutDifficulty {
    int reinforcementPool = 0;
    std::string aiConfigId;

    void Describe(Archive& archive);
};

struct PvpReinforcePoolThreshold {
    int minTier = 0;
    int reinforcementPool = 0;

    void Describe(Archive& archive);
};

struct PvpTrophy {
    /// The trophy's visual id.
    std::string id;
    LazyBlueprint blueprint;
    LazyBlueprint blueprintSmall;

    void Describe(Archive& archive);
};

/// The designed side of the arena and the tournaments.
struct PvpConfiguration : ZTContentAsset {
    const UnitType* suddenDeathUnit = nullptr;
    /// The guild challenge's.
    const UnitType* gcSuddenDeathUnit = nullptr;
    int suddenDeathUnitTurn = 3;
    // By win streak
    std::vector<TournamentBoutDifficulty> tournamentEasyBoutDifficulties;
    std::vector<TournamentBoutDifficulty> tournamentMediumBoutDifficulties;
    std::vector<TournamentBoutDifficulty> tournamentHardBoutDifficulties;
    /// By rising tier.
    std::vector<PvpReinforcePoolThreshold> enemyReinforcePoolThresholds;
    std::vector<AvatarEntry> avatars;
    AvatarEntry defaultPlayerAvatarEntry;
    AvatarEntry defaultOpponentAvatarEntry;
    std::vector<PvpTrophy> trophies;

    int GetEnemyReinforcementPool(int tier) const;
    /// Opponent 0 is the easy one and 1 the medium one. A streak past the end of the list gives its last entry.
    const TournamentBoutDifficulty& GetTournamentBoutDifficulty(int opponentIndex, int winStreak) const;
    const PvpTrophy* GetTrophy(std::string_view trophyVisualId) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
