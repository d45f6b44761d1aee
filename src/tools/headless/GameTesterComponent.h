#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace grix {

class GameTester;
struct LevelTestResult;

/// Hosts the balancing simulator: cleans the result folder, reads the run's configuration and starts the batch, and
/// keeps the text of what it has said.
class GameTesterComponent : public Component {
public:
    static constexpr std::string_view kConfigFile = "bot_run_config.json";

    /// Adds a line to the text shown, and to the log.
    void Print(std::string_view value);
    /// Cleans "tools_output" and runs the batch of the configuration file. A configuration that does not read is
    /// printed, and the simulator of an earlier run is kept.
    void Start2(const std::filesystem::path& configFile = kConfigFile);

    const std::string& Text() const { return o; }
    GameTester* GetGameTester() const { return gameTester.get(); }
    /// Each battle of the batch, for a progress line.
    std::function<void(const GameTester&, const LevelTestResult&)> onBattle;

private:
    std::string o;
    std::unique_ptr<GameTester> gameTester;
};

}  // namespace grix
