/*
 * Drives the client's start-up inside the test process, from a bare root through the splash and
 * the loader to the intro and the world, and checks what each stage leaves behind. The tests
 * advance frames by hand, so work that is put off to a later frame happens only when a test steps.
 * The root is reached through static accessors; some tests build it themselves, others load a
 * scene and let the loader build it. Answers of the back end are fed straight into the callbacks
 * of the game services, followed by a frame in which the menus react. Errors that a step should
 * log are announced to the test log before that step runs.
 */
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/AppStartAndConnectionResponseHandler.h"
#include "app/AppTypes.h"
#include "app/GrixAssetBundles.h"
#include "app/LoaderData.h"
#include "app/LoadingScreen.h"
#include "app/SplashScreen.h"
#include "app/SplashScreenLoading.h"
#include "app/SplashScreenSnowDissolve.h"
#include "app/downloads/UpdateClientPopup.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/Profiler.h"
#include "core/engine/SceneLoader.h"
#include "core/files/PathHelper.h"
#include "core/files/ZTFileUtil.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/Clipboard.h"
#include "engine/render/components/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/pvp/logic/PvpProgression.h"
#include "platform/ads/AdsManager.h"
#include "platform/signin/GooglePlayService.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/services/UserServiceDtos.h"
#include "services/GameServices.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "settings/SplashScreenSettings.h"
#include "support/TestHook.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/ForceNavigation.h"

namespace grix {
namespace {

// Preparation stops short of building the root, so a test can still change settings or files first
// and then choose how the root comes about: by asking for it or by loading a scene.
class StartUp : public testing::Test {
protected:
    // No back end: the client plays from its local record.
    void SetUp() override { PrepareClientStartUp(RefusingUrl()); }
};

// The first flag decides about views: with false there are no menus and no sound player, while the
// model side (config, progression, client API) is complete. The view fixture further down passes
// true and gets its menus.
TEST_F(StartUp, AViewlessRootBuildsTheModelsOnceAndNoMenus) {
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetNode().Name(), "Globals");
    ASSERT_NE(root->gameConfig, nullptr);
    EXPECT_NE(root->gameConfig->GetLocation("world1_ms_0010"), nullptr);
    EXPECT_GT(Required(root->gameConfig->GetItem("currency_diamonds")).GetValue(), 0) << "items have their values";
    ASSERT_NE(root->userProgressionData, nullptr);
    // Compares addresses, not contents: the record must point at the root's own config, because a
    // second copy would give config objects that never compare equal to the root's.
    EXPECT_EQ(root->userProgressionData->GetGameConfig(), root->gameConfig.get());
    EXPECT_NE(root->clientApi, nullptr);
    EXPECT_EQ(root->menuSystems, nullptr);
    EXPECT_EQ(root->soundPlayer.Get(), nullptr);

    EXPECT_EQ(HeadlessGlobals::GetHeadless().gameConfig, root->gameConfig.get()) << "the headless root shares it";
    EXPECT_EQ(Globals::Get(false, false), root);

    // The third argument makes a repeated call an error in the log, yet the existing root still
    // comes back. Without that argument, as just above, asking again is an ordinary lookup.
    TestLog::ExpectError("Globals was already inited");
    EXPECT_EQ(Globals::Get(false, false, true), root);
}

// Destroying the root's node is what marks the shutdown here. A late caller must then get null
// instead of a fresh root that nobody would tear down.
TEST_F(StartUp, NoSecondRootIsBuiltWhileShuttingDown) {
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    root->GetNode().DestroyNow();

    // This query and the lookup that creates nothing answer without an announced error; only the
    // call that would build a root is expected to log one.
    EXPECT_FALSE(Globals::CanGetGlobals());
    TestLog::ExpectError("Trying to instantiate globals on destroy");
    EXPECT_EQ(Globals::Get(false, false), nullptr);
    // The lookup must not hand out the destroyed root either, so the static pointer has to be
    // cleared along with the node.
    EXPECT_EQ(Globals::GetDontCreate(), nullptr);
}

// A run that ends, as the QA tools end one to start the client afresh in the same process, takes its content along:
// the battle that the scenes hand on and the navigation that a screen left pointed into it, and the next run would
// read them freed.
TEST_F(StartUp, ARunStartedAfreshInTheSameProcessFindsNothingThatTheRunBeforeLeftForItsScenes) {
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    // Both pointers lead into the config that the root owns, so they dangle after the reset below.
    // From there on the test only looks at the static state and does not use them again.
    const LocationConfig* location = &Required(root->gameConfig->GetLocation("world1_ms_0010"));
    const UnitTypeConfig* unit = &Required(root->gameConfig->GetUnit("unit_bear"));
    // From here each kind of leftover is planted once: the battle with its context, two flags, and
    // navigation in both its forms, by deep link and by screen type.
    GlobalGameData::LoadLevel(std::make_shared<StartEncounterContext>(),
                              std::make_shared<Encounter>(location, nullptr, 0));
    GlobalGameData::isInGame = true;
    GlobalGameData::levelWasJustCompleted = true;
    ForceNavigation::ForceNavigate(DeepLink::Create(unit));
    ForceNavigation::ForceNavigate(typeid(Encounter), unit);

    // The headless root shares the game config with the full one, so a fresh run needs both
    // resets.
    Globals::Reset();
    HeadlessGlobals::Reset();

    EXPECT_EQ(GlobalGameData::encounter, nullptr);
    EXPECT_EQ(GlobalGameData::startEncounterContext, nullptr);
    EXPECT_FALSE(GlobalGameData::isInGame) << "the next run's timed steps would wait for a battle that is gone";
    EXPECT_FALSE(GlobalGameData::levelWasJustCompleted);
    EXPECT_FALSE(ForceNavigation::IsForceNavigate());
    // Checked apart from the flag above, since a cleared flag says nothing about a unit pointer
    // that still leads into the old content.
    EXPECT_EQ(ForceNavigation::unit, nullptr);
}

// No frame is stepped between the notice and the check, so the save has to happen inside the
// notice itself. A paused app may be ended by the system without getting another frame.
TEST_F(StartUp, PausingSavesWhatIsUnsaved) {
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    root->userProgressionData->SaveSoon();
    engine::Application::NotifyPause(true);
    EXPECT_FALSE(root->userProgressionData->IsSavePending());
}

// Quitting arrives as a notice of its own, so it needs its own proof that the pending save is
// written before the call returns.
TEST_F(StartUp, QuittingSavesWhatIsUnsaved) {
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    root->userProgressionData->SaveSoon();
    engine::Application::NotifyQuit();
    EXPECT_FALSE(root->userProgressionData->IsSavePending());
}

TEST_F(StartUp, ACorruptCachedGameConfigFallsBackToTheBuiltInOne) {
    // A first run is started just to learn the hash of the built-in content. The lambda returns
    // the string by value, so it survives the reset that ends that run.
    const std::string builtIn = [] {
        const Globals& first = Required(Globals::Get(false, false));
        return first.bundledMultiConfigData->multiConfigHash;
    }();
    Globals::Reset();
    HeadlessGlobals::Reset();
    const std::filesystem::path persistent = PathHelper::GetPersistentDataPath();
    // The upgrade record ties the two contents together: it starts from the hash of the built-in
    // one, and its client version, ABCDEF0123, is also the name of the cached file written below.
    // Both files must be in place before the next root is built, because that is when they are
    // read.
    ZTFileUtil::WriteAllBytes(persistent / "gameconfigupgrade.json",
                              R"({"fromMultiConfig": ")" + builtIn +
                                  R"(", "toMultiConfig": "FFFF", "toClientGameConfigVersion": "ABCDEF0123"})");
    ZTFileUtil::CreateDirectoryForFile(persistent / "gameconfig" / "ABCDEF0123.json");
    // The text breaks off inside a string value, as a write that was cut short would leave it, so
    // it cannot be parsed as JSON.
    ZTFileUtil::WriteAllBytes(persistent / "gameconfig" / "ABCDEF0123.json", R"({"clientGameConfigVersion": "AB)");

    // One broken file is reported at three stages: reading it, validating the result and giving up
    // on the load. All three must be announced before the root is built.
    for (const char* failure : {"Failed to deserialize object GameConfigData", "Failed to validate game config",
                                "Failed to load game config - Not valid"}) {
        TestLog::ExpectError(failure);
    }
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->gameConfig->GetLocation("world1_ms_0010"), nullptr) << "the built-in content is loaded";
    EXPECT_FALSE(std::filesystem::exists(persistent / "gameconfig" / "ABCDEF0123.json")) << "to be fetched again";
}

TEST_F(StartUp, TheProfilerCaptureWritesAFileEveryThreeHundredFramesUntilSwitchedOff) {
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    root->settings->SetLogProfilerDataEnabled(true);
    const std::filesystem::path folder = Globals::GetProfilerLogPath();
    // Works out the number of records from the file size: 12 bytes of header, then 28 per frame. A
    // full file has 12 + 300 * 28 = 8412 bytes, and (8412 - 12) / 28 gives 300. The division drops
    // a record that is only partly written, and a file that does not exist counts as 0.
    const auto recordsIn = [&](int number) {
        const std::filesystem::path file = folder / fmt::format("profilerLog_{}", number);
        constexpr uintmax_t kHeader = 12;
        constexpr uintmax_t kRecord = 28;
        return std::filesystem::exists(file) ? (std::filesystem::file_size(file) - kHeader) / kRecord : 0;
    };

    // 310 frames fill the first file with 300 records and leave about 10 for the second. The check
    // on the second asks for 9 only, which leaves room for one frame at the edges of the capture.
    engine::FrameLoop::StepFrames(310);
    EXPECT_EQ(recordsIn(1), 300u);
    EXPECT_GE(recordsIn(2), 9u);

    root->settings->SetLogProfilerDataEnabled(false);
    // The size is read after switching off, so whatever the switch itself still writes is included
    // and only growth during the next five frames would fail.
    const uintmax_t stoppedAt = recordsIn(2);
    engine::FrameLoop::StepFrames(5);
    EXPECT_EQ(recordsIn(2), stoppedAt);
    EXPECT_FALSE(Profiler::IsEnabled());

    // The second file is far from full at this point, yet the new capture must open the third
    // instead of continuing it.
    root->settings->SetLogProfilerDataEnabled(true);
    engine::FrameLoop::StepFrames(2);
    EXPECT_GE(recordsIn(3), 1u) << "a new capture goes on counting the files";

    // The reset removes what was captured; the helper gives 0 for a missing file and also for one
    // that holds nothing but its header.
    Globals::ResetProfilerLogging();
    EXPECT_EQ(recordsIn(1), 0u);
    EXPECT_EQ(recordsIn(3), 0u);
}

// The notice itself only raises an atomic counter, which suits a call that may come from outside
// the main thread. The frame then takes the pending notices over into the handled count.
TEST_F(StartUp, LowMemoryNoticesAreHandledOnTheNextFrameOneByOne) {
    Globals* root = Globals::Get(false, false);
    ASSERT_NE(root, nullptr);
    engine::FrameLoop::Step();
    // Two notices come before any frame: the handled count stays at 0, then a single step moves it
    // to 2 and the pending count back to 0. Merging them into one would give 1.
    root->OnLowMemoryWarning();
    root->OnLowMemoryWarning();
    EXPECT_EQ(root->numLowMemoryWarnings, 0);

    TestLog::AllowErrors("LOW MEMORY WARNING RECEIVED");
    engine::FrameLoop::Step();
    EXPECT_EQ(root->numLowMemoryWarnings, 2);
    EXPECT_EQ(root->pendingMemoryWarnings.load(), 0);
}

TEST_F(StartUp, ANewPlayerIsSentToTheIntroAndTheQueueRefusesASecondChange) {
    SceneLoader::LoadScene("Loader", "loader");
    engine::FrameLoop::StepFrames(3);
    ASSERT_TRUE(Loader::Started());
    ASSERT_NE(Globals::GetDontCreate(), nullptr) << "the loader's second frame builds the root";
    // The intro counts as being in game even while it is merely queued; for the world, a later
    // test expects the opposite.
    EXPECT_TRUE(Loader::IsInGame());
    ASSERT_EQ(Loader::QueuedScenes().size(), 1u);
    EXPECT_EQ(Loader::QueuedScenes()[0].sceneName, "Intro_02");
    EXPECT_TRUE(Loader::IsLoading());

    // The message names the refused scene and then each queued one followed by a comma and a
    // space, which is why the expected text ends in a separator.
    TestLog::ExpectError("Trying to load scene: World while scenes are being loaded Intro_02, ");
    Loader::LoadWorld();
    EXPECT_EQ(Loader::QueuedScenes().size(), 1u) << "nothing is appended to a change that is queued";

    // The first change has to run to its end unharmed by the refused one, so the intro must really
    // be loaded and the overlay gone.
    EXPECT_TRUE(engine::FrameLoop::StepUntil([] { return !Loader::IsLoading(); }, 10));
    EXPECT_NE(engine::SceneLoading::FindPath("Intro_02"), "");
    EXPECT_GT(Loader::GetAppStartDurationMs(), -1);
    EXPECT_TRUE(Loader::IsLoadedAndFadedOut());
}

TEST_F(StartUp, ToastsComeBackInTheWorldAfterBattlesInARowAndARefusedChange) {
    // The five frames are stepped whatever the state is, so that the wait cannot end before the
    // requested change has got under way.
    const auto settle = [] {
        engine::FrameLoop::StepFrames(5);
        return engine::FrameLoop::StepUntil([] { return !Loader::IsLoading(); }, 20);
    };
    SceneLoader::LoadScene("Loader", "loader");
    engine::FrameLoop::StepFrames(3);
    ASSERT_TRUE(settle());
    // The same view lives on through all the scene changes below. It is hidden for named reasons,
    // and toasts stay away as long as one of them is left, so each change has to take back what it
    // put in.
    const NotificationView& toasts = Required(Required(Globals::GetDontCreate()).menuSystems->NotificationView());

    // Two requests without a frame between them: the first is still queued when the second comes,
    // so the second is refused. It must not leave its own reason for hiding behind, as no end of
    // loading would ever lift it.
    Loader::LoadLevel("Battle_World_01", 0, nullptr);
    TestLog::ExpectError("Trying to load scene: Battle_World_01 while scenes are being loaded Battle_World_01, ");
    Loader::LoadLevel("Battle_World_01", 0, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(toasts.IsHiddenFor("Loader")) << "the refused change leaves nothing behind once the other ends";
    // A second battle straight after the first asks for hiding again. If the view counted the
    // requests instead of keeping one per name, the single lift on the way to the world would not
    // be enough.
    Loader::LoadLevel("Battle_World_01", 0, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(toasts.IsHiddenFor("Ingame")) << "no toasts in battle";

    // The reason is gone as soon as the world is requested; no frame is stepped before the check.
    Loader::LoadWorld();
    EXPECT_FALSE(toasts.IsHiddenFor("Ingame")) << "the world lifts what the intro and the battles asked for";
}

// Reads the percentage off the current screen, so call it only while the loader has started and
// still shows one.
std::string ProgressText() {
    const LoadingScreen& screen = Required(Loader::Started() ? Loader::Get()->CurrentLoadingScreen() : nullptr);
    return screen.loadingProgress->Text();
}

TEST_F(StartUp, TheAppStartScreenCountsFromThirtyAndTheLastFramesCountToAHundred) {
    SceneLoader::LoadScene("Loader", "loader");
    engine::FrameLoop::Step();
    ASSERT_TRUE(Loader::Started());
    EXPECT_EQ(ProgressText(), "30%");
    EXPECT_EQ(Required(Loader::Get()->loadingProgress.Get()).Text(), "")
        << "the overlay's own text would show through the screen as it fades";

    // Waits for the first of the closing frames. The values follow 50 + 50 * n / 12, rounded to
    // the nearest whole: n = 1 gives 54.17, shown as 54%; n = 3 gives 62.5, shown as 63%; n = 12
    // gives 100%.
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return ProgressText() == "54%"; }, 10));
    std::vector<std::string> lastFrames = {ProgressText()};
    // Starts at 1 because the 54% already in the list is the first of these frames. With twelve
    // expected texts, the loop adds eleven, so a change of the frame count or of the formula has
    // to be followed in the list.
    for (int frame = 1; frame < Loader::bonusFrames; ++frame) {
        engine::FrameLoop::Step();
        lastFrames.push_back(ProgressText());
    }
    EXPECT_EQ(lastFrames, (std::vector<std::string>{"54%", "58%", "63%", "67%", "71%", "75%", "79%", "83%", "88%",
                                                    "92%", "96%", "100%"}));

    // Loading ends before the overlay has faded, so there are two waits; the screen may only go
    // after the second.
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return !Loader::IsLoading(); }, 10));
    engine::FrameLoop::StepUntil([] { return Loader::IsLoadedAndFadedOut(); }, 10);
    EXPECT_EQ(Loader::Get()->CurrentLoadingScreen(), nullptr) << "the screen goes with the overlay";
}

TEST_F(StartUp, TheLoadingScreenIsDrawnOverEveryMenu) {
    SceneLoader::LoadScene("Loader", "loader");
    engine::FrameLoop::StepFrames(3);
    // The comparison below means something only when the menus have brought in their own camera;
    // before that the loading screen's camera could be last for want of others.
    ASSERT_NE(Required(Globals::GetDontCreate()).menuSystems, nullptr) << "the menus' canvas has its camera by now";
    const LoadingScreen& screen = Required(Required(Loader::Get()).CurrentLoadingScreen());

    const engine::Canvas& canvas = Required(screen.GetNode().GetComponentInParent<engine::Canvas>());
    // The last camera in the list draws on top, so the canvas of the screen has to use exactly
    // that one.
    EXPECT_EQ(canvas.camera.Get(), engine::Camera::All().back()) << "a HUD would show through it otherwise";
}

TEST_F(StartUp, TheLoadingScreenShowsThePlayersIdOnceKnownAndATapCopiesIt) {
    SceneLoader::LoadScene("Loader", "loader");
    engine::FrameLoop::StepFrames(3);
    // Held as a Ref and not as a plain reference, because the screen is destroyed when loading
    // ends. The wait below tests it before each use for the same reason.
    Ref<LoadingScreen> screen = Required(Required(Loader::Get()).CurrentLoadingScreen());
    EXPECT_FALSE(Required(screen->copyUserIdButton.Get()).GetNode().IsActive()) << "not known before the login";

    // The id is written straight into the saved user data, since no login can supply one here. The
    // screen must pick it up by itself on a later frame, without being told.
    Required(Globals::GetDontCreate()).clientSaveData->GetUserData().userId = "u42";
    ASSERT_TRUE(engine::FrameLoop::StepUntil([&] { return screen && screen->userId->Text() == "u42"; }, 2))
        << "shown while the scenes load";
    EXPECT_TRUE(screen->copyUserIdButton->GetNode().IsActive());
    Required(screen->copyUserIdButton.Get()).onClick();
    EXPECT_EQ(engine::Clipboard::GetText(), "u42");
}

TEST(LoadingScreens, NameEachWorldAsTheMapDoes) {
    // There is no fixture to prepare the client here, so the types that the asset files name have
    // to be registered before anything is loaded.
    RegisterClientTypes();
    const LoaderData& data = Required(engine::Assets::Load<LoaderData>("startup/loader_data.json"));
    const Universe& universe = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
    // The order has to match that of the worlds in the catalogue, as both are walked with one
    // index. The size check after it makes a world added to the catalogue fail here until its
    // screens are listed too.
    const std::vector<AssetBundleBlueprintReference>* screens[] = {
        &data.loadingScreensOskavel, &data.loadingScreensJutonheim, &data.loadingScreensVanaheim,
        &data.loadingScreensHelheim, &data.loadingScreensNiflheim};
    ASSERT_EQ(universe.worlds.size(), std::size(screens));
    for (std::size_t world = 0; world < universe.worlds.size(); ++world) {
        SCOPED_TRACE(world);
        ASSERT_FALSE(screens[world]->empty());
        // Only the first screen of a world is compared. It is loaded through the editor's
        // reference, so no asset bundle has to be present.
        const AssetBundleBlueprintReference& reference = screens[world]->front();
        Node& screen =
            engine::Instantiate(Required(engine::Assets::Load<Node>(Required(reference.editorOnlyReference).guid)));
        // Looks a label up by the name of its node, so renaming the title or hint node in a
        // screen's layout breaks this test.
        const auto textOf = [&](std::string_view name) {
            return std::string(Required(Required(screen.FindDescendant(name)).GetComponent<engine::Label>()).Text());
        };
        EXPECT_EQ(textOf("Title"), universe.worlds[world].GetDisplayName());
        EXPECT_EQ(textOf("Hint"), universe.worlds[world].GetSubTitle());
        screen.DestroyNow();
    }
}

// The choice is a plain function of the data, the encounter and a second of the clock, so it can
// be tested without a loader or a root. Results are compared by address, which shows exactly which
// entry was taken.
TEST(LoadingScreens, AreChosenByTheEncountersModeAndWorld) {
    LoaderData data;
    const auto screen = [](const char* path) { return AssetBundleBlueprintReference(path); };
    data.loadingScreensOskavel = {screen("@oskavel.xml")};
    data.loadingScreensJutonheim = {screen("@jotunheim.xml")};
    data.loadingScreensVanaheim = {screen("@vanaheim.xml")};
    data.loadingScreensHelheim = {screen("@helheim.xml")};
    data.loadingScreensNiflheim = {screen("@niflheim.xml")};
    data.loadingScreensRagnarok = {screen("@ragnarok.xml")};
    data.loadingScreenPVP = {screen("@pvp.xml"), screen("@pvp_night.xml")};

    // World indices start at 0, and an index past the fourth world, such as 7, ends at the last
    // campaign list. The elite flag outranks the world: world 2 gives Vanaheim's screen normally
    // and Ragnarok's when elite.
    const struct {
        LocationType type;
        int world;
        bool elite;
        const AssetBundleBlueprintReference* expected;
    } cases[] = {
        {LocationType::Campaign, 0, false, &data.loadingScreensOskavel[0]},
        {LocationType::Campaign, 1, false, &data.loadingScreensJutonheim[0]},
        {LocationType::Campaign, 2, false, &data.loadingScreensVanaheim[0]},
        {LocationType::Campaign, 3, false, &data.loadingScreensHelheim[0]},
        {LocationType::Campaign, 7, false, &data.loadingScreensNiflheim[0]},
        {LocationType::Campaign, 2, true, &data.loadingScreensRagnarok[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        LocationConfig location;
        location.type = c.type;
        location.world = c.world;
        location.elite = c.elite;
        const Encounter encounter(&location, nullptr, 0);
        EXPECT_EQ(Loader::PickLoadingScreen(data, &encounter, 17), c.expected);
    }
    EXPECT_EQ(Loader::PickLoadingScreen(data, nullptr, 3), &data.loadingScreensOskavel[0]) << "no encounter yet";

    // A battle against players has no location here, so the mode must be settled before the
    // location is looked at.
    Encounter pvp(nullptr, nullptr, 0);
    pvp.pvp = std::make_shared<PvpEncounter>();
    std::set<const AssetBundleBlueprintReference*> shown;
    // Goes through every second of a minute. A set keeps each screen once, so 2 means that both
    // entries turn up and that nothing outside the list does.
    for (int second = 0; second < 60; ++second) {
        shown.insert(&Required(Loader::PickLoadingScreen(data, &pvp, second)));
    }
    EXPECT_EQ(shown.size(), 2u) << "the second of the clock picks among a mode's screens";
    // The same second must give the same screen: the pick may not depend on a random number or on
    // earlier calls.
    EXPECT_EQ(Loader::PickLoadingScreen(data, &pvp, 5), Loader::PickLoadingScreen(data, &pvp, 5));

    Encounter guildBoss(nullptr, nullptr, 0);
    guildBoss.guildBoss = std::make_shared<GuildBossEncounter>();
    EXPECT_EQ(Loader::PickLoadingScreen(data, &guildBoss, 5), nullptr) << "a mode without screens shows none";
}

TEST_F(StartUp, TheIntroFollowsTheAnswerOfTheAutomaticPlatformSignInWhereThePlatformHasOne) {
    // Must come before the root is built, so that its services find the simulated platform when
    // they are made.
    Globals::SettingsSingleton::Get().SetSimulatedPlatformServices(SimulatedPlatformServices::Succeed);
    // The root is built ahead of the loader so that the sign-in can be switched on in its config
    // in time. The loader later initialises the same root again, hence the expected error, and the
    // reference stays good.
    Globals& root = Required(Globals::Get(true, true));
    root.gameConfig->platformGameServiceAutoSignInEnabled = true;
    TestLog::ExpectError("Globals was already inited");
    SceneLoader::LoadScene("Loader", "loader");
    // The intro is queued only once the sign-in has been answered, so a filled queue shows that
    // the loader did not get stuck waiting for it.
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return !Loader::QueuedScenes().empty(); }, 5));
    EXPECT_TRUE(root.gameServices->googlePlayService->HasTriedToGoogleConnect());
    EXPECT_EQ(Loader::QueuedScenes()[0].sceneName, "Intro_02") << "without a back end the sign-in fails";
}

TEST_F(StartUp, NoSignInIsTriedWhereThePlatformHasNone) {
    Globals& root = Required(Globals::Get(true, true));
    // The config allows the sign-in just as in the test before, but no platform services are
    // simulated. The switch alone must not trigger an attempt, and the loader must go on without
    // waiting for an answer.
    root.gameConfig->platformGameServiceAutoSignInEnabled = true;
    TestLog::ExpectError("Globals was already inited");
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return !Loader::QueuedScenes().empty(); }, 5));
    EXPECT_FALSE(root.gameServices->googlePlayService->HasTriedToGoogleConnect());
}

TEST_F(StartUp, TheWorldComesWithItsAreasUnlessPoolingIsOff) {
    // The start has to be finished first, because a request for the world is refused while the
    // change to the intro is still queued.
    SceneLoader::LoadScene("Loader", "loader");
    engine::FrameLoop::StepFrames(3);
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return !Loader::IsLoading(); }, 10));

    Loader::LoadWorld();
    // One entry is the world scene itself; the rest are its areas.
    ASSERT_EQ(Loader::QueuedScenes().size(), 1u + Loader::worldScenes.size());
    EXPECT_FALSE(Loader::IsInGame());
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return !Loader::IsLoading(); }, 10));

    Globals& root = Required(Globals::GetDontCreate());
    // Without pooling the areas are left out, and the world scene is the whole change.
    root.settings->SetPoolingDisabled(true);
    Loader::LoadWorld();
    EXPECT_EQ(Loader::QueuedScenes().size(), 1u);
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return !Loader::IsLoading(); }, 10));

    // Pooling is still off from the step above, so this also shows that the scenes of an event are
    // queued regardless of that setting.
    auto winter = std::make_shared<LiveEventProgressionData>();
    winter->liveEventId = "winter";
    winter->type = LiveEventType::Season;
    winter->seasonType = SeasonalEventType::Winter;
    winter->started = true;
    const DateTime now = TimeManager::ServerTimeUtc();
    // The slot reaches a day to either side of the server time, so the event is running whenever
    // the test is run.
    winter->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(1)};
    root.userProgressionData->liveEvents.liveEvents.push_back(winter);
    Loader::LoadWorld();
    ASSERT_EQ(Loader::QueuedScenes().size(), 1u + Loader::winterEventScenes.size()) << "the winter event has its own";
    EXPECT_EQ(Loader::QueuedScenes().back().sceneName, "World_WinterEvent_02");
}

TEST(SplashScreenSnowDissolve, TheSnowStartsWhereThePictureHasDissolvedOnceItBegins) {
    RegisterClientTypes();
    // The layout is registered as a file in memory. Its particle system does not play on its own,
    // so if it plays later, the component must have started it.
    engine::Assets::AddFile("tests/snow.xml", R"(
        <SplashScreenSnowDissolve image="#Picture" pss="#Snow">
          <Image name="Picture" sprite="emoji:🐲"/>
          <ParticleSystem name="Snow" playOnEnable="false" rate="20"/>
        </SplashScreenSnowDissolve>)");
    auto& snow = engine::Instantiate(Required(engine::Assets::Load<SplashScreenSnowDissolve>("tests/snow.xml")));
    const std::shared_ptr<engine::Material>& own = Required(snow.image.Get()).GetMaterial();
    EXPECT_NE(own, engine::Material::Default()) << "the picture has a copy of its own";

    // Frames pass while the dissolve is still at its start value, so time alone must not start the
    // snow.
    engine::FrameLoop::StepFrames(2);
    EXPECT_FALSE(snow.pss[0]->IsPlaying());
    // One value drives both sides: the picture's material and the emitter's clip threshold get the
    // same 0.4, so flakes come from the part of the picture that is already gone.
    snow.dissolve = 0.4f;
    engine::FrameLoop::Step();
    EXPECT_FLOAT_EQ(own->GetFloat("_Dissolve"), 0.4f);
    EXPECT_FLOAT_EQ(snow.pss[0]->emitter.clipThreshold, 0.4f);
    EXPECT_TRUE(snow.pss[0]->IsPlaying());
    EXPECT_FLOAT_EQ(engine::Material::Default()->GetFloat("_Dissolve"), 0) << "the shared material is left alone";
}

TEST(SplashScreenLoading, GoesOnToTheLoaderAfterAMoment) {
    RegisterClientTypes();
    // There is no root in this test, so the assets have to be set up by hand before the component
    // can load the next scene.
    GrixAssets::InitHeadless();
    engine::Node::Create("Splash").AddComponent<SplashScreenLoading>();
    // After 0.05 s the loader must not be there yet, which proves that the component waits instead
    // of switching on its first frame.
    engine::FrameLoop::StepSeconds(0.05f);
    EXPECT_EQ(engine::Scene::Find("Loader"), nullptr);
    EXPECT_TRUE(engine::FrameLoop::StepUntil([] { return engine::Scene::Find("Loader") != nullptr; }, 1));
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

// Adds a root with menus and services, so that answers of the back end can be played in and their
// popups looked at. The pointer is only borrowed: the root belongs to the static state.
class ViewRoot : public StartUp {
protected:
    void SetUp() override {
        // The base has to prepare the client before the root is built. A failed assertion in this
        // method keeps the test body from running, so the tests can use the root, its menus and
        // its services without checking them again.
        StartUp::SetUp();
        root = Globals::Get(true, false);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->menuSystems, nullptr);
        ASSERT_NE(root->gameServices, nullptr);
    }

    // Calls what a finished request would call, with an answer and no error, then steps one frame,
    // since the popup is looked for only after the menus have had their turn.
    void Answer(const std::string& status, const std::string& customMessage) {
        AppStartResponseDto answer;
        answer.status = status;
        answer.customMessage = customMessage;
        root->gameServices->onAppStartCompleted(answer, std::nullopt);
        engine::FrameLoop::Step();
    }

    // A missing popup counts as closed, so a test can ask about one that has never been shown.
    bool IsOpen(const AModal* screen) const { return screen != nullptr && screen->IsOpen(false); }

    Globals* root = nullptr;
};

TEST_F(ViewRoot, UpdateAnswersShowTheUpdatePopupForcedOrNot) {
    // Without a message of its own the answer gets a built-in text. The second answer passes a
    // text key, which is translated, so "ui/ok" appears as "OK". The statuses come in different
    // letter case on purpose: both spellings must be understood.
    Answer("FORCE_CLIENT_UPDATE", "");
    UpdateClientPopup* popup = root->menuSystems->GetUpdateClientPopup(false);
    ASSERT_TRUE(IsOpen(popup));
    EXPECT_TRUE(popup->Forced());
    EXPECT_EQ(popup->messageText->Text(), "A new version of Grix is out. Update the app to go on playing.");
    bool consume = false;
    // The popup reports through the flag that it has swallowed the press; otherwise the press
    // would go on to whatever lies behind it.
    popup->OnModalBackButtonPressed(consume);
    EXPECT_TRUE(consume);
    EXPECT_TRUE(IsOpen(popup)) << "a forced update cannot be left";

    // The same popup object takes the second answer while it is still open, so the forced state
    // has to be replaced and not just set once.
    Answer("recommend_client_update", "ui/ok");
    EXPECT_FALSE(popup->Forced());
    EXPECT_EQ(popup->messageText->Text(), "OK");
    popup->OnModalBackButtonPressed(consume);
    EXPECT_FALSE(IsOpen(popup));
}

TEST_F(ViewRoot, ABannedPlayerIsToldSoWithNoWayToGoOn) {
    Answer("USER_BANNED", "");
    MessagePopup* popup = root->menuSystems->GetMessagePopup(false);
    ASSERT_TRUE(IsOpen(popup));
    const std::vector<engine::Label*> labels = popup->GetNode().GetComponentsInChildren<engine::Label>();
    // Compares the opening words only, so the rest of the text can change without touching the
    // test.
    EXPECT_TRUE(std::ranges::any_of(
        labels, [](const engine::Label* label) { return label->Text().starts_with("This account is suspended."); }));
    EXPECT_TRUE(std::ranges::none_of(labels, [](const engine::Label* label) { return label->Text() == "OK"; }))
        << "no button leads back into the game";
}

TEST_F(ViewRoot, AMessageWithoutStatusIsShownAndAnUnknownStatusShowsNothing) {
    // The unknown status comes first, while no popup has been opened yet. The message is the same
    // both times, so the status alone makes the difference.
    Answer("something_else", "Hello there");
    EXPECT_FALSE(IsOpen(root->menuSystems->GetMessagePopup(false)));
    Answer("", "Hello there");
    EXPECT_TRUE(IsOpen(root->menuSystems->GetMessagePopup(false)));
}

// The level is raised as a mark: if the record starts over, the mark is gone. It is read through
// the same reference all along, so the reset has to refill the record in place and must not
// replace the object.
TEST_F(ViewRoot, AnUnknownPlayerStartsOverWhileOtherConnectErrorsChangeNothing) {
    UserProgressionData& record = Required(root->userProgressionData.get());
    const int startLevel = record.hero.level;
    record.hero.level = startLevel + 7;
    root->gameServices->onConnectCompleted(Error(ErrorCodes::client_timeout, "unreachable"));
    engine::FrameLoop::Step();
    EXPECT_EQ(record.hero.level, startLevel + 7) << "only an unknown player starts over";
    EXPECT_FALSE(IsOpen(root->menuSystems->GetMessagePopup(false)));

    // Here the record is reset before the player answers the popup, as the server has nothing that
    // belongs to it. The popup offers no way on, so its labels must not include an OK.
    root->gameServices->onConnectCompleted(Error(ErrorCodes::no_such_user, "No user has that id"));
    engine::FrameLoop::Step();
    EXPECT_EQ(record.hero.level, startLevel) << "the record is back at its start state";
    MessagePopup* popup = root->menuSystems->GetMessagePopup(false);
    ASSERT_TRUE(IsOpen(popup));
    const std::vector<engine::Label*> labels = popup->GetNode().GetComponentsInChildren<engine::Label>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const engine::Label* label) {
        return label->Text().starts_with("This player is unknown to the server.");
    }));
    EXPECT_TRUE(std::ranges::none_of(labels, [](const engine::Label* label) { return label->Text() == "OK"; }));
}

// The server knows the player but rejects the secret, so the local record may be all that is left
// to them. Pressing OK must therefore not reset it, and the frame stepped afterwards would bring a
// delayed reset to light.
TEST_F(ViewRoot, ARefusedSecretSaysTheAccountCannotBeReachedAndStartsNothingOver) {
    UserProgressionData& record = Required(root->userProgressionData.get());
    record.hero.level += 3;
    const int level = record.hero.level;
    root->gameServices->onConnectCompleted(Error(ErrorCodes::invalid_secret, "The secret does not match"));
    engine::FrameLoop::Step();
    MessagePopup* popup = root->menuSystems->GetMessagePopup(false);
    ASSERT_TRUE(IsOpen(popup));
    const std::vector<engine::Label*> labels = popup->GetNode().GetComponentsInChildren<engine::Label>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const engine::Label* label) {
        return label->Text().starts_with("Your account cannot be reached from this device") &&
               label->Text().find("Player id: ") != std::string::npos;
    }));
    popup->OnOk();
    engine::FrameLoop::Step();
    EXPECT_EQ(record.hero.level, level) << "the player's own record stays";
}

// Starting over waits for the player's consent in this case: after the message the level is still
// 5 above the start, and only OK, with the frame after it, takes it back.
TEST_F(ViewRoot, AnUnreadableUserDataFileIsSaidBeforeANewPlayerIsMade) {
    UserProgressionData& record = Required(root->userProgressionData.get());
    const int startLevel = record.hero.level;
    record.hero.level = startLevel + 5;
    root->gameServices->onConnectCompleted(Error(ErrorCodes::user_data_unreadable, "names no user"));
    engine::FrameLoop::Step();
    MessagePopup* popup = root->menuSystems->GetMessagePopup(false);
    ASSERT_TRUE(IsOpen(popup));
    EXPECT_TRUE(std::ranges::any_of(
        popup->GetNode().GetComponentsInChildren<engine::Label>(),
        [](const engine::Label* label) { return label->Text().starts_with("The file that names your account"); }));
    EXPECT_EQ(record.hero.level, startLevel + 5) << "nothing starts over before the player has read it";
    popup->OnOk();
    engine::FrameLoop::Step();
    EXPECT_EQ(record.hero.level, startLevel);
}

TEST_F(ViewRoot, TheServicesDeveloperWarningsShowAsToasts) {
    ASSERT_NE(root->adsManager, nullptr);
    const NotificationView& view = Required(root->menuSystems->NotificationView());
    // Counted relative to what is already showing, so notices from the start itself do not disturb
    // the result. Both toasts must be there without a frame in between.
    const size_t before = view.ActiveNotifications().size();
    root->userProgression->pvpProgression->onQaNotification("Full campaign lineup not set.", 3);
    root->adsManager->onQaNotification("AdLoaded(lives)", 2);
    EXPECT_EQ(view.ActiveNotifications().size(), before + 2);
}

TEST_F(ViewRoot, AMissingCatalogueIsNotedAtMostThreeTimes) {
    // Four answers carry an error and no data. A count that starts at 3 and drops by one each time
    // goes 2, 1, 0, -1, so the last answer finds no notice left.
    for (int answer = 0; answer < 4; ++answer) {
        root->gameServices->onAppStartCompleted(std::nullopt, Error(ErrorCodes::missing_universe_version, ""));
    }
    EXPECT_EQ(root->appStartAndConnectionHandler->RemainingUniverseNotices(), -1);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST_F(StartUp, TheSplashShowsEachScreenInTurnThenHandsOverToTheLoader) {
    SceneLoader::LoadScene("Splash", "loader");
    engine::FrameLoop::Step();
    // A Ref, because the splash disappears with its scene when the loader takes over.
    Ref<SplashScreen> splash = engine::Scene::FindComponent<SplashScreen>();
    ASSERT_TRUE(splash);
    ASSERT_EQ(splash->canvasGroups.size(), 2u);
    EXPECT_EQ(SplashScreenSettings::Load().clearedBundlesVersion, 2) << "a first start clears the downloads once";

    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_TRUE(splash->IsBundleLoadingDone());
    EXPECT_EQ(Required(splash->titleScreenRoot.Get()).ChildCount(), 1) << "the app-start picture lies under the title";

    // A screen takes 0.5 s to fade in, 1.5 s to stay and 0.5 s to fade out, 2.5 s together. After
    // 0.1 + 2.3 = 2.4 s the first is still current; another 0.25 s makes 2.65 s and the second has
    // begun. Changing one of those times moves the boundary out of this window.
    engine::FrameLoop::StepSeconds(2.3f);
    EXPECT_EQ(splash->CurrentScreen(), 0) << "fades in for 0.5 s and stays for 1.5 s";
    engine::FrameLoop::StepSeconds(0.25f);
    EXPECT_EQ(splash->CurrentScreen(), 1) << "after 0.5 s of fading out";
    EXPECT_FALSE(splash->IsDone()) << "the last screen is still fading in";
    // The splash needs no input to end: the loader starts by itself and then has to finish its
    // first change with a root in place.
    EXPECT_TRUE(engine::FrameLoop::StepUntil([] { return Loader::Started(); }, 5));
    EXPECT_TRUE(
        engine::FrameLoop::StepUntil([] { return !Loader::IsLoading() && Globals::GetDontCreate() != nullptr; }, 10));
}

}  // namespace
}  // namespace grix
