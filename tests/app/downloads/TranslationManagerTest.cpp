/*
 * Drives the translation manager through a real download queue, with a table of files in place of
 * the network. A check asks for the manifest, picks the version for the client, and fetches that
 * version's table only if it is not the one already kept. Nothing arrives until the queue is
 * updated, which the fixture's Check does after asking. Kept files lie at paths that the managers
 * share, so a second manager can stand for a restarted app.
 */
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "app/downloads/TranslationManager.h"
#include "content/GameConfig.h"
#include "core/files/ZTFileUtil.h"
#include "core/text/Localization.h"
#include "engine/device/DeviceClock.h"
#include "services/downloads/QueuedFileDownloader.h"
#include "settings/ActiveBuildSettings.h"

namespace grix {
namespace {

/// Serves each address from a table, writing the file at once; an address it lacks fails as a full disk would, the one
/// failure that the queue hands on rather than retries.
class TableDownloader : public IFileDownloader {
public:
    // Calls finishCallback before it returns, so the caller has the outcome within its own call,
    // and the file is already written when success is reported.
    void DownloadFile(const std::string& url, const std::string& filename, DownloadFinishCallback finishCallback,
                      DownloadProgressCallback /*progressCallback*/, float /*waitSeconds*/,
                      bool /*uncompressBeforeSave*/) override {
        // Keeps what follows the last slash, so an address ending in "/translations_v7.csv" is
        // looked up as "translations_v7.csv". An address without a slash stays whole, because npos
        // + 1 is 0. Requests that fail are recorded too.
        requested.push_back(url.substr(url.rfind('/') + 1));
        const auto found = files.find(requested.back());
        if (found == files.end()) {
            finishCallback(Error(QueuedFileDownloader::kDiskFull, "no room"));
            return;
        }
        ZTFileUtil::CreateDirectoryForFile(filename);
        ZTFileUtil::WriteAllBytes(filename, found->second);
        finishCallback(std::nullopt);
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> requested;
};

// Describes a single translation for client 1.0, with the patch wildcard -1, so it fits whatever
// patch number a 1.0 client has.
std::string Manifest(const std::string& version) {
    return R"({"translations": [{"clientMajorVersion": 1, "clientMinorVersion": 0, "clientPatchVersion": -1,
               "translationVersion": ")" +
           version + R"("}]})";
}

class Translations : public testing::Test {
protected:
    // Leaves answer untouched if the manager has not called back, so a value from an earlier check
    // stays in place when the same variable is passed again.
    void Check(bool force, std::optional<bool>* answer = nullptr) {
        manager.CheckForNewVersions(
            [answer](bool done) {
                if (answer != nullptr) {
                    *answer = done;
                }
            },
            force);
        // The table's name is known only once the manifest has been read, so the two downloads
        // follow one another and the queue gets several updates.
        for (int frame = 0; frame < 4; ++frame) {
            queue.Update();
        }
    }

    TableDownloader downloader;
    // The order of these fields matters: the queue is built on the downloader, and the manager on
    // the queue and gameConfig, so they are also destroyed in the reverse order.
    QueuedFileDownloader queue{downloader};
    GameConfig gameConfig;
    TranslationManager manager{queue, ActiveBuildSettings::Load(), gameConfig};
};

TEST(TranslationVersions, AnExactClientVersionWinsOverItsPatchWildcardAndTheFirstMatchWins) {
    TranslationsDto manifest;
    // Client 1.2.3 fits all three entries and gets the first exact one. Client 1.2.4 fits only the
    // wildcard, and 1.3.0 fits none, as its minor version differs.
    manifest.translations = {{1, 2, 3, "exact"}, {1, 2, -1, "any patch"}, {1, 2, 3, "second exact"}};
    EXPECT_EQ(TranslationManager::GetTranslationVersion(1, 2, 3, manifest), "exact");
    EXPECT_EQ(TranslationManager::GetTranslationVersion(1, 2, 4, manifest), "any patch");
    EXPECT_EQ(TranslationManager::GetTranslationVersion(1, 3, 0, manifest), "");
    EXPECT_EQ(TranslationManager::GetTranslationVersion(1, 2, 3, std::nullopt), "");
}

TEST_F(Translations, ANewTableIsDownloadedKeptAndLaidOverTheTexts) {
    downloader.files["translation_versions.json"] = Manifest("v7");
    // The version is part of the file's name: "v7" in the manifest leads to translations_v7.csv.
    downloader.files["translations_v7.csv"] = "Key,English\nui/ok,Fine\n";
    std::optional<bool> answer;
    Check(true, &answer);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(manager.GetDownloadedTranslationVersion(), "v7");
    EXPECT_EQ(Localization::GetTranslation("ui/ok"), "Fine");
    EXPECT_TRUE(std::filesystem::exists(TranslationManager::GetTranslationPath()));
    EXPECT_FALSE(std::filesystem::exists(TranslationManager::GetDownloadedTranslationVersionsPath()));

    // Cleared so that the list holds the second check's requests alone.
    downloader.requested.clear();
    Check(true, &answer);
    EXPECT_EQ(downloader.requested, std::vector<std::string>{"translation_versions.json"}) << "the same version";

    // A new manager learns the version from the kept files; the queue is not updated here, so
    // nothing can have been downloaded for it.
    TranslationManager restarted(queue, ActiveBuildSettings::Load(), gameConfig);
    restarted.Load();
    EXPECT_EQ(restarted.GetDownloadedTranslationVersion(), "v7");
}

TEST_F(Translations, ATableThatCannotBeKeptAnswersFalseAndLeavesTheManifestAsItWas) {
    downloader.files["translation_versions.json"] = Manifest("v7");
    downloader.files["translations_v7.csv"] = "Key,English\nui/ok,Fine\n";
    // A folder where the table belongs makes its copy fail, as a read-only or full disk would.
    std::filesystem::create_directories(TranslationManager::GetTranslationPath() / "taken");
    std::optional<bool> answer;
    Check(true, &answer);
    // Both downloads succeed here, yet the answer is false, because it also covers keeping the
    // table.
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(std::filesystem::exists(TranslationManager::GetTranslationVersionsPath()))
        << "the manifest must not name a table that was never kept";

    TranslationManager restarted(queue, ActiveBuildSettings::Load(), gameConfig);
    restarted.Load();
    EXPECT_EQ(restarted.GetDownloadedTranslationVersion(), "");
    // The path is shared with the other tests, which could not keep their table while this folder
    // stood there.
    std::filesystem::remove_all(TranslationManager::GetTranslationPath());
}

TEST_F(Translations, AFailedDownloadAnswersFalseAndAnUndueCheckAnswersTrueWithoutDownloading) {
    std::optional<bool> answer;
    // The downloader has no files in this test, so the request for the manifest itself fails.
    Check(true, &answer);
    EXPECT_EQ(answer, false);

    downloader.requested.clear();
    // The answer turns from false to true, which shows that the callback ran. The check that
    // failed just before is enough to put this one off.
    Check(false, &answer);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(downloader.requested.empty()) << "checked within the interval";
}

TEST_F(Translations, ACheckWhileOneRunsAnswersFalseAndLeavesTheFirstCallback) {
    // This queue is updated only by hand further down, which keeps the first check under way while
    // the second is made.
    QueuedFileDownloader heldQueue(downloader);
    TranslationManager held(heldQueue, ActiveBuildSettings::Load(), gameConfig);
    std::optional<bool> first;
    std::optional<bool> second;
    held.CheckForNewVersions([&](bool done) { first = done; }, true);
    held.CheckForNewVersions([&](bool done) { second = done; }, true);
    // The second caller is answered at once, before any update of the queue.
    EXPECT_EQ(second, false);
    EXPECT_FALSE(first.has_value());
    downloader.files["translation_versions.json"] = Manifest("");
    heldQueue.Update();
    EXPECT_EQ(first, true);
}

}  // namespace
}  // namespace grix
