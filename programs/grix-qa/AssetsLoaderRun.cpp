/*
 * A command that drives the asset loading tool without a window and prints one row for each entry.
 * Run sets up the engine, an offscreen display and a log sink, Measure walks the tool's bundles,
 * resources and content assets, and Press steps frames until one action ends. Errors logged along
 * the way are counted by the sink and decide the exit status together with Measure's result.
 */
#include <atomic>
#include <string>

#include <fmt/format.h>

#include "common/Command.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/GrixAssets.h"
#include "core/text/Localization.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/AppFolders.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "tools/qa/devscenes/AssetsLoader.h"
#include "tools/qa/devscenes/DevSceneTypes.h"

namespace grix {
namespace {

using namespace engine;

/// Of frames for one measured load or unload to complete.
constexpr int kActionFrames = 600;

/// Opens the asset loading tool's scene and presses the button of each entry twice, as a developer would: once to load
/// it and once to unload it, printing what each took in time and memory. With --out, the tool's page is drawn to a
/// PNG file afterwards.
class AssetsLoaderRun : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--out", outFile, "A PNG file of the tool's page once every entry has been measured");
        line.add_option("--size", size, "In pixels, as WxH, with --out")->capture_default_str();
        line.add_flag("--all-assets", allAssets, "Loads every asset of a bundle with it, not only the bundle");
        line.add_option("--category", category, "Shows this folder of bundles in the picture")->capture_default_str();
    }

    int Run() override {
        RegisterEngineTypes();
        RegisterDevSceneTypes();
        Assets::Mount(AppFolders::Package(), Assets::Reach::BuiltIn);
        Localization::LoadBuiltIn();
        // For "540x960" the x is at index 3, giving 540 and 960. Without an x, npos + 1 wraps to 0
        // and both calls read the whole text, so "540" gives a square of 540 by 540. Text that is
        // not a number makes stoi throw.
        const int width = std::stoi(size.substr(0, size.find('x')));
        const int height = std::stoi(size.substr(size.find('x') + 1));
        Screen::SetSize(width, height);
        Display::OpenOffscreen();
        // The comparison adds 1 for a message of Error severity or above and 0 for the rest.
        const int sink = EngineLog::AddSink(
            [this](const LogMessage& message) { errorCount += message.severity >= LogSeverity::Error; });

        // Kept apart from Run so that its early returns still pass through the teardown below.
        const int status = Measure();

        // The sink is removed last, so errors logged during the teardown count as well. It
        // captures this, so it must not outlive the command.
        FrameLoop::Reset();
        GrixAssets::Shutdown();
        EngineLog::RemoveSink(sink);
        // One logged error fails the run even when every row was printed.
        return status == 0 && errorCount == 0 ? 0 : 1;
    }

private:
    int Measure() {
        if (SceneLoading::LoadNow("AssetsLoader") == nullptr) {
            return 1;
        }
        FrameLoop::StepFrames(2);
        AssetsLoader* tool = Scene::FindComponent<AssetsLoader>();
        if (tool == nullptr) {
            fmt::print(stderr, "the scene holds no asset loading tool\n");
            return 1;
        }

        tool->OnSetLoadAllAssets(allAssets);
        for (const auto& [folder, items] : tool->BundleItemsPerCategory()) {
            tool->LoadCategory(folder);
            for (AssetsLoaderItem* item : items) {
                // A bundle that is absent gets a row of its own and is not pressed, so it does not
                // fail the run.
                if (AssetBundleManager::IsDlcAndDoesntExist(item->BundleName())) {
                    fmt::print("{:8} {:36} not downloaded\n", "bundle", item->BundleName());
                    continue;
                }
                PressTwice(*tool, *item, "bundle");
            }
        }
        for (AssetsLoaderItem* item : tool->ResourceItems()) {
            PressTwice(*tool, *item, "resource");
        }
        for (AssetsLoaderItem* item : tool->ContentAssetItems()) {
            PressTwice(*tool, *item, "content");
        }

        // The loop above leaves the last folder selected, so the wanted one is loaded again. The
        // two frames let the page update before it is captured.
        if (!outFile.empty()) {
            tool->LoadCategory(category);
            tool->RefreshStatuses();
            FrameLoop::StepFrames(2);
            Display::Capture().SavePng(outFile);
        }
        return 0;
    }

    // The first press loads and the second unloads, so the entry must start out unloaded. The
    // calls are separate statements because the evaluation order of function arguments is not
    // fixed.
    void PressTwice(AssetsLoader& tool, AssetsLoaderItem& item, std::string_view kind) {
        const std::string loaded = Press(tool, item);
        const std::string unloaded = Press(tool, item);
        fmt::print("{:8} {:36} load: {:34} unload: {}\n", kind, item.BundleName(), loaded, unloaded);
    }

    /// What the tool shows once the action of the press has completed.
    static std::string Press(AssetsLoader& tool, AssetsLoaderItem& item) {
        item.ButtonPressed();
        // Ends as soon as the tool stops measuring, so a quick action uses few of the 600 frames,
        // or none.
        for (int frame = 0; frame < kActionFrames && tool.IsMeasuring(); ++frame) {
            FrameLoop::StepFrames(1);
        }
        // Still measuring here means that the frames ran out. The row then says so in place of the
        // figures, and the run goes on.
        if (tool.IsMeasuring()) {
            return "did not complete";
        }
        // Copied into a new string now, because the next press changes the same two labels.
        return fmt::format("{}, {}", tool.statusText->Text(), tool.lastActionMemoryCounter->Text());
    }

    // Empty means that no picture is drawn. The initial values of size and category are also the
    // defaults shown in the help, since Declare captures them.
    std::string outFile;
    std::string size = "540x960";
    std::string category = std::string(AssetsLoader::kRootCategory);
    bool allAssets = false;
    // Atomic, so that a message logged from another thread is counted without a data race.
    std::atomic<int> errorCount = 0;
};

const SubCommand<AssetsLoaderRun> assetsLoader("assets-loader",
                                               "Measures the time and memory that loading each bundle, built-in "
                                               "resource and designed data scene takes, in the asset loading tool");

}  // namespace
}  // namespace grix
