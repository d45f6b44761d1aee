#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "support/ScreenSizes.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/UiStage.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;
using State = WorldFtueTutorialManager::TutorialState;

/// Where a lesson's bubble, its speaker or one of its hands stands, in pixels of the screen.
struct LessonPiece {
    std::string what;
    Rect pixels;
};

/// A text of the screens under the lessons, where its letters stand, in pixels of the screen.
struct ShownText {
    std::string text;
    Rect pixels;
};

const engine::Camera* CameraOf(const Node& node) {
    engine::Canvas* canvas = node.FindRect() != nullptr ? node.GetComponentInParent<engine::Canvas>() : nullptr;
    return canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
}

bool Seen(const Node& node) {
    if (!node.IsActiveInHierarchy()) {
        return false;
    }
    for (const Node* at = &node; at != nullptr; at = at->Parent()) {
        const engine::CanvasGroup* group = at->GetComponent<engine::CanvasGroup>();
        if (group != nullptr && group->Alpha() <= 0) {
            return false;
        }
    }
    return true;
}

/// The rectangle around a label's letters, not around the box that it may fill.
std::optional<Rect> LettersOf(const engine::Label& label) {
    const Node& node = label.GetNode();
    const engine::Camera* camera = CameraOf(node);
    if (camera == nullptr || label.Text().empty()) {
        return std::nullopt;
    }
    const Rect local = node.GetRect().LocalRect();
    const Rect ink = label.Block().Arrange(local).bounds;
    if (local.width <= 0 || local.height <= 0 || ink.width <= 0 || ink.height <= 0) {
        return std::nullopt;
    }
    const Rect box = ScreenRectOf(node, *camera);
    const auto toPixels = [&](Vector2 point) { return box.Min() + (point - local.Min()) / local.Size() * box.Size(); };
    return Rect::FromMinMax(toPixels(ink.Min()), toPixels(ink.Max()));
}

/// Whether another screen stands over the label, as a popup's shade stands over the shell: the topmost target under
/// its middle, the lesson's own aside, is of another screen than the label's. The top bar's purse and energy count
/// wherever they stand: the player reads them over every screen, a popup's offer most of all.
bool UnderAnotherScreen(const engine::Label& label, const Rect& letters, const Node* lesson) {
    const AModal* own = label.GetNode().GetComponentInParent<AModal>();
    if (label.GetNode().GetComponentInParent<TopBar>() != nullptr) {
        return false;
    }
    for (const engine::UiHit& hit : engine::Canvas::Raycast(letters.Center())) {
        if (hit.graphic == nullptr) {
            continue;
        }
        const Node& top = hit.graphic->GetNode();
        if (lesson != nullptr && (&top == lesson || top.IsChildOf(*lesson))) {
            continue;
        }
        return top.GetComponentInParent<AModal>() != own;
    }
    return false;
}

/// The offline client's map under the shell and the top bar, at a device's size, with a director of the test's own that
/// shows the map's lessons from the content as the shell's does.
class MapLessonsLook : public testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        root = &StartOfflineClient();
        // The shell's own director stays quiet; the test's shows one lesson at a time.
        root->settings->SetDisableTutorials(true);
        SceneLoader::LoadScene("World", "world");
        FrameLoop::StepSeconds(0.5f);
        map = engine::Scene::FindComponent<WorldMap>();
        ASSERT_NE(map, nullptr);
        shell = &Required(root->menuSystems->WorldMenu());
        shell->Show(map);
        shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
        root->menuSystems->TopBar()->Show();
        director = std::make_unique<WorldFtueTutorialManager>(*root->menuSystems, *root->universe, *root->gameConfig,
                                                              *root->userProgression, *root->settings,
                                                              root->menuSystems->menuSetup, nullptr, map);
        director->SetNamedAnchor("store-button", &shell->storeButton->GetNode());
        director->SetNamedAnchor("team-button", &shell->teamButton->GetNode());
        director->SetNamedAnchor("play-button", &shell->playButton->GetNode());
        director->Show(map);
    }

    void TearDown() override {
        if (director) {
            director->DestroyCurrentTutorial();
        }
        GlobalGameData::startedLatestLocation = false;
    }

    const MetaTutorial& Lesson(LazyAsset<MetaTutorial> MetaTutorials::* field) const {
        const MetaTutorials& lessons = Required(root->universe->GetMetaTutorials().Get());
        return Required((lessons.*field).Get());
    }

    void Win(int count) {
        UserProgressionData& record = *root->userProgressionData;
        for (int step = 0; step < count; ++step) {
            const std::string id = fmt::format("world1_ms_00{}0", step + 1);
            record.locations.CompleteEncounter(root->gameConfig->GetLocation(id), LiveEventType::Unknown, 0);
        }
        map->UpdateLocations();
    }

    /// Shows the lesson and lets its pieces appear, placing its light each frame as the director's cycle does.
    void ShowLesson(State state, const MetaTutorial& lesson, bool followsTheNextPlace) {
        root->settings->SetDisableTutorials(false);
        director->ShowTutorial(state, &lesson, "look", {});
        root->settings->SetDisableTutorials(true);
        ASSERT_NE(director->GetCurrentTutorial(), nullptr);
        for (int frame = 0; frame < 150; ++frame) {
            director->UpdateTutorialHighlights();
            if (followsTheNextPlace) {
                director->SetHighlightPosition(map->GetNextLocationMarker());
            }
            FrameLoop::Step();
        }
    }

    std::vector<LessonPiece> PiecesOfTheLesson() const {
        std::vector<LessonPiece> pieces;
        const BasicPopupContainer* container = director->GetCurrentTutorial();
        const TutorialPopup* popup = container != nullptr ? container->GetTutorialPopup() : nullptr;
        if (popup == nullptr) {
            return pieces;
        }
        const auto add = [&pieces](const std::string& what, const Node* node) {
            const engine::Camera* camera = node != nullptr && Seen(*node) ? CameraOf(*node) : nullptr;
            if (camera != nullptr) {
                pieces.push_back({what, ScreenRectOf(*node, *camera)});
            }
        };
        for (const TutorialPopupPopup* panel : popup->Popups()) {
            add("its bubble", &panel->GetNode());
            add("its speaker", panel->unitContainer.Get());
            add("its speaker", panel->unitContainerRight.Get());
        }
        for (const TutorialPopupArrow* arrow : popup->ArrowPopups()) {
            add("its hand", &arrow->GetNode());
        }
        return pieces;
    }

    /// Every text that the screens under the lessons show: the top bar's, the shell's and those of a popup on the map.
    std::vector<ShownText> TextsUnderTheLesson() const {
        std::vector<ShownText> texts;
        const Node* lesson = nullptr;
        if (const BasicPopupContainer* container = director->GetCurrentTutorial()) {
            lesson = container->GetScreen() != nullptr ? &container->GetScreen()->GetNode() : nullptr;
        }
        for (const engine::Label* label : engine::Scene::FindComponents<engine::Label>()) {
            const Node& node = label->GetNode();
            if (!Seen(node) || (lesson != nullptr && node.IsChildOf(*lesson))) {
                continue;
            }
            const std::optional<Rect> letters = LettersOf(*label);
            if (letters && !UnderAnotherScreen(*label, *letters, lesson)) {
                texts.push_back({label->Text(), *letters});
            }
        }
        return texts;
    }

    /// No piece of the lesson stands over a text of the screens under it.
    void ExpectCoversNoText(const std::string& lesson) const {
        // A pixel's rounding at an edge is no overlap.
        constexpr float kSlack = 2;
        const std::vector<LessonPiece> pieces = PiecesOfTheLesson();
        ASSERT_FALSE(pieces.empty()) << lesson << " shows nothing";
        for (const LessonPiece& piece : pieces) {
            const Rect inner = Rect::FromMinMax(piece.pixels.Min() + kSlack, piece.pixels.Max() - kSlack);
            for (const ShownText& text : TextsUnderTheLesson()) {
                EXPECT_FALSE(inner.Overlaps(text.pixels))
                    << lesson << ": " << piece.what << ", at " << piece.pixels.x << " " << piece.pixels.y << " "
                    << piece.pixels.width << "x" << piece.pixels.height << ", stands over \"" << text.text << "\", at "
                    << text.pixels.x << " " << text.pixels.y << " " << text.pixels.width << "x" << text.pixels.height;
            }
        }
    }

    /// No place's name in the view, from the bottom bar up to just under the header, runs off the screen's sides.
    void ExpectNoNameCut() const {
        constexpr float kUnderTheHeader = 0.05f;
        const Rect clear = shell->GetClearViewArea();
        const engine::Camera& camera = *map->GetWorldCamera();
        for (LocationMarkerHolder* holder : map->GetWorldLocationMarkers()) {
            if (!holder->locationTextPlate || !holder->locationTextPlate->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            const Vector3 centre = holder->locationTextPlate->GetNode().Position();
            const Vector3 half(holder->locationTextPlate->size.x / 2, 0, 0);
            const Vector3 left = camera.WorldToViewportPoint(centre - half);
            const Vector3 right = camera.WorldToViewportPoint(centre + half);
            if (left.y < clear.Min().y || left.y > clear.Max().y + kUnderTheHeader || right.x < 0 || left.x > 1) {
                continue;
            }
            EXPECT_GE(left.x, 0) << holder->id << "'s name runs off the left";
            EXPECT_LE(right.x, 1) << holder->id << "'s name runs off the right";
        }
    }

    Globals* root = nullptr;
    WorldMap* map = nullptr;
    WorldMenu* shell = nullptr;
    std::unique_ptr<WorldFtueTutorialManager> director;
};

// The lessons that point at the shell's buttons from the map leave the texts of the shell and of the top bar readable:
// the hand over Team stood on "Game modes".
TEST_P(MapLessonsLook, TheLessonsOfTheShellsButtonsCoverNoText) {
    const struct {
        const char* name;
        State state;
        LazyAsset<MetaTutorial> MetaTutorials::* lesson;
    } cases[] = {
        {"the collection", State::ShowingCollectionTutorial, &MetaTutorials::goToCollectionTutorial},
        {"the free chest", State::ShowingGoToFreeChestTutorial, &MetaTutorials::goToFreeChestTutorial},
        {"a spell to rank up", State::ShowingCanRankUpAbilityGoToCollectionTutorial,
         &MetaTutorials::canRankUpAbilityGoToCollectionTutorial},
        {"an idol to craft", State::ShowingCanCraftIdolGoToCollectionTutorial,
         &MetaTutorials::canCraftIdolGoToCollectionTutorial},
        {"the game modes", State::ShowingGmsIntroOnMap, &MetaTutorials::gmsIntroOnMap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowLesson(c.state, Lesson(c.lesson), false);
        ExpectCoversNoText(c.name);
        director->DestroyCurrentTutorial();
        FrameLoop::StepSeconds(0.5f);
    }
}

// The next battle's lesson brings its place into view under the header wherever the camera left it, with every name
// in the view whole, and its hand, which points down at the place from above, stays off the world's title: it stood on
// it for a place just under the header, and the second place's view cut the third's name at the screen's side.
TEST_P(MapLessonsLook, TheNextBattlesHandStaysOffTheWorldsTitle) {
    const Rect clear = shell->GetClearViewArea();
    ASSERT_FALSE(clear.IsEmpty());
    for (int won = 1; won <= 2; ++won) {
        Win(won);
        LocationMarkerHolder& next = Required(map->GetNextLocationMarker());
        SCOPED_TRACE(next.id);
        const auto share = [&] {
            return Vector2(map->GetWorldCamera()->WorldToViewportPoint(next.locationMarker->GetNode().Position()));
        };
        // Where the map opens back from the win, which the lesson may move.
        GlobalGameData::startedLatestLocation = true;
        map->AutoFocus();
        if (map->BringIntoView(&next)) {
            ExpectNoNameCut();
        }
        // From under the header down through the clear view to its bottom, where the map reaches.
        for (float high = clear.Max().y + 0.03f; high > clear.Min().y; high -= 0.04f) {
            SCOPED_TRACE(high);
            map->FocusLocation(next.GetActiveLocation()->id, 0, 0);
            const Vector3 centred = map->GetWorldCamera()->GetNode().Position();
            bool placed = false;
            for (float depth = -60; depth <= 60 && !placed; depth += 0.25f) {
                map->SetPosition(centred + Vector3(0, 0, depth));
                placed = std::abs(share().y - high) < 0.01f;
            }
            if (!placed) {
                continue;
            }
            // As the director does as it opens the lesson; a view that it moves shows every name in it whole.
            if (map->BringIntoView(&next)) {
                ExpectNoNameCut();
            }
            ShowLesson(State::ShowingNextLocationTutorial, Lesson(&MetaTutorials::locationMarkerTutorial1), true);
            EXPECT_TRUE(clear.Contains(share())) << share().y;
            ExpectCoversNoText("the next battle");
            director->DestroyCurrentTutorial();
            FrameLoop::StepSeconds(0.5f);
        }
    }
}

// The ability dust's lesson over the dust's offer on the map leaves the top bar and the offer readable: its guide stood
// on the energy.
TEST_P(MapLessonsLook, TheDustOffersLessonLeavesTheTopBarAndTheOfferReadable) {
    const std::shared_ptr<const Product>& product = root->gameConfig->standardProducts.abilityDustSpecialOffer;
    ASSERT_NE(product, nullptr);
    SpecialOfferPopup& offer = Required(root->menuSystems->GetSpecialOfferPopup());
    offer.Show(product, nullptr, "WorldMap", {}, {}, false, true, true);
    FrameLoop::StepSeconds(1);
    ASSERT_TRUE(offer.IsOpen());
    ShowLesson(State::ShowingAbilityDustSpecialOffer, Lesson(&MetaTutorials::abilityDustSpecialOfferTutorial), false);
    ExpectCoversNoText("the dust offer");
    director->DestroyCurrentTutorial();
    offer.Close();
}

INSTANTIATE_TEST_SUITE_P(OnAPhoneAndATablet, MapLessonsLook, testing::ValuesIn(kScreenSizes),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace grix
