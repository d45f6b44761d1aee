/*
 * Runs a LocalServer on a temporary folder and reads players' records back from it over HTTP. The
 * options stay a member, so that a restart serves the same data with only the cheats and the port
 * changed. The working folder belongs to the whole process, so servers whose lives overlap must be
 * destroyed in reverse order.
 */
#include "support/tools/TestGrixServer.h"

#include <chrono>

#include <gtest/gtest.h>
#include <httplib.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "sdk/events/GameEvent.h"
#include "services/AdminService.h"
#include "support/ProjectFolders.h"

namespace grix {

namespace {

/// The developers' key of the test's back ends, which only they know.
constexpr const char* kAdminKey = "test-admin";

/// What the admin route's answer holds: the player's stored record.
struct StoredHeroState {
    PlayerStateDto heroState;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, heroState); }
};

LocalServer::Options TestOptions(const std::filesystem::path& folder,
                                 const std::function<void(LocalServer::Options&)>& change) {
    LocalServer::Options options{.dataFolder = folder / "server",
                                 .integrityText = GameEvent::IntegrityText(),
                                 .adminKey = kAdminKey,
                                 .packageFolder = ProjectFolders::Build() / "package",
                                 .pollLimit = std::chrono::seconds(2),
                                 .allowCheats = true};
    // The change comes last and can override every default above. An empty function, as the
    // default constructor passes, leaves them as they are.
    if (change) {
        change(options);
    }
    return options;
}

}  // namespace

TestGrixServer::TestGrixServer() : TestGrixServer(nullptr) {}

// Members are made in their declared order: the folder, whose path the options need, then the
// previous working folder, read before the body changes it.
TestGrixServer::TestGrixServer(const std::function<void(LocalServer::Options&)>& change)
    : previous(std::filesystem::current_path()),
      options(TestOptions(folder.Path(), change)),
      server(std::make_unique<LocalServer>(options)) {
    std::filesystem::current_path(folder.Path());
    port = server->Start();
}

TestGrixServer::~TestGrixServer() {
    server->Stop();
    std::filesystem::current_path(previous);
}

void TestGrixServer::RestartWithoutCheats() {
    server->Stop();
    // The old server is destroyed before the new one is made, so that the two never share the data
    // folder. The port from the first start keeps the URL that clients already hold.
    server.reset();
    options.allowCheats = false;
    options.port = port;
    server = std::make_unique<LocalServer>(options);
    port = server->Start();
}

std::optional<PlayerStateDto> TestGrixServer::StoredPlayer(const std::string& userId) const {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Get("/getHeroStateRaw/userId/" + userId,
                                   httplib::Headers{{"Authorization", std::string("Basic ") + kAdminKey}});
    if (!answer || answer->status != 200) {
        ADD_FAILURE() << "the back end gave no record of " << userId << ": "
                      << (answer ? answer->body : httplib::to_string(answer.error()));
        return std::nullopt;
    }
    try {
        const auto raw = FromJson<GetHeroStateResponseDto>(answer->body);
        // The record is wrapped twice: the answer's raw text is a JSON string, whose content is in
        // turn the JSON of the stored state. A fault in any of the three parses ends in the catch
        // below.
        return FromJson<StoredHeroState>(FromJson<std::string>(raw.eventResponseDataRaw.text)).heroState;
    } catch (const std::exception& fault) {
        ADD_FAILURE() << "the back end's record of " << userId << " could not be read: " << fault.what();
        return std::nullopt;
    }
}

}  // namespace grix
