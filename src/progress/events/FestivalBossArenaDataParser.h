#pragma once

#include <memory>
#include <vector>

#include "content/Rarity.h"

namespace grix {

class UserProgressionData;
struct FestivalBonusLevelViewData;
struct FestivalBossArenaPhaseViewData;
struct FestivalBossViewData;
struct FestivalLevelViewData;
struct LiveEventEncounterProgressionData;
struct LiveEventProgressionData;

/// Turns the flat list of a festival's encounters into the view of one phase: bosses by slot, their levels by
/// rarity, their score and bonus levels, and the rarity that each boss is fought at now.
namespace FestivalBossArenaDataParser {

/// `liveEvent` is the festival's main event.
std::shared_ptr<FestivalBossArenaPhaseViewData> ParseLiveEventData(
    const std::shared_ptr<LiveEventProgressionData>& liveEvent, int phaseIndex,
    const UserProgressionData& userProgressionData);
void DetermineCurrentRarities(FestivalBossArenaPhaseViewData& phaseViewData);
/// The highest rarity that the player may fight the boss at; never below Epic.
Rarity GetCurrentRarity(const FestivalBossViewData& bossViewData);

std::shared_ptr<FestivalBossViewData> CreateNewBoss(const UserProgressionData& userProgressionData,
                                                    const LiveEventEncounterProgressionData& encounter,
                                                    const LiveEventProgressionData& liveEvent, bool isLast);
std::shared_ptr<FestivalLevelViewData> CreateLevel(const UserProgressionData& userProgressionData,
                                                   const std::shared_ptr<LiveEventEncounterProgressionData>& encounter,
                                                   bool isBossUnlocked);
FestivalBonusLevelViewData CreateBonusLevel(const UserProgressionData& userProgressionData,
                                            const std::shared_ptr<LiveEventEncounterProgressionData>& encounter);
void AddScoreLevel(const std::shared_ptr<LiveEventEncounterProgressionData>& encounter,
                   FestivalBossArenaPhaseViewData& phaseViewData, int bossIndex);
/// The first level of the rarity; a new empty level, not added to the list, when there is none.
std::shared_ptr<FestivalLevelViewData> GetLevelForRarity(
    const std::vector<std::shared_ptr<FestivalLevelViewData>>& levelList, Rarity rarity);

}  // namespace FestivalBossArenaDataParser
}  // namespace grix
