/*
 * Checks the loot log from the text of one line up to the file written when a player receives
 * items. The recorder is built on the player's settings and then works unasked: the tests add
 * items to the player and read the file back.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "core/files/PathHelper.h"
#include "features/debug/logic/LootRecorder.h"
#include "progress/items/ItemProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

// A file that does not exist simply fails to open and gives no lines, so "nothing recorded" reads
// the same with or without a file.
std::vector<std::string> RecordedLines() {
    std::ifstream file(PathHelper::GetCacheDataPath() / LootRecorder::fileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A colon turns into a bare comma and the text around it stays as it is: "quest:daily" gives
// "quest,daily", while "loot: loc_1" keeps its space. A source without a colon gets a comma at its
// end.
TEST(LootRecorder, ColonsOfTheSourceBecomeColumnsAndAnEmptySourceStillEndsInOne) {
    const struct {
        std::string source;
        std::string line;
    } cases[] = {
        {"", "1700, gold, 5, ,"},
        {"Shop", "1700, gold, 5, Shop,"},
        {"quest:daily", "1700, gold, 5, quest,daily"},
        {"CompleteEncounter, in game loot: loc_1", "1700, gold, 5, CompleteEncounter, in game loot, loc_1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LootRecorder::FormatLine(1700, "gold", 5, c.source), c.line) << c.source;
    }
}

TEST(LootRecorder, RecordsEachItemOfARewardOnlyWhileTheSettingIsOn) {
    TestPlayer test;
    ItemConfig& shard = test.AddItem("shard");
    test.Bind();
    LootRecorder recorder(test.settings);

    test.player.items.AddItems({ItemAmountConfig(&shard, 2)}, "off", false);
    EXPECT_TRUE(RecordedLines().empty());

    // Switched on after the recorder was built, so the setting has to be followed while it lives.
    test.settings.SetLootRecordingEnabled(true);
    test.player.items.AddItems({ItemAmountConfig(&shard, 3), ItemAmountConfig(&test.gold, 7)}, "chest:rare", false);
    const std::vector<std::string> lines = RecordedLines();
    ASSERT_EQ(lines.size(), 2u);
    // Only the end of the line is compared, as it begins with the time of recording.
    EXPECT_TRUE(lines[0].ends_with(", shard, 3, chest,rare")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(", 7, chest,rare")) << lines[1];
    // 2 + 3 = 5: the items added while recording was off were granted as well.
    EXPECT_EQ(test.player.items.GetAmountOf(&shard), 5);
}

TEST(LootRecorder, AFailedWriteIsLoggedAndTheLootIsStillGranted) {
    TestPlayer test;
    ItemConfig& shard = test.AddItem("shard");
    test.Bind();
    LootRecorder recorder(test.settings);
    test.settings.SetLootRecordingEnabled(true);
    // A folder where the file should be: no write can succeed.
    std::filesystem::create_directories(PathHelper::GetCacheDataPath() / LootRecorder::fileName);

    // Announced before the items are added, as the error is logged during that call.
    TestLog::ExpectError("Failed to record loot in");
    test.player.items.AddItems({ItemAmountConfig(&shard, 3)}, "chest", false);
    EXPECT_EQ(test.player.items.GetAmountOf(&shard), 3);
}

}  // namespace
}  // namespace grix
