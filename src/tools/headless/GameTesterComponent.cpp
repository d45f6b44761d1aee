/*
 * Drives one run of the simulator from frame callbacks and mirrors its messages to a label and the
 * log. The first frame builds the headless globals, the next starts the batch, and later frames
 * wait for the tester to stop before printing the summary and asking the application to quit. The
 * flags inited, started and done keep these stages in order. Start2 can also be called directly,
 * in which case progress arrives through Print and onBattle.
 */
#include "tools/headless/GameTesterComponent.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Label.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/BattleFigures.h"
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

GameTesterComponent::GameTesterComponent() = default;
// Defaulted here and not in the header, because the header only forward-declares GameTester and
// destroying the unique_ptr needs the complete type.
GameTesterComponent::~GameTesterComponent() = default;

void GameTesterComponent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, output);
}

// The label gets the whole accumulated text each time, while the log gets only the new line.
void GameTesterComponent::Print(std::string_view value) {
    o += value;
    o += "\n";
    if (output) {
        output->SetText(o);
    }
    ZTLogger::Log(value, ZTLogType::Log);
}

void GameTesterComponent::OnCreate() {
    Print("Trying to exit fullscreen");
    if (engine::Display::IsOpen()) {
        engine::Display::SetFullScreen(false);
    }
}

void GameTesterComponent::OnFrame() {
    // The state is polled once a frame, so a value that is replaced before the next frame is not
    // printed.
    if (gameTester != nullptr && GameTester::debugState != previousDebugString) {
        previousDebugString = GameTester::debugState;
        Print(previousDebugString);
    }
    if (!inited) {
        Init();
        inited = true;
        return;
    }

    if (!started) {
        started = true;
        Start2();
    } else if (gameTester == nullptr) {
        Print("Failed, GameTester.RunWithConfig returned null.. or worse");
        engine::Application::Quit();
    } else if (!gameTester->IsRunning() && !done) {
        // The done flag keeps the summary from being printed again if more frames follow the call
        // to Quit.
        for (const std::string& line : gameTester->Figures().LevelLines()) {
            Print(line);
        }
        Print(gameTester->Figures().BatchLine(gameTester->GetConfig().aiDifficulty));
        Print("Done");
        engine::Application::Quit();
        done = true;
    }

    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        Print("Restart");
        // Clearing the flag makes the next frame call Start2 again; the globals built by Init are
        // kept.
        started = false;
    }
}

void GameTesterComponent::Init() {
    const std::optional<std::string> variation = engine::CommandLine::ValueOf(kVariationOption);
    if (variation && variation->empty()) {
        Print(fmt::format("{} needs a value; the game config is played without a variation", kVariationOption));
        HeadlessGlobals::GetHeadless();
        return;
    }
    if (variation) {
        Print(fmt::format("GameConfig Variation: {}", *variation));
    }
    HeadlessGlobals::GetHeadless(variation);
}

void GameTesterComponent::Start2(const std::filesystem::path& configFile) {
    Print("Cleaning tools_ouput folder");
    const std::filesystem::path folder(GameTesterUtils::kOutputFolder);
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    for (const std::string_view name : kResultFiles) {
        // Removing a file that is not there is no error, and the error_code overload reports other
        // failures without throwing.
        std::filesystem::remove(folder / name, failure);
    }
    std::filesystem::create_directories(folder / "replays", failure);

    std::string configJson;
    try {
        configJson = ZTFileUtil::ReadAllText(configFile);
        Print("RunWithConfig");
        // This local hides the member flag of the same name. The member gameTester is assigned
        // only after RunWithConfig has returned, so an exception leaves the earlier tester in
        // place, and the callback uses the tester it is handed.
        std::unique_ptr<GameTester> started =
            GameTester::RunWithConfig(configJson, [this](const GameTester& tester, const LevelTestResult& result) {
                Print(BatchFigures::BattleLine(tester.BattlesPlayed(), result));
                if (onBattle) {
                    onBattle(tester, result);
                }
            });
        gameTester = std::move(started);
    } catch (const std::exception& error) {
        Print(error.what());
    }
}

}  // namespace grix
