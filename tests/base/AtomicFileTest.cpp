/*
 * Checks that clearing out temporary files removes those of earlier processes and spares a write
 * still under way, which can then be finished.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(AtomicFile, RemovesOnlyTheTemporaryFilesThatEarlierProcessesLeftBehind) {
    const TempFolder folder;
    // An hour back puts a file's last write before the start of this process.
    const auto earlier = fs::file_time_type::clock::now() - 1h;
    const auto written = [&](const fs::path& name, bool old) {
        const fs::path path = folder.Write(name, "bytes");
        if (old) {
            fs::last_write_time(path, earlier);
        }
    };
    // What a killed process left, in the folder and below.
    written("local_user_data.json.Ab12Cd.tmp", true);
    // Lies in a subfolder, so it goes only if the search descends.
    written("downloads/config.json.x9Y8z7.tmp", true);
    // Files of other names, and a write of this process that is under way.
    written("local_user_data.json", true);
    written("notes.tmp", true);
    // The part before ".tmp" has five characters here, against six in the names that are removed.
    written("save.json.short.tmp", true);
    AtomicFile underWay(folder.Path() / "save.json");
    underWay.Write("half");

    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.Path()), 2);
    EXPECT_FALSE(fs::exists(folder.Path() / "local_user_data.json.Ab12Cd.tmp"));
    EXPECT_FALSE(fs::exists(folder.Path() / "downloads/config.json.x9Y8z7.tmp"));
    for (const char* kept : {"local_user_data.json", "notes.tmp", "save.json.short.tmp"}) {
        EXPECT_TRUE(fs::exists(folder.Path() / kept)) << kept;
    }
    // The cleanup ran between the two writes, so the committed text shows that the open temporary
    // file survived it.
    underWay.Write(" and the rest");
    underWay.Commit();
    EXPECT_EQ(folder.Read("save.json"), "half and the rest");
    // A missing folder counts as nothing to remove, not as an error.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.Path() / "missing"), 0);
}

}  // namespace
}  // namespace grix
