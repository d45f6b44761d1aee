/*
 * Drives immediate and delayed saves of the player data against a stopped clock and judges them by
 * what the save file holds. Time moves through Advance, which also runs Update, where a delayed
 * save that has come due is written. Each test changes one achievement value, so the number that
 * Saved reads back tells which state reached the file.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "progress/small/AchievementsProgressionData.h"
#include "support/TestLog.h"
#include "support/core/FullDisk.h"

namespace grix {
namespace {

constexpr std::string_view kSave = "user_progression2.json";

/// A new player whose saves go to the file, with the clock stopped.
class Saving : public testing::Test {
protected:
    Saving() {
        engine::DeviceClock::Set(DateTime(2026, 3, 1, 12, 0, 0));
        UserProgressionDataLoader::userProgressionFilename = std::string(kSave);
        data = UserProgressionDataLoader::CreateUserProgressionData();
    }

    /// Counts the writes by the file's changes.
    void Change(double progress) { data->achievements.SetAchievementProgress("win", progress); }
    // Loads a separate copy from the file, so a change that lives only in data does not show here.
    double Saved() const {
        bool didCreate = false;
        return UserProgressionDataLoader::LoadAndValidate(didCreate)->achievements.GetAchievementProgress("win");
    }

    void Advance(int milliseconds) {
        engine::DeviceClock::Advance(TimeSpan::FromMilliseconds(milliseconds));
        data->Update();
    }

    std::unique_ptr<UserProgressionData> data;
};

TEST_F(Saving, CollapsesDelayedRequestsIntoTheEarliest) {
    Change(1);
    data->SaveSoon();
    data->SaveAfterFrame();
    // Made after both requests, yet 2 is what the file must hold: the state is written as it is
    // when the save runs, not as it was when asked for.
    Change(2);
    data->Update();
    EXPECT_FALSE(SaveLoad::Exists(kSave)) << "a due time equal to now is not yet passed";

    Advance(1);
    EXPECT_EQ(Saved(), 2);
    EXPECT_FALSE(data->IsSavePending());
    EXPECT_TRUE(TestLog::Contains("SAVES BATCHED: 2"));
}

TEST_F(Saving, ALaterRequestNeverPostponesThePendingOne) {
    data->SaveAfterFrame();
    data->SaveSoon();
    Change(3);
    Advance(1);
    EXPECT_EQ(Saved(), 3);
}

TEST_F(Saving, SaveNowWithoutWritingKeepsTheDelayedSave) {
    Change(4);
    data->SaveSoon();
    data->SaveNow(false);
    EXPECT_FALSE(SaveLoad::Exists(kSave));
    EXPECT_TRUE(data->IsSavePending());

    // A due time must be passed, not just reached, so 5001 covers a delay of five seconds.
    Advance(5001);
    EXPECT_EQ(Saved(), 4);
}

TEST_F(Saving, SaveIfUnsavedWritesOnlyWhatIsPending) {
    data->SaveIfUnsaved();
    EXPECT_FALSE(SaveLoad::Exists(kSave));

    data->SaveSoon();
    data->SaveIfUnsaved();
    EXPECT_TRUE(SaveLoad::Exists(kSave));
    EXPECT_FALSE(data->IsSavePending());
}

TEST_F(Saving, NeverSaveWritesNothing) {
    data->neverSave = true;
    data->SaveNow();
    data->SaveSoon();
    Advance(6000);
    EXPECT_FALSE(SaveLoad::Exists(kSave));
}

TEST_F(Saving, AFullDiskKeepsTheOldFileAndTriesAgainLater) {
    TestLog::ExpectError("disk full?");
    Change(5);
    data->SaveNow();
    const std::string old = SaveLoad::Load(kSave).value();

    Change(6);
    for (int i = 0; i < 100; ++i) {
        data->achievements.SetAchievementProgress(fmt::format("padding{}", i), i);
    }
    {
        // The hundred padding entries make the new save outgrow the old text plus 8, so the write
        // fails while fullDisk is in scope.
        const FullDisk fullDisk(old.size() + 8);
        data->SaveNow();
        EXPECT_EQ(SaveLoad::Load(kSave), old);
        EXPECT_TRUE(data->IsSavePending());

        const size_t errors = TestLog::Lines(TestLog::Level::Error).size();
        Advance(4000);
        EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), errors) << "not tried again every frame";
    }

    // Together with the 4000 above this is 5001 ms after the failed save, and the disk has room
    // again because the block has ended.
    Advance(1001);
    EXPECT_EQ(Saved(), 6);
    EXPECT_FALSE(data->IsSavePending());
}

}  // namespace
}  // namespace grix
