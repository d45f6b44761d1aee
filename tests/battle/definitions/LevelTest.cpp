/*
 * Checks how level data is read, edited and queried. Grids drawn as rows of characters are wrapped
 * in a level, loaded through the asset store and compared slot by slot, also after being written
 * out and read again. The remaining tests work on objects in memory: resizing grids, copying
 * waves, sparse arrays, power scales and turn limits.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/BattleTypes.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "engine/assets/Assets.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// Puts in place what a drawn grid needs before it can load: the registered definition types and
// the imp asset that its legends refer to by path.
class DrawnGrid : public testing::Test {
protected:
    DrawnGrid() {
        RegisterBattleDefinitionTypes();
        engine::Assets::AddFile("drawn/imp.json", R"({"$type": "UnitType", "data": {"id": "Imp"}})");
    }

    // Wraps the grid's JSON in a level, stores it under the path and loads it from there. The
    // result is null when the drawing is refused, so callers that need a level wrap the call in
    // Required.
    static const Level* LoadLevel(std::string_view grid, const std::string& path = "drawn/level.json") {
        engine::Assets::AddFile(path, fmt::format(R"({{"$type": "Level", "enemyGridDefinition": {}}})", grid));
        return engine::Assets::Load<Level>(path);
    }

    // A column is the place in a row and a row is the place in the list, so in "#.x" the blocker
    // stands at (2, 0). Rows may be shorter than the grid: ".S" leaves (2, 1) undrawn. A wave is
    // either a bare list of rows or an object with rows and further settings.
    static constexpr std::string_view kGrid = R"({
        "sizeX": 3, "sizeY": 2,
        "cells": ["#.x", ".S"],
        "cellLegend": {"S": {"spawner": {"spawnChance": 100, "units": [{"unitType": "drawn/imp.json"}]}}},
        "legend": {
            "i": "drawn/imp.json",
            "W": {"unitType": "drawn/imp.json", "unitForm": "Wall", "instanceData": {"bools": {" KillTarget ": true}}}
        },
        "waves": [[".W", "i.i"], [], {"rows": ["..i"], "spawnRandomUnits": 3}]
    })";

    // Compares by content, so it serves both the drawing and its written form, whose text may
    // differ.
    static void ExpectIsTheGrid(const GridDefinition& grid) {
        ASSERT_EQ(grid.slots.size(), 6u);
        EXPECT_TRUE(grid.GetSlot(0, 0).isVoid);
        EXPECT_EQ(grid.GetSlot(1, 0), GridSlotDefinition());
        EXPECT_TRUE(grid.GetSlot(2, 0).isBlockerVoid);
        EXPECT_TRUE(Required(grid.GetSlot(1, 1).GetSpawner()).IsSpawner());

        ASSERT_EQ(grid.waves.size(), 3u);
        const Wave& first = grid.waves[0];
        EXPECT_EQ(first.GetNumUnits(), 3);
        EXPECT_EQ(first.GetUnit(1, 0)->GetUnitFormToSpawn(), UnitForm::Wall);
        // The drawing has blanks around this key; it must be found without them.
        EXPECT_TRUE(first.GetUnit(1, 0)->instanceData.GetBools().GetOr("KillTarget"));
        EXPECT_EQ(first.GetUnit(2, 1)->unitType->data.id, "Imp");
        EXPECT_EQ(first.GetUnit(2, 1)->GetUnitFormToSpawn(), UnitForm::Base);
        EXPECT_NE(first.GetUnit(0, 1), first.GetUnit(2, 1)) << "each placement can be edited by itself";
        EXPECT_TRUE(grid.waves[1].IsEmpty());
        EXPECT_EQ(grid.waves[2].spawnRandomUnits, 3);
        // Only the drawn imp counts, not the three random units asked for.
        EXPECT_EQ(grid.waves[2].GetNumUnits(), 1);
    }
};

TEST_F(DrawnGrid, ReadsCellsAndWavesFromRowsOfCharacters) {
    ExpectIsTheGrid(Required(LoadLevel(kGrid)).enemyGridDefinition);
}

TEST_F(DrawnGrid, ReadsBackWhatItWrites) {
    const std::string written = ToJson(Required(LoadLevel(kGrid)).enemyGridDefinition, {.omitDefaults = true});
    ExpectIsTheGrid(Required(LoadLevel(written, "drawn/again.json")).enemyGridDefinition);
}

TEST_F(DrawnGrid, RefusesDrawingsThatDoNotFit) {
    const struct {
        const char* grid;
        const char* reason;
    } cases[] = {
        {R"({"sizeX": 2, "sizeY": 1, "cells": ["..."]})", "wider than the grid"},
        {R"({"sizeX": 2, "sizeY": 1, "waves": [["..", ".."]]})", "2 rows are drawn on a grid of 1"},
        {R"({"waves": [["q"]]})", "the legend lacks the 'q'"},
        {R"({"sizeX": -3})", "columns and rows"},
    };

    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        TestLog::ExpectError(c.reason);
        // Numbered paths keep each refused drawing apart from the others.
        EXPECT_EQ(LoadLevel(c.grid, fmt::format("drawn/bad{}.json", ++number)), nullptr);
    }
}

TEST(GridDefinition, ResizingKeepsCellsByPlaceAndResizesTheWaves) {
    GridDefinition grid;
    grid.GetSlot(5, 7).isVoid = true;
    // Column 6 falls away when the grid shrinks to 6 columns, so just one void may remain. A
    // resize that kept cells by index instead of by coordinates would move the flags to other
    // places.
    grid.GetSlot(6, 0).isVoid = true;
    grid.AddWave(grid.waves);
    grid.InsertWave(grid.reinforcements, 4);

    grid.Resize(6, 10);

    EXPECT_TRUE(grid.GetSlot(5, 7).isVoid);
    EXPECT_EQ(std::ranges::count(grid.slots, true, &GridSlotDefinition::isVoid), 1);
    // Waves follow the grid: 6 columns by 10 rows make 60 places.
    EXPECT_EQ(grid.waves.at(0).units_new.size(), 60);
    EXPECT_EQ(grid.reinforcements.at(0).sizeY, 10);
}

TEST(Wave, ACopyHasItsOwnLayout) {
    const UnitType imp;
    Wave designed(2, 2);
    designed.SetUnit(0, 0, std::make_shared<WaveItem>(WaveItem{.unitType = &imp}));

    // The copy has its own layout but shares the items, so moving a unit in it leaves the designed
    // wave as it was while both still point to the same item.
    Wave working = designed;
    working.MoveUnit(0, 0, 1, 1);
    EXPECT_TRUE(working.CopyUnit(1, 1, 1, 0));
    // The target is taken by the first copy, so the second changes nothing and says so.
    EXPECT_FALSE(working.CopyUnit(1, 1, 1, 0));
    EXPECT_FALSE(working.RemoveUnit(0, 0));

    EXPECT_EQ(working.GetNumUnits(), 2);
    EXPECT_EQ(working.GetUnit(1, 1), designed.GetUnit(0, 0));
    EXPECT_EQ(designed.GetNumUnits(), 1);
}

TEST(TinyArray, KeepsSlotsAndValuesInStep) {
    TinyArray<int> array(8);
    // Slots are filled out of order, and -1 and 8 lie outside the 8 slots and are ignored, which
    // leaves three values.
    for (const int slot : {5, 2, 7, -1, 8}) {
        array.Set(slot, std::make_shared<int>(slot));
    }
    EXPECT_EQ(array.Count(), 3);

    // Setting null removes the value; those of slots 5 and 7 must still be found under their own
    // slots.
    array.Set(2, nullptr);
    EXPECT_EQ(array[2], nullptr);
    EXPECT_EQ(*array[5], 5);
    EXPECT_EQ(*array[7], 7);

    // Shrinking drops slot 7 for good: growing back gives an empty slot, and only slot 5 is left.
    array.Resize(6);
    array.Resize(8);
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array[7], nullptr);
}

TEST(Level, InterpolatesAndExtrapolatesItsPowerScale) {
    const LevelPowerScale rows[] = {{100, 50, 10, 100}, {200, 250, 20, 300}, {400, 350, 60, 300}};
    // Power 150 lies halfway between the first two rows, and 500 continues the line through the
    // last two: 350 + 100 * 100 / 200 = 400. Power -100 continues the first two downwards, where
    // the third value would be -10 and stops at 0, and the fourth would be -300 and stops at 20;
    // the second has no such floor and reaches -350.
    const LevelPowerScale expected[] = {
        {200, 250, 20, 300}, {150, 150, 15, 200}, {300, 300, 40, 300}, {500, 400, 80, 300}, {-100, -350, 0, 20},
    };

    for (const LevelPowerScale& row : expected) {
        SCOPED_TRACE(row.power);
        EXPECT_EQ(ToJson(Level::GetPowerScale(rows, row.power)), ToJson(row));
    }

    EXPECT_FALSE(Level::GetPowerScale({}, 100));
    // A line needs two rows, so a single one gives no result even at its own power, and logs an
    // error.
    TestLog::ExpectError("only one entry");
    EXPECT_FALSE(Level::GetPowerScale(std::span(rows, 1), 100));
}

TEST(GameEndConditions, TurnLimitsCountOnceRefreshed) {
    const GameEndConditions designed = {.loseAfterTurns = 5};
    // Limits on the designed object are not in force, even at turn 9 of 5; they count on the copy
    // made from it.
    EXPECT_FALSE(designed.LoseAfterTurn(9));

    const GameEndConditions conditions = designed.Copy();
    EXPECT_FALSE(conditions.LoseAfterTurn(4));
    EXPECT_TRUE(conditions.LoseAfterTurn(5));
    EXPECT_FALSE(conditions.WinAfterTurn(5));
    EXPECT_EQ(conditions.GetTurnsLeft(2), 3);
}

}  // namespace
}  // namespace grix
