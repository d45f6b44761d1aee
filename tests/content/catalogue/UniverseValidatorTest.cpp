/*
 * Checks what the validators report about faulty data. UniverseValidator logs a problem and goes
 * on, so tests count the error lines as well as announce their texts, while MultiConfigValidator
 * also returns whether the manifest can be used.
 */
#include <gtest/gtest.h>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/UniverseValidator.h"
#include "content/loading/MultiConfigLoader.h"
#include "sdk/MultiConfigDataDto.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(UniverseValidator, ReportsEachEmptyEntryOfTheMainLists) {
    UnitType unit;
    Universe universe;
    universe.units = {nullptr, &unit, nullptr};

    // One expectation covers both empty entries, as their text is the same, so only the count
    // below shows that each was reported.
    TestLog::ExpectError("Null object in universe, update data universe.units");
    UniverseValidator(universe).ValidateUniverse();

    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 2);
}

// The third item is compared with gold_a, the first holder, and not with gold_b. The null entry is
// skipped without an error of its own.
TEST(UniverseValidator, NamesTheFirstHolderOfAnIdInEachRepeat) {
    Item first;
    first.id = "gold";
    first.SetName("gold_a");
    Item second = first;
    second.SetName("gold_b");
    Item third = first;
    third.SetName("gold_c");

    TestLog::ExpectError("Asset of type Item has duplicate id: gold. Name for asset1: gold_b. Name for asset2: gold_a");
    TestLog::ExpectError("Asset of type Item has duplicate id: gold. Name for asset1: gold_c. Name for asset2: gold_a");
    UniverseValidator::ValidateUniquenessInList<Item, std::string>(
        {&first, nullptr, &second, &third}, [](const Item& item) { return item.id; }, "id");

    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 2);
}

// The enemy has the same nameless skill but is not a player unit, so the four errors all come from
// bear: three for the attack skill and one for the null spell.
TEST(UniverseValidator, AsksTextsOnlyOfThePlayersSkills) {
    SkillDefinition nameless;
    nameless.descriptionOverrides.push_back({});
    UnitType enemy;
    enemy.attacks = {&nameless};
    UnitType bear;
    bear.player = true;
    bear.data.id = "unit_bear";
    bear.attacks = {&nameless};
    bear.spells = {nullptr};

    TestLog::ExpectError("unit_bear attack skill has no name.");
    TestLog::ExpectError("unit_bear attack skill has no description.");
    TestLog::ExpectError("unit_bear attack skill has an override with no text.");
    TestLog::ExpectError("unit_bear spell skill is null");
    UniverseValidator::ValidateSkillStrings({&enemy, &bear});

    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 4);
}

TEST(MultiConfigValidator, NeedsAConfigWithoutVariations) {
    MultiConfigDataDto manifest;
    manifest.gameConfigs = {{"A", "A", {"big_store"}}, {"B", "B", {"small_store"}}};

    TestLog::ExpectError("MultiConfig does not contain a default GameConfig (no variations). We can't have this.");
    EXPECT_FALSE(MultiConfigValidator::ValidateMultiConfig(manifest));

    // An empty list of variations makes this the default config.
    manifest.gameConfigs.push_back({"C", "C", {}});
    EXPECT_TRUE(MultiConfigValidator::ValidateMultiConfig(manifest));
}

}  // namespace
}  // namespace grix
