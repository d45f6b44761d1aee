/*
 * Checks TeamGenerator's lookups by team power, the JSON form of GameTesterTeamConfig, and whole
 * teams generated from the sample content. The first three tests work on literal values and load
 * no content. Those on the SampleTeams fixture load a GameConfig, pair it with a Universe of plain
 * unit types and then call GenerateTeam. That call fills the units, spells and hero passed to it
 * and returns the team's power, so each test declares these outputs itself and inspects them
 * afterwards.
 */
#include <deque>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/units/UnitTypeConfig.h"
#include "support/TestLog.h"
#include "support/logic/SampleContent.h"
#include "tools/headless/GameTesterTeamConfig.h"
#include "tools/headless/TeamGeneratorTeams.h"

namespace grix {
namespace {

TEST(TeamGenerator, TheHeroLevelFollowsThePowerBetweenItsKeyframes) {
    // 2100 lies halfway between 1200 and 3000, where a straight line from level 1 to level 10
    // gives 5.5, and level 5 is expected. The last three rows hold the upper end: 50 is reached by
    // 31999 and not exceeded at 100000.
    const struct {
        int power;
        int level;
    } cases[] = {{0, 1}, {1200, 1}, {2100, 5}, {3000, 10}, {20000, 35}, {31999, 50}, {32000, 50}, {100000, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        EXPECT_EQ(TeamGenerator::GetHeroLevelAtTeamPower(c.power), c.level);
    }
}

TEST(TeamGenerator, ThePowerChoosesTheRaritiesAndBlendsIntoTheNext) {
    // One rarity comes back per colour, so four colours give four entries even though they are all
    // the same.
    const std::vector<UnitElement> colors(4, UnitElement::RED);
    EXPECT_EQ(TeamGenerator::GetUnitRarities(colors, 0, nullptr), std::vector<Rarity>(4, Rarity::Poor));
    EXPECT_EQ(TeamGenerator::GetUnitRarities(colors, 250000, nullptr), std::vector<Rarity>(4, Rarity::Mythical));
    EXPECT_EQ(TeamGenerator::GetUnitRarities(colors, 1000, nullptr), std::vector<Rarity>(4, Rarity::Common));

    // From 4600 on Rare blends into Epic: at 5000 a colour is Epic for 17 draws in 100.
    int epics = 0;
    for (int round = 0; round < 200; ++round) {
        for (const Rarity rarity : TeamGenerator::GetUnitRarities(colors, 5000, nullptr)) {
            ASSERT_TRUE(rarity == Rarity::Rare || rarity == Rarity::Epic) << EnumName(rarity);
            epics += rarity == Rarity::Epic ? 1 : 0;
        }
    }
    // 200 rounds of 4 colours make 800 draws, so about 136 Epics are expected at 17 in 100. The
    // bounds lie some seven standard deviations away (one is about 11), which keeps a random run
    // from failing by chance.
    EXPECT_GT(epics, 60);
    EXPECT_LT(epics, 220);

    // The list allows Uncommon alone, yet four Rare are expected: callers can get back a rarity
    // that their list doesn't contain.
    const std::vector<Rarity> uncommon = {Rarity::Uncommon};
    EXPECT_EQ(TeamGenerator::GetUnitRarities(colors, 9000, &uncommon), std::vector<Rarity>(4, Rarity::Rare))
        << "the table's row, not the allowed value";
}

TEST(GameTesterTeamConfig, ReadsItsDefaultsAndCopiesRestrictions) {
    GameTesterTeamConfig config = FromJson<GameTesterTeamConfig>("{}");
    EXPECT_EQ(config.autoTeamPower, 3500);
    EXPECT_EQ(config.minWait, -1);
    EXPECT_EQ(config.maxWait, -1);
    EXPECT_EQ(config.forceRanks, -1);
    EXPECT_EQ(config.heroLevel, 0);

    config = FromJson<GameTesterTeamConfig>(
        R"({"autoTeam": true, "lineupRestriction": {"eligibleUnitRarities": ["Rare", "Epic"]}})");
    EXPECT_TRUE(config.autoTeam);
    EXPECT_EQ(config.lineupRestriction.eligibleUnitRarities, (std::vector<Rarity>{Rarity::Rare, Rarity::Epic}));

    // A null restriction leaves the one already held in place, so the two rarities read from the
    // JSON remain.
    config.SetRestrictions(nullptr);
    EXPECT_EQ(config.lineupRestriction.eligibleUnitRarities.size(), 2u);
    const UnitTypeConfig required;
    const LineupRestriction other{.eligibleUnitRaces = {UnitRace::Beasts}, .eligibleOrUnits = {&required}};
    // A given restriction replaces the old one as a whole, so the rarities go although the new one
    // names none. Its "or" units arrive in the "and" list, and the "or" list ends up empty.
    config.SetRestrictions(&other);
    EXPECT_TRUE(config.lineupRestriction.eligibleUnitRarities.empty());
    EXPECT_EQ(config.lineupRestriction.eligibleUnitRaces, std::vector<UnitRace>{UnitRace::Beasts});
    EXPECT_EQ(config.lineupRestriction.eligibleAndUnits, std::vector<const UnitTypeConfig*>{&required});
    EXPECT_TRUE(config.lineupRestriction.eligibleOrUnits.empty());
}

// Content and universe for generating whole teams. The unit types have to be in the universe
// before InitVisuals, which is handed both.
class SampleTeams : public testing::Test {
protected:
    void SetUp() override {
        SampleContent::Load(content);
        // The sample's catalogue holds no creatures: plain ones of the same ids stand in for them.
        SampleContent::TakeCatalogue(universe);
        for (const UnitTypeConfig* unit : content.playerUnits) {
            types.emplace_back().data.id = unit->id;
            universe.units.push_back(&types.back());
        }
        TestLog::AllowErrors("Universe has no ");
        GameConfigInitExtension::InitVisuals(content, &universe);
    }

    GameConfig content;
    // A deque because the universe keeps the address of each element: emplace_back leaves the
    // existing ones where they are, while a growing vector would move them.
    std::deque<UnitType> types;
    Universe universe;
    const std::vector<UnitElement> colors = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                             UnitElement::PURPLE};
};

TEST_F(SampleTeams, AnAutomaticTeamIsBuiltUpToItsPowerWithTheTwoStandardSpells) {
    GameTesterTeamConfig config;
    config.autoTeam = true;
    config.autoTeamPower = 3500;
    std::vector<UnitConfig> units;
    std::vector<SpellConfig> spells;
    HeroStats hero;
    // The power passes 0 and 2000 but not 90000. The last threshold passed has index 1, and that
    // index is the spell level expected below.
    const int thresholds[] = {0, 2000, 90000};
    const int power = TeamGenerator::GenerateTeam(content, colors, config, units, spells, hero, nullptr, false, false,
                                                  false, false, thresholds);

    ASSERT_EQ(units.size(), 4u);
    for (size_t index = 0; index < units.size(); ++index) {
        EXPECT_EQ(units[index].Type().element, colors[index]);
    }
    EXPECT_EQ(power, TeamGenerator::GetTeamPower(units, hero, content));
    // The asked power is a floor, so the finished team may exceed it. The hero's level is still
    // taken from the asked 3500, not from the power reached.
    EXPECT_GE(power, 3500);
    EXPECT_EQ(hero.level, TeamGenerator::GetHeroLevelAtTeamPower(3500));
    ASSERT_EQ(spells.size(), 2u);
    EXPECT_EQ(spells[0].spellItemId, "item_spell_sunspear");
    EXPECT_EQ(spells[1].spellItemId, "item_spell_moonshield");
    EXPECT_EQ(spells[0].level, 1) << "the last threshold below the power";
}

TEST_F(SampleTeams, APredefinedUnitIsKeptUnlessRandomUnitsAreAskedForAndForcedRanksRule) {
    const UnitTypeConfig* red = nullptr;
    for (const UnitTypeConfig* unit : content.playerUnits) {
        if (unit->element == UnitElement::RED) {
            red = unit;
            break;
        }
    }
    ASSERT_NE(red, nullptr);
    GameTesterTeamConfig config;
    config.predefinedUnits.push_back({.unitId = red->id});
    config.forceRanks = 3;
    // The entry carries just an id until it is resolved against the content, so this comes before
    // GenerateTeam.
    config.ResolveUnits(content);

    std::vector<UnitConfig> units;
    std::vector<SpellConfig> spells;
    HeroStats hero;
    TeamGenerator::GenerateTeam(content, {UnitElement::RED}, config, units, spells, hero, nullptr, false, false, false,
                                false, {});
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].unit, red);
    EXPECT_EQ(units[0].rank, 3);
    EXPECT_EQ(units[0].attackLevel, 3);
    EXPECT_EQ(config.predefinedUnits[0].rank, 3) << "written into the configuration's own entry";

    // A fresh configuration, because the first one now carries the forced rank in its entry.
    GameTesterTeamConfig maxed;
    TeamGenerator::GenerateTeam(content, {UnitElement::RED}, maxed, units, spells, hero, nullptr, true, false, false,
                                false, {});
    // The same vector went into both calls: a size of 1 shows that the second team replaced the
    // first and wasn't appended to it.
    ASSERT_EQ(units.size(), 1u);
    const UnitTypeConfig& type = units[0].Type();
    // The maximum differs between the two values: the rank ends one above GetMaxRank, while the
    // attack level stops exactly at GetMaxAbilityLevel.
    EXPECT_EQ(units[0].rank, type.GetMaxRank() + 1);
    EXPECT_EQ(units[0].attackLevel, type.GetMaxAbilityLevel());
}

TEST_F(SampleTeams, AWaitWindowThatNoUnitMeetsEndsTheDraw) {
    GameTesterTeamConfig config;
    // No sample unit has so long a wait, so the draw has no candidates and must throw, not return
    // a short team.
    config.minWait = 1000;
    std::vector<UnitConfig> units;
    std::vector<SpellConfig> spells;
    HeroStats hero;
    EXPECT_THROW(TeamGenerator::GenerateTeam(content, {UnitElement::RED}, config, units, spells, hero, nullptr, false,
                                             false, false, false, {}),
                 std::out_of_range);
}

}  // namespace
}  // namespace grix
