#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/AppFolders.h"
#include "engine/scene/FrameLoop.h"
#include "support/ProjectFolders.h"
#include "support/engine/UiStage.h"
#include "tools/qa/devscenes/DevSceneTypes.h"

namespace grix {
namespace {

/// Every template and scene that ships, by its path from assets/. Themes are not instantiated on their own, and the
/// splash and loader scenes, the developers' loader scenes among them, start the whole game, which replaces every
/// other scene, the bundle download test starts the bundle registry and its downloads anew, the simulator's tool
/// runs a batch and quits, and the menu viewers open their screens over the whole game (their own tests cover
/// them).
std::vector<std::string> ShippedTemplates() {
    const std::filesystem::path root = ProjectFolders::Source() / "assets";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).generic_string();
        if (entry.is_regular_file() && path.ends_with(".xml") && !path.starts_with("theme/") &&
            path != "scenes/Loader.scene.xml" && path != "scenes/Splash.scene.xml" &&
            !path.starts_with("scenes/dev/DevLoader_") && path != "scenes/dev/AssetBundleLoaderTest.scene.xml" &&
            path != "scenes/dev/GameTester.scene.xml" && !path.starts_with("scenes/dev/DevMenuViewer_")) {
            paths.push_back(path);
        }
    }
    std::ranges::sort(paths);
    return paths;
}

TEST(AssetTemplates, EveryShippedTemplateAndSceneComesUpWithoutAnError) {
    RegisterDevSceneTypes();
    // The templates of downloadable bundles too, as the game shows them once they are on the device.
    engine::Assets::Mount(engine::AppFolders::Package(), engine::Assets::Reach::IncludingDownloadable);
    const std::vector<std::string> paths = ShippedTemplates();
    ASSERT_FALSE(paths.empty());

    UiStage stage;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        if (path.ends_with(".scene.xml")) {
            EXPECT_NE(engine::SceneLoading::LoadNow(path, engine::LoadSceneMode::Additive), nullptr);
        } else {
            const Node* blueprint = engine::Assets::Load<Node>(path);
            ASSERT_NE(blueprint, nullptr);
            engine::Instantiate(*blueprint, &stage.CanvasNode());
        }
        engine::FrameLoop::StepFrames(2);
    }
}

}  // namespace
}  // namespace grix
