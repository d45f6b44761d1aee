/*
 * Turns one phase of a live event into the view data of the boss arena and answers questions about
 * that view. ParseLiveEventData places the phase's encounters into boss slots in a first pass,
 * fills the gaps, then attaches score encounters to the levels they belong to, and last picks the
 * active level of each boss. That order matters, because the later steps dereference the bosses
 * and search their finished level lists. The view's methods read the result by world, as a run of
 * BOSSES_PER_WORLD slots. Levels share ownership of their encounters, while Validate tells whether
 * the live events behind them are still known.
 */
#include "progress/events/FestivalBossArenaDataParser.h"

#include <algorithm>
#include <string>

#include "battle/definitions/levels/Level.h"
#include "content/lineups/LineupRestriction.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

constexpr std::string_view kPhaseHeaderTerm = "term:events/event_progress_phase_header";
constexpr std::string_view kPromotionalAssetPrefix = "gamemodepanel_festival_boss_phase_";
/// The view always has the scores of the first two worlds, whether the phase uses them or not.
constexpr int kMinWorldScores = 2;

/// The boss slot of a grouped encounter inside its phase: index + bosses per phase × world.
int SlotOf(int encounterGroup, int bossesPerPhase, int& index) {
    int phase = 0;
    int world = 0;
    FestivalEventHelper::SplitUpEncounterGroup(encounterGroup, index, phase, world);
    // With three bosses per phase, index 1 of world 1 is slot 4. The phase part of the group is
    // not used, as the callers already hold the encounters of a single phase.
    return index + bossesPerPhase * world;
}

std::string PhaseHeader(int phaseIndex) {
    StringReplaceParameters parameters;
    // Phases count from 0 in the data and from 1 on screen, so phase 0 is shown as 1.
    parameters.AddParameter("num", phaseIndex + 1);
    return LocalizationUtil::GetString(kPhaseHeaderTerm, parameters);
}

std::string LevelName(const LiveEventEncounterProgressionData& encounter) {
    return encounter.level != nullptr ? encounter.level->GetDisplayName() : std::string();
}

}  // namespace

bool FestivalBossViewData::HasLockedBonusLevels() const {
    return std::ranges::any_of(bonusLevels, [](const FestivalBonusLevelViewData& bonus) { return !bonus.isUnlocked; });
}

bool FestivalBossViewData::CanBeActiveElement() const {
    // Also true for a boss without levels once the rarities are determined, since its active level
    // is then a placeholder of rarity Epic. Before that step activeLevel may be null.
    return activeLevel != nullptr && activeLevel->rarity == Rarity::Epic;
}

void FestivalBossArenaPhaseViewData::GetBossIndicesForWorld(int worldIndex, int& firstBossIndex,
                                                            int& lastBossIndex) const {
    // Both ends are inclusive: with three bosses per world, world 1 spans 3 to 5. This matches the
    // parser's slots as long as the phase's boss count equals BOSSES_PER_WORLD.
    firstBossIndex = BOSSES_PER_WORLD * worldIndex;
    lastBossIndex = BOSSES_PER_WORLD * worldIndex + BOSSES_PER_WORLD - 1;
}

const FestivalBossViewData* FestivalBossArenaPhaseViewData::GetBoss(int dataIndex) const {
    // Worlds that the data does not fill lead to indices past the end, so callers must be ready
    // for null. The returned pointer is owned by this view.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(bosses.size())) {
        return nullptr;
    }
    return bosses[dataIndex].get();
}

int FestivalBossArenaPhaseViewData::GetLastUnlockedIndex(int worldIndex) const {
    int first = 0;
    int last = 0;
    GetBossIndicesForWorld(worldIndex, first, last);
    // The result counts through the whole phase, not within the world, and 0 also means that no
    // boss of this world is unlocked. Locked bosses in between do not end the search.
    int lastUnlocked = 0;
    for (int index = first; index <= last; ++index) {
        const FestivalBossViewData* boss = GetBoss(index);
        if (boss != nullptr && boss->isUnlocked) {
            lastUnlocked = index;
        }
    }
    return lastUnlocked;
}

bool FestivalBossArenaPhaseViewData::HasBeatenAllBosses(int worldIndex) const {
    int first = 0;
    int last = 0;
    GetBossIndicesForWorld(worldIndex, first, last);
    for (int index = first; index <= last; ++index) {
        const FestivalBossViewData* boss = GetBoss(index);
        // The first level in the list decides, whatever the state of the higher rarities behind
        // it. A missing, locked or empty boss counts as not beaten, so a world without data is
        // never reported as beaten.
        if (boss == nullptr || !boss->isUnlocked || boss->levelsList.empty() ||
            !boss->levelsList.front()->isCompleted) {
            return false;
        }
    }
    return true;
}

bool FestivalBossArenaPhaseViewData::HasUnplayedBonusLevels(int worldIndex,
                                                            const UserProgressionData& userProgressionData) const {
    int first = 0;
    int last = 0;
    GetBossIndicesForWorld(worldIndex, first, last);
    for (int index = first; index <= last; ++index) {
        const FestivalBossViewData* boss = GetBoss(index);
        if (boss == nullptr || !boss->isUnlocked) {
            continue;
        }
        for (const FestivalBonusLevelViewData& bonus : boss->bonusLevels) {
            // A score of 1 or more counts as played. Bonus levels of a locked boss were passed
            // over above, because a bonus level's own flag knows nothing of its boss.
            if (!bonus.isUnlocked || bonus.score >= 1 || bonus.encounter == nullptr) {
                continue;
            }
            if (!bonus.encounter->HasCreatureRestrictions()) {
                return true;
            }
            // A restricted level counts as unplayed only if the player's units can meet its
            // demands; otherwise the player would be pointed to a level that cannot be entered.
            const LineupRestriction restriction = LineupRestriction::Create(
                bonus.encounter->lineupRestrictionsCache, "FestivalBossArenaPhaseViewData.HasUnplayedBonusLevels");
            if (LineupRestrictionExtension::MeetsUnitRequirements(restriction, userProgressionData.units)) {
                return true;
            }
        }
    }
    return false;
}

const UnitTypeConfig* FestivalBossArenaPhaseViewData::GetPromotedCreature() const {
    // An empty list is reported and answered with null, otherwise the first creature stands for
    // the phase.
    if (promotedCreatures.empty()) {
        GrixLogger::LogWarning("[Festival Data] No boosted creature found for phase {}", phaseIndex);
        return nullptr;
    }
    return promotedCreatures.front();
}

bool FestivalBossArenaPhaseViewData::Validate(const UserProgressionData& userProgressionData) const {
    for (const std::shared_ptr<FestivalBossViewData>& boss : bosses) {
        // A slot that the data skipped holds nothing that could go out of date.
        const bool skippedSlot = boss->levelsList.empty() && boss->bonusLevels.empty() && boss->name.empty();
        if (skippedSlot) {
            continue;
        }
        // A boss that has a name or bonus levels but no regular level makes the view invalid,
        // unlike the empty slots skipped above.
        if (boss->levelsList.empty()) {
            return false;
        }
        for (const std::shared_ptr<FestivalLevelViewData>& level : boss->levelsList) {
            // The encounter refers to its live event weakly, so the event may be gone although the
            // level keeps the encounter alive. Even an event that still exists must be found in
            // the player's progress by its id.
            const std::shared_ptr<LiveEventProgressionData> owner =
                level->hpEncounter != nullptr ? level->hpEncounter->ownerLiveEvent.lock() : nullptr;
            if (owner == nullptr || userProgressionData.liveEvents.GetLiveEvent(owner->liveEventId, false) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

int FestivalBossArenaPhaseViewData::GetWorldScore(int worldIndex) const {
    if (worldIndex < 0 || worldIndex >= static_cast<int>(worldScores.size())) {
        return 0;
    }
    return worldScores[worldIndex];
}

namespace FestivalBossArenaDataParser {

std::shared_ptr<FestivalBossArenaPhaseViewData> ParseLiveEventData(
    const std::shared_ptr<LiveEventProgressionData>& liveEvent, int phaseIndex,
    const UserProgressionData& userProgressionData) {
    auto phase = std::make_shared<FestivalBossArenaPhaseViewData>();
    phase->phaseIndex = phaseIndex;
    phase->header = PhaseHeader(phaseIndex);
    // World -1 asks for the phase as a whole, where the world scores further down pass a real
    // index.
    phase->totalScore = FestivalEventHelper::GetScoreForPhase(phaseIndex, liveEvent, userProgressionData, -1);
    phase->promotionalAssetId = std::string(kPromotionalAssetPrefix) + std::to_string(phaseIndex + 1);
    phase->isTimeLocked = FestivalEventHelper::GetTimeToUnlockPhase(phaseIndex, liveEvent) > TimeSpan::Zero();
    phase->promotedCreatures = FestivalEventHelper::GetPromotedCreaturesForPhase(phaseIndex, liveEvent);

    const int bossesPerPhase = FestivalEventHelper::GetNumBossesForPhase(liveEvent.get(), phaseIndex);
    // Filled in step with the encounters: owners[i] is the live event of encounters[i], which
    // CreateNewBoss needs for the location requirement.
    FestivalEventHelper::LiveEvents owners;
    const FestivalEventHelper::Encounters encounters =
        FestivalEventHelper::GetAllEncountersForPhase(phaseIndex, liveEvent, owners);

    // Bosses sit at their slot, whatever order the data introduces them in; a slot that no encounter names stays an
    // empty boss, locked and without levels. Each world needs an encounter of its own, so a phase has no more worlds
    // than encounters: a group past them is broken data, left out rather than making a boss of every slot before it.
    const int mostWorlds = static_cast<int>(encounters.size());
    bool anyUnlocked = false;
    int numWorlds = 0;
    for (std::size_t i = 0; i < encounters.size(); ++i) {
        const std::shared_ptr<LiveEventEncounterProgressionData>& encounter = encounters[i];
        const std::optional<int>& group = encounter->festivalEventEncounterData->encounterGroup;
        // The boss count is a divisor below, so a phase without bosses must be left here, as must
        // encounters that belong to no slot.
        if (!group || *group < 0 || bossesPerPhase == 0) {
            continue;
        }
        int index = 0;
        const int slot = SlotOf(*group, bossesPerPhase, index);
        // With two encounters and three bosses per phase, worlds 0 and 1 are accepted; slot 6
        // would be world 2 and is refused. This also bounds the resize below.
        if (slot / bossesPerPhase >= mostWorlds) {
            GrixLogger::LogError(
                "[Festival Data] The encounter {} of phase {} names the world {}, past the {} that its "
                "phase's encounters can fill",
                encounter->encounterId, phaseIndex, slot / bossesPerPhase, mostWorlds);
            continue;
        }
        numWorlds = std::max(numWorlds, slot / bossesPerPhase + 1);
        // Growing leaves null entries for slots not yet named, which the loop after this one
        // replaces. It has to happen before the reference to the slot is taken, as a resize can
        // move the elements.
        if (slot >= static_cast<int>(phase->bosses.size())) {
            phase->bosses.resize(slot + 1);
        }
        std::shared_ptr<FestivalBossViewData>& boss = phase->bosses[slot];
        // The first encounter to name a slot gives the boss its name, score and lock state,
        // whatever its style; later ones merely add levels. The last index of a world makes the
        // big boss, so with three bosses that is index 2.
        if (boss == nullptr) {
            boss = CreateNewBoss(userProgressionData, *encounter, *owners[i], index == bossesPerPhase - 1);
        }
        switch (encounter->festivalEventEncounterData->encounterStyle) {
            case FestivalEncounterStyle::HpBoss:
            case FestivalEncounterStyle::Unknown:
                boss->levelsList.push_back(CreateLevel(userProgressionData, encounter, boss->isUnlocked));
                break;
            case FestivalEncounterStyle::BonusScoreBoss:
                boss->bonusLevels.push_back(CreateBonusLevel(userProgressionData, encounter));
                break;
            // Left for the second pass, because the regular level of the same rarity may come
            // later in the data.
            case FestivalEncounterStyle::ScoreBoss:
                break;
        }
        anyUnlocked = anyUnlocked || encounter->IsUnlocked(userProgressionData);
    }
    for (std::shared_ptr<FestivalBossViewData>& boss : phase->bosses) {
        // From here on no entry is null, which AddScoreLevel, DetermineCurrentRarities and
        // Validate rely on.
        if (boss == nullptr) {
            boss = std::make_shared<FestivalBossViewData>();
        }
    }
    // One unlocked encounter opens the phase, unless its time has not come. The location
    // requirement that can lock a single boss plays no part here.
    phase->isLocked = !anyUnlocked || phase->isTimeLocked || encounters.empty();

    phase->worldScores.clear();
    // A phase with one world still gets two scores, one with three worlds gets three.
    for (int world = 0; world < std::max(kMinWorldScores, numWorlds); ++world) {
        phase->worldScores.push_back(
            FestivalEventHelper::GetScoreForPhase(phaseIndex, liveEvent, userProgressionData, world));
    }

    // Repeats the conditions of the first pass, so a slot that gets through here already has its
    // boss.
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : encounters) {
        const std::optional<int>& group = encounter->festivalEventEncounterData->encounterGroup;
        if (!group || *group < 0 || bossesPerPhase == 0 ||
            encounter->festivalEventEncounterData->encounterStyle != FestivalEncounterStyle::ScoreBoss) {
            continue;
        }
        int index = 0;
        const int slot = SlotOf(*group, bossesPerPhase, index);
        // Left out above, and told there.
        if (slot / bossesPerPhase >= mostWorlds) {
            continue;
        }
        AddScoreLevel(encounter, *phase, slot);
    }

    // Runs last, when the level lists are complete.
    DetermineCurrentRarities(*phase);
    return phase;
}

std::shared_ptr<FestivalBossViewData> CreateNewBoss(const UserProgressionData& userProgressionData,
                                                    const LiveEventEncounterProgressionData& encounter,
                                                    const LiveEventProgressionData& liveEvent, bool isLast) {
    auto boss = std::make_shared<FestivalBossViewData>();
    const LocationConfig* required = liveEvent.GetNextLocationRequiredToUnlock();
    // A location still required keeps the boss locked even when its encounter is open, and is kept
    // in the view as the reason.
    boss->isUnlocked = encounter.IsUnlocked(userProgressionData) && required == nullptr;
    boss->levelScore = encounter.GetEncounterScore(userProgressionData);
    boss->name = LevelName(encounter);
    boss->lockedByCampaignProgress = required;
    if (isLast) {
        boss->bigBossViewData.name = boss->name;
        if (encounter.level != nullptr) {
            boss->bigBossViewData.preGameMenuBossBlueprint = encounter.level->preGameMenuBossBlueprint;
        }
    }
    return boss;
}

std::shared_ptr<FestivalLevelViewData> CreateLevel(const UserProgressionData& userProgressionData,
                                                   const std::shared_ptr<LiveEventEncounterProgressionData>& encounter,
                                                   bool isBossUnlocked) {
    auto level = std::make_shared<FestivalLevelViewData>();
    level->rarity = encounter->rarity;
    level->currentHp = encounter->currentEnemyHp;
    level->maxHp = encounter->enemyHp;
    // Epic is the starting rarity and needs no unit; a higher one opens once the player has
    // unlocked a unit of it.
    level->isRarityUnlocked =
        encounter->rarity == Rarity::Epic || userProgressionData.units.HasUnlockedUnitOfRarity(encounter->rarity);
    // A locked boss locks its levels too. Health and completion are read once here, so the view
    // must be parsed again to show later changes.
    level->isUnlocked = isBossUnlocked && encounter->IsUnlocked(userProgressionData);
    level->hpEncounter = encounter;
    if (encounter->level != nullptr) {
        level->iconBlueprint = encounter->level->festivalBossIconBlueprintReference;
    }
    level->isCompleted = encounter->IsCompleted();
    return level;
}

FestivalBonusLevelViewData CreateBonusLevel(const UserProgressionData& userProgressionData,
                                            const std::shared_ptr<LiveEventEncounterProgressionData>& encounter) {
    FestivalBonusLevelViewData bonus;
    // The encounter's own state, without that of the boss, in contrast to CreateLevel.
    bonus.isUnlocked = encounter->IsUnlocked(userProgressionData);
    bonus.name = LocalizationUtil::GetString(encounter->encounterName);
    bonus.score = encounter->GetEncounterScore(userProgressionData);
    bonus.boostedCreatures = encounter->festivalEventEncounterData->promotedCreatures;
    bonus.encounter = encounter;
    return bonus;
}

void AddScoreLevel(const std::shared_ptr<LiveEventEncounterProgressionData>& encounter,
                   FestivalBossArenaPhaseViewData& phaseViewData, int bossIndex) {
    // A score level of a slot that no boss holds has nothing to belong to.
    std::shared_ptr<FestivalLevelViewData> level;
    if (bossIndex >= 0 && bossIndex < static_cast<int>(phaseViewData.bosses.size())) {
        level = GetLevelForRarity(phaseViewData.bosses[bossIndex]->levelsList, encounter->rarity);
    }
    // A boss without a level of this rarity yields a placeholder rather than null, so IsValid is
    // asked as well. Otherwise the score encounter would be attached to an object that no boss
    // holds.
    if (level == nullptr || !level->IsValid()) {
        GrixLogger::LogError("Trying to add a score mode level/encounter but cant find the regular one with rarity: {}",
                             EnumName(encounter->rarity));
        return;
    }
    // The pointer is shared with the boss's list, so this changes the boss's own level.
    level->scoreEncounter = encounter;
}

Rarity GetCurrentRarity(const FestivalBossViewData& bossViewData) {
    Rarity current = Rarity::Epic;
    for (const std::shared_ptr<FestivalLevelViewData>& level : bossViewData.levelsList) {
        // The highest rarity that passes both checks wins, independent of list order. If the Epic
        // level is open and a higher one lacks a unit of its rarity, the result stays Epic; the
        // same holds for a locked boss or an empty list.
        if (level->isRarityUnlocked && level->isUnlocked && level->rarity > current) {
            current = level->rarity;
        }
    }
    return current;
}

std::shared_ptr<FestivalLevelViewData> GetLevelForRarity(
    const std::vector<std::shared_ptr<FestivalLevelViewData>>& levelList, Rarity rarity) {
    for (const std::shared_ptr<FestivalLevelViewData>& level : levelList) {
        // The first match wins if a rarity occurs twice.
        if (level->rarity == rarity) {
            return level;
        }
    }
    // Callers get an object with the wanted rarity instead of null. It is not added to the list,
    // so changes to it do not reach the boss.
    auto empty = std::make_shared<FestivalLevelViewData>();
    empty->rarity = rarity;
    return empty;
}

void DetermineCurrentRarities(FestivalBossArenaPhaseViewData& phaseViewData) {
    for (const std::shared_ptr<FestivalBossViewData>& boss : phaseViewData.bosses) {
        // Every boss ends up with an active level, which for an empty slot is the Epic
        // placeholder.
        boss->activeLevel = GetLevelForRarity(boss->levelsList, GetCurrentRarity(*boss));
    }
}

}  // namespace FestivalBossArenaDataParser
}  // namespace grix
