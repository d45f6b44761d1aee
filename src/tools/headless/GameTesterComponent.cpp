#include "tools/headless/GameTesterComponent.h"

#include "core/files/ZTFileUtil.h"
#include "core/logging/ZTLogger.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterUtils.h"

namespace grix {
namespace {

/// What a run writes, removed before the next.
constexpr std::string_view kResultFiles[] = {
    "game_tester_results.csv",
    "level_powers.csv",
    "level_power_contributions.csv",
    "treasure_caves_scaling.csv",
    "crusade_level_sacrifices.csv",
    "crusade_level_scaling.csv",
    "crusade_tier_results.csv",
    "guild_boss_results.csv",
    "bot_debug.log",
    "auto_replay_nullexception.json",
    "ability_powers.csv",
    "boss_arena_results.csv",
    "pvp_winrate.csv",
    "validation_results.txt",
};

}  // namespace

void GameTesterComponent::Print(std::string_view value) {
    o += value;
    o += "\n";
    ZTLogger::Log(value, ZTLogType::Log);
}

void GameTesterComponent::Start2(const std::filesystem::path& configFile) {
    Print("Cleaning tools_ouput folder");
    const std::filesystem::path folder(GameTesterUtils::kOutputFolder);
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    for (const std::string_view name : kResultFiles) {
        std::filesystem::remove(folder / name, failure);
    }
    std::filesystem::create_directories(folder / "replays", failure);

    std::string configJson;
    try {
        configJson = ZTFileUtil::ReadAllText(configFile);
        Print("RunWithConfig");
        std::unique_ptr<GameTester> started = GameTester::RunWithConfig(configJson, onBattle);
        gameTester = std::move(started);
    } catch (const std::exception& error) {
        Print(error.what());
    }
}

}  // namespace grix
