#include "support/tools/TestGrixServer.h"

#include <chrono>

#include "sdk/events/GameEvent.h"
#include "support/ProjectFolders.h"

namespace grix {

namespace {

LocalServer::Options TestOptions(const std::filesystem::path& folder,
                                 const std::function<void(LocalServer::Options&)>& change) {
    LocalServer::Options options{.dataFolder = folder / "server",
                                 .integrityText = GameEvent::IntegrityText(),
                                 .packageFolder = ProjectFolders::Build() / "package",
                                 .pollLimit = std::chrono::seconds(2),
                                 .allowCheats = true};
    if (change) {
        change(options);
    }
    return options;
}

}  // namespace

TestGrixServer::TestGrixServer() : TestGrixServer(nullptr) {}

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
    server.reset();
    options.allowCheats = false;
    options.port = port;
    server = std::make_unique<LocalServer>(options);
    port = server->Start();
}

}  // namespace grix
