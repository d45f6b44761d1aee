/*
 * Checks that a save which fails on a full disk is logged and leaves the earlier file complete and
 * still valid.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "progress/save/HashedFileSaveLoad.h"
#include "support/TestLog.h"
#include "support/core/FullDisk.h"

namespace grix {
namespace {

constexpr std::string_view kFile = "battle_progress.json";

TEST(HashedFileSaveLoad, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    HashedFileSaveLoad::Save(kFile, R"({"round":1})");
    // The raw text of the file, so that the later comparison covers everything stored and not just
    // the JSON.
    const std::string old = SaveLoad::Load(kFile).value();

    TestLog::ExpectError("Failed to write to file battle_progress.json");
    {
        // The disk is full only inside this block, and the checks after it run under normal
        // conditions.
        const FullDisk fullDisk(old.size() + 8);
        HashedFileSaveLoad::Save(kFile, std::string(200, 'x'));
    }
    EXPECT_EQ(SaveLoad::Load(kFile), old);

    HashedFileSaveLoad::Error error = HashedFileSaveLoad::Error::InvalidFile;
    EXPECT_EQ(HashedFileSaveLoad::LoadAndValidateFile(kFile, error), R"({"round":1})");
    EXPECT_EQ(error, HashedFileSaveLoad::Error::None);
}

}  // namespace
}  // namespace grix
