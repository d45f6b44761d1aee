/*
 * Checks which guild raid events GuildBossActivity turns into a milestone line, and whether that
 * line counts as a crystal's. The fixture puts a player in a guild whose current set holds one
 * boss and one red crystal, and each test hands a made-up channel event to MilestoneOf. That
 * helper calls the static GetMetaMessageForEvent with the fixture's progression and levels, and
 * gathers its return value and two output arguments into one result. An event has to agree with
 * the fixture's set id and level ids to yield a line, so those strings tie the events, the
 * encounters and the levels together.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "features/guildboss/screens/GuildBossActivity.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// A guild fighting the set "s1": a boss of 10,000 HP and a red crystal of 6,000 with four buff steps.
class GuildBossActivityTest : public testing::Test {
protected:
    GuildBossActivityTest() {
        boss.data.id = "boss";
        boss.name = "levels/guild_boss_1";
        crystal.data.id = "crystal";
        crystal.name = "levels/guild_boss_crystal_red";
        // The universe holds plain pointers to the two level members, whose ids are the ones the
        // encounters and events name as levelId.
        universe.levels = {&boss, &crystal};
        progression.Make();
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild";
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        auto raid = std::make_shared<GuildBossProgressionData>();
        raid->currentSeason = GuildSeason{.season = 1};
        raid->currentSet = std::make_shared<CurrentGuildBossSet>();
        raid->currentSet->setId = "s1";
        raid->currentSet->encounters = {
            GuildBossEncounterProgressionData{
                .type = GuildBossEncounterType::Boss, .encounterId = "0", .levelId = "boss", .enemyHp = 10000},
            GuildBossEncounterProgressionData{
                .type = GuildBossEncounterType::Red,
                .encounterId = "4",
                .levelId = "crystal",
                .enemyHp = 6000,
                .buffConfigData = BuffConfigData{.buffStepCount = 4, .buffIncrement = 5}}};
        guild.guildState->guildBoss = raid;
    }

    // The blow is given by its damage and by the health left after it, so the health before it is
    // left + damage. The full health travels as text in the event, while the other two are
    // numbers. The default set id is the fixture's current set.
    static ChannelEvent Completed(const std::string& type, const std::string& levelId, int maxHp, int damage, int left,
                                  const std::string& setId = "s1") {
        auto data = std::make_shared<BossEncounterCompletedGuildEventDto>();
        data->setId = setId;
        data->guildBossEncounterType = type;
        data->levelId = levelId;
        data->enemyHp = std::to_string(maxHp);
        data->damageDealt = damage;
        data->currentHp = left;
        return ChannelEvent{.type = ChannelEventType::EncounterCompleted, .channelEventId = 7, .data = data};
    }

    struct Milestone {
        bool shown = false;
        bool isCrystal = false;
        std::string message;
    };

    // The message and the crystal flag are filled through references, so they mean something when
    // shown is true.
    Milestone MilestoneOf(const ChannelEvent& event) {
        Milestone result;
        result.shown = GuildBossActivity::GetMetaMessageForEvent(event, result.message, result.isCrystal,
                                                                 *progression.progression, universe);
        return result;
    }

    // The levels are declared before the universe that points at them, so they are destroyed after
    // it.
    Level boss;
    Level crystal;
    Universe universe;
    TestProgression progression;
};

TEST_F(GuildBossActivityTest, TheBosssMarkIsTheLowestThatOneBlowPasses) {
    // On 10,000 health, 1200 damage leaving 2400 goes from 36% to 24% and passes 25. A blow of
    // 2700 leaving 4900 goes from 76% to 49%, passing both 75 and 50, and the lower one must be
    // named. A blow of 500 leaving 7400 goes from 79% to 74%.
    const struct {
        int damage;
        int left;
        std::string percent;
    } cases[] = {{1200, 2400, "25%"}, {2700, 4900, "50%"}, {500, 7400, "75%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        const Milestone milestone = MilestoneOf(Completed("Boss", "boss", 10000, c.damage, c.left));
        ASSERT_TRUE(milestone.shown);
        EXPECT_FALSE(milestone.isCrystal);
        EXPECT_NE(milestone.message.find(c.percent), std::string::npos) << milestone.message;
    }
    EXPECT_FALSE(MilestoneOf(Completed("Boss", "boss", 10000, 100, 7000)).shown) << "no mark between 71% and 70%";
}

TEST_F(GuildBossActivityTest, ACrystalsLineGivesItsBuffAtTheNewHitPointsAndOtherSetsOrLevelsGiveNone) {
    // From 80% to 20%: the marks 75, 50 and 25 are passed; the line is the last one's.
    const Milestone cracked = MilestoneOf(Completed("Red", "crystal", 6000, 3600, 1200));
    ASSERT_TRUE(cracked.shown);
    EXPECT_TRUE(cracked.isCrystal);
    EXPECT_NE(cracked.message.find("5"), std::string::npos) << "the buff at 20%: " << cracked.message;

    // The same blow that gave a line above gives none under another set's id, so the silence comes
    // from the set alone.
    EXPECT_FALSE(MilestoneOf(Completed("Red", "crystal", 6000, 3600, 1200, "old-set")).shown);
    EXPECT_FALSE(MilestoneOf(Completed("Boss", "boss", 0, 100, 0)).shown) << "no hit points, no mark";
    // This blow would pass the 25% mark, but its level is neither in the universe nor in the set's
    // encounters.
    EXPECT_FALSE(MilestoneOf(Completed("Boss", "nowhere", 10000, 1200, 2400)).shown);
}

TEST_F(GuildBossActivityTest, AFallenCrystalAndAFallenBossHaveTheirOwnLines) {
    auto killed = std::make_shared<BossEncounterKilledGuildEventDto>();
    killed->setId = "s1";
    killed->guildBossEncounterType = "Red";
    killed->levelId = "crystal";
    const ChannelEvent crystalKilled{.type = ChannelEventType::EncounterKilled, .data = killed};
    const Milestone shattered = MilestoneOf(crystalKilled);
    ASSERT_TRUE(shattered.shown);
    EXPECT_TRUE(shattered.isCrystal);

    // A copy, because crystalKilled still shares the first object and the last check uses it again
    // as a crystal's.
    auto bossKilled = std::make_shared<BossEncounterKilledGuildEventDto>(*killed);
    bossKilled->guildBossEncounterType = "";
    bossKilled->levelId = "boss";
    const Milestone fallen = MilestoneOf(ChannelEvent{.type = ChannelEventType::EncounterKilled, .data = bossKilled});
    ASSERT_TRUE(fallen.shown);
    EXPECT_FALSE(fallen.isCrystal);
    EXPECT_NE(fallen.message, shattered.message);

    // The payload is the one that gave the shattered line. Under the started type it gives none,
    // so the event type decides before the data does.
    EXPECT_FALSE(MilestoneOf(ChannelEvent{.type = ChannelEventType::EncounterStarted, .data = killed}).shown);
}

}  // namespace
}  // namespace grix
