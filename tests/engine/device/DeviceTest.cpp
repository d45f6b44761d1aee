/*
 * Exercises the device layer: stored key-value files, opening web addresses, machine details,
 * clipboard, safe area and status bar. Most tests call the static interfaces directly and compare
 * what comes back, what reached the disk or what was logged. The SystemBrowser fixture goes
 * further and runs a real script as the system's opener. Safe area and status bar are tested
 * together, since a visible bar takes space from the area.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/AtomicFile.h"
#include "engine/device/AppFolders.h"
#include "engine/device/Browser.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/KeyValueFile.h"
#include "engine/device/Memory.h"
#include "engine/device/SafeArea.h"
#include "engine/device/StatusBar.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/engine/TestDevice.h"

namespace grix::engine {
namespace {

namespace fs = std::filesystem;

TEST(KeyValueFile, KeepsItsEntriesInAFileOfItsOwner) {
    EXPECT_TRUE(secureStorage.SetString("live.secret", "s3cret"));
    preferences.SetInt("tab", 2);
    preferences.SetString("name", "Ann");
    preferences.DeleteKey("name");

    // A second KeyValueFile on the same name reads the entry back from disk, which shows that
    // SetString had already saved it.
    EXPECT_EQ(KeyValueFile("secure_storage.json").Find("live.secret"), "s3cret");
    EXPECT_EQ(preferences.GetInt("tab"), 2);
    EXPECT_EQ(preferences.GetString("name", "nobody"), "nobody");
    EXPECT_FALSE(preferences.HasKey("live.secret"));
    EXPECT_EQ(fs::status(AppFolders::Persistent() / "secure_storage.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(KeyValueFile, SetsADamagedFileAsideWithoutQuotingIt) {
    // The JSON breaks off inside a string, so it cannot be parsed. It has to be on disk before
    // secureStorage is used, or there would be nothing damaged to load.
    AtomicFile::Save(AppFolders::Persistent() / "secure_storage.json", R"({"key": "s3cret)");
    TestLog::ExpectError("secure_storage.json cannot be read");

    EXPECT_TRUE(secureStorage.SetString("other", "1"));
    EXPECT_TRUE(fs::exists(AppFolders::Persistent() / "secure_storage.json.corrupt"));
    // The log may name the file but must not repeat its content, which can hold secrets.
    EXPECT_FALSE(TestLog::Contains("s3cret"));
}

TEST(KeyValueFile, ReportsAChangeThatCannotBeSaved) {
    const TempFolder folder;
    // The data folder is set to a regular file, so nothing can be created below it. Unlike a lack
    // of permissions, this also stops a privileged user.
    AppFolders::SetDataFolder(folder.Write("a-file", ""));
    TestLog::ExpectError("preferences.json cannot be saved");

    EXPECT_FALSE(preferences.SetInt("tab", 2));
}

TEST(Browser, OpensOnlyWebAddresses) {
    // Other schemes, something that reads as a command-line option, a bare word, an empty string
    // and an address with a line break inside.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https", "", "http://a\nb"}) {
        EXPECT_FALSE(Browser::OpenUrl(url)) << url;
    }

    EXPECT_TRUE(Browser::OpenUrl("HTTPS://example.com/?q=a b"));
    // The scheme is matched regardless of case, yet the address keeps its spelling apart from the
    // encoded space. A single element also shows that no refused address got through.
    EXPECT_THAT(TestDevice::OpenedUrls(), testing::ElementsAre("HTTPS://example.com/?q=a%20b"));
}

/// The system's opener, found on a search path of the test's own.
class SystemBrowser : public testing::Test {
protected:
    SystemBrowser() {
        const char* path = std::getenv("PATH");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        searchPath = path != nullptr ? path : "";
        // PATH belongs to the whole process, so the destructor has to put it back for the tests
        // that follow.
        setenv("PATH", folder.Path().c_str(), 1);
        Browser::SetOpener({});
    }
    ~SystemBrowser() override { setenv("PATH", searchPath.c_str(), 1); }

    /// An opener that keeps its arguments, one a line, and ends with the exit code. It has no other programs to run.
    void InstallOpener(int exitCode) const {
        const std::filesystem::path script =
            folder.Write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"${0%/*}/opened\"\nexit " +
                                         std::to_string(exitCode) + "\n");
        // Without the execute permission the file could not be run as a program.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // folder exists for as long as PATH points to it.
    TempFolder folder;
    std::string searchPath;
};

TEST_F(SystemBrowser, FailsWhereTheSystemHasNoOpenerOrTheOpenerFindsNoBrowser) {
    EXPECT_FALSE(Browser::OpenUrl("https://grix.example/terms"));
    EXPECT_TRUE(TestLog::Contains("no opener for web addresses"));

    InstallOpener(3);
    EXPECT_FALSE(Browser::OpenUrl("https://grix.example/terms"));
    EXPECT_TRUE(TestLog::Contains("No browser could open https://grix.example/terms"));
}

TEST_F(SystemBrowser, HandsTheAddressToTheOpenerAsOneArgument) {
    InstallOpener(0);

    EXPECT_TRUE(Browser::OpenUrl("https://grix.example/a b;rm -rf x"));
    // One line means one argument. A shell would have cut the address at the semicolon, and
    // splitting at spaces would have given several lines.
    EXPECT_EQ(folder.Read("opened"), "https://grix.example/a%20b;rm%20-rf%20x\n");
}

TEST(DeviceInfo, ReadsLanguageAndCountryFromTheEnvironment) {
    // The language ends at the underscore and the country at the dot. A language alone leaves the
    // country empty, and the C locale counts as American English.
    const struct {
        const char* variable;
        const char* language;
        const char* country;
    } cases[] = {{"de_AT.UTF-8@euro", "de", "AT"}, {"eo", "eo", ""}, {"C.UTF-8", "en", "US"}, {"en_US", "en", "US"}};

    for (const auto& c : cases) {
        // LC_ALL takes precedence over the other locale variables, so the machine's own settings
        // do not matter.
        setenv("LC_ALL", c.variable, 1);
        EXPECT_EQ(DeviceInfo::LanguageCode(), c.language);
        EXPECT_EQ(DeviceInfo::CountryCode(), c.country);
    }
}

TEST(DeviceInfo, DescribesThisMachine) {
    EXPECT_THAT(DeviceInfo::DeviceId(), testing::MatchesRegex("[0-9a-f]{16}"));
    EXPECT_THAT(DeviceInfo::OperatingSystem(), testing::HasSubstr("Linux"));
    // Read before the peak, because memory that grows between the two calls can then only raise
    // the peak.
    const int64_t resident = Memory::ResidentBytes();
    EXPECT_GT(resident, 0);
    EXPECT_GE(Memory::PeakResidentBytes(), resident);
    EXPECT_GT(Memory::SystemMb(), Memory::ResidentBytes() >> 20);
}

TEST(Clipboard, WorksWithoutAWindow) {
    Clipboard::SetText("grüß");
    EXPECT_EQ(Clipboard::GetText(), "grüß");
}

TEST(SafeArea, IsTheScreenLessItsInsets) {
    EXPECT_EQ(SafeArea::Within({540, 960}), (Rect{0, 0, 540, 960}));

    SafeArea::SetInsets({.top = 40, .bottom = 20});
    // A Rect holds x, y, width and height, with y counted from the bottom: the bottom inset gives
    // y = 20, and the height is 960 - 40 - 20 = 900.
    EXPECT_EQ(SafeArea::Within({540, 960}), (Rect{0, 20, 540, 900}));
}

TEST(StatusBar, TellsItsListenersOfEachChangeAndOfAForcedShow) {
    Tracked listener;
    std::vector<StatusBar::State> told;
    StatusBar::onChanged.Subscribe(&listener, [&told](const StatusBar::State& state) { told.push_back(state); });

    StatusBar::Show(false, false);
    EXPECT_TRUE(told.empty()) << "hidden already";
    StatusBar::Show(true, false);
    // The bar is visible already, but the second argument forces a report, hence two equal entries
    // in expected. The repeated SetAnimation adds none.
    StatusBar::Show(true, true);
    StatusBar::SetAnimation(2);
    StatusBar::SetAnimation(2);
    StatusBar::SetStyle(3);

    const std::vector<StatusBar::State> expected = {{.visible = true},
                                                    {.visible = true},
                                                    {.visible = true, .animation = 2},
                                                    {.visible = true, .animation = 2, .style = 3}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(StatusBar::Current(), expected.back());
    // The handler refers to the local told, so it must not stay subscribed after the test.
    StatusBar::onChanged.Unsubscribe(&listener);
}

TEST(StatusBar, KeepsItsHeightClearAtTheTopOfTheSafeAreaWhileItShows) {
    StatusBar::SetHeight(48);
    EXPECT_EQ(SafeArea::Within({540, 960}), (Rect{0, 0, 540, 960})) << "hidden, it covers nothing";

    StatusBar::Show(true, false);
    // The height of 48 comes off the top: 960 - 48 = 912, and y stays 0.
    EXPECT_EQ(SafeArea::Within({540, 960}), (Rect{0, 0, 540, 912}));
    SafeArea::SetInsets({.top = 80, .bottom = 20});
    // The larger of bar and top inset counts, not their sum: 960 - 80 - 20 = 860.
    EXPECT_EQ(SafeArea::Within({540, 960}), (Rect{0, 20, 540, 860})) << "inside the notch's taller inset";

    StatusBar::Show(false, false);
    SafeArea::SetInsets({});
    EXPECT_EQ(SafeArea::Within({540, 960}), (Rect{0, 0, 540, 960}));
}

}  // namespace
}  // namespace grix::engine
