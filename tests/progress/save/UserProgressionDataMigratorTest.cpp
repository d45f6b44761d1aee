/*
 * Checks that old saves are brought to version 15 by just the migration steps meant for their
 * version. Each case writes the same text apart from its version, loads it through LoadOrCreate,
 * and looks for the traces that single steps leave in the record or the log.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// Counts over all info lines logged so far, so a caller has to compare the counts from before and
// after a step.
int CountLines(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(TestLog::Lines(TestLog::Level::Info), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

TEST(UserProgressionDataMigrator, BringsHandWrittenOldSavesUpToDate) {
    // Of these versions, 1 and 7 lose their leaderboards, and only 1 has its loot rewards
    // migrated.
    const struct {
        int version;
        bool leaderboardsKept;
        bool lootMigrated;
    } cases[] = {
        {0, true, false},  {1, false, true},  {7, false, false}, {8, true, false},  {9, true, false},
        {10, true, false}, {11, true, false}, {12, true, false}, {13, true, false}, {14, true, false},
    };
    // The step numbered N runs for the versions 1 to N.
    const auto ran = [](int version, int step) { return version >= 1 && version <= step; };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string versionKey = c.version == 0 ? "" : fmt::format(R"("version":{},)", c.version);
        // The doubled braces are format escapes for single ones. The sword is equipped but not
        // among the items, while the cap is equipped and held twice.
        SaveLoad::SaveString("user_progression2.json",
                             fmt::format(R"({{{}"appStarted":true,"leaderboards":{{"leaderboards":{{"pvp":{{}}}}}},)"
                                         R"("hero":{{"equipmentMap":{{"map":{{"Weapon":"sword","Head":"cap"}}}}}},)"
                                         R"("items":{{"items":{{"cap":2}}}}}})",
                                         versionKey));

        const int lootMigrations = CountLines("Migrating loot rewards");
        bool didCreate = true;
        const auto data = UserProgressionDataLoader::LoadOrCreate(didCreate, "test");
        EXPECT_FALSE(didCreate);
        EXPECT_TRUE(data->appStarted);
        EXPECT_EQ(data->version, 15);
        EXPECT_EQ(data->leaderboards.GetLeaderboardProgression("pvp") != nullptr, c.leaderboardsKept);
        EXPECT_EQ(CountLines("Migrating loot rewards") - lootMigrations, c.lootMigrated ? 1 : 0);
        EXPECT_EQ(data->tos.showTransferMessage, ran(c.version, 9));
        // Step 11 adds one of an equipped item that is not held, so the sword goes from 0 to 1 up
        // to version 11. The cap is already held and stays at 2.
        EXPECT_EQ(data->items.GetAmountOf("sword"), ran(c.version, 11) ? 1 : 0) << "an equipped item not held";
        EXPECT_EQ(data->items.GetAmountOf("cap"), 2);
    }
}

}  // namespace
}  // namespace grix
