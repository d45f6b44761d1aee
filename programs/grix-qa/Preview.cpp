#include <algorithm>
#include <atomic>
#include <optional>

#include <fmt/format.h>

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

namespace grix {
namespace {

using namespace engine;

constexpr Color kBackdrop = Color::FromBytes(0x1c, 0x24, 0x48);
constexpr float kFramingMargin = 1.15f;
constexpr float kMaxSeconds = 600;
/// The exit status of a template that only the game can fill: see `kShownOnlyByTheGame`.
constexpr int kNeedsTheGame = 3;

/// A screen whose every frame reads what the game hands it as it opens it, which a template alone does not have.
struct ShownOnlyByTheGame {
    std::string_view screen;
    /// What it draws.
    std::string_view shows;
    /// The sample of `grix-qa screens` that shows it.
    std::string_view sample;
};

constexpr ShownOnlyByTheGame kShownOnlyByTheGame[] = {
    {"BountyMenu2", "the player's bounty lane", "BountyMenu2"},
    {"BountyOverviewMenu", "the player's bounties", "BountyOverviewMenu"},
    {"EquipmentSaveWardrobeSlotPopup", "the player's outfits and their costs", "EquipmentSaveWardrobeSlotPopup"},
    {"HeroProfileMenu", "the player's hero and gear", "HeroProfileMenu"},
    {"SpellSlotEquipAndCraftView", "the player's spell", "SpellSlotEquipAndCraftView"},
    {"PvpTrophyLeaderboardMenu", "the arena's board", "PvpTrophyLeaderboardMenu"},
    {"ReferralProgramMenu", "the friends whom the player brought", "ReferralProgramMenu"},
    {"StoreMenu", "the player's store", "StoreMenu2"},
    {"TreasureCavesLiveMenu", "the player's treasure caves", "TreasureCavesLiveMenu"},
};

/// The first screen of the template that only the game can fill, if any.
const ShownOnlyByTheGame* FindShownOnlyByTheGame(const Node& original) {
    for (const Component* component : original.GetComponentsInChildren<Component>(true)) {
        const std::string type = component->TypeName();
        const auto* found = std::ranges::find(kShownOnlyByTheGame, type, &ShownOnlyByTheGame::screen);
        if (found != std::end(kShownOnlyByTheGame)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const std::vector<std::string> sides = Split(text, 'x');
    const glm::ivec2 size(TryParse<int>(sides.front()).value_or(0), TryParse<int>(sides.back()).value_or(0));
    const bool isValid =
        sides.size() == 2 && std::min(size.x, size.y) > 0 && std::max(size.x, size.y) <= Image::kMaxSide;
    return isValid ? std::optional(size) : std::nullopt;
}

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
        line.add_option("--size", size, "In pixels, as WxH")->capture_default_str()->check([](const std::string& text) {
            return ParseSize(text) ? "" : "expected a size such as 540x960";
        });
        line.add_option("--seconds", seconds, "How long it runs before the picture is taken")
            ->capture_default_str()
            ->check(CLI::Range(0.0f, kMaxSeconds));
        line.footer(
            fmt::format("Exits with 0 once the picture is written; 1 when there is nothing of that name or an "
                        "error was logged; 2 on a bad argument; {} for a screen that only the game can fill, "
                        "which it names with the sample of grix-qa screens that shows it.",
                        kNeedsTheGame));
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
        if (staged == Staged::Shown) {
            FrameLoop::StepSeconds(seconds);
            if (Camera::All().empty()) {
                AddFramingCamera();
            }
            Display::Capture().SavePng(outFile);
            fmt::print("{}: {} draw calls\n", outFile, Display::LastFrame().drawCalls);
        }
        FrameLoop::Reset();
        EngineLog::RemoveSink(sink);
        if (staged == Staged::NeedsTheGame) {
            return kNeedsTheGame;
        }
        return errorCount == 0 ? 0 : 1;
    }

private:
    enum class Staged { Shown, Missing, NeedsTheGame };

    /// Missing, with a logged error, when there is nothing to show; NeedsTheGame, said on the standard error, for a
    /// screen that only the game can fill, which is then not made at all.
    Staged Stage() const {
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
            fmt::print(stderr,
                       "{}: {} draws {} from what the game hands it as it opens it, which a preview does not "
                       "have; grix-qa screens --only {} --out FOLDER shows it with sample data\n",
                       path, screen->screen, screen->shows, screen->sample);
            return Staged::NeedsTheGame;
        }
        Instantiate(*original, original->FindRect() != nullptr ? AddUiStage() : nullptr).SetActive(true);
        return Staged::Shown;
    }

    std::string path;
    std::string outFile;
    std::string size = fmt::format("{}x{}", Screen::kDefaultWidth, Screen::kDefaultHeight);
    float seconds = 1;
    std::atomic<int> errorCount = 0;
};

const SubCommand<Preview> preview("preview", "Renders a template or a scene to a PNG file");

}  // namespace
}  // namespace grix
