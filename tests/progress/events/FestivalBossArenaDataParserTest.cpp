/*
 * Tests how the parser turns the encounters of one festival phase into a view of bosses, worlds
 * and scores. Each test describes its fights as groups, styles and rarities, lets AddFestival
 * store them as live events in the player's data, and then parses phase 0. Changes to completions,
 * locks, units or scores are made in that data before a parse, and tests that change it midway
 * parse again for a fresh view. Validate later tells whether a view still matches the data.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace Parser = FestivalBossArenaDataParser;

const DateTime kStart(2026, 9, 1, 10, 0, 0);

// The group encodes world * 16 + phase * 4 + index. The fights here are in phase 0, so 0 to 3 are
// the bosses of world 0, 16 to 19 those of world 1, and 34 is the third boss of world 2.
struct Fight {
    int group;
    FestivalEncounterStyle style = FestivalEncounterStyle::HpBoss;
    Rarity rarity = Rarity::Epic;
};

/// One festival whose first phase is a child event holding the fights it is given, each in a score pool of its own.
class FestivalBossArena : public testing::Test {
protected:
    // The clock stands at the start of the time slots that AddFestival hands out. The universe
    // stores a bare pointer to level, which the encounters name through levelId; level is declared
    // before universe and so outlives it.
    FestivalBossArena() {
        engine::DeviceClock::Set(kStart);
        content.Add(content.locations, "festival-grounds");
        content.Add(content.locations, "world1_ms_0060");
        content.Add(content.units, "legendary").rarity = Rarity::Legendary;
        content.Add(content.units, "bonus-hero");
        level.data.id = "boss";
        level.name = "levels/boss_arena_1";
        universe.levels.push_back(&level);
        data.InitModel(&universe, content, settings);
    }

    // Adds the parent first and the phase event second, an order that the test erasing by position
    // relies on. Fight i becomes fight-i and scores in pool-i. The checks inside are EXPECT,
    // because ASSERT returns without a value and cannot be used in a function that returns one.
    std::shared_ptr<LiveEventProgressionData> AddFestival(const std::vector<Fight>& fights) {
        auto main = std::make_shared<LiveEventProgressionData>();
        main->liveEventId = "festival";
        main->liveEventConfigId = "festival-config";
        main->type = LiveEventType::Season;
        main->started = true;
        main->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(8)};
        main->festival.emplace();
        main->metaEvent2.emplace();
        main->products.emplace();
        main->parameters = {{"MainCreatures", "legendary"}, {"NextGuildBossSeason", "2"}};
        EXPECT_TRUE(data.liveEvents.Add(main, &universe));

        auto child = std::make_shared<LiveEventProgressionData>();
        child->liveEventId = "phase-0";
        child->liveEventConfigId = "phase-0-config";
        child->type = LiveEventType::BossArena;
        child->locationId = "festival-grounds";
        child->parentLiveEventId = "festival";
        child->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(8)};
        for (std::size_t i = 0; i < fights.size(); ++i) {
            auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
            encounter->encounterId = "fight-" + std::to_string(i);
            encounter->levelId = "boss";
            encounter->rarity = fights[i].rarity;
            encounter->enemyHp = 1000;
            encounter->currentEnemyHp = 400;
            encounter->encounterName = "Bonus " + std::to_string(i);
            const std::string pool = "pool-" + std::to_string(i);
            content.scorePools->scorePools[pool] = {ScorePoolType::Sum};
            encounter->scorePoolIds = {pool};
            encounter->scorePoolContributorId = encounter->encounterId;
            encounter->festivalEventEncounterData = FestivalEventEncounterData{
                .phase = 0,
                .encounterStyle = fights[i].style,
                .encounterGroup = fights[i].group,
                .promotedCreatureIds = fights[i].style == FestivalEncounterStyle::BonusScoreBoss
                                           ? std::vector<std::string>{"bonus-hero"}
                                           : std::vector<std::string>{},
            };
            child->encounters.push_back(encounter);
        }
        EXPECT_TRUE(data.liveEvents.Add(child, &universe));
        return main;
    }

    // The index is the fight's place in the list given to AddFestival, not its slot.
    std::shared_ptr<LiveEventEncounterProgressionData> FightAt(std::size_t index) const {
        return data.liveEvents.GetLiveEvent("phase-0")->encounters.at(index);
    }

    GameConfig content;
    Level level;
    Universe universe;
    Settings settings;
    UserProgressionData data;
};

TEST_F(FestivalBossArena, TwoWorldsOfFourBossesSitAtTheirSlotsWithTheBigBossLast) {
    const auto main = AddFestival({{0}, {1}, {2}, {3}, {16}, {17}, {18}, {19}});

    const auto phase = Parser::ParseLiveEventData(main, 0, data);

    ASSERT_EQ(phase->GetNumWorlds(), 2);
    ASSERT_EQ(phase->bosses.size(), 8);
    // The fights were listed in slot order, so fight and slot share a number: group 16 splits into
    // world 1 and index 0, which is slot 1 * 4 + 0 = 4. The fourth slot of a world holds the big
    // boss.
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(phase->bosses[slot]->levelsList.size(), 1);
        EXPECT_EQ(phase->bosses[slot]->levelsList[0]->hpEncounter, FightAt(slot));
        EXPECT_EQ(phase->bosses[slot]->HasBigBoss(), slot % 4 == 3);
    }
    EXPECT_EQ(phase->bosses[7]->bigBossViewData.name, "Troll chieftain");
    int first = 0;
    int last = 0;
    phase->GetBossIndicesForWorld(1, first, last);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(phase->GetLastUnlockedIndex(1), 7);
    EXPECT_FALSE(phase->isLocked);
    // The asset number counts from one, so phase 0 asks for phase_1.
    EXPECT_EQ(phase->promotionalAssetId, "gamemodepanel_festival_boss_phase_1");
    EXPECT_EQ(phase->worldScores.size(), 2);
    EXPECT_EQ(phase->bosses[0]->activeLevel->currentHp, 400);
    EXPECT_EQ(phase->bosses[0]->activeLevel->maxHp, 1000);
    EXPECT_TRUE(phase->Validate(data));
}

TEST_F(FestivalBossArena, SevenBossesMakeOneWholeWorld) {
    const auto main = AddFestival({{0}, {1}, {2}, {3}, {16}, {17}, {18}});

    const auto phase = Parser::ParseLiveEventData(main, 0, data);

    EXPECT_EQ(phase->bosses.size(), 7);
    // Only complete sets of four count as worlds: 7 / 4 gives 1, though all seven bosses are kept.
    EXPECT_EQ(phase->GetNumWorlds(), 1);
}

TEST_F(FestivalBossArena, SlotsAndWorldScoresFollowTheGroupsWhateverTheirOrderOrNumber) {
    // The data names world 2 and the third boss before the first: each still sits at its slot, and world 2 has a
    // score of its own.
    const auto main = AddFestival({{34}, {2}, {0}, {2, FestivalEncounterStyle::ScoreBoss}});
    data.scorePools.ContributeScore(70, "pool-0", "fight-0");
    data.scorePools.ContributeScore(25, "pool-3", "fight-3");

    const auto phase = Parser::ParseLiveEventData(main, 0, data);

    // Group 34 is world 2 and index 2, so slot 10, and the list is made long enough to reach it.
    // Slots that no fight names are filled with empty, locked bosses.
    ASSERT_EQ(phase->bosses.size(), 11);
    EXPECT_EQ(phase->bosses[10]->levelsList.at(0)->hpEncounter, FightAt(0));
    EXPECT_EQ(phase->bosses[2]->levelsList.at(0)->hpEncounter, FightAt(1));
    // The score fight shares group 2 and rarity Epic with fight 1, so it joins that level instead
    // of making its own.
    EXPECT_EQ(phase->bosses[2]->levelsList.at(0)->scoreEncounter, FightAt(3));
    EXPECT_EQ(phase->bosses[0]->levelsList.at(0)->hpEncounter, FightAt(2));
    EXPECT_TRUE(phase->bosses[5]->levelsList.empty());
    EXPECT_FALSE(phase->bosses[5]->isUnlocked);
    // Fight 3 belongs to world 0 and gives it 25, and fight 0 belongs to world 2 and gives it 70.
    // World 1 has no fights but keeps a 0, so that the position in the list stays the world
    // number.
    EXPECT_EQ(phase->worldScores, (std::vector<int>{25, 0, 70}));
    EXPECT_EQ(phase->totalScore, 95);
    EXPECT_TRUE(phase->Validate(data)) << "a slot that the data skips is no sign of stale records";
}

TEST_F(FestivalBossArena, AGroupThatNamesAWorldFarPastThePhasesEncountersIsLeftOut) {
    // Three encounters fill at most three worlds: a world of a hundred thousand is broken data, which would otherwise
    // make as many empty bosses and count a score for each of their worlds.
    const auto main = AddFestival({{0}, {1}, {16 * 100000 + 2}, {16 * 100000 + 2, FestivalEncounterStyle::ScoreBoss}});
    TestLog::ExpectError("names the world 100000");

    const auto phase = Parser::ParseLiveEventData(main, 0, data);

    ASSERT_EQ(phase->bosses.size(), 2);
    EXPECT_EQ(phase->bosses[1]->levelsList.at(0)->hpEncounter, FightAt(1));
    // The score list is not sized by GetNumWorlds: it has two entries even though two bosses do
    // not make one whole world.
    EXPECT_EQ(phase->worldScores.size(), 2);
    EXPECT_EQ(phase->GetNumWorlds(), 0);
}

TEST_F(FestivalBossArena, AScoreLevelWithoutItsHitPointLevelIsDroppedAndTheRestBuilt) {
    // A score level attaches to the hit-point level of the same slot and the same rarity. Slot 0
    // has only an Epic one, so the Legendary score fight finds no partner.
    const auto main = AddFestival({{0}, {0, FestivalEncounterStyle::ScoreBoss, Rarity::Legendary}, {1}});
    const std::string error =
        "Trying to add a score mode level/encounter but cant find the regular one with rarity: Legendary";
    TestLog::ExpectError(error);

    const auto phase = Parser::ParseLiveEventData(main, 0, data);

    ASSERT_EQ(phase->bosses.size(), 2);
    EXPECT_EQ(phase->bosses[0]->levelsList.size(), 1);
    EXPECT_EQ(phase->bosses[0]->levelsList[0]->scoreEncounter, nullptr);
    EXPECT_EQ(phase->bosses[1]->levelsList.size(), 1);

    // Nor does one of a slot beyond the phase's bosses overrun them.
    TestLog::ExpectError(error);
    Parser::AddScoreLevel(FightAt(1), *phase, 40);
    EXPECT_EQ(phase->bosses.size(), 2);
}

TEST_F(FestivalBossArena, ABossIsFoughtAtTheHighestRarityThatThePlayerOwnsAndTheServerOpened) {
    const auto main = AddFestival({{0, FestivalEncounterStyle::HpBoss, Rarity::Epic},
                                   {0, FestivalEncounterStyle::HpBoss, Rarity::Legendary},
                                   {0, FestivalEncounterStyle::HpBoss, Rarity::Mythical}});
    // Beating the Epic level opens Legendary, but the player must also own a legendary creature,
    // so Epic stays current until one is added further down.
    FightAt(0)->numCompleted = 1;

    auto phase = Parser::ParseLiveEventData(main, 0, data);
    EXPECT_EQ(Parser::GetCurrentRarity(*phase->bosses[0]), Rarity::Epic) << "no legendary creature yet";
    EXPECT_TRUE(phase->bosses[0]->CanBeActiveElement());

    data.units.AddUnit(content.GetUnit("legendary"), false, false);
    phase = Parser::ParseLiveEventData(main, 0, data);
    // Taken after the second parse, because it refers into the view that phase holds now; the
    // first view was replaced.
    const FestivalBossViewData& boss = *phase->bosses[0];
    EXPECT_EQ(Parser::GetCurrentRarity(boss), Rarity::Legendary);
    EXPECT_EQ(boss.activeLevel, boss.levelsList[1]);
    EXPECT_FALSE(boss.CanBeActiveElement());
    EXPECT_TRUE(boss.levelsList[0]->isCompleted);
    EXPECT_FALSE(boss.levelsList[2]->isRarityUnlocked);

    // An absent rarity yields an invalid placeholder, not null, and the lookup does not add it to
    // the list.
    const auto missing = Parser::GetLevelForRarity(boss.levelsList, Rarity::Rare);
    EXPECT_FALSE(missing->IsValid());
    EXPECT_EQ(boss.levelsList.size(), 3);
}

TEST_F(FestivalBossArena, ACampaignLocationStillRequiredLocksTheBossAndItsLevels) {
    const auto main = AddFestival({{0}, {1}});
    data.liveEvents.GetLiveEvent("phase-0")->availabilityLockConfig =
        LockConfig{.completedLocations = {content.GetLocation("world1_ms_0060")}};

    const auto phase = Parser::ParseLiveEventData(main, 0, data);

    for (const auto& boss : phase->bosses) {
        EXPECT_FALSE(boss->isUnlocked);
        EXPECT_EQ(boss->lockedByCampaignProgress, content.GetLocation("world1_ms_0060"));
        EXPECT_FALSE(boss->levelsList.at(0)->isUnlocked);
    }
    // Zero is also the answer when no boss is unlocked, so it does not prove that boss 0 is open.
    EXPECT_EQ(phase->GetLastUnlockedIndex(0), 0);
    EXPECT_FALSE(phase->HasBeatenAllBosses(0));
}

TEST_F(FestivalBossArena, BonusLevelsCountAsUnplayedUntilTheyScore) {
    const auto main = AddFestival({{0}, {0, FestivalEncounterStyle::BonusScoreBoss}, {1}, {2}, {3}});
    // Index 1 is the bonus fight and stays uncompleted. It does not count among the bosses to
    // beat, so HasBeatenAllBosses still holds for world 0.
    for (std::size_t fight : {0, 2, 3, 4}) {
        FightAt(fight)->numCompleted = 1;
    }

    auto phase = Parser::ParseLiveEventData(main, 0, data);
    ASSERT_EQ(phase->bosses[0]->bonusLevels.size(), 1);
    EXPECT_EQ(phase->bosses[0]->bonusLevels[0].boostedCreatures,
              (std::vector<const UnitTypeConfig*>{content.GetUnit("bonus-hero")}));
    EXPECT_EQ(phase->promotedCreatures.front(), content.GetUnit("bonus-hero"));
    EXPECT_TRUE(phase->HasUnplayedBonusLevels(0, data));
    EXPECT_TRUE(phase->HasBeatenAllBosses(0));

    // A single point from the bonus fight's own contributor is enough to count it as played; its
    // numCompleted is not touched.
    data.scorePools.ContributeScore(1, "pool-1", "fight-1");
    phase = Parser::ParseLiveEventData(main, 0, data);
    EXPECT_FALSE(phase->HasUnplayedBonusLevels(0, data));
}

TEST_F(FestivalBossArena, APhaseWithoutEncountersIsLockedAndHasNoBosses) {
    const auto main = AddFestival({});

    const auto phase = Parser::ParseLiveEventData(main, 0, data);

    EXPECT_TRUE(phase->isLocked);
    EXPECT_TRUE(phase->bosses.empty());
    EXPECT_EQ(phase->GetPromotedCreature(), nullptr);
    EXPECT_TRUE(TestLog::Contains("[Festival Data] No boosted creature found for phase 0"));
}

TEST_F(FestivalBossArena, AViewOfAnEventThatWasReplacedNoLongerValidates) {
    const auto main = AddFestival({{0}});
    const auto phase = Parser::ParseLiveEventData(main, 0, data);
    ASSERT_TRUE(phase->Validate(data));

    // Position 1 is the phase event, since the parent was added first. The view itself still
    // exists, but the event it was built from is gone from data.
    data.liveEvents.liveEvents.erase(data.liveEvents.liveEvents.begin() + 1);

    EXPECT_FALSE(phase->Validate(data));
}

}  // namespace
}  // namespace grix
