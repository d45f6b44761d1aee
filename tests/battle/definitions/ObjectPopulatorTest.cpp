/*
 * Checks how named values from a level's data are laid over a definition. Each value is filed in a
 * list by kind under a key of class and field, and the populator clones the definition and writes
 * the matching values into the clone. Values that match no exposed field are passed over, but an
 * object of the wrong class throws.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/definitions/ObjectPopulator.h"
#include "battle/definitions/UnitStatsTable.h"
#include "battle/definitions/UnitType.h"

namespace grix {
namespace {

// Has fields of many kinds, so that one definition can try the different value lists. The last one
// is left out of the exposed fields and must stay out of reach.
struct MarchDefinition : UnitBehaviorDefinition {
    int moves = 1;
    float speed = 2;
    UnitForm form = UnitForm::Base;
    std::string event = "march";
    CellList path;
    const UnitType* summons = nullptr;
    Vector2i size = {1, 1};

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, moves, speed, form, event, path, summons, size);

    int secret = 7;
};

TEST(ObjectPopulator, OverridesExposedFieldsOfACopy) {
    const MarchDefinition designed;
    const UnitType imp;
    // An enum is given as an int, so form 3 becomes Column, and a coordinate left out of a point
    // is 0. The inherited enabled flag goes by the name of the derived class.
    auto data = FromJson<KeyValuePairs>(R"({
        "ints": {"MarchDefinition.moves": 3, "MarchDefinition.form": 3},
        "bools": {"MarchDefinition.enabled": false},
        "pointLists": {"MarchDefinition.path": [{"x": 1}, {"y": 2}]}
    })");
    // A second entry for the same key: the first one, 3, wins.
    data.ints.push_back({"MarchDefinition.moves", 9});
    data.objects.push_back({"MarchDefinition.summons", &imp});

    const MarchDefinition copy = ObjectPopulator::CloneAndPopulate(designed, data);

    EXPECT_EQ(copy.moves, 3);
    EXPECT_EQ(copy.form, UnitForm::Column);
    EXPECT_FALSE(copy.enabled);
    EXPECT_EQ(copy.path, CellList({{1, 0}, {0, 2}}));
    EXPECT_EQ(copy.summons, &imp);
    EXPECT_EQ(designed.moves, 1);
}

TEST(ObjectPopulator, IgnoresWhatIsNotMeantForAField) {
    // Each entry misses for its own reason: an int for a float field, a field not exposed, another
    // class, the base class's name for an inherited field, and the text "null".
    const auto data = FromJson<KeyValuePairs>(R"({
        "ints": {"MarchDefinition.speed": 5, "MarchDefinition.secret": 5, "OtherDefinition.moves": 5},
        "bools": {"UnitBehaviorDefinition.enabled": false},
        "strings": {"MarchDefinition.event": "null"}
    })");

    const MarchDefinition copy = ObjectPopulator::CloneAndPopulate(MarchDefinition(), data);

    EXPECT_EQ(ToJson(copy), ToJson(MarchDefinition()));
    // Checked by itself, as it is not among the exposed fields.
    EXPECT_EQ(copy.secret, 7);
}

TEST(ObjectPopulator, RefusesAnObjectOfAnotherClass) {
    const UnitStatsTable table;
    KeyValuePairs data;
    data.objects.push_back({"MarchDefinition.summons", &table});

    EXPECT_THROW(ObjectPopulator::CloneAndPopulate(MarchDefinition(), data), RequirementError);
}

TEST(KeyValuePairs, CleansAndCompletesItsLists) {
    KeyValuePairs data;
    KeyValuePairs::FindOrAdd(data.ints, "kept", 1);
    KeyValuePairs::FindOrAdd(data.floats, "stale", 2);
    // An entry that exists is returned as it is; 5 would only be used for a new one.
    EXPECT_EQ(KeyValuePairs::FindOrAdd(data.ints, "kept", 5).value, 1);

    const std::string valid[] = {"kept"};
    // Removes entries with other names from the lists and tells whether it removed any, so a
    // second pass returns false.
    EXPECT_TRUE(data.CleanFields(valid));
    EXPECT_FALSE(data.CleanFields(valid));
    EXPECT_EQ(data.ints.size(), 1u);
    EXPECT_TRUE(data.floats.empty());
}

}  // namespace
}  // namespace grix
