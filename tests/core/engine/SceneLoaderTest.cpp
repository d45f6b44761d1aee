/*
 * Tests loading scenes by name through a JSON list that maps each name to a path and, if given, an
 * asset bundle. SceneLoaderUtil keeps one scene at a time and lets one request wait, SceneLoader
 * looks names up and loads them, and LoadAllScenes adds several side by side. Loads that run over
 * frames show their result only after the frame loop has been stepped.
 */
#include <gtest/gtest.h>

#include "core/engine/CoreTypes.h"
#include "core/engine/SceneLoader.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
using engine::FrameLoop::Step;

// Gives each test three empty scenes and a list that names them; a test that needs another list
// writes over the same file.
class SceneLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        for (const char* name : {"Profile_A", "Profile_B", "Profile_C"}) {
            Assets::AddFile(fmt::format("t/{}.scene.xml", name), "<Scene/>");
        }
        // In place of the game's own list.
        AddList(R"({"name": "Profile_A", "path": "Profile_A"}, {"name": "Profile_B", "path": "Profile_B"},
                   {"name": "Profile_C", "path": "Profile_C"})");
    }

    static void AddList(std::string_view entries) {
        Assets::AddFile("resources/SceneList.json",
                        fmt::format(R"({{"$type": "SceneList", "scenes": [{}]}})", entries));
    }
};

TEST_F(SceneLoaderTest, ALaterRequestReplacesTheWaitingOneAndTheLoadedSceneIsNotLoadedAgain) {
    TestLog::AllowErrors("Could not load scenes list");
    SceneLoaderUtil loader;
    std::vector<std::string> done;
    loader.LoadScene("Profile_A", [&] { done.push_back("A"); });
    // A is already loading, so B waits, and the request for C then takes its place. B's callback
    // is dropped with it.
    loader.LoadScene("Profile_B", [&] { done.push_back("B"); });
    loader.LoadScene("Profile_C", [&] { done.push_back("C"); });
    EXPECT_TRUE(loader.IsLoading());

    // The steps leave time for A to load and for C to follow it.
    for (int frame = 0; frame < 6; ++frame) {
        Step();
    }
    EXPECT_EQ(done, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(loader.LoadedScenePath(), "Profile_C");
    EXPECT_EQ(engine::Scene::Find("Profile_B"), nullptr);
    EXPECT_EQ(engine::Scene::Find("Profile_A"), nullptr) << "unloaded for the next one";
    EXPECT_NE(engine::Scene::Find("Profile_C"), nullptr);

    // C is the loaded scene, so nothing starts and the callback does not run.
    loader.LoadScene("Profile_C", [&] { done.push_back("again"); });
    Step();
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(done.size(), 2u);

    loader.UnloadScene();
    Step();
    EXPECT_EQ(engine::Scene::Find("Profile_C"), nullptr);
    EXPECT_TRUE(loader.LoadedScenePath().empty());
}

TEST_F(SceneLoaderTest, TheListNamesPathsAndBundlesAndAnUnknownSceneIsItsOwnPath) {
    // Replaces the list from SetUp, so Profile_B has a scene file but no entry.
    AddList(R"({"name": "Profile", "path": "t/Profile_A.scene.xml"},
               {"name": "World", "path": "t/World.scene.xml", "assetBundleName": "world_scenes"})");
    EXPECT_EQ(SceneLoader::GetSceneAssetBundle("World"), "world_scenes");
    EXPECT_EQ(SceneLoader::GetSceneAssetBundle("Profile"), "");
    EXPECT_EQ(SceneLoader::GetScenePath("Profile", "dynamic_scenes"), "t/Profile_A.scene.xml");

    // The error is announced before the call that logs it. The load still goes on, with the name
    // used as the path.
    TestLog::ExpectError("Scene \"Profile_B\" not found in scenes list");
    SceneLoader::LoadScene("Profile_B", "dynamic_scenes");
    EXPECT_NE(engine::Scene::Find("Profile_B"), nullptr);
    EXPECT_TRUE(TestLog::Contains("Loading scene \"Profile_B\" with path \"Profile_B\""));
}

TEST_F(SceneLoaderTest, WithoutAListEveryNameIsItsPathAndTheListIsLookedForOnce) {
    // The file is there but holds another type, so reading it as a scene list fails.
    Assets::AddFile("resources/SceneList.json", R"({"$type": "GlobalDataProvider"})");
    TestLog::AllowErrors("SceneList.json");
    // Two lookups follow for this one error, since the failed list is not read again.
    TestLog::ExpectError("Could not load scenes list");
    EXPECT_EQ(SceneLoader::GetScenePath("Profile_A", "dynamic_scenes"), "Profile_A");
    EXPECT_EQ(SceneLoader::GetSceneAssetBundle("Profile_A"), "");
}

TEST_F(SceneLoaderTest, LoadAllScenesAddsEachNamedSceneAndSkipsEmptyNames) {
    Node& node = Node::Create("loader");
    auto& all = node.AddComponent<LoadAllScenes>();
    // The names are set before the first step, in time for the component to load them.
    all.scenes = {"Profile_A", "", "Profile_B"};
    Step();
    Step();
    EXPECT_NE(engine::Scene::Find("Profile_A"), nullptr);
    EXPECT_NE(engine::Scene::Find("Profile_B"), nullptr);
    EXPECT_EQ(engine::Scene::Find("Profile_C"), nullptr);
}

}  // namespace
}  // namespace grix
