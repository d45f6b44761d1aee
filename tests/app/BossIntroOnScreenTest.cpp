#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/catalogue/LevelBackground.h"
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "presentation/battle/Main.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/Globals.h"
#include "settings/GlobalGameData.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

Main* BattleDriver() {
    const Ref<Main> main = engine::Scene::FindComponent<Main>();
    return main ? main.Get() : nullptr;
}

/// The OK of the cut scene's dialog that shows on the menus' canvas, or null.
const engine::Node* ShownDialogsOk(const MenuSystems& menus) {
    for (const TutorialPopup* popup : menus.menuCanvas.GetNode().GetComponentsInChildren<TutorialPopup>()) {
        if (!popup->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        const engine::Node* ok = popup->GetNode().FindDescendant("CloseButton");
        if (ok != nullptr && ok->IsActiveInHierarchy()) {
            return ok;
        }
    }
    return nullptr;
}

/// Where the camera shows the sprite: the pixels around its corners, in the node's x-y plane.
Rect ScreenRectOfSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera) {
    const engine::Node& node = sprite.GetNode();
    const Vector2 half = sprite.size / 2.0f;
    Vector2 min(1e9f);
    Vector2 max(-1e9f);
    for (const Vector2& corner :
         {Vector2(-half.x, -half.y), Vector2(half.x, -half.y), Vector2(-half.x, half.y), Vector2(half.x, half.y)}) {
        const Vector2 pixel(camera.WorldToScreenPoint(node.TransformPoint(Vector3(corner, 0))));
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    return Rect::FromMinMax(min, max);
}

/// The cameras of the scenes, the menus' own aside, that draw the node.
std::vector<const engine::Camera*> CamerasThatDraw(const engine::Node& node, const engine::Camera& menusCamera) {
    std::vector<const engine::Camera*> cameras;
    for (const engine::Camera* camera : engine::Camera::All()) {
        if (camera != &menusCamera && camera->IsActiveAndEnabled() && camera->cullingMask.Contains(node.Layer())) {
            cameras.push_back(camera);
        }
    }
    return cameras;
}

// The boss of each world rises over its board under its first lines and stands while it speaks them, then its cut
// scene's camera moves in, under the skip button at the top of the screen: neither its ring nor its crown may stand
// under that button, at any moment of its stand or of the camera's move.
TEST(BossIntroOnScreen, TheRisenBossStandsClearOfTheSkipButtonInEveryWorld) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    const MenuSystems& menus = Required(root.menuSystems);
    const engine::Camera& uiCamera = Required(menus.menuCanvas.uiCamera.Get());

    for (const char* id : {"world1_ms_0060", "world2_ms_0060", "world3_ms_0060", "world4_ms_0060", "world5_ms_0060"}) {
        SCOPED_TRACE(id);
        const LocationConfig& location = Required(root.gameConfig->GetLocation(id));
        const Level& level = Required(LocationConfigExtension::GetLevelAsset(location, 0));
        const LevelBackground& background = Required(level.levelBackground.Get());
        GlobalGameData::LoadLevel(
            std::make_shared<StartEncounterContext>("boss-intro", 7, 11, DateTime(), std::vector<std::string>{},
                                                    std::vector<BuffConfig>{}, false),
            std::make_shared<Encounter>(&location, &level, 0));
        SceneLoader::LoadScene(background.levelScene, "dynamic_scenes");
        ASSERT_TRUE(FrameLoop::StepUntil(
            [&] { return BattleDriver() != nullptr && BattleDriver()->IsCutScenePlaying() && ShownDialogsOk(menus); },
            60))
            << "the boss's first line shows";

        // Held as references: the cut scene's end destroys the boss and the button.
        Ref<engine::Node> figure;
        const auto risen = [&] {
            const engine::Node* container = engine::Node::FindInScenes("BossIntroContainer");
            for (engine::Node* child : container != nullptr ? container->Children() : std::vector<Node*>{}) {
                if (child->Name().ends_with("Figure") && child->IsActiveInHierarchy()) {
                    figure = child;
                }
            }
            return figure.Get() != nullptr;
        };
        for (int line = 0; line < 10 && !risen(); ++line) {
            if (const engine::Node* ok = ShownDialogsOk(menus)) {
                TestInput::Click(ScreenRectOf(*ok, uiCamera).Center());
            }
            FrameLoop::StepSeconds(0.5f);
        }
        ASSERT_TRUE(FrameLoop::StepUntil(risen, 10)) << "the boss rises once its first lines are read";

        const Ref<engine::Node> skip = menus.menuCanvas.GetNode().FindDescendant("SkipButton");
        ASSERT_NE(skip.Get(), nullptr) << "the skip button stands";
        int looks = 0;
        std::string covered;
        // The boss's lines are read after a while, so that its stand under them and the camera's move both count.
        for (int step = 0; step < 120 && skip && figure && figure->IsActiveInHierarchy(); ++step) {
            if (step >= 20 && step % 5 == 0) {
                if (const engine::Node* ok = ShownDialogsOk(menus)) {
                    TestInput::Click(ScreenRectOf(*ok, uiCamera).Center());
                }
            }
            if (!skip || !figure) {
                break;
            }
            const Rect button = ScreenRectOf(*skip, uiCamera);
            for (const engine::SpriteRenderer* sprite : figure->GetComponentsInChildren<engine::SpriteRenderer>()) {
                for (const engine::Camera* camera : CamerasThatDraw(sprite->GetNode(), uiCamera)) {
                    if (covered.empty() && ScreenRectOfSprite(*sprite, *camera).Overlaps(button)) {
                        covered = fmt::format("{} through {} at {:.1f} s of the rise", sprite->GetNode().Name(),
                                              camera->GetNode().Name(), static_cast<float>(step) * 0.1f);
                    }
                }
            }
            ++looks;
            FrameLoop::StepSeconds(0.1f);
        }
        EXPECT_EQ(covered, "") << "under the skip button";
        EXPECT_GT(looks, 10) << "the boss stands a while";
        SceneLoader::LoadScene("Empty", "loader");
        FrameLoop::StepSeconds(0.2f);
        GlobalGameData::encounter.reset();
    }
}

/// The words of the dialogs shown on the menus' canvas.
std::string ShownWords(const MenuSystems& menus) {
    std::string words;
    for (const TutorialPopup* popup : menus.menuCanvas.GetNode().GetComponentsInChildren<TutorialPopup>()) {
        if (!popup->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        for (const engine::Label* label : popup->GetNode().GetComponentsInChildren<engine::Label>()) {
            words += label->GetNode().IsActiveInHierarchy() ? label->Text() + " " : "";
        }
    }
    return words;
}

// Beaten in the fight that its intro opened, the first world's boss has its parting lines before the battle ends, on a
// phone's screen and on a tablet's.
class BossOutroOnScreen : public testing::TestWithParam<Vector2> {};

TEST_P(BossOutroOnScreen, TheFirstWorldsBossSpeaksItsPartingLinesOnceBeaten) {
    engine::Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    const MenuSystems& menus = Required(root.menuSystems);
    const engine::Camera& uiCamera = Required(menus.menuCanvas.uiCamera.Get());
    const LocationConfig& location = Required(root.gameConfig->GetLocation("world1_ms_0060"));
    const Level& level = Required(LocationConfigExtension::GetLevelAsset(location, 0));
    GlobalGameData::LoadLevel(
        std::make_shared<StartEncounterContext>("boss-outro", 7, 11, DateTime(), std::vector<std::string>{},
                                                std::vector<BuffConfig>{}, false),
        std::make_shared<Encounter>(&location, &level, 0));
    SceneLoader::LoadScene(Required(level.levelBackground.Get()).levelScene, "dynamic_scenes");
    ASSERT_TRUE(
        FrameLoop::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsCutScenePlaying(); }, 60));
    // The intro's lines read one by one, as a player reads them.
    for (int line = 0; line < 20 && BattleDriver()->IsCutScenePlaying(); ++line) {
        if (const engine::Node* ok = ShownDialogsOk(menus)) {
            TestInput::Click(ScreenRectOf(*ok, uiCamera).Center());
        }
        FrameLoop::StepSeconds(0.5f);
    }
    GameLogic& logic = Required(BattleDriver()->GetGameLogic());
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return logic.AcceptsUserInput(Side::Player, true); }, 20));

    logic.CheatWin(false);
    std::string said;
    for (int step = 0; step < 200 && said.find("broken my warband") == std::string::npos; ++step) {
        FrameLoop::StepSeconds(0.1f);
        said += ShownWords(menus);
    }
    EXPECT_NE(said.find("broken my warband"), std::string::npos) << "the boss's first parting line";
    SceneLoader::LoadScene("Empty", "loader");
    FrameLoop::StepSeconds(0.2f);
    GlobalGameData::encounter.reset();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, BossOutroOnScreen, testing::Values(Vector2(540, 960), Vector2(768, 1024)));

}  // namespace
}  // namespace grix
