/*
 * Starts a client in its sample mode and hands it to ScreenShots together with the output folder
 * and the name filter, which pass through as they were typed. The exit code is 1 when the client
 * does not start or when ScreenShots returns anything but 0.
 */
#include <filesystem>
#include <string>

#include "common/Command.h"
#include "sdk/services/IServiceEndpointData.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenShots.h"

namespace grix {
namespace {

/// Renders every registered screen in its sample state, at the sizes of a phone and of a tablet.
class Screens : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--out", outFolder, "The folder of the PNG files, one a screen and size")->required();
        line.add_option("--only", only,
                        "Only the screens whose name starts so, or with one of several prefixes apart by commas");
        line.add_option("--server", server, "The back end, as http://HOST:PORT; without it, a grix-server of its own")
            ->type_name("URL")
            ->check([](const std::string& url) {
                // An empty string accepts the value and any other text refuses it with that
                // message. Writing std::string() also settles the type of the conditional, to
                // which the literal is then converted.
                return SingleServerEndpointData::IsAllowedServerUrl(url)
                           ? std::string()
                           : "The back end must be reached over https, or over http on this machine";
            });
        line.add_flag("--verbose", verbose, "Print every line of the client's log, not only its errors");
    }

    int Run() override {
        // The game itself is not asked for here, and Run does not wait for the map before the
        // pictures are taken.
        QaClient client({.server = server, .forSamples = true, .verbose = verbose});
        if (!client.Start()) {
            return 1;
        }
        return ScreenShots(client, {.outFolder = outFolder, .only = only}).Run() == 0 ? 0 : 1;
    }

private:
    std::string outFolder;
    std::string only;
    // Stays empty unless --server is given, and is handed to the client either way.
    std::string server;
    bool verbose = false;
};

const SubCommand<Screens> screens("screens",
                                  "Renders every declared screen in a sample state from the sample content, one PNG "
                                  "a screen at 540x960 and at 768x1024; fails on a screen that cannot be shown or "
                                  "that logs an error");

}  // namespace
}  // namespace grix
