#include <algorithm>
#include <atomic>
#include <optional>

#include <fmt/format.h>

#include "ScreenSize.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "common/Command.h"
#include "core/assets/GrixAssets.h"
#include "core/text/Localization.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/AppFolders.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"
#include "tools/qa/devscenes/DevSceneTypes.h"
#include "tools/qa/preview/TemplatePreview.h"

namespace grix {
namespace {

using namespace engine;

constexpr Color kBackdrop = Color::FromBytes(0x1c, 0x24, 0x48);
constexpr float kFramingMargin = 1.15f;
constexpr float kMaxSeconds = 600;
/// The exit status of a template that only the game can fill: see `ScreensShownOnlyByTheGame`.
constexpr int kNeedsTheGame = 3;
/// The exit status of a screen's picture of one flat colour, which shows nothing of it.
constexpr int kDrewNothing = 4;

/// Looks straight at all that is drawn.
void AddFramingCamera() {
    std::optional<Bounds> all;
    for (Renderer* renderer : Scene::FindComponents<Renderer>()) {
        const Bounds own = renderer->WorldBounds();
        all = all.value_or(own);
        all->Encapsulate(own);
    }
    const Bounds bounds = all.value_or(Bounds());

    auto& camera = Node::Create("PreviewCamera").AddComponent<Camera>();
    camera.backgroundColor = kBackdrop;
    camera.orthographic = true;
    camera.orthographicSize =
        kFramingMargin * std::max({bounds.Extents().y, bounds.Extents().x / camera.Aspect(), 0.5f});
    camera.farClip += bounds.size.z;
    camera.GetNode().SetPosition({Vector2(bounds.center), bounds.Min().z - 10});
}

/// Returns the node of a full-screen canvas that has its own camera.
Node* AddUiStage() {
    return Instantiate(Required(Assets::Load<Node>("ui/stage.xml"))).Find("Canvas");
}

/// Draws a template or a scene as the game would, without a display.
class Preview : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("template", path, "The asset path of a template or model, or the name or path of a scene")
            ->required();
        line.add_option("--out", outFile, "The PNG file to write")->required();
        line.add_option("--size", size, "In pixels, as WxH")->capture_default_str()->check(CheckSize);
        line.add_option("--seconds", seconds, "How long it runs before the picture is taken")
            ->capture_default_str()
            ->check(CLI::Range(0.0f, kMaxSeconds));
        line.footer(
            fmt::format("Exits with 0 once the picture is written; 1 when there is nothing of that name or an "
                        "error was logged; 2 on a bad argument; {} for a screen that only the game can fill, "
                        "which it names with the sample of grix-qa screens that shows it; {} when the picture of a "
                        "screen, written all the same, is of one flat colour.",
                        kNeedsTheGame, kDrewNothing));
    }

    int Run() override {
        RegisterEngineTypes();
        RegisterDevSceneTypes();
        Assets::Mount(AppFolders::Package(), Assets::Reach::IncludingDownloadable);
        GrixAssets::InitHeadless();
        // Screens that fill their texts from terms show them in English, as a player would see them.
        Localization::LoadBuiltIn();
        Screen::SetSize(ParseSize(size)->x, ParseSize(size)->y);
        Display::OpenOffscreen();
        // A preview is for looking, so the aids' lines show too.
        DebugLines::SetEnabled(true);

        const int sink = EngineLog::AddSink(
            [this](const LogMessage& message) { errorCount += message.severity >= LogSeverity::Error; });
        const Staged staged = Stage();
        bool drewNothing = false;
        if (staged == Staged::Shown) {
            FrameLoop::StepSeconds(seconds);
            if (Camera::All().empty()) {
                AddFramingCamera();
            }
            const Image picture = Display::Capture();
            picture.SavePng(outFile);
            fmt::print("{}: {} draw calls\n", outFile, Display::LastFrame().drawCalls);
            drewNothing = isScreen && IsOneColour(picture);
        }
        FrameLoop::Reset();
        EngineLog::RemoveSink(sink);
        if (staged == Staged::NeedsTheGame) {
            return kNeedsTheGame;
        }
        if (errorCount != 0) {
            return 1;
        }
        if (drewNothing) {
            fmt::print(stderr,
                       "{}: the picture is of one flat colour: nothing of the screen shows alone, after {} s; a "
                       "screen that only the game can fill takes a line of the preview's table of them\n",
                       path, seconds);
            return kDrewNothing;
        }
        return 0;
    }

private:
    enum class Staged { Shown, Missing, NeedsTheGame };

    /// Missing, with a logged error, when there is nothing to show; NeedsTheGame, said on the standard error, for a
    /// screen that only the game can fill, which is then not made at all.
    Staged Stage() {
        const std::string assetPath = RemovePrefix(path, "assets/");
        if (!SceneLoading::FindPath(assetPath).empty()) {
            return SceneLoading::LoadNow(assetPath) != nullptr ? Staged::Shown : Staged::Missing;
        }

        // A template may be named without its extension.
        const bool isBare = !Assets::Exists(assetPath) && Assets::Exists(assetPath + ".xml");
        const Node* original = Assets::Load<Node>(isBare ? assetPath + ".xml" : assetPath);
        if (original == nullptr) {
            return Staged::Missing;
        }
        if (const ShownOnlyByTheGame* screen = FindShownOnlyByTheGame(*original)) {
            fmt::print(
                stderr,
                "{}: {} draws {} from what the game hands it as it opens it, which a preview does not have; {}\n", path,
                screen->screen, screen->shows,
                screen->sample.empty()
                    ? std::string("it shows only in play, in a moment that no sample of grix-qa screens holds")
                    : fmt::format("grix-qa screens --only {} --out FOLDER shows it with sample data", screen->sample));
            return Staged::NeedsTheGame;
        }
        isScreen = IsScreen(*original);
        Instantiate(*original, original->FindRect() != nullptr ? AddUiStage() : nullptr).SetActive(true);
        return Staged::Shown;
    }

    std::string path;
    std::string outFile;
    std::string size = fmt::format("{}x{}", Screen::kDefaultWidth, Screen::kDefaultHeight);
    float seconds = 1;
    std::atomic<int> errorCount = 0;
    /// Whether the template staged is a screen of its own, which must show something.
    bool isScreen = false;
};

const SubCommand<Preview> preview("preview", "Renders a template or a scene to a PNG file");

}  // namespace
}  // namespace grix
