#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "HeadlessRun.h"
#include "app/AppTypes.h"
#include "base/Require.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "common/Command.h"
#include "content/GameConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/Logger.h"
#include "core/logging/ZTLogger.h"
#include "core/text/Localization.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/effects/EffectPool.h"
#include "progress/encounters/Encounter.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/GameModeEncounters.h"
#include "tools/qa/shown/ShownBattle.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int kTeamPower = 5000;
/// Longer than the delays with which views hand their effects back.
constexpr float kSettleSeconds = 3;

/// A log that counts the errors, except the wrong guess of a killing blow, which the views heal themselves.
class OnScreenLog : public HeadlessLog {
public:
    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override {
        if (message.find("queued facedamage mismatch") != std::string_view::npos) {
            return;
        }
        HeadlessLog::Log(message, stackTrace, logType, category, topic);
    }
};

struct Battle {
    std::string name;
    std::shared_ptr<Encounter> encounter;
};

/// Plays every campaign level and every boss on screen with all views, by the bot on both sides: the first battle
/// is restarted and the second quit while a skill runs. Then it plays one battle many times in a row and fails when
/// nodes, textures or subscriptions have grown since the first of them, or when anything logged an error.
class PlayOnScreen : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--soak", soak, "How many battles the soak plays in a row")->capture_default_str();
        line.add_option("--only", only, "Play only the locations, or the levels, whose id starts so");
        line.add_option("--max-seconds", maxSeconds, "Of play for one battle before it counts as stuck")
            ->capture_default_str();
    }

    int Run() override {
        auto log = std::make_shared<OnScreenLog>();
        ZTLogger::SetLogger(std::make_shared<Logger>(log, "play-on-screen"));
        const int sink = engine::EngineLog::AddSink([log](const engine::LogMessage& message) {
            log->errors += message.severity >= engine::LogSeverity::Error;
        });
        engine::Assets::Mount(engine::AppFolders::Package());
        RegisterClientTypes();
        GrixAssets::InitHeadless();
        Localization::LoadBuiltIn();
        engine::Display::OpenOffscreen();
        const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
        if (globals.gameConfig == nullptr || globals.universe == nullptr || globals.userProgressionData == nullptr) {
            fmt::print(stderr, "the package has no content to play with\n");
            return 1;
        }

        // The menus on their canvas, for the dialogs of the bosses' cut scenes.
        const MenuSetup& menuSetup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
        MenuCanvas& menuCanvas =
            Required(engine::Instantiate(Required(menuSetup.canvas.Get())).GetComponent<MenuCanvas>());
        menus = std::make_unique<MenuSystems>(menuSetup, menuCanvas, *globals.gameConfig, globals.settings);

        Node& cameraNode = Node::Create("Camera");
        cameraNode.SetTag("MainCamera");
        GameCameraMover mover(&cameraNode.AddComponent<engine::Camera>(), Curve::Linear(0, 0, 1, 1),
                              Curve::Linear(0, 0, 1, 1), Vector3(0, 45, -28));
        mover.InstaFocus(Vector3(0), 55);

        int failed = 0;
        const std::vector<Battle> battles = Battles(globals);
        for (size_t index = 0; index < battles.size(); ++index) {
            const Battle& battle = battles[index];
            const int errorsBefore = log->errors;
            const std::string outcome = Play(globals, battle, mover, static_cast<int>(index));
            const bool ok = outcome.starts_with("ended") && log->errors == errorsBefore;
            failed += ok ? 0 : 1;
            fmt::print("[{}/{}] {}: {}{}\n", index + 1, battles.size(), battle.name, outcome,
                       log->errors == errorsBefore ? "" : fmt::format(", {} errors", log->errors - errorsBefore));
            std::fflush(stdout);
        }

        if (soak > 0 && !battles.empty()) {
            SceneCounts first;
            for (int round = 0; round < soak; ++round) {
                {
                    ShownBattle shown(globals, battles[0].encounter, mover, 100 + round);
                    PlayToEnd(shown);
                }
                // Ended views hand their effects back after a delay, the pool keeps what the last battle happened to
                // use, and what the battle destroyed goes at the end of the frame.
                engine::FrameLoop::StepSeconds(kSettleSeconds);
                EffectPool::Clear();
                engine::FrameLoop::Step(1.0f / 60);
                if (round == 0) {
                    first = SceneCounts::Now();
                }
            }
            const SceneCounts last = SceneCounts::Now();
            const bool same = first == last;
            failed += same ? 0 : 1;
            fmt::print("soak of {} battles: after the first {}, after the last {}{}\n", soak, first.Describe(),
                       last.Describe(), same ? "" : ": they differ");
        }

        fmt::print("{} battles, {} errors, {} failed\n", battles.size(), log->errors.load(), failed);
        cameraNode.Destroy();
        menus.reset();
        menuCanvas.GetNode().Destroy();
        engine::FrameLoop::Reset();
        HeadlessGlobals::Reset();
        engine::EngineLog::RemoveSink(sink);
        ZTLogger::SetLogger(nullptr);
        return failed == 0 && log->errors == 0 ? 0 : 1;
    }

private:
    std::vector<Battle> Battles(const HeadlessGlobals& globals) const {
        std::vector<Battle> battles;
        const GameConfig& content = *globals.gameConfig;
        const auto add = [&](const LocationConfig& location) {
            for (int encounter = 0; encounter < location.GetNumEncounters(); ++encounter) {
                const std::shared_ptr<const EncounterConfig> config = location.GetEncounterInData(encounter);
                const bool chosen =
                    location.id.starts_with(only) || (config != nullptr && config->levelId.starts_with(only));
                // The integration tests' level has empty boards that its tests fill: no bot can play it.
                const bool forTests = config != nullptr && config->levelId.starts_with("integration_tests");
                if (!chosen || forTests) {
                    continue;
                }
                BotEncounter made = GameModeEncounters::MakeAt(location, encounter, kTeamPower, content);
                if (made.encounter != nullptr) {
                    battles.push_back({fmt::format("{} #{}", location.id, encounter), made.encounter});
                }
            }
        };
        for (int world = 1; world <= 9; ++world) {
            for (int number = 1; number <= 99; ++number) {
                const std::string id = fmt::format("world{}_ms_{:04}", world, number * 10);
                const LocationConfig* location = content.GetLocation(id, false);
                if (location != nullptr) {
                    add(*location);
                }
            }
        }
        // The developers' bosses share one location with the developers' other levels: each location is played once.
        std::set<const LocationConfig*> devLocations;
        for (const char* boss :
             {"dev_boss_deep_kraken", "dev_boss_devourer", "dev_boss_forge_giant", "dev_boss_heart_eater"}) {
            const LocationConfig* location = content.GetDevLocationFromLevel(boss);
            if (location != nullptr && devLocations.insert(location).second) {
                add(*location);
            }
        }
        return battles;
    }

    /// "ended" and the result, or why not.
    std::string Play(const HeadlessGlobals& globals, const Battle& battle, GameCameraMover& mover, int index) const {
        auto shown = std::make_unique<ShownBattle>(globals, battle.encounter, mover, 7 + index, menus.get());
        if (index <= 1) {
            // In the middle of a skill: the first battle starts again, the second is given up.
            const int frames = WaitForSkill(*shown);
            if (frames < 0) {
                return "no skill ran";
            }
            if (index == 0) {
                shown.reset();
                shown = std::make_unique<ShownBattle>(globals, battle.encounter, mover, 8 + index, menus.get());
            } else {
                shown->Quit();
            }
        }
        const int frames = PlayToEnd(*shown);
        if (!shown->IsOver()) {
            return fmt::format("stuck after {} s", frames / 60);
        }
        const char* restarted = index == 0 ? " after a restart" : index == 1 ? " after a quit" : "";
        // A boss's intro plays before the battle, and its outro after a victory.
        const BattleConfig& config = *shown->Logic().battleConfig;
        if (config.showBossIntro && !shown->PlayedBossIntro()) {
            return "no boss intro played";
        }
        const bool outroDue = config.showBossOutro && *shown->Result() == ResultType::Victory;
        if (outroDue && !shown->PlayedBossOutro()) {
            return "no boss outro played";
        }
        const char* cutScenes = outroDue               ? " with the boss's intro and outro"
                                : config.showBossIntro ? " with the boss's intro"
                                                       : "";
        return fmt::format("ended in {}{}{} after {} s", ResultTypeName(*shown->Result()), restarted, cutScenes,
                           frames / 60);
    }

    int WaitForSkill(ShownBattle& shown) const {
        for (int frame = 0; frame < maxSeconds * 60 && !shown.IsOver(); ++frame) {
            shown.Frame();
            if (shown.AreSkillsRunning()) {
                return frame;
            }
        }
        return -1;
    }

    int PlayToEnd(ShownBattle& shown) const {
        int frame = 0;
        for (; frame < maxSeconds * 60 && !shown.IsOver(); ++frame) {
            shown.Frame();
        }
        return frame;
    }

    static std::string ResultTypeName(ResultType result) {
        return result == ResultType::Victory ? "victory" : result == ResultType::Defeat ? "defeat" : "another result";
    }

    std::unique_ptr<MenuSystems> menus;
    int soak = 50;
    std::string only;
    int maxSeconds = 900;
};

const SubCommand<PlayOnScreen> playOnScreen("play-on-screen",
                                            "Plays every campaign level and boss on screen by the bot, with a restart "
                                            "and a quit in the middle of a skill, then a soak of battles in a row");

}  // namespace
}  // namespace grix
