// Damaged files on the client's side: the player stays on their own account and loses nothing that can be kept.

#include <filesystem>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "core/files/PathHelper.h"
#include "core/files/SaveLoad.h"
#include "engine/device/DeviceClock.h"
#include "sdk/login/InstallIdManager.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/login/UserData.h"
#include "server/LocalServer.h"
#include "server/ServerTestClient.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

using namespace servertest;
namespace fs = std::filesystem;

constexpr const char* kUserDataFile = "test_user_data.json";
// The second byte is zero, so read as a C string this would be one byte long. Users pass sizeof
// minus 1, which gives all 14 bytes without the terminator.
constexpr char kGarbage[] = "\x8F\x00\xFF garbage \x01\x02";

// Each test gets its own server, while the clients it creates one after the other share one data
// folder. A test damages files between two clients and sees what the next one makes of them.
class ClientFilesTest : public testing::Test {
protected:
    void SetUp() override {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        port = server.Start();
    }

    /// Starts a client on the data folder as a restarted game does, and steps it until it has logged in.
    bool LogsIn(TestSdkClient& client) {
        // Api().Update() is called in the condition, so it runs each time the condition is
        // checked. The result is false when the limit passes first, which the tests of a refused
        // login expect.
        return TestSdkClient::StepUntil(
            [&] {
                client.Api().Update();
                return client.Api().IsConnected();
            },
            60);
    }

    /// A player who has played: registered, with an event answered, and the files of that.
    std::string NewPlayer() {
        // The client lives only in this function, so its files are left with no client running on
        // them when the caller damages them.
        TestSdkClient client(server.Url());
        EXPECT_TRUE(LogsIn(client));
        client.Api().SendGameEvent(FtueStep("step-1", "intro"), true);
        EXPECT_TRUE(TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return client.Api().GetGameEventQueueSize() == 0;
        }));
        return client.Api().GetLoginUser().userId;
    }

    static bool Exists(const std::string& name) { return fs::exists(PathHelper::GetPersistentDataPath() / name); }

    // Declared before the server, whose options are made from it, and therefore also destroyed
    // after it.
    TempFolder serverFolder;
    LocalServer server{TestOptions(serverFolder)};
    int port = 0;
};

TEST_F(ClientFilesTest, ADamagedUserDataFileLeavesThePlayerOnTheirOwnAccount) {
    TestLog::AllowErrors("user data");
    TestLog::AllowErrors("Failed to deserialize object");
    const std::string userId = NewPlayer();
    const std::string whole = SaveLoad::Load(kUserDataFile).value();
    std::string flipped = whole;
    // Changes every seventh byte, starting with the first. The XOR value is not zero, so each of
    // them really differs: an opening brace, 0x7B, becomes 0x21, an exclamation mark.
    for (size_t at = 0; at < flipped.size(); at += 7) {
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
    }
    // Valid JSON that holds no user is as damaged as a cut file; so is a folder in the file's place (no text).
    const struct {
        const char* name;
        std::optional<std::string> text;
    } damages[] = {
        {"empty", ""},
        {"cut", whole.substr(0, whole.size() / 2)},
        {"flipped bytes", flipped},
        {"garbage", std::string(kGarbage, sizeof kGarbage - 1)},
        {"an empty object", "{}"},
        {"a null user id", R"({"userId":null})"},
        {"another key", R"({"user":"x"})"},
        {"a number for the user id", R"({"userId":12345})"},
        {"a list", "[]"},
        {"a folder", std::nullopt},
    };
    int setAside = 0;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        if (damage.text) {
            SaveLoad::SaveString(kUserDataFile, *damage.text);
        } else {
            // The file has to go first, because a directory cannot be created under a name that a
            // file holds. The inner folder is the mark by which the moved folder is recognised
            // below.
            fs::remove(PathHelper::GetPersistentDataPath() / kUserDataFile);
            fs::create_directories(PathHelper::GetPersistentDataPath() / kUserDataFile / "inside");
        }
        TestSdkClient client(server.Url());
        ASSERT_TRUE(LogsIn(client));
        EXPECT_EQ(client.Api().GetLoginUser().userId, userId);
        // The damaged file is kept, not overwritten by the save that followed the login.
        ++setAside;
        // The first file set aside has no number and later ones count from 2:
        // test_user_data.json.corrupt, then test_user_data.json.2.corrupt, up to 10 for the
        // folder. Earlier ones are thus never replaced, and the order of the damages matters to
        // the names.
        const std::string kept = setAside == 1 ? std::string(kUserDataFile) + ".corrupt"
                                               : fmt::format("{}.{}.corrupt", kUserDataFile, setAside);
        if (damage.text) {
            EXPECT_EQ(SaveLoad::Load(kept), *damage.text);
        } else {
            EXPECT_TRUE(fs::is_directory(PathHelper::GetPersistentDataPath() / kept / "inside"));
        }
        // The login has to leave a readable file again, which is also what the next round starts
        // from.
        ASSERT_TRUE(SaveLoad::LoadJson<UserData>(kUserDataFile).has_value());
    }

    // Nothing else names the user, yet the damaged text still does.
    SaveLoad::Delete(userId + "_game_event_queue.json");
    // The cut falls 40 characters after the start of the key, which leaves the key and the text
    // that follows it. A longer id could be cut through here and would need a larger number.
    SaveLoad::SaveString(kUserDataFile, whole.substr(0, whole.find("userId") + 40));
    TestSdkClient client(server.Url());
    ASSERT_TRUE(LogsIn(client));
    EXPECT_EQ(client.Api().GetLoginUser().userId, userId);
}

TEST_F(ClientFilesTest, AUserDataFileThatNamesNobodyRegistersNoOneUntilThePlayerIsTold) {
    TestLog::AllowErrors("user data");
    TestLog::AllowErrors("Failed to deserialize object");
    const std::string userId = NewPlayer();
    // The queue file has the user id in its name, so it would still tell whose account this is.
    SaveLoad::Delete(userId + "_game_event_queue.json");
    // Unlike the cut in the test before, this one ends inside the key, so there is no id left to
    // find in the text.
    SaveLoad::SaveString(kUserDataFile, "{\"use");

    TestSdkClient client(server.Url());
    std::vector<std::string> heard;
    Tracked listener;
    client.Api().onConnectCompleted.Subscribe(
        &listener, [&heard](const MaybeError& error) { heard.push_back(error ? error->ErrorCode() : "connected"); });
    EXPECT_FALSE(LogsIn(client));
    // Compares the whole list, so a second completion during the wait would fail as well as a
    // wrong code.
    EXPECT_EQ(heard, std::vector<std::string>{ErrorCodes::user_data_unreadable});
    EXPECT_TRUE(Exists(std::string(kUserDataFile) + ".corrupt"));

    // Once the player has read it, as the game's popup answers, a new user is made.
    client.Api().Debug_LogOut();
    client.Api().Debug_RegisterNewUser();
    ASSERT_TRUE(LogsIn(client));
    EXPECT_NE(client.Api().GetLoginUser().userId, userId);
}

TEST_F(ClientFilesTest, OneDamagedCredentialFileLosesNeitherTheAccountNorWhatWasQueuedOffline) {
    TestLog::AllowErrors("secure_storage");
    TestLog::AllowErrors("Failed to deserialize object");
    const std::string userId = NewPlayer();
    int stepNumber = 0;
    // The second round damages the other file, so it passes only if the first round left
    // secure_storage.json usable again. Otherwise both copies would be lost and the login refused.
    for (const char* damaged : {"secure_storage.json", "secure_storage_copy.json"}) {
        SCOPED_TRACE(damaged);
        // Played offline: the event waits in its queue, which is sealed with a key that the credential files hold.
        const std::string step = fmt::format("offline-{}", ++stepNumber);
        {
            // The block ends this client before the file is damaged, so it cannot write the
            // credentials again afterwards. The stepped second gives it time with a server that it
            // cannot reach.
            TestSdkClient offline(RefusingUrl());
            offline.Api().SendGameEvent(FtueStep(step, step), true);
            TestSdkClient::StepSeconds(1);
        }
        SaveLoad::SaveString(damaged, "{\"test.clientSecret\":\"cut");

        TestSdkClient client(server.Url());
        ASSERT_TRUE(LogsIn(client));
        EXPECT_EQ(client.Api().GetLoginUser().userId, userId);
        ASSERT_TRUE(TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return client.Api().GetGameEventQueueSize() == 0;
        }));
        // Asks the server itself, using the session of the client that is still logged in. An
        // empty queue alone would not show that the step arrived, since a dropped event leaves it
        // empty too.
        RawClient raw(port);
        const Login login{userId, SessionHandler::SessionId()};
        EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::Contains(step));
        EXPECT_TRUE(Exists(std::string(damaged) + ".corrupt"));
    }
}

TEST_F(ClientFilesTest, ARefusedSecretIsSaidOnceAndNotTriedAgainAndAgain) {
    TestLog::AllowErrors("secure_storage");
    TestLog::AllowErrors("refused the saved secret");
    TestLog::AllowErrors("invalid_secret");
    const std::string userId = NewPlayer();
    // Both copies of the credentials damaged: the secret is gone.
    SaveLoad::SaveString("secure_storage.json", "{\"test.clientSecret\":\"cut");
    SaveLoad::SaveString("secure_storage_copy.json", "{\"test.clientSecret\":\"cut");

    TestSdkClient client(server.Url());
    std::vector<std::string> heard;
    Tracked listener;
    client.Api().onConnectCompleted.Subscribe(
        &listener, [&heard](const MaybeError& error) { heard.push_back(error ? error->ErrorCode() : "connected"); });
    EXPECT_FALSE(LogsIn(client));
    // One entry after the full wait means one refusal: a client that kept trying would have added
    // the same code again.
    EXPECT_EQ(heard, std::vector<std::string>{ErrorCodes::invalid_secret});
    EXPECT_TRUE(Exists("secure_storage.json.corrupt"));
    // The semicolon right after the id makes sure that the id is logged whole.
    EXPECT_TRUE(TestLog::Contains("refused the saved secret of user " + userId + ";")) << "the log names the user";
}

TEST_F(ClientFilesTest, ADamagedEventQueueIsSetAsideNotSavedOver) {
    TestLog::AllowErrors("game_event_queue.json");
    TestLog::AllowErrors("Failed to deserialize object");
    const std::string userId = NewPlayer();
    const std::string queueFile = userId + "_game_event_queue.json";
    // Ends in the middle of the event type, so the text does not parse, yet it still shows the id
    // of an event that was never sent.
    const std::string damaged = R"({"gameEvents":[{"eventId":"unsent-1","gameEventType":"COMPLETE_FTUE_ST)";
    SaveLoad::SaveString(queueFile, damaged);

    TestSdkClient client(server.Url());
    ASSERT_TRUE(LogsIn(client));
    // A new event makes the client use its queue again, which is when the damaged file could be
    // saved over.
    client.Api().SendGameEvent(FtueStep("step-2", "second"), true);
    ASSERT_TRUE(TestSdkClient::StepUntil([&] {
        client.Api().Update();
        return client.Api().GetGameEventQueueSize() == 0;
    }));
    EXPECT_EQ(SaveLoad::Load(queueFile + ".corrupt"), damaged);
}

TEST_F(ClientFilesTest, AnInstallIdFileThatHoldsNoIdIsReplaced) {
    // Twenty mebibytes of one character, so the size of the file is tested as well as its content.
    const std::string garbage(20 * 1024 * 1024, '\x7F');
    SaveLoad::SaveString("installid", garbage);
    // The manager is a single instance, so without the reset it could answer with an id it already
    // holds instead of reading the file.
    InstallIdManager::ResetForTests();
    const std::string id = InstallIdManager::Instance().InstallId();
    EXPECT_TRUE(InstallIdManager::IsValidInstallId(id));
    // The new id has to be on disk too, or the next start would make yet another one.
    EXPECT_EQ(SaveLoad::Load("installid"), id);
    EXPECT_FALSE(TestLog::Contains(garbage.substr(0, 64)));
    for (const char* text : {"", "a b", "../x", "id\n"}) {
        EXPECT_FALSE(InstallIdManager::IsValidInstallId(text)) << text;
    }
    EXPECT_TRUE(InstallIdManager::IsValidInstallId("0f8fad5b-d9cb-469f-a165-70867728950e"));
    // Later tests in the same process are not to inherit the id made here.
    InstallIdManager::ResetForTests();
}

}  // namespace
}  // namespace grix
