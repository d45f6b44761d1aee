/*
 * Checks how a player's record is loaded, set aside when unusable, and saved again. A test writes
 * raw text under the save's name, calls LoadOrCreate through the Load helper, then looks at the
 * record, the files and the log. A save may be bare JSON or JSON led by a check value of 32
 * characters. Where a test checks didCreate, it starts the flag at the opposite value, so the
 * loader must really have set it.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "core/time/TimeManager.h"
#include "engine/device/EditorMode.h"
#include "progress/UserProgressionData.h"
#include "progress/save/HashedFileSaveLoad.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "progress/small/AchievementsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "support/TestLog.h"

namespace grix {
namespace {

constexpr std::string_view kSave = "user_progression2.json";

std::unique_ptr<UserProgressionData> Load(bool& didCreate) {
    return UserProgressionDataLoader::LoadOrCreate(didCreate, "test");
}

TEST(UserProgressionDataLoader, GivesANewPlayerWhenThereIsNoSave) {
    bool didCreate = false;
    const auto data = Load(didCreate);

    EXPECT_TRUE(didCreate);
    EXPECT_EQ(data->version, UserProgressionData::currentVersion);
    // Creating a record writes nothing; the file first appears with a save.
    EXPECT_FALSE(SaveLoad::Exists(kSave));
    EXPECT_TRUE(TestLog::Contains("File not found: user_progression2.json"));
}

TEST(UserProgressionDataLoader, ReadsBothFormsAndWritesThePureOne) {
    const std::string json = R"({"version":15,"achievements":{"achievements":{"firstWin":100}}})";
    // The second form is the same JSON with its own check value in front, so both must load alike.
    for (const std::string& file : {json, FileDataHash::GetHash(json) + json}) {
        SCOPED_TRACE(file);
        SaveLoad::SaveString(kSave, file);

        bool didCreate = true;
        const auto data = Load(didCreate);
        EXPECT_FALSE(didCreate);
        EXPECT_TRUE(data->achievements.IsAchievementCompleted("firstWin"));

        data->SaveNow();
        // Whichever form was read, the file written by SaveNow must load through LoadAndValidateV3
        // directly.
        const auto pure = UserProgressionDataLoader::LoadAndValidateV3(didCreate);
        ASSERT_NE(pure, nullptr);
        EXPECT_TRUE(pure->achievements.IsAchievementCompleted("firstWin"));
    }
    // Neither form may have been taken for a damaged save along the way.
    EXPECT_FALSE(SaveLoad::Exists("user_progression2.json.corrupt"));
}

// A developer's time travel travels with the save: the clock is moved on as the save loads, before any answer of
// the back end.
TEST(UserProgressionDataLoader, TheTimeTravelOfTheSaveMovesTheClockAsItLoads) {
    SaveLoad::SaveString(kSave, R"({"version":15,"debug":{"offsetBySeconds":3600}})");

    bool didCreate = true;
    const auto data = Load(didCreate);
    EXPECT_EQ(data->debug.offsetBySeconds, 3600);
    // The save stores seconds and the clock reports ticks, so both are compared as time spans:
    // 3600 seconds is one hour.
    EXPECT_EQ(TimeSpan::FromTicks(TimeManager::DebugOffsetTicks()), TimeSpan::FromHours(1));
}

TEST(UserProgressionDataLoader, AnEmptyObjectIsARecordOfNoVersion) {
    // The text has no version, yet it counts as a loaded record and not a new one, and is brought
    // up to the current version.
    SaveLoad::SaveString(kSave, "{}");

    bool didCreate = true;
    const auto data = Load(didCreate);
    EXPECT_FALSE(didCreate);
    EXPECT_EQ(data->version, UserProgressionData::currentVersion);
}

TEST(UserProgressionDataLoader, SetsAnUnusableSaveAsideAndStartsAfresh) {
    const std::string json = R"({"version":15,"appStarted":true})";
    // Each case pairs the text of a save with a part of the error it must log. Version 16 is
    // refused as too new with or without a check value. In the last case the check value is right
    // for the text after it, but that text is blank and holds no record.
    const struct {
        const char* name;
        std::string file;
        const char* error;
    } cases[] = {
        {"truncated", R"({"version":15,"appStarted":tr)", "Invalid UserProgressionData "},
        {"newer", R"({"version":16,"appStarted":true})", "Too new user progression data version"},
        {"newer and hashed", FileDataHash::GetHash(R"({"version":16})") + R"({"version":16})",
         "Too new user progression data version"},
        {"wrong check value", std::string(32, 'A') + json, "Invalid UserProgressionData: expected AAAA"},
        {"check value in lower case",
         [&] {
             // The right check value in lower case is refused as well, so the comparison depends
             // on case.
             std::string hash = FileDataHash::GetHash(json);
             std::ranges::transform(hash, hash.begin(), [](char c) { return std::tolower(c); });
             return hash + json;
         }(),
         "Invalid UserProgressionData: expected "},
        {"too short for a check value", "0123", "Invalid UserProgressionDataFile"},
        {"empty", "", "Invalid UserProgressionDataFile"},
        {"hashed nothing", FileDataHash::GetHash(""), "Invalid UserProgressionData"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLog::ExpectError(c.error);
        // This second error is allowed but not required, so a case passes with or without it.
        TestLog::AllowErrors("Failed to deserialize object user_progression2.json");
        // Removes the copy set aside by the previous case, so the checks below can only see this
        // one's.
        SaveLoad::Delete("user_progression2.json.corrupt");
        SaveLoad::SaveString(kSave, c.file);

        bool didCreate = false;
        const auto data = Load(didCreate);
        EXPECT_TRUE(didCreate);
        // Some of the refused texts set this to true, so false shows that none of their content
        // was taken over.
        EXPECT_FALSE(data->appStarted);
        EXPECT_EQ(data->version, UserProgressionData::currentVersion);
        // The file is moved, not copied: the save is gone and the text set aside is unchanged,
        // including any check value.
        EXPECT_FALSE(SaveLoad::Exists(kSave));
        EXPECT_EQ(SaveLoad::Load("user_progression2.json.corrupt"), c.file);

        // The fresh record's first save cannot reach the old text.
        data->SaveNow();
        EXPECT_EQ(SaveLoad::Load("user_progression2.json.corrupt"), c.file);
        EXPECT_TRUE(SaveLoad::Exists(kSave));
    }
}

TEST(UserProgressionDataLoader, NeverLogsTheTextOfASave) {
    TestLog::ExpectError("Invalid UserProgressionData: expected ");
    // The check value is wrong, so loading takes the path that logs an error. That message may
    // quote check values but not the JSON that follows.
    SaveLoad::SaveString(kSave, std::string(32, '0') + R"({"sessionId":"hunter2"})");

    bool didCreate = false;
    Load(didCreate);
    EXPECT_FALSE(TestLog::Contains("hunter2"));
}

TEST(UserProgressionDataLoader, KeepsAnEditorSaveForEachEnvironment) {
    // Outside the editor the environment has no effect on the name; inside it, the environment
    // goes before the extension.
    EXPECT_EQ(UserProgressionDataLoader::GetUserProgressionFilename("dev"), "user_progression2.json");
    engine::EditorMode::SetEnabled(true);
    EXPECT_EQ(UserProgressionDataLoader::GetUserProgressionFilename("dev"), "user_progression2_dev.json");
}

TEST(UserProgressionDataLoader, WritesNothingWithoutAName) {
    TestLog::ExpectError("Tried to save user progression with null filename");
    // A record created without arguments has no file name. Saving it logs the error and does not
    // fall back to the usual file.
    const auto data = UserProgressionDataLoader::CreateUserProgressionData();
    data->SaveNow();
    EXPECT_FALSE(SaveLoad::Exists(kSave));
}

}  // namespace
}  // namespace grix
