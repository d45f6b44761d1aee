/*
 * Checks the proving ground's levels in two ways: by reading content and by playing battles. The
 * coverage tests walk the package's JSON from the catalogue through its levels to their unit files
 * and compare the classes found there with the registered behaviours, then check the size and tag
 * of the location. The parameterised test plays one encounter per case through the simulator and
 * checks the result and its replay. kDeveloperLevels ties both halves together: it sets the
 * expected number of encounters and the range of cases played.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/behaviors/BehaviorFactory.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr const char* kProvingGround = "location_integration_tests";
/// The proving ground's encounters after its first, which is the battle-rule scenarios' own.
constexpr int kDeveloperLevels = 13;
/// A boss level is played until the boss is beaten, which takes it through every phase, or this many times.
constexpr int kBossRuns = 6;
constexpr std::string_view kUnitFolder = "content/units/";

// The two coverage tests use no package fixture, so each calls this before it touches the
// behaviour registry or the global content.
void LoadContent() {
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
}

boost::json::value ReadJson(const std::string& path) {
    const std::shared_ptr<const std::string> text = engine::Assets::ReadFile(path);
    if (text == nullptr) {
        // ASSERT macros need a void function, so the failure is only recorded here. The null value
        // returned is no object, array or string, so Walk finds nothing in it and the caller goes
        // on to the next file.
        ADD_FAILURE() << path << " is not in the package";
        return {};
    }
    return boost::json::parse(*text);
}

/// The class of every object in the document, and the unit files that it names.
void Walk(const boost::json::value& value, std::set<std::string>& types, std::vector<std::string>& units) {
    if (const boost::json::object* object = value.if_object()) {
        if (const boost::json::value* type = object->if_contains("$type"); type != nullptr && type->is_string()) {
            types.emplace(type->as_string());
        }
        for (const auto& member : *object) {
            Walk(member.value(), types, units);
        }
    } else if (const boost::json::array* array = value.if_array()) {
        for (const boost::json::value& item : *array) {
            Walk(item, types, units);
        }
    } else if (const boost::json::string* text = value.if_string()) {
        std::string_view path(*text);
        // A path counts with or without its leading @, so "@content/units/a.json" and
        // "content/units/a.json" both add "content/units/a.json". Duplicates are kept here and
        // dropped by the caller.
        if (path.starts_with('@')) {
            path.remove_prefix(1);
        }
        if (path.starts_with(kUnitFolder) && path.ends_with(".json")) {
            units.emplace_back(path);
        }
    }
}

/// The classes found in the catalogue's levels and in the units that they bring, directly or through other units.
std::set<std::string> TypesInLevels() {
    std::set<std::string> types;
    std::set<std::string> seenUnits;
    const boost::json::value catalogue = ReadJson("content/catalogue/universe.json");
    if (!catalogue.is_object() || !catalogue.as_object().contains("levels")) {
        ADD_FAILURE() << "the catalogue lists no levels";
        return types;
    }
    for (const boost::json::value& level : catalogue.at("levels").as_array()) {
        std::vector<std::string> pending;
        std::set<std::string> levelTypes;
        Walk(ReadJson(std::string(level.as_string())), levelTypes, pending);
        // Walk appends to the list that this loop drains, so units named by units are followed to
        // any depth. seenUnits outlives the level: a unit shared by several levels is read once,
        // and a cycle ends. If a names b and b names a, the second a is popped, fails to insert
        // and leaves the list empty. The unit files read here are what fills the returned set.
        while (!pending.empty()) {
            // A copy, since pop_back destroys the element and Walk may reallocate the vector.
            const std::string unit = pending.back();
            pending.pop_back();
            if (seenUnits.insert(unit).second) {
                Walk(ReadJson(unit), types, pending);
            }
        }
    }
    return types;
}

TEST(DeveloperLevelCoverage, EveryRegisteredBehaviourAndBossFightsInSomeLevel) {
    LoadContent();
    const std::vector<std::type_index> registered = BehaviorFactory::RegisteredDefinitions();
    ASSERT_FALSE(registered.empty());
    const std::set<std::string> used = TypesInLevels();
    for (const std::type_index type : registered) {
        // The short name has to equal the "$type" text of the JSON, as the two are compared as
        // plain strings.
        const std::string name = engine::ShortTypeName(type);
        EXPECT_TRUE(used.contains(name)) << name << " is in no unit of any level: add a developer level for it";
    }
}

TEST(DeveloperLevelCoverage, TheProvingGroundHoldsEveryDeveloperLevel) {
    LoadContent();
    const GameConfig* content = HeadlessGlobals::GetHeadless().gameConfig;
    ASSERT_NE(content, nullptr);
    const LocationConfig* location = content->GetLocation(kProvingGround, false);
    ASSERT_NE(location, nullptr);
    // 13 developer levels and the scenarios' encounter at index 0 make 14. A level added to the
    // location needs kDeveloperLevels raised, or it fails here and is not played below.
    EXPECT_EQ(location->encounters.size(), static_cast<size_t>(kDeveloperLevels + 1));
    EXPECT_NE(std::ranges::find(location->tags, "Dev"), location->tags.end()) << "the campaign does not show it";
}

/// Plays one proving-ground encounter with the hard bot in a folder of its own, through the balancing simulator.
class DeveloperLevels : public HeadlessPackageTest, public testing::WithParamInterface<int> {
protected:
    std::vector<LevelTestResult> Play(int encounterIndex, int runs) {
        // Doubled braces come out of fmt::format as single JSON braces; the single pairs take the
        // location, the encounter and the runs in that order.
        return PlayBotRuns(fmt::format(R"({{"locationIds": ["{}"], "encounterIndex": {}, "numRuns": {},
                                     "aiDifficulty": "Hard", "validateReplay": true, "timeoutMs": 60000,
                                     "playerTeam": {{"autoTeam": true, "autoTeamPowerFromEncounter": true}}}})",
                                       kProvingGround, encounterIndex, runs));
    }
};

TEST_P(DeveloperLevels, TheHardBotPlaysItToItsEndWithAValidReplayAndBeatsEveryBoss) {
    const int encounterIndex = GetParam();
    const GameConfig* content = HeadlessGlobals::GetHeadless().gameConfig;
    ASSERT_NE(content, nullptr);
    const LocationConfig* location = content->GetLocation(kProvingGround, false);
    ASSERT_NE(location, nullptr);
    ASSERT_LT(static_cast<size_t>(encounterIndex), location->encounters.size());
    const Level* level = location->encounters[static_cast<size_t>(encounterIndex)]->asset;
    ASSERT_NE(level, nullptr);
    SCOPED_TRACE(level->data.id);

    bool bossBeaten = false;
    // A boss level stops at its first victory: lost, lost, won makes three battles, and six losses
    // fail the check after the loop. An ordinary level is played once and may be lost. The checks
    // in the body hold for lost battles too, so every replay must validate, not just the winning
    // one.
    for (int run = 0; run < (level->data.bossLevel ? kBossRuns : 1) && !bossBeaten; ++run) {
        const std::vector<LevelTestResult> results = Play(encounterIndex, 1);
        ASSERT_EQ(results.size(), 1u);
        const LevelTestResult& result = results.front();
        EXPECT_TRUE(result.levelOk);
        ASSERT_NE(result.gameResult, nullptr) << "the battle ended";
        EXPECT_FALSE(result.crash);
        EXPECT_TRUE(result.validationDone);
        EXPECT_TRUE(result.validationResult.validationSuccessful);
        EXPECT_TRUE(result.validationResult.scoresIdentical);
        bossBeaten = result.gameResult->IsVictory();
    }
    if (level->data.bossLevel) {
        EXPECT_TRUE(bossBeaten) << "the hard bot beat the boss in none of " << kBossRuns << " battles";
    }
}

// The range leaves out its end, so the cases are encounters 1 to 13, named Level1 to Level13, and
// encounter 0 is skipped.
INSTANTIATE_TEST_SUITE_P(EveryProvingGroundLevel, DeveloperLevels, testing::Range(1, kDeveloperLevels + 1),
                         [](const testing::TestParamInfo<int>& info) { return fmt::format("Level{}", info.param); });

}  // namespace
}  // namespace grix
