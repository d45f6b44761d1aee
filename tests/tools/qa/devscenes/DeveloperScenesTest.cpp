/*
 * Opens developer scenes over an offline client and checks what stands there after some frames:
 * the store, the battle loaders, the simulator's tools, and the gear, mesh, effect and menu
 * viewers. A typical test loads a scene, steps frames or waits in real time for loads on workers,
 * then finds the scene's component and reads its public state. Some of what the tests touch
 * belongs to the whole process, such as the current folder and the editor mode, so a test that
 * changes one of these puts it back. A few tests need no client and build doubles or nodes by
 * hand.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/files/ZTFileUtil.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/AppFolders.h"
#include "engine/device/EditorMode.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "features/debug/screens/DebugWidgetTester.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/store/screens/StoreMenu.h"
#include "features/units/screens/UnitCard.h"
#include "presentation/battle/Main.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/hero/avatar/HeroGearLoading.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "settings/GlobalGameData.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "tools/headless/EmptyBoardWatch.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterComponent.h"
#include "tools/headless/GameTesterLiveComponent.h"
#include "tools/integration/TestStoreProductsSource.h"
#include "tools/integration/TestViewCommandExecutor.h"
#include "tools/qa/devscenes/AssetBundleLoaderTest.h"
#include "tools/qa/devscenes/DevLoader.h"
#include "tools/qa/devscenes/DevMenuViewer.h"
#include "tools/qa/devscenes/DevSceneOpening.h"
#include "tools/qa/devscenes/DevSceneTypes.h"
#include "tools/qa/devscenes/DevUnitViewer.h"
#include "tools/qa/devscenes/EffectPlayground.h"
#include "tools/qa/devscenes/FestivalBossArenaDevMenuViewer.h"
#include "tools/qa/devscenes/HeroGearProgressionDataTestProvider.h"
#include "tools/qa/devscenes/HeroGearTest.h"
#include "tools/qa/devscenes/MergeTest.h"
#include "tools/qa/devscenes/StoreTest.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

// Bounds each StepUntil wait and, as a count of seconds, each DevSceneOpening::Open.
constexpr std::chrono::seconds kLoadLimit{60};

/// The developer scenes, each opened over a client of its own, as a developer opens one in place of the first scene.
class DeveloperScenes : public testing::Test {
protected:
    void SetUp() override {
        // The client comes first, because the scenes are opened over it.
        StartOfflineClient();
        RegisterDevSceneTypes();
    }

    // Gives the battle's driver only once it has its game logic. A Main without logic counts as
    // not there yet, so a waiting test does not go on with a half-started battle.
    static Main* BattleDriver() {
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main && main->GetGameLogic() != nullptr ? main.Get() : nullptr;
    }

    /// The scene's loads run on workers, so the frames wait for them in real time.
    static bool StepUntil(const std::function<bool()>& condition) {
        // The steady clock does not jump when the system time is changed.
        const auto limit = std::chrono::steady_clock::now() + kLoadLimit;
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            FrameLoop::StepFrames(1);
        }
        // Asked once more after the loop, so a condition that came true with the last frame counts
        // even when the limit has passed. A condition can therefore be called again after it has
        // held, and one with side effects must allow for that.
        return condition();
    }
};

TEST_F(DeveloperScenes, TheStoreTestShowsTheStoreWithItsFourFixedTabs) {
    ASSERT_NE(engine::SceneLoading::LoadNow("Store_test"), nullptr);
    FrameLoop::StepFrames(3);

    Store_test& test = Required(engine::Scene::FindComponent<Store_test>());
    EXPECT_FALSE(test.ThingsToDisableWhenEnteringPlayMode->IsActive());
    StoreMenu& store = *test.storeMenu;
    EXPECT_TRUE(store.GetNode().IsActiveInHierarchy());
    // The menu took the source whole.
    EXPECT_EQ(test.StoreProductsSource(), nullptr);

    ASSERT_EQ(store.GetTabConfigs().size(), 4u);
    // Each pair is a tab's id and the display location of its only section, in the order of the
    // tabs. Main and Currency both show StoreGold.
    const std::string expected[][2] = {
        {"Main", "StoreGold"}, {"Offers", "StoreOffer"}, {"Currency", "StoreGold"}, {"Redeem", "StoreDailyProducts"}};
    for (size_t tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(store.GetTabConfigs()[tab].tabId, expected[tab][0]);
        ASSERT_EQ(store.GetTabConfigs()[tab].sections.size(), 1u);
        EXPECT_EQ(store.GetTabConfigs()[tab].sections[0].displayLocation, expected[tab][1]);
    }
}

TEST(TestDoubles, AnswerNothingAndCallNoCallback) {
    TestStoreProductsSource source;
    EXPECT_EQ(source.GetTabs(), nullptr);
    EXPECT_TRUE(source.GetFilteredProducts(true).empty());
    // Before a handler is set the source answers null and an empty list; afterwards it passes on
    // what the handler returns. The tabs are handed over by pointer, so this vector has to outlive
    // the calls.
    const std::vector<StoreTabConfig> tabs(2);
    source.getTabs = [&tabs] { return &tabs; };
    source.getFilteredProducts = [] { return TestStoreProductsSource::Products(1); };
    EXPECT_EQ(source.GetTabs(), &tabs);
    EXPECT_EQ(source.GetFilteredProducts(false).size(), 1u);

    TestViewCommandExecutor executor;
    int calls = 0;
    // Both shapes of callback raise the same counter, so the one check for 0 below covers every
    // callback that is handed over.
    const auto count = [&calls] { ++calls; };
    const auto countPurchase = [&calls](bool) { ++calls; };
    executor.ShowGuildChallengeChestRewardsPopup(nullptr, nullptr);
    executor.ShowGuildChallengeRewardsPopup(nullptr, nullptr);
    executor.ShowPreGameMenu(std::make_shared<Encounter>(), count);
    executor.ShowPurchaseMoldPopup({}, nullptr, nullptr, count);
    executor.ShowPurchasePopup({}, nullptr, nullptr, nullptr, true, countPurchase, count, count);
    executor.OpenFreeChest({}, nullptr, count, count);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(executor.TryShowFreeChestStoreTutorial());
    EXPECT_FALSE(executor.TryCompleteFreeChestTutorial());
}

TEST_F(DeveloperScenes, TheDevLoaderStartsABattleWithAGeneratedTeamAndTheEnemyLevelSet) {
    ASSERT_NE(engine::SceneLoading::LoadNow("DevLoader_Battle"), nullptr);
    // Waits for the battle's logic and also for the loader to finish, since the encounter is read
    // right after.
    ASSERT_TRUE(StepUntil([] { return BattleDriver() != nullptr && !Loader::IsLoading(); }));

    const Encounter& encounter = Required(GlobalGameData::encounter.get());
    EXPECT_EQ(encounter.location->id, "world1_ms_0010");
    EXPECT_EQ(encounter.GetEnemyLevel(), 12);
    // The generated team has one unit for each colour that the level lists for the player.
    EXPECT_EQ(encounter.playerUnits.size(), encounter.level->playerUnitColors.size());
    EXPECT_FALSE(encounter.playerHeroSpells.empty());
}

// As grix-qa dev-scene opens a scene by name: a loader has come up once what it hands over to stands, and a scene
// that stands is up.
TEST_F(DeveloperScenes, AnOpenedSceneComesUpByStandingOrByHandingOverToWhatItStarts) {
    const DevSceneOpening battle = DevSceneOpening::Open("DevLoader_Battle", kLoadLimit.count());
    EXPECT_EQ(battle.outcome, DevSceneOpening::Outcome::HandedOver) << battle.Describe();
    EXPECT_TRUE(battle.CameUp());
    EXPECT_TRUE(battle.battleRuns);
    ASSERT_NE(BattleDriver(), nullptr);
    // The successor is the name of the scene in which the battle's driver lives, not the name of
    // the scene that was asked for.
    EXPECT_EQ(battle.successor, BattleDriver()->GetNode().GetScene().Name());
    EXPECT_EQ(engine::Scene::Find("DevLoader_Battle"), nullptr) << "the battle replaced the loader";

    // Opened while the first scene's battle has not been closed by the test, so battleRuns and
    // successor must tell of this opening and not of the one before.
    const DevSceneOpening store = DevSceneOpening::Open("Store_test", kLoadLimit.count());
    EXPECT_EQ(store.outcome, DevSceneOpening::Outcome::Up) << store.Describe();
    EXPECT_FALSE(store.battleRuns);
    EXPECT_TRUE(store.successor.empty());
}

TEST_F(DeveloperScenes, AnUnknownSceneNameIsRefusedWithTheDeveloperScenesListed) {
    const DevSceneOpening opening = DevSceneOpening::Open("DevLoader_Nowhere", kLoadLimit.count());
    EXPECT_EQ(opening.outcome, DevSceneOpening::Outcome::Unknown);
    EXPECT_FALSE(opening.CameUp());

    const std::vector<std::string> known = DevSceneOpening::KnownScenes();
    for (const char* scene : {"DevLoader_Battle", "Store_test", "UnitPlayground"}) {
        EXPECT_NE(std::ranges::find(known, scene), known.end()) << scene;
        // The refusal's text has to name the scenes that do exist, so that a mistyped name shows
        // what can be opened.
        EXPECT_NE(opening.Describe().find(scene), std::string::npos) << opening.Describe();
    }
    // The game's own scenes are not developer scenes.
    EXPECT_EQ(std::ranges::find(known, "Loader"), known.end());
    EXPECT_TRUE(std::ranges::is_sorted(known));
}

TEST_F(DeveloperScenes, TheDevLoaderWithNoTeamPowerPlaysTheOwnLineup) {
    ASSERT_NE(engine::SceneLoading::LoadNow("DevLoader_OwnTeam"), nullptr);
    ASSERT_TRUE(StepUntil([] { return BattleDriver() != nullptr && !Loader::IsLoading(); }));

    const Encounter& encounter = Required(GlobalGameData::encounter.get());
    EXPECT_EQ(encounter.location->id, "world1_ms_0020");
    // Which units stand here is up to the player's own line-up, so only their presence is checked.
    ASSERT_FALSE(encounter.playerUnits.empty());
}

TEST_F(DeveloperScenes, TheEffectPlaygroundLightsThePoolsIndicatorOnlyForAPreparedInstance) {
    ASSERT_NE(engine::SceneLoading::LoadNow("EffectPlayground"), nullptr);
    FrameLoop::StepFrames(1);
    EffectPlayground& playground = Required(engine::Scene::FindComponent<EffectPlayground>());
    ASSERT_TRUE(playground.Config().effectPackage);

    // Go plays the effect both ways, as a plain instance and out of the pool, and each copy is put
    // under a root of its own. The frames that follow give the lights time to show the outcome.
    playground.Go();
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(playground.poolSuccess->IsActive());
    EXPECT_FALSE(playground.poolFail->IsActive());
    EXPECT_FALSE(playground.instantiatedRoot->Children().empty());
    EXPECT_FALSE(playground.pooledRoot->Children().empty());

    // Neither a package nor a template: the flags clear and no light shows.
    playground.SetConfig({});
    // The success light is still on from the first run, so this run has to clear it and not merely
    // leave it alone.
    playground.Go();
    FrameLoop::StepFrames(2);
    EXPECT_FALSE(playground.poolSuccess->IsActive());
    EXPECT_FALSE(playground.poolFail->IsActive());
}

TEST_F(DeveloperScenes, TheBundleDownloadTestAsksForTheDownloadableBundlesThatAreNotOnTheDevice) {
    ASSERT_NE(engine::SceneLoading::LoadNow("AssetBundleLoaderTest"), nullptr);
    FrameLoop::StepFrames(3);
    const AssetBundleLoaderTest& test = Required(engine::Scene::FindComponent<AssetBundleLoaderTest>());

    // The package's downloadable bundle has not been fetched, and its transfer is still being tried.
    EXPECT_FALSE(test.CanUseDlc());
    EXPECT_EQ(test.Downloads(), 1);
}

// The simulator's live mode plays each battle in the real battle scene with the bot, and the batch's result files
// get their line per battle as a headless batch writes them.
TEST_F(DeveloperScenes, TheSimulatorsLiveModePlaysItsBattleOnScreenAndThenLetsGo) {
    TempFolder folder;
    // The batch writes below the current folder, so the test moves into a temporary one. The old
    // path is kept to go back to before that folder is removed.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    TestLog::AllowErrors("no possible moves");
    // As in a game that has started: the loader goes straight to what it is asked to load.
    Loader::SkipStartUpDecision();

    const std::unique_ptr<GameTester> tester = GameTester::RunWithConfig(
        R"({"live": true, "numRuns": 1, "locationIds": ["world1_ms_0010"], "aiDifficulty": "Dumb",
            "playerTeam": {"autoTeam": true, "autoTeamPower": 6000}})");
    EXPECT_TRUE(tester->IsRunning()) << "the batch waits for the battle scene";
    // The enemy's first wave is taken off the board in the player's first turn: the turns until its next wave begin
    // before an empty board.
    bool emptied = false;
    // The condition is also where the test acts on the battle. On each frame it looks the driver
    // and logic up anew, since neither exists until the battle scene has come up, and it waits for
    // the first player's turn with a foe on the enemy board. It then clears that board, and the
    // flag keeps it from doing so to later waves.
    const bool played = StepUntil([&tester, &emptied] {
        Main* main = BattleDriver();
        GameLogic* logic = main != nullptr ? main->GetGameLogic() : nullptr;
        if (!emptied && logic != nullptr && logic->IsGameRunning() && logic->GetTurnSide() == Side::Player &&
            EmptyBoardWatch::HasFoe(logic->GetBoard(Side::Enemy))) {
            logic->GetBoard(Side::Enemy).RemoveAll(true);
            emptied = true;
        }
        return tester->BattlesPlayed() == 1;
    });
    // The component that carries the live mode goes away by itself after the batch, so its absence
    // is what marks the end.
    const bool over = StepUntil([] { return GameTesterLiveComponent::Existing() == nullptr; });
    const std::string lines = ZTFileUtil::ReadAllText(std::filesystem::path("tools_output/game_tester_results.csv"));
    // The folder is restored before the first check, so that a failed ASSERT, which leaves the
    // test at once, cannot strand later tests in the temporary folder.
    std::filesystem::current_path(previous);

    EXPECT_TRUE(played);
    EXPECT_TRUE(over);
    EXPECT_FALSE(tester->IsRunning());
    EXPECT_FALSE(GlobalGameData::testMode) << "the game is itself again";
    ASSERT_EQ(tester->GetResults().size(), 1u);
    EXPECT_NE(tester->GetResults()[0].gameResult, nullptr);
    EXPECT_TRUE(emptied);
    // How many turns pass before the next wave depends on the battle, so only a lower bound is
    // checked.
    EXPECT_GE(tester->GetResults()[0].longestEmptyBoardRun, 1) << "the battle on screen is followed as a headless one";
    // One battle makes two line breaks, so the file has one line beside the battle's own.
    EXPECT_EQ(std::ranges::count(lines, '\n'), 2) << lines;
    EXPECT_NE(lines.find("\tworld1_ms_0010_1\t"), std::string::npos) << lines;
}

TEST_F(DeveloperScenes, TheSimulatorsToolSceneShowsWhatTheBatchOfItsFolderSays) {
    TempFolder folder;
    // The tool takes its batch from this file in the current folder, so both the file and the
    // change of folder have to come before the scene is loaded.
    folder.Write("bot_run_config.json", R"({"locationIds": ["world1_ms_0010"], "numRuns": 1, "dryrun": true})");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());

    ASSERT_NE(engine::SceneLoading::LoadNow("GameTester"), nullptr);
    FrameLoop::StepFrames(3);
    const GameTesterComponent& tool = Required(engine::Scene::FindComponent<GameTesterComponent>());
    // The text is copied and the file looked for while the test is still in the temporary folder;
    // the checks wait until the old folder is back.
    const std::string shown = tool.output ? std::string(tool.output->Text()) : std::string();
    const bool wrote = std::filesystem::exists("tools_output/game_tester_results.csv");
    std::filesystem::current_path(previous);

    // Only what differs from run to run is left open by the pattern. The empty-board run is fixed
    // at 0 for this dry run, and nothing may follow the line "Done".
    EXPECT_THAT(shown, testing::ContainsRegex("RunWithConfig\n\\[1\\] world1_ms_0010_1 .*, longest empty-board run: 0\n"
                                              "1 battles, .*, longest empty-board run: 0, player bot Hard\nDone\n$"));
    EXPECT_TRUE(wrote);
    // The scene asks the application to quit once its batch is done.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(DeveloperScenes, TheHeroGearHarnessStepsThroughEachSlotsPartsAndThenNoPart) {
    // A developer's editor session, which has every asset of the project, the downloadable ones too.
    engine::EditorMode::SetEnabled(true);
    // Mounted before the scene is loaded, so that the lists of parts can include the downloadable
    // ones.
    engine::Assets::Mount(engine::AppFolders::Package(), engine::Assets::Reach::IncludingDownloadable);
    ASSERT_NE(engine::SceneLoading::LoadNow("HeroGearTest"), nullptr);
    FrameLoop::StepFrames(2);
    HeroGearTest& test = Required(engine::Scene::FindComponent<HeroGearTest>());
    HeroGearProgressionDataTestProvider& provider = Required(test.Provider());
    EXPECT_FALSE(test.Customizations().empty());
    EXPECT_FALSE(provider.allParts.contains(EquipmentSlot::Skin)) << "the looks are no gear slots";
    int changes = 0;
    // A local struct cannot use the function's own variables, so it counts through a pointer that
    // is set before it subscribes.
    struct Counter : Tracked {
        int* changes = nullptr;
        void OnChanged() { ++*changes; }
    } counter;
    counter.changes = &changes;
    provider.onHeroEquipmentChanged.Subscribe(&counter, &Counter::OnChanged);

    const std::vector<std::string>& bodies = provider.allParts.at(EquipmentSlot::Body);
    ASSERT_FALSE(bodies.empty());
    // Starting from the first part makes the sequence of steps known.
    provider.currentPartIndex[EquipmentSlot::Body] = 0;
    std::vector<int> steps;
    // One press more than there are bodies goes once round: the remaining parts, then no part as
    // -1, then the first again. Three bodies give 1, 2, -1, 0.
    for (size_t step = 0; step <= bodies.size(); ++step) {
        test.CycleBody();
        steps.push_back(provider.currentPartIndex.at(EquipmentSlot::Body));
    }
    std::vector<int> expected;
    for (int index = 1; index < static_cast<int>(bodies.size()); ++index) {
        expected.push_back(index);
    }
    expected.push_back(-1);
    expected.push_back(0);
    EXPECT_EQ(steps, expected);

    // The sample's three overlay tints and four gear tints come round again.
    for (int step = 0; step < 3; ++step) {
        test.CycleOverlayColor();
    }
    for (int step = 0; step < 4; ++step) {
        test.CycleGearColor();
    }
    // Three overlay steps and four gear steps are one full round each, so both indices are back
    // where they began.
    EXPECT_EQ(provider.currentOverlayColorIndex, 0);
    EXPECT_EQ(provider.currentGearColorIndex, 0);
    // Each press announces exactly one change: one more than the number of bodies, then 3 + 4 = 7
    // for the tints. Three bodies would make 3 + 1 + 7 = 11.
    EXPECT_EQ(changes, static_cast<int>(bodies.size()) + 1 + 7);
    // The editor mode outlives the test, so it is switched off for those that follow.
    engine::EditorMode::SetEnabled(false);
}

TEST_F(DeveloperScenes, TheMeshMergeMakesOneMeshOnOneSkeletonAgainAndTheAnimationGoesOnWhereItWas) {
    ASSERT_NE(engine::SceneLoading::LoadNow("MergeTest"), nullptr);
    // One frame is enough for the scene to make its first merge by itself; the second is asked for
    // further down.
    FrameLoop::StepFrames(1);
    MergeTest& test = Required(engine::Scene::FindComponent<MergeTest>());
    ASSERT_EQ(test.skinRenderers.size(), 8u);
    Node& container = *test.mergeMeshContainer;
    const Animator& animator = Required(container.GetComponent<Animator>());
    // The merged mesh must have exactly the sum of its sources' vertices, so a part that was
    // dropped or merged twice would show.
    int sourceVertices = 0;
    for (const Ref<engine::SkinnedMeshRenderer>& source : test.skinRenderers) {
        sourceVertices += source->mesh->VertexCount();
    }

    const auto mergedMeshes = [&container] {
        std::vector<const engine::SkinnedMeshRenderer*> found;
        for (const Node* child : container.Children()) {
            if (child->Name() == "MergedMesh") {
                found.push_back(&Required(child->GetComponent<engine::SkinnedMeshRenderer>()));
            }
        }
        return found;
    };
    // Run after both merges. Anything left over from the first, be it an old mesh or a second
    // skeleton, would be a third child of the container. The sources must be hidden, or they would
    // be drawn along with the merged mesh.
    const auto expectOneMergeOnOneSkeleton = [&] {
        ASSERT_EQ(container.Children().size(), 2u) << "the skeleton and the merged mesh";
        ASSERT_EQ(mergedMeshes().size(), 1u);
        EXPECT_EQ(container.Children()[0]->Name(), MergeTest::kChainRoot);
        EXPECT_EQ(mergedMeshes()[0]->mesh->VertexCount(), sourceVertices);
        for (const Ref<engine::SkinnedMeshRenderer>& source : test.skinRenderers) {
            EXPECT_FALSE(source->GetNode().IsActiveInHierarchy()) << source->Name();
        }
    };
    expectOneMergeOnOneSkeleton();

    FrameLoop::StepSeconds(0.5f);
    ASSERT_EQ(animator.CurrentState(0).name, "Idle");
    const float before = animator.CurrentState(0).normalizedTime;
    // The animation has to be well past its start, or the check at the end could not tell one that
    // went on from one that began again. The 0.1 asked for here is more than the 0.05 allowed
    // there.
    ASSERT_GT(before, 0.1f);
    // The component reads the switch on its next frame, merges and clears it.
    test.merge = true;
    FrameLoop::StepFrames(1);
    EXPECT_FALSE(test.merge) << "a one-shot switch";
    expectOneMergeOnOneSkeleton();
    EXPECT_EQ(animator.CurrentState(0).name, "Idle");
    // The tolerance leaves room for the frame that passed during the merge.
    EXPECT_NEAR(animator.CurrentState(0).normalizedTime, before, 0.05f) << "not from the start";
}

TEST(HeroGearProgressionDataTestProvider, WithoutAConfigurationItSaysSoAndListsNoPart) {
    // Announced before the provider is made, because its constructor is what logs the error.
    TestLog::ExpectError("herogear config is null");
    EditorBlueprintLoader loader;
    HeroGearProgressionDataTestProvider provider(nullptr, loader);

    // The slot is present with an empty list and is not left out: at() would throw for a missing
    // one.
    EXPECT_TRUE(provider.allParts.at(EquipmentSlot::Body).empty());
    provider.RandomConfig();
    EXPECT_EQ(provider.currentPartIndex.at(EquipmentSlot::Body), 0) << "a slot without parts stays at its first";
    // The next index wraps at the length, so 2 of 3 goes to 0. A length of 0 gives 0 and must not
    // lead to a division by zero. CycleIndex itself has no step for "no part", unlike the cycling
    // of the bodies in the harness.
    const struct {
        int index;
        int length;
        int next;
    } cases[] = {{0, 3, 1}, {2, 3, 0}, {0, 0, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HeroGearProgressionDataTestProvider::CycleIndex(c.index, c.length), c.next)
            << c.index << "/" << c.length;
    }
}

// The crusade's post-battle view takes the box's creature from a copy: the player's own crusade keeps its enemies.
TEST_F(DeveloperScenes, TheCrusadesCannedPostBattleViewLeavesThePlayersCrusadeAsItIs) {
    // The client's start has already made the root, so it is only fetched here.
    Globals& root = *Globals::GetDontCreate();
    const std::shared_ptr<CrusadeProgressionData> crusade =
        root.userProgressionData->crusades.GetCrusade("crusade_epic", true);
    ASSERT_NE(crusade, nullptr);
    // The crusade begins without enemies, as the count of 2 below requires. The first one added is
    // the creature that the view is expected to show.
    crusade->enemies.push_back({.unitId = "unit_undead"});
    crusade->enemies.push_back({.unitId = "unit_gast"});

    // Opened twice, because a view that took the creature out of the player's own list would leave
    // one enemy instead of two, and every further opening would take another.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_NE(engine::SceneLoading::LoadNow("DevMenuViewer_CrusadeMenuPost"), nullptr);
        FrameLoop::StepFrames(2);
        EXPECT_TRUE(Required(root.menuSystems->GetPostGameMenu(false)).IsOpen());
        ASSERT_EQ(crusade->enemies.size(), 2u);
        EXPECT_EQ(crusade->enemies[0].unitId, "unit_undead");
    }

    // The result is built by a viewer that stands in no scene; the crusade's id is all that it is
    // given.
    DevMenuViewer viewer;
    viewer.crusadeProgressId = "crusade_epic";
    const std::shared_ptr<GameEndData> result = viewer.CannedCrusadeResult(root);
    ASSERT_NE(result, nullptr);
    const BattleConfig& battle = *result->gameRoundValues.battleConfig;
    ASSERT_NE(battle.crusade, nullptr);
    ASSERT_EQ(battle.crusade->state.events.size(), 2u);
    // The second of the two events holds the creature from the front of the enemy list.
    EXPECT_EQ(battle.crusade->state.events[1].units, std::vector<std::string>{"unit_undead"});
    EXPECT_EQ(result->gameRoundValues.encounter->location->type, LocationType::Crusade);
    EXPECT_TRUE(result->IsVictory());
}

TEST_F(DeveloperScenes, TheUnitViewerShowsTheUnitsCardAndModelAndEmptiesBothWhenBothAreOff) {
    ASSERT_NE(engine::SceneLoading::LoadNow("DevUnitViewer"), nullptr);
    DevUnitViewer& viewer = Required(engine::Scene::FindComponent<DevUnitViewer>());
    // The unit's model is loaded by workers, so this waits in real time and not for a fixed number
    // of frames.
    ASSERT_TRUE(StepUntil([&viewer] { return !viewer.justUnitRoot->Children().empty(); }));
    EXPECT_FALSE(viewer.refresh) << "a one-shot switch";
    ASSERT_EQ(viewer.unitCardRoot->Children().size(), 1u);
    const UnitCard& card = Required(viewer.unitCardRoot->Children()[0]->GetComponent<UnitCard>());
    ASSERT_NE(card.GetUnit(), nullptr);
    // The unit comes from the scene's own settings, as the test has set nothing on the viewer so
    // far.
    EXPECT_EQ(card.GetUnit()->id, "unit_bear");
    EXPECT_TRUE(card.IsCollected());
    EXPECT_EQ(viewer.justUnitRoot->Children().size(), 1u);

    viewer.useUnitCard = false;
    viewer.useJustUnit = false;
    // The viewer cleared the switch after its first pass, so it is raised again to have the two
    // changed options taken up.
    viewer.refresh = true;
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(viewer.unitCardRoot->Children().empty());
    EXPECT_TRUE(viewer.justUnitRoot->Children().empty());
}

TEST_F(DeveloperScenes, TheWidgetTesterShowsTheWidgetOfItsIdAndAnotherInItsPlaceWhenTheIdChanges) {
    // The tester works on any node and puts its widget under that node, so no scene has to be
    // loaded.
    Node& holder = Node::Create("WidgetTester");
    DebugWidgetTester& tester = holder.AddComponent<DebugWidgetTester>();
    tester.widget = "RedDot.Guild";
    FrameLoop::StepFrames(2);
    ASSERT_EQ(holder.Children().size(), 1u);
    const Node* redDot = holder.Children()[0];
    EXPECT_EQ(tester.initializedWidget, "RedDot.Guild");

    tester.widget = "AdAttemptsWidget";
    FrameLoop::StepFrames(2);
    ASSERT_EQ(holder.Children().size(), 1u);
    // The old pointer is only compared and never followed, since its node may be gone by now.
    EXPECT_NE(holder.Children()[0], redDot);

    // An id that names no widget leaves the node empty.
    tester.widget = "NoSuchWidget";
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(holder.Children().empty());
    // The test made this node itself and so removes it, or it would stay in the scene for whatever
    // runs next.
    holder.Destroy();
}

TEST(FestivalBossArenaDevMenuViewer, HidesTheScenesCanvasWhileItLivesAndFindsNoneWhereThereIsNone) {
    // The viewer knows the scene's canvas by this name.
    Node& canvas = Node::Create("UI_Canvas");
    // Filled before it comes up, as its scene fills it.
    Node& holder = Node::Create("Viewer");
    // While the node is off, the added component does not come up. Switching the node on further
    // down starts it with its bosses already in place.
    holder.SetActive(false);
    auto boss = std::make_shared<FestivalBossViewData>();
    auto epic = std::make_shared<FestivalLevelViewData>();
    // The list has no other level, so the epic one is what the viewer must make active.
    epic->rarity = Rarity::Epic;
    boss->levelsList = {epic};
    FestivalBossArenaDevMenuViewer& viewer = holder.AddComponent<FestivalBossArenaDevMenuViewer>();
    viewer.festivalBossArenaPhaseViewData.bosses = {boss};
    holder.SetActive(true);

    EXPECT_FALSE(canvas.IsActive());
    EXPECT_EQ(boss->activeLevel, epic) << "the boss at its current rarity, epic at least";
    holder.Destroy();
    // The destruction takes effect with the frame, and only then does the viewer give the canvas
    // back.
    FrameLoop::StepFrames(1);
    EXPECT_TRUE(canvas.IsActive()) << "back once the viewer has gone";

    // The canvas has to be gone before the second viewer is made, or that one would find it.
    canvas.Destroy();
    FrameLoop::StepFrames(1);
    Node& alone = Node::Create("Viewer");
    // This node is active from the start, so the component looks for the canvas as soon as it is
    // added. Finding none leaves the reference empty.
    const FestivalBossArenaDevMenuViewer& without = alone.AddComponent<FestivalBossArenaDevMenuViewer>();
    EXPECT_FALSE(without.uiCanvasFromScene);
}

}  // namespace
}  // namespace grix
