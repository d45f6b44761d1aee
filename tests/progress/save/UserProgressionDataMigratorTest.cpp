#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "progress/UserProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "support/TestLog.h"

namespace grix {
namespace {

int CountLines(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(TestLog::Lines(TestLog::Level::Info), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

TEST(UserProgressionDataMigrator, BringsHandWrittenOldSavesUpToDate) {
    const struct {
        int version;
        bool leaderboardsKept;
        bool lootMigrated;
    } cases[] = {
        {0, true, false}, {1, false, true}, {7, false, false}, {8, true, false}, {13, true, false}, {14, true, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string versionKey = c.version == 0 ? "" : fmt::format(R"("version":{},)", c.version);
        SaveLoad::SaveString(
            "user_progression2.json",
            fmt::format(R"({{{}"appStarted":true,"leaderboards":{{"leaderboards":{{"pvp":{{}}}}}}}})", versionKey));

        const int lootMigrations = CountLines("Migrating loot rewards");
        bool didCreate = true;
        const auto data = UserProgressionDataLoader::LoadOrCreate(didCreate, "test");
        EXPECT_FALSE(didCreate);
        EXPECT_TRUE(data->appStarted);
        EXPECT_EQ(data->version, 15);
        EXPECT_EQ(data->leaderboards.GetLeaderboardProgression("pvp") != nullptr, c.leaderboardsKept);
        EXPECT_EQ(CountLines("Migrating loot rewards") - lootMigrations, c.lootMigrated ? 1 : 0);
    }
}

}  // namespace
}  // namespace grix
