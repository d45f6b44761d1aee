/*
 * Checks saving and loading of text and JSON in the app's folders, including what happens to data
 * when a file is corrupt, the disk is full or a path leads outside. Account is the object that
 * goes through the JSON functions. File names are relative, and SaveLoad resolves them to full
 * paths. InMemoryBacking and PathHelper are checked on their own at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/SaveBacking.h"
#include "core/files/SaveFileUtil.h"
#include "core/files/SaveLoad.h"
#include "support/TestLog.h"
#include "support/core/FullDisk.h"

namespace grix {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

struct Account {
    std::string secret;
    int level = 0;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, secret, level); }
};

TEST(SaveLoad, CreatesWhatIsMissingAndReadsBackWhatItSaved) {
    bool didCreate = false;
    auto account = SaveLoad::LoadOrCreateJson<Account>("users/a.json", didCreate);
    EXPECT_TRUE(didCreate);

    account.level = 3;
    // The secret is still empty, which is its default, so only level is written.
    SaveLoad::SaveJsonIgnoreDefaults("users/a.json", account);
    SaveLoad::SaveString("users/b.txt", "");
    EXPECT_EQ(SaveLoad::Load("users/a.json"), R"({"level":3})");
    EXPECT_EQ(SaveLoad::LoadOrCreateJson<Account>("users/a.json", didCreate).level, 3);
    EXPECT_FALSE(didCreate);
    EXPECT_THAT(SaveLoad::List("users", ".json"), ElementsAre("users/a.json"));
    EXPECT_GT(SaveLoad::GetFileCreationTime("users/a.json"), DateTime(2020, 1, 1));

    // Loading into an existing object changes just the fields found in the JSON, so the secret
    // survives.
    Account filled{.secret = "kept"};
    SaveLoad::LoadJson("users/a.json", filled);
    EXPECT_EQ(filled.secret, "kept");
    EXPECT_EQ(filled.level, 3);

    EXPECT_TRUE(SaveLoad::Delete("users/a.json"));
    EXPECT_FALSE(SaveLoad::Delete("users/a.json"));
    EXPECT_TRUE(TestLog::Contains("File not found: users/a.json"));
}

TEST(SaveLoad, SetsCorruptFilesAsideWithoutLoggingTheirText) {
    TestLog::ExpectError("Failed to deserialize object a.json because: ");
    TestLog::ExpectError("Failed to parse json object: a.json");

    // The first text is JSON cut off in the middle, the second is no JSON at all. Each takes its
    // own path to an error.
    for (const char* text : {R"({"secret":"hunter2","level":)", "second"}) {
        SaveLoad::SaveString("a.json", text);
        // The load is an argument, so it runs before the save and has moved the bad file away by
        // the time the new one is written. The second round finds a.json.corrupt taken and uses
        // the number 2 instead of overwriting it.
        SaveLoad::SaveJson("a.json", SaveLoad::LoadOrCreateJson<Account>("a.json"));
    }

    EXPECT_FALSE(TestLog::Contains("hunter2"));
    EXPECT_EQ(SaveLoad::Load("a.json.corrupt"), R"({"secret":"hunter2","level":)");
    EXPECT_EQ(SaveLoad::Load("a.json.2.corrupt"), "second");

    Account account;
    TestLog::ExpectError("Failed to populate object from file: a.json.corrupt");
    // With an object to fill, a corrupt file throws. The overload that returns an optional gives
    // an empty one instead.
    EXPECT_THROW(SaveLoad::LoadJson("a.json.corrupt", account), ArchiveError);
}

TEST(SaveLoad, LoadJsonSetsACorruptFileAsideSoThatTheNextSaveCannotDestroyIt) {
    TestLog::ExpectError("Failed to parse json object: q.json");
    TestLog::AllowErrors("Failed to deserialize object q.json");
    SaveLoad::SaveString("q.json", R"({"secret":"kept","lev)");
    EXPECT_FALSE(SaveLoad::LoadJson<Account>("q.json").has_value());
    SaveLoad::SaveJson("q.json", Account{});
    EXPECT_EQ(SaveLoad::Load("q.json.corrupt"), R"({"secret":"kept","lev)");
}

TEST(SaveLoad, AFailedWriteIsReportedAndLeavesTheOldFile) {
    TestLog::ExpectError("a.json, disk full?");
    const std::filesystem::path path = SaveLoad::fullFilenameResolver.GetFullFilename("a.json");
    const Account large{.secret = std::string(1000, 'x')};
    SaveLoad::SaveString("a.json", "old");

    {
        // The disk is full only within this scope, so the last write below can succeed. SaveJson
        // reports the failure by throwing, the other two by returning false.
        const FullDisk fullDisk;
        EXPECT_THROW(SaveLoad::SaveJson("a.json", large), std::filesystem::filesystem_error);
        EXPECT_FALSE(Json::SerializeToDiskIgnoreDefaults(path, large));
        EXPECT_FALSE(SaveFileUtil::SaveFile(path, large.secret));
    }

    EXPECT_EQ(SaveLoad::Load("a.json"), "old");
    // Finding a.json alone also shows that the failed writes left no partial file beside it.
    EXPECT_THAT(SaveLoad::List(""), ElementsAre("a.json"));
    EXPECT_TRUE(Json::SerializeToDiskIgnoreDefaults(path, large));
}

TEST(SaveLoad, StaysInsideTheAppsFolders) {
    // One step up cancels a, and the second would leave the folder.
    EXPECT_THROW(SaveLoad::SaveString("a/../../escape", ""), std::invalid_argument);
    EXPECT_THROW(SaveLoad::Load("/etc/hostname"), std::invalid_argument);

    SaveLoad::SaveCacheString("a.txt", "cached");
    EXPECT_EQ(SaveLoad::LoadCache("a.txt"), "cached");
    EXPECT_FALSE(SaveLoad::Exists("a.txt"));
}

TEST(SaveLoad, ReadsAnyLineEndAndByteOrderMark) {
    // A carriage return with a line feed is one line end, while each lone carriage return is its
    // own. That gives the empty line between b and c.
    SaveLoad::SaveString("lines", "a\r\nb\r\rc\n");
    SaveLoad::AppendLine("lines", "d");
    EXPECT_THAT(SaveLoad::ReadAllLines("lines"), ElementsAre("a", "b", "", "c", "d"));
    EXPECT_THAT(SaveLoad::ReadAllLines("missing"), ElementsAre());

    // The same text in UTF-8, little-endian UTF-16 and big-endian UTF-32, each behind its mark.
    // The sv suffix keeps the zero bytes, where a plain C string would end.
    for (const std::string_view bytes :
         {"\xEF\xBB\xBFz🐺"sv, "\xFF\xFEz\0\x3D\xD8\x3A\xDC"sv, "\0\0\xFE\xFF\0\0\0z\0\x01\xF4\x3A"sv}) {
        SaveLoad::SaveString("marked", bytes);
        EXPECT_EQ(SaveLoad::Load("marked"), "z🐺");
    }
}

TEST(InMemoryBacking, WritingLinesReplacesTheText) {
    InMemoryBacking backing;
    backing.SaveTo("a", "old");
    backing.WriteAllLines("a", {"one"});
    backing.AppendLineTo("a", "two");

    // The line end after "two" yields a last empty line here, unlike SaveLoad::ReadAllLines above.
    EXPECT_THAT(backing.ReadAllLines("a"), ElementsAre("one", "two", ""));
    EXPECT_THROW(backing.GetFrom("b"), std::out_of_range);
}

TEST(PathHelper, CreatesAFolderOnlyInsideAnExistingOne) {
    EXPECT_TRUE(PathHelper::CreateDataPath(PathHelper::GetCacheDataPath() / "a"));
    // The parent b does not exist, and missing parents are not created.
    EXPECT_FALSE(PathHelper::CreateDataPath(PathHelper::GetCacheDataPath() / "b/c"));
    EXPECT_TRUE(std::filesystem::is_empty(PathHelper::GetCacheDataPath() / "a"));
}

}  // namespace
}  // namespace grix
