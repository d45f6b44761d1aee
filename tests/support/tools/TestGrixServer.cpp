#include "support/tools/TestGrixServer.h"

#include <chrono>

#include "sdk/events/GameEvent.h"
#include "support/ProjectFolders.h"

namespace grix {

TestGrixServer::TestGrixServer()
    : previous(std::filesystem::current_path()),
      server(LocalServer::Options{.dataFolder = folder.Path() / "server",
                                  .integrityText = GameEvent::IntegrityText(),
                                  .packageFolder = ProjectFolders::Build() / "package",
                                  .pollLimit = std::chrono::seconds(2),
                                  .allowCheats = true}) {
    std::filesystem::current_path(folder.Path());
    server.Start();
}

TestGrixServer::~TestGrixServer() {
    server.Stop();
    std::filesystem::current_path(previous);
}

}  // namespace grix
