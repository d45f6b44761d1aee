#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "common/Command.h"
#include "content/GameConfig.h"
#include "content/items/ItemValueConfigDtoLoader.h"
#include "content/loading/ContentCheck.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/ConsoleLogAppender.h"
#include "core/logging/ZTLogger.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"

namespace grix {
namespace {

/// The built-in config, in the resources of the package.
constexpr std::string_view kBuiltInConfig = "GameConfig/GameConfigs/GameConfig";

/// Counts the faults that the load logs, and shows them.
class FaultCounter : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override {
        if (logType == ZTLogType::Error || logType == ZTLogType::Assert || logType == ZTLogType::Exception) {
            ++faults;
            console.Log(message, stackTrace, logType, category, topic);
        } else if (logType == ZTLogType::Warning) {
            ++warnings;
            console.Log(message, stackTrace, logType, category, topic);
        }
    }

    std::atomic<int> faults = 0;
    std::atomic<int> warnings = 0;

private:
    ConsoleLogAppender console;
};

/// Loads the built-in content, or a game-config message from a file, as the game does, and reports each fault.
class Content : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("file", file, "A game-config message; the content built into the package when left out")
            ->check(CLI::ExistingFile);
    }

    int Run() override {
        auto counter = std::make_shared<FaultCounter>();
        ZTLogger::SetLogger(std::make_shared<Logger>(counter, "content"));

        const std::optional<std::string> json = ReadMessage();
        if (!json) {
            ZTLogger::LogError("The package has no built-in game config {}", kBuiltInConfig);
        } else {
            Check(*json);
        }

        ZTLogger::SetLogger(nullptr);
        fmt::print("{} faults, {} warnings\n", counter->faults.load(), counter->warnings.load());
        return counter->faults == 0 ? 0 : 1;
    }

private:
    std::optional<std::string> ReadMessage() const {
        engine::Assets::Mount(engine::AppFolders::Package());
        if (!file.empty()) {
            return ZTFileUtil::ReadAllText(file);
        }
        return engine::Resources::ReadText(kBuiltInConfig);
    }

    static void Check(const std::string& json) {
        std::shared_ptr<const ItemValueConfigDto> itemValues;
        if (auto values = ItemValueConfigDtoLoader::Load()) {
            itemValues = std::make_shared<const ItemValueConfigDto>(std::move(*values));
        } else {
            ZTLogger::LogError("The package has no item values {}", ItemValueConfigDtoLoader::filename);
        }

        GameConfig gameConfig;
        if (ContentCheck::Load(gameConfig, json, itemValues)) {
            for (const std::string& line : ContentCheck::Describe(gameConfig)) {
                fmt::print("{}\n", line);
            }
        }
    }

    std::string file;
};

const SubCommand<Content> content("content",
                                  "Loads the built-in game config, or that of a file, and reports what it holds and "
                                  "each fault");

}  // namespace
}  // namespace grix
