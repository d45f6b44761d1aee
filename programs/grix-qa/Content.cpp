/*
 * Checks the game's content without starting the game, as the sub-command `content`. Run installs
 * a log that counts, mounts the package and reads one game-config message, from a named file or
 * from the package. Check parses that message, hands the result to Bind, which ties it to a
 * catalogue of designed assets, then validates it and prints a description. Nothing on this path
 * returns a status: problems are logged, and the counter that the logger and the engine's log
 * share decides the exit code. The logger and the sink must therefore be in place before the first
 * load.
 */
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "common/Command.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/UniverseValidator.h"
#include "content/items/ItemValueConfigDtoLoader.h"
#include "content/loading/ContentCheck.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/loading/GameConfigValidator.h"
#include "content/loading/MultiConfigLoader.h"
#include "core/assets/GrixAssets.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/ConsoleLogAppender.h"
#include "core/logging/ZTLogger.h"
#include "core/text/Localization.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/scene/EngineLog.h"
#include "progression/GlobalData.h"
#include "sdk/MultiConfigDataDto.h"

namespace grix {
namespace {

/// The built-in config, in the resources of the package.
constexpr std::string_view kBuiltInConfig = "GameConfig/GameConfigs/GameConfig";

/// Counts the faults that the load logs, and shows them.
class FaultCounter : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override {
        // Errors, asserts and exceptions weigh the same, as one fault each. Types other than these
        // and warnings are dropped, neither counted nor shown.
        if (logType == ZTLogType::Error || logType == ZTLogType::Assert || logType == ZTLogType::Exception) {
            ++faults;
            console.Log(message, stackTrace, logType, category, topic);
        } else if (logType == ZTLogType::Warning) {
            ++warnings;
            console.Log(message, stackTrace, logType, category, topic);
        }
    }

    // Public because the engine log's sink in Run adds to both counters directly, without passing
    // through Log. Being atomic, they lose no increment when messages come from several threads.
    std::atomic<int> faults = 0;
    std::atomic<int> warnings = 0;

private:
    ConsoleLogAppender console;
};

// Takes a reference, so Bind has to rule out a missing universe first. Each uniqueness check sees
// one list alone: an item and a unit with the same id do not clash here, two units do.
void ValidateCatalogue(const Universe& universe) {
    const UniverseValidator validator(universe);
    validator.ValidateUniverse();
    validator.ValidateLevelEnemyWaves(universe.levels);
    validator.ValidateUnlockProgression();
    validator.ValidateForcedLineups();
    UniverseValidator::ValidateSkillStrings(universe.units);
    UniverseValidator::ValidateUniquenessInList<Item, std::string>(
        universe.items, [](const Item& item) { return item.id; }, "id");
    UniverseValidator::ValidateUniquenessInList<UnitType, std::string>(
        universe.units, [](const UnitType& unit) { return unit.data.id; }, "id");
    UniverseValidator::ValidateUniquenessInList<Location, std::string>(
        universe.locations, [](const Location& location) { return location.id; }, "id");
    UniverseValidator::ValidateUniquenessInList<Level, std::string>(
        universe.levels, [](const Level& level) { return level.data.id; }, "id");
}

/// Loads the built-in content, or a game-config message from a file, as the game does, and reports each fault.
class Content : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("file", file, "A game-config message; the content built into the package when left out")
            ->check(CLI::ExistingFile);
        line.add_option("--catalogue", cataloguePath,
                        "The asset path of the catalogue of designed assets (a Universe or a Multiverse) to bind the "
                        "content to and to check; that of the package's global data when left out");
    }

    int Run() override {
        auto counter = std::make_shared<FaultCounter>();
        ZTLogger::SetLogger(std::make_shared<Logger>(counter, "content"));
        // The sink holds `counter` by reference, so it must be removed before Run's local goes
        // away. It only counts; printing is left to FaultCounter::Log.
        const int sink = engine::EngineLog::AddSink([&counter](const engine::LogMessage& message) {
            // Each comparison adds 1 or 0: an engine error or anything graver raises the faults by
            // one and leaves the warnings alone, and a warning does the reverse.
            counter->faults += message.severity >= engine::LogSeverity::Error;
            counter->warnings += message.severity == engine::LogSeverity::Warning;
        });

        engine::Assets::Mount(engine::AppFolders::Package());
        Localization::LoadBuiltIn();
        if (const std::optional<std::string> json = ReadMessage()) {
            Check(*json);
        } else {
            ZTLogger::LogError("The package has no built-in game config {}", kBuiltInConfig);
        }

        engine::EngineLog::RemoveSink(sink);
        ZTLogger::SetLogger(nullptr);
        fmt::print("{} faults, {} warnings\n", counter->faults.load(), counter->warnings.load());
        // Warnings never fail the run: 0 faults and 3 warnings give exit code 0, while a single
        // fault gives 1.
        return counter->faults == 0 ? 0 : 1;
    }

private:
    // Empty when the built-in config can't be read, which Run then logs as a fault.
    std::optional<std::string> ReadMessage() const {
        if (!file.empty()) {
            return ZTFileUtil::ReadAllText(file);
        }
        // The manifest is checked only when no file was named. It does not choose what is read:
        // the message comes from the fixed resource either way, and an absent manifest is passed
        // over.
        if (const std::optional<MultiConfigDataDto> manifest = MultiConfigLoader::LoadMultiConfig()) {
            MultiConfigValidator::ValidateMultiConfig(*manifest);
        }
        return engine::Resources::ReadText(kBuiltInConfig);
    }

    void Check(const std::string& json) const {
        std::shared_ptr<const ItemValueConfigDto> itemValues;
        // Missing item values count as a fault but do not end the check: the load below then gets
        // a null pointer.
        if (auto values = ItemValueConfigDtoLoader::Load()) {
            itemValues = std::make_shared<const ItemValueConfigDto>(std::move(*values));
        } else {
            ZTLogger::LogError("The package has no item values {}", ItemValueConfigDtoLoader::filename);
        }

        GameConfig gameConfig;
        // A config that did not load is neither bound, validated nor described.
        if (!ContentCheck::Load(gameConfig, json, itemValues)) {
            return;
        }
        // Bind comes before the validators because it may change the config, and they look at the
        // result. They run even when Bind finds no catalogue.
        Bind(gameConfig);
        GameConfigValidator::Validate(gameConfig);
        GameConfigLocalizationValidator::ValidateGameConfig(gameConfig);
        for (const std::string& line : ContentCheck::Describe(gameConfig)) {
            fmt::print("{}\n", line);
        }
    }

    void Bind(GameConfig& gameConfig) const {
        engine::RegisterEngineTypes();
        RegisterLogicTypes();
        const Universe* universe = nullptr;
        std::string name = cataloguePath;
        // Without a named path, a package that has no catalogue is merely reported: the line is
        // printed, not logged, so the exit code stays as it was. A named path that yields none is
        // logged as an error.
        if (cataloguePath.empty()) {
            GrixAssets::InitHeadless();
            const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
            universe =
                globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
            name = "the catalogue of the package's global data";
            if (universe == nullptr) {
                fmt::print("not bound: the package has no global data with a catalogue\n");
                return;
            }
        } else {
            const engine::DataAsset* asset = engine::Assets::Load<engine::DataAsset>(cataloguePath);
            const auto* multiverse = dynamic_cast<const Multiverse*>(asset);
            // Accepts either kind of asset and prefers the universe inside a Multiverse. A null
            // asset fails both casts, so it ends in the same error as an asset of another type.
            universe = multiverse != nullptr ? multiverse->universe : dynamic_cast<const Universe*>(asset);
            if (universe == nullptr) {
                ZTLogger::LogError("{} is no catalogue of designed assets", cataloguePath);
                return;
            }
        }

        try {
            GameConfigInitExtension::InitVisuals(gameConfig, universe);
        } catch (const std::exception& error) {
            // The exception becomes a logged fault instead of ending the run, so the catalogue,
            // which does not depend on the config, is still checked.
            ZTLogger::LogError("Failed to bind the content to {}: {}", name, error.what());
        }
        ValidateCatalogue(*universe);
        fmt::print("bound to {}\n", name);
    }

    std::string file;
    std::string cataloguePath;
};

const SubCommand<Content> content("content",
                                  "Loads the built-in game config, or that of a file, binds it to a catalogue when one "
                                  "is named, and reports what it holds and each fault");

}  // namespace
}  // namespace grix
