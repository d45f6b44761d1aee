#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

class UserProgressionData;
struct LiveEventEncounterProgressionData;
struct LocationConfig;
struct UnitTypeConfig;

/// One hit-point level of a festival boss, of one rarity, with the score level of the same rarity when the boss has
/// one.
struct FestivalLevelViewData {
    Rarity rarity = Rarity::Poor;
    int currentHp = 0;
    int maxHp = 0;
    /// Epic always; a higher rarity once the player owns a creature of it.
    bool isRarityUnlocked = false;
    bool isUnlocked = false;
    std::shared_ptr<LiveEventEncounterProgressionData> hpEncounter;
    std::shared_ptr<LiveEventEncounterProgressionData> scoreEncounter;
    AssetBundleBlueprintReference iconBlueprint;
    bool isCompleted = false;

    bool IsValid() const { return hpEncounter != nullptr; }
};

/// A bonus level under a festival boss, played for score by the creatures that it promotes.
struct FestivalBonusLevelViewData {
    bool isUnlocked = false;
    std::string name;
    int score = 0;
    std::vector<const UnitTypeConfig*> boostedCreatures;
    std::shared_ptr<LiveEventEncounterProgressionData> encounter;
};

/// The big boss that closes a world, as the pre-game screen shows it.
struct FestivalBigBossViewData {
    std::string name;
    AssetBundleBlueprintReference preGameMenuBossBlueprint;
};

/// One boss slot of a festival phase: its levels by rarity, its bonus levels and the level played now. Shared with
/// the encounters started from it and the festival screen's memory of the boss last played, which compare it by
/// identity.
struct FestivalBossViewData {
    bool isUnlocked = false;
    /// Set only for the last boss of a world.
    FestivalBigBossViewData bigBossViewData;
    int levelScore = 0;
    std::string name;
    std::vector<std::shared_ptr<FestivalLevelViewData>> levelsList;
    std::vector<FestivalBonusLevelViewData> bonusLevels;
    /// The level of the current rarity; an empty level when the boss has none of it.
    std::shared_ptr<FestivalLevelViewData> activeLevel;
    /// The campaign location that the boss's event still requires, or null.
    const LocationConfig* lockedByCampaignProgress = nullptr;

    bool HasBonusLevels() const { return !bonusLevels.empty(); }
    bool HasLockedBonusLevels() const;
    bool HasBigBoss() const { return !bigBossViewData.name.empty(); }
    const std::shared_ptr<FestivalLevelViewData>& GetActiveHpLevel() const { return activeLevel; }
    bool CanBeActiveElement() const;
};

/// One phase of a festival as its screens draw it: its worlds of four bosses each, their scores and locks. Built
/// afresh from the live-event records by FestivalBossArenaDataParser whenever a screen needs it; never saved.
struct FestivalBossArenaPhaseViewData {
    static constexpr int BOSSES_PER_WORLD = 4;

    std::string header;
    int totalScore = 0;
    /// One entry per world, at least two.
    std::vector<int> worldScores;
    int phaseIndex = 0;
    bool isLocked = true;
    bool isTimeLocked = false;
    std::vector<const UnitTypeConfig*> promotedCreatures;
    std::string promotionalAssetId;
    /// By data index: world × 4 + boss index.
    std::vector<std::shared_ptr<FestivalBossViewData>> bosses;

    int GetNumWorlds() const { return static_cast<int>(bosses.size()) / BOSSES_PER_WORLD; }
    void GetBossIndicesForWorld(int worldIndex, int& firstBossIndex, int& lastBossIndex) const;
    /// 0 when no boss of the world is unlocked.
    int GetLastUnlockedIndex(int worldIndex) const;
    bool HasBeatenAllBosses(int worldIndex) const;
    bool HasUnplayedBonusLevels(int worldIndex, const UserProgressionData& userProgressionData) const;
    /// Null, with a warning, when the phase promotes none.
    const UnitTypeConfig* GetPromotedCreature() const;
    /// False once the records that the view was built from have been replaced.
    bool Validate(const UserProgressionData& userProgressionData) const;
    /// The world's score; 0 for a world that the phase does not have.
    int GetWorldScore(int worldIndex) const;

private:
    /// The boss at a data index, or null outside the list.
    const FestivalBossViewData* GetBoss(int dataIndex) const;
};

}  // namespace grix
