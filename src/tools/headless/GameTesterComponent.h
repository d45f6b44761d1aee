#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GameTester;
struct LevelTestResult;

/// Hosts the balancing simulator in the desktop tool scene: cleans the result folder, reads the run's configuration
/// from the working folder and starts the batch, shows what it says and what the simulator is setting up, a line for
/// each battle and the batch's summary, and quits the application once the batch is over. R starts a new run. Also
/// usable on its own, without a scene.
class GameTesterComponent : public Component {
public:
    static constexpr std::string_view kConfigFile = "bot_run_config.json";
    static constexpr std::string_view kVariationOption = "-gameConfigVariation";

    GameTesterComponent();
    ~GameTesterComponent() override;

    void Describe(Archive& archive) override;

    /// Adds a line to the text shown, and to the log.
    void Print(std::string_view value);
    /// Cleans "tools_output" and runs the batch of the configuration file. A configuration that does not read is
    /// printed, and the simulator of an earlier run is kept.
    void Start2(const std::filesystem::path& configFile = kConfigFile);

    const std::string& Text() const { return o; }
    GameTester* GetGameTester() const { return gameTester.get(); }
    /// Each battle of the batch, after its line has been printed.
    std::function<void(const GameTester&, const LevelTestResult&)> onBattle;

    /// The scene's text, where what is printed shows.
    OptionalRef<engine::Label> output;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    /// Builds the root without views, with the game-config variation of the command line.
    void Init();

    std::string o;
    std::unique_ptr<GameTester> gameTester;
    bool started = false;
    bool inited = false;
    bool done = false;
    std::string previousDebugString;
};

}  // namespace grix
