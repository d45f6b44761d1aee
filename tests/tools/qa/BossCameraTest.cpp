#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/LevelBackground.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/images/Image.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/Main.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/Globals.h"
#include "settings/GlobalGameData.h"
#include "support/ScreenSizes.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/Pixels.h"
#include "tools/headless/GameModeEncounters.h"

namespace grix {
namespace {

constexpr std::chrono::seconds kLoadLimit{60};
constexpr int kTeamPower = 500;
/// Of the boss camera's flight, at each size: well into it.
constexpr int kFramesIntoTheFlight = 40;

Main* CutSceneDriver() {
    Ref<Main> main = engine::Scene::FindComponent<Main>();
    return main && main->GetGameLogic() != nullptr && main->IsCutScenePlaying() ? main.Get() : nullptr;
}

/// The scene's loads run on workers, so the frames wait for them in real time.
bool StepUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + kLoadLimit;
    while (!condition() && std::chrono::steady_clock::now() < limit) {
        engine::FrameLoop::StepFrames(1);
    }
    return condition();
}

/// Where a camera of that node's name draws among the enabled cameras; -1 when none does.
int DrawingOrderOf(const std::string& name) {
    const std::vector<engine::Camera*> cameras = engine::Camera::All();
    const auto found = std::ranges::find_if(
        cameras, [&name](const engine::Camera* camera) { return camera->GetNode().Name() == name; });
    return found != cameras.end() ? static_cast<int>(found - cameras.begin()) : -1;
}

/// The pixels of two pictures of one size that differ.
int Differing(const engine::Image& first, const engine::Image& second) {
    int count = 0;
    for (size_t i = 0; i < first.Pixels().size(); ++i) {
        const engine::Color32 a = first.Pixels()[i];
        const engine::Color32 b = second.Pixels()[i];
        count += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
    }
    return count;
}

// Each world's boss is announced in the battle scene of its world through the boss's own camera, which draws after
// the game camera: both wipe what is drawn before them, so the picture is the boss camera's whole, as if the game
// camera did not draw at all.
TEST(BossCamera, TheBossIntroIsSeenThroughTheBossCameraInEveryWorldsBattleScene) {
    Globals& globals = StartOfflineClient();
    const GameConfig& content = *globals.gameConfig;
    for (const char* place :
         {"world1_ms_0060", "world2_ms_0060", "world3_ms_0060", "world4_ms_0060", "world5_ms_0060"}) {
        SCOPED_TRACE(place);
        const LocationConfig& location = Required(content.GetLocation(place));
        std::shared_ptr<Encounter> encounter = GameModeEncounters::MakeAt(location, 0, kTeamPower, content).encounter;
        encounter->autoStartFromMain = true;
        // Without its opening lines the boss's camera flies at once, towards the close-up of the boss.
        Level level = Required(encounter->level);
        level.bossIntroStartDialogs.clear();
        encounter->level = &level;
        const LevelBackground& background = Required(level.levelBackground.Get());
        GlobalGameData::LoadLevel(
            std::make_shared<StartEncounterContext>("boss-camera", 7, 11, DateTime(), std::vector<std::string>{},
                                                    std::vector<BuffConfig>{}, false),
            encounter);
        SceneLoader::LoadScene(background.levelScene, "dynamic_scenes");
        ASSERT_TRUE(StepUntil([] { return CutSceneDriver() != nullptr; })) << "the boss's intro plays";

        for (const auto [width, height] : kScreenSizes) {
            SCOPED_TRACE(fmt::format("{}x{}", width, height));
            engine::Screen::SetSize(width, height);
            engine::FrameLoop::StepFrames(kFramesIntoTheFlight);
            ASSERT_GE(DrawingOrderOf("BossCamera"), 0);
            engine::Camera& game = Required(engine::Camera::Main());
            const engine::Image shown = Pixels::Capture();
            game.SetEnabled(false);
            const engine::Image bossAlone = Pixels::Capture();
            game.SetEnabled(true);
            EXPECT_GT(DrawingOrderOf("BossCamera"), DrawingOrderOf("GameCamera"));
            EXPECT_EQ(Differing(shown, bossAlone), 0) << "the game camera drew over the boss's picture";
        }
    }
}

}  // namespace
}  // namespace grix
