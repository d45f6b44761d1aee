#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "messages/state/PlayerStateDto.h"
#include "server/LocalServer.h"
#include "support/TempFolder.h"

namespace grix {

/// A grix-server of the test's own, with the package's content, cheats allowed and long polls cut short, in a
/// temporary folder that is also the working folder while it lives, so that what the client and the tools write lands
/// there too. It stops, and the working folder goes back, as it is destroyed, also after a failed assertion: make the
/// clients within its life.
class TestGrixServer {
public:
    TestGrixServer();
    /// With its options changed first, as a test of what the client does with a back end that refuses or delays.
    explicit TestGrixServer(const std::function<void(LocalServer::Options&)>& change);
    ~TestGrixServer();
    TestGrixServer(const TestGrixServer&) = delete;
    TestGrixServer& operator=(const TestGrixServer&) = delete;

    /// Stopped and started again on its data and port with cheats refused, as the players' back end serves the
    /// player that a developer's back end set up: what the client sends from then on is checked as on the players'.
    void RestartWithoutCheats();

    std::string Url() const { return server->Url(); }
    /// The loopback port it serves on, for a raw client of its own.
    int Port() const { return port; }
    const std::filesystem::path& Folder() const { return folder.Path(); }
    /// The next `count` game events of the type refused before they are applied, as a back end that turns them down.
    void RefuseNext(const std::string& gameEventType, int count) { server->RefuseNext(gameEventType, count); }
    /// The player's record as the back end keeps it, read through the developers' admin route (a back end with
    /// cheats allowed); none when it does not answer with one, which fails the test.
    std::optional<PlayerStateDto> StoredPlayer(const std::string& userId) const;

private:
    TempFolder folder;
    std::filesystem::path previous;
    LocalServer::Options options;
    std::unique_ptr<LocalServer> server;
    int port = 0;
};

}  // namespace grix
