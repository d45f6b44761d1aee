/*
 * Checks the text of log entries and how the log files behave on disk: rotation by size, removal
 * of old files, several writing threads and folders that refuse changes. Each file test works in
 * its own TempFolder and reads the files back. An appender finds its place from the files already
 * there, so building a new one stands for a restart of the app.
 */
#include <set>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>

#include "base/Strings.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/FileLogAppender.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr size_t kFullSize = 2048 * 1024;

std::string LogName(int number) {
    return FileSizeFileAppender::ToLogFileFormat("grixlog", number);
}

std::vector<std::string> FileNames(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const fs::path& file : ZTFileUtil::ListFiles(folder.Path())) {
        names.push_back(file.filename());
    }
    return names;
}

TEST(LogFiles, LayOutAnEntry) {
    engine::DeviceClock::Set(DateTime(2024, 3, 4, 15, 9, 6, 35));
    // The trace is left out for a warning but follows an exception on its own line. Empty
    // categories leave no brackets behind.
    EXPECT_EQ(FileLogFormatter::ToLogFormat("slow", "trace", ZTLogType::Warning, "Network", "Ads"),
              "2024-03-04 15:09:06:035 [WARNING]: [Network] [Ads] slow\n");

    // The debug offset adds the [TT] mark, while the printed time stays that of the device clock.
    TimeManager::SetDebugOffsetTicks(TimeSpan::kTicksPerDay);
    EXPECT_EQ(FileLogFormatter::ToLogFormat("boom", "trace", ZTLogType::Exception, "", ""),
              "2024-03-04 15:09:06:035 [TT] [EXCEPTION]: boom\ntrace\n");
}

TEST(LogFiles, RotateAndKeepThreeAcrossARestart) {
    const TempFolder folder;
    for (const std::string& name : {LogName(7), LogName(8), LogName(9), std::string("notes.txt")}) {
        folder.Write(name, "old");
    }
    // This file has exactly the full size and still takes the "a". That puts it one byte over, so
    // "b" opens number 11.
    folder.Write(LogName(10), std::string(kFullSize, '.'));

    FileSizeFileAppender("grixlog", folder.Path()).WriteToFile("a");
    // Old files go until three are left, and the stray notes.txt goes too. Numbers are padded with
    // zeros, so sorting by name is sorting by age.
    EXPECT_THAT(FileNames(folder), ElementsAre(LogName(8), LogName(9), "grixlog000000000010.log"));

    FileSizeFileAppender("grixlog", folder.Path()).WriteToFile("b");
    FileSizeFileAppender("grixlog", folder.Path()).WriteToFile("c");
    EXPECT_THAT(FileNames(folder), ElementsAre(LogName(9), LogName(10), LogName(11)));
    EXPECT_EQ(folder.Read(LogName(11)), "bc");
}

TEST(LogFiles, LoseNoLineFromSeveralThreadsWhileRotating) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 300;
    const TempFolder folder;
    // 1200 lines of over 2000 bytes make more than 2.4 million, past the limit of 2,097,152 but
    // below twice that. The lines therefore fill files 0 and 1.
    const std::string padding(2000, '.');
    ZTLogger::SetLogger(
        std::make_shared<Logger>(std::make_shared<FileSizeLogAppender>("grixlog", folder.Path()), "file"));

    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&padding, thread] {
            for (int line = 0; line < kLinesEach; ++line) {
                GrixLogger::LogDebug("{}/{} {}", thread, line, padding);
            }
        });
    }
    // Destroying a jthread joins it, so every line has been logged before the files are read.
    threads.clear();

    std::set<std::string> messages;
    const std::string text = folder.Read(LogName(0)) + folder.Read(LogName(1));
    for (const std::string& line : Split(text, '\n', SplitOptions::RemoveEmpty)) {
        ASSERT_TRUE(line.ends_with(" " + padding));
        // Cutting off the time leaves the thread and line number, which are unique. A lost line
        // makes the set smaller, and a torn one fails the check above.
        messages.insert(line.substr(line.find("[LOG]")));
    }
    EXPECT_EQ(messages.size(), size_t{kThreads * kLinesEach});
}

TEST(LogFiles, SkipAFileThatCannotBeDeleted) {
    const TempFolder folder;
    folder.Write("zzz", "stray");
    fs::permissions(folder.Write(LogName(4), ""), fs::perms::all);
    // Without write permission on the folder no file in it can be deleted or created, but the
    // existing log file can still be written.
    fs::permissions(folder.Path(), static_cast<fs::perms>(0555));

    // Permissions do not bind root, so root does this as nobody. For anyone else the call changes nothing.
    constexpr uid_t kNobody = 65534;
    // The call returns the previous user id, which is put back below.
    const int user = setfsuid(kNobody);
    EXPECT_NO_THROW(FileSizeFileAppender("grixlog", folder.Path()).WriteToFile("entry"));
    setfsuid(user);
    // The folder must be writable again before its files can be removed.
    fs::permissions(folder.Path(), fs::perms::owner_all);

    EXPECT_EQ(folder.Read("zzz"), "stray");
    EXPECT_EQ(folder.Read(LogName(4)), "entry");
}

TEST(LogFiles, DropEntriesOnceTheFolderIsGone) {
    const TempFolder folder;
    FileSizeFileAppender appender("grixlog", folder / "logs");
    fs::remove_all(folder / "logs");

    appender.WriteToFile("lost");

    EXPECT_FALSE(fs::exists(folder / "logs"));
}

}  // namespace
}  // namespace grix
