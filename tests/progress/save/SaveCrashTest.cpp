/*
 * Checks that a save killed at a random moment leaves one of two complete records on disk. The
 * parent writes the old record, then repeatedly forks a child that overwrites the file by turns,
 * kills it after a random delay and compares the file with the text of both records. An attempt
 * starts from whatever the one before it left behind.
 */
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Json.h"
#include "core/files/PathHelper.h"
#include "core/files/SaveLoad.h"
#include "progress/UserProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "progress/small/AchievementsProgressionData.h"

namespace grix {
namespace {

constexpr std::string_view kSave = "user_progression2.json";

// Each value depends on the generation: achievement7 is 1007 in the first and 2007 in the second,
// so a file mixed from both matches neither text. The thousand entries make the write long enough
// for kills to land inside it.
std::unique_ptr<UserProgressionData> RecordOfGeneration(int generation) {
    auto data = UserProgressionDataLoader::CreateUserProgressionData(std::string(kSave), false);
    for (int i = 0; i < 1000; ++i) {
        data->achievements.SetAchievementProgress(fmt::format("achievement{}", i), generation * 1000 + i);
    }
    return data;
}

// A killed child cannot tidy up after itself, so the parent removes what it left between attempts.
void RemoveTemporaryFiles() {
    for (const auto& entry : std::filesystem::directory_iterator(PathHelper::GetPersistentDataPath())) {
        if (entry.path().extension() == ".tmp") {
            std::filesystem::remove(entry.path());
        }
    }
}

/// Saves the two records by turns until it is killed.
[[noreturn]] void SaveForever(UserProgressionData& first, UserProgressionData& second) {
    for (;;) {
        UserProgressionDataLoader::Save(first, true);
        UserProgressionDataLoader::Save(second, true);
    }
}

TEST(SaveCrash, AKilledSaveLeavesTheOldRecordOrTheNewOneWhole) {
    const auto old = RecordOfGeneration(1);
    const auto replacement = RecordOfGeneration(2);
    // The options must give the same text as the saved file, since the comparison is exact.
    const std::string oldText = ToJson(*old, {.omitDefaults = true});
    const std::string newText = ToJson(*replacement, {.omitDefaults = true});
    // The kills fall anywhere within a few rounds of saving, however fast this build saves.
    const auto started = std::chrono::steady_clock::now();
    // The old record is written last, so it is the one on disk when the first child starts.
    UserProgressionDataLoader::Save(*replacement, true);
    UserProgressionDataLoader::Save(*old, true);
    const auto round =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(20261228);
    // A round of 4000 microseconds gives delays from 0 to 14000. The fixed 2000 keeps a useful
    // range even when a round is measured as very short.
    std::uniform_int_distribution<int64_t> moment(0, 3 * round.count() + 2000);
    int sawNew = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        SCOPED_TRACE(attempt);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // This never returns, so the child cannot run on into the parent's half of the loop.
            SaveForever(*old, *replacement);
        }

        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting ensures the child is gone before the file is read, and the status shows that a
        // signal ended it rather than an exit of its own.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::optional<std::string> saved = SaveLoad::Load(kSave);
        ASSERT_TRUE(saved.has_value());
        ASSERT_TRUE(*saved == oldText || *saved == newText) << "a save of " << saved->size() << " characters";
        sawNew += *saved == newText ? 1 : 0;
        RemoveTemporaryFiles();
    }
    // If the old record survived all 200 kills, the checks above would pass without a replacement
    // ever having been seen.
    EXPECT_GT(sawNew, 0) << "the child never finished a save";
}

}  // namespace
}  // namespace grix
