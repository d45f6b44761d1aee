#include <string>

#include "common/Command.h"
#include "engine/device/EditorMode.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "tools/qa/devscenes/DevSceneOpening.h"
#include "tools/qa/devscenes/DevSceneTypes.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

/// Before a developer scene has come up, or what it handed over to.
constexpr float kLoadSeconds = 60;

/// Opens a developer scene over the client's composition root, logged in to a back end, as a developer opens it in
/// place of the game's first scene, lets it run (or what it hands over to, such as a battle) and draws it to a PNG
/// file.
class DevScene : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("scene", scene, "The developer scene, as Store_test or DevLoader_Battle")->required();
        line.add_option("--out", outFile, "The PNG file to write");
        line.add_option("--size", size, "In pixels, as WxH")->capture_default_str();
        line.add_option("--seconds", seconds, "Of game time that the scene runs before the picture is taken")
            ->check(CLI::Range(0.0f, 600.0f))
            ->capture_default_str();
        line.add_option("--server", server, "The back end, as http://HOST:PORT; by default one of its own");
        line.add_flag("--editor", editor,
                      "Run as a developer's editor session, in which the hero-gear harness takes its parts straight "
                      "from the project's assets");
        line.add_flag("--verbose", verbose, "Print every line of the client's log, not only its errors");
    }

    int Run() override {
        const int width = std::stoi(size.substr(0, size.find('x')));
        const int height = std::stoi(size.substr(size.find('x') + 1));
        engine::Screen::SetSize(width, height);
        RegisterDevSceneTypes();
        engine::EditorMode::SetEnabled(editor);
        QaClient client({.server = server, .verbose = verbose});
        if (!client.Start()) {
            return 1;
        }
        const DevSceneOpening opening = DevSceneOpening::Open(scene, kLoadSeconds);
        if (!opening.CameUp()) {
            client.Print("FAULT: {}\n", opening.Describe());
            return 1;
        }
        QaClient::StepSeconds(seconds);
        if (!outFile.empty()) {
            engine::Display::Capture().SavePng(outFile);
        }
        client.Print("{}{}\n", opening.Describe(), client.ErrorCount() == 0 ? "" : ", with errors");
        return client.ErrorCount() == 0 ? 0 : 1;
    }

private:
    std::string scene;
    std::string outFile;
    std::string size = "540x960";
    float seconds = 2;
    std::string server;
    bool editor = false;
    bool verbose = false;
};

const SubCommand<DevScene> devScene("dev-scene", "Opens a developer scene over a logged-in client and draws it");

}  // namespace
}  // namespace grix
