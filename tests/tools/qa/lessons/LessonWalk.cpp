#include "tools/qa/lessons/LessonWalk.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/Rarity.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/store/Recipe.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Control.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/LessonPointers.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "support/client/ContentLessons.h"
#include "support/engine/UiStage.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/FirstTimeTour.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/tutorial/TutorialVignette.h"

namespace grix::lessons {
namespace {

// The most taps that one way's lessons may ask for; a lesson that comes back after each tap ends the walk there.
constexpr int kMostTaps = 24;

/// The content's lessons as the running client loaded them, by the field of the set that names each; a client of its
/// own loads them anew.
std::map<const MetaTutorial*, std::string>& LoadedLessons() {
    static std::map<const MetaTutorial*, std::string> fields;
    return fields;
}

void LoadTheLessons() {
    LoadedLessons().clear();
    for (const auto& [field, path] : ContentLessons()) {
        LoadedLessons().emplace(engine::Assets::Load<MetaTutorial>(path), field);
    }
}

/// The field of the content's set that names the lesson; for one that the set does not name, its asset's name.
std::string FieldOf(const MetaTutorial* lesson) {
    const auto found = LoadedLessons().find(lesson);
    if (found != LoadedLessons().end()) {
        return found->second;
    }
    return lesson != nullptr ? "(" + lesson->Name() + ")" : "(none)";
}

/// A lesson that stands on the screen: the topmost lesson's screen of the stack that is open, whoever showed it.
struct ShownLesson {
    const BasicPopup* screen = nullptr;
    const MetaTutorial* lesson = nullptr;
    const TutorialPopup* popup = nullptr;
    int step = -1;
    /// The director's, when it is the director that shows it: the only one that places the elements a step names.
    const BasicPopupContainer* container = nullptr;

    std::string Where() const { return fmt::format("{} step {}", FieldOf(lesson), step); }
};

const WorldFtueTutorialManager* DirectorOf(MenuSystems& menus) {
    const WorldMenu* shell = menus.WorldMenu();
    return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
}

bool SameTexts(const Dialog& a, const Dialog& b) {
    return std::ranges::equal(a.parts, b.parts,
                              [](const DialogPart& x, const DialogPart& y) { return x.text == y.text; });
}

std::optional<ShownLesson> TopLesson(MenuSystems& menus) {
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        const auto* screen = dynamic_cast<const BasicPopup*>(entry->modal.Get());
        if (screen == nullptr || !screen->GetNode().IsActiveInHierarchy() || screen->metaTutorial == nullptr) {
            continue;
        }
        const TutorialPopup* popup = screen->GetNode().GetComponentInChildren<TutorialPopup>();
        if (popup == nullptr || popup->GetDialog() == nullptr) {
            continue;
        }
        ShownLesson shown{.screen = screen, .lesson = screen->metaTutorial, .popup = popup};
        const WorldFtueTutorialManager* director = DirectorOf(menus);
        const BasicPopupContainer* current = director != nullptr ? director->GetCurrentTutorial() : nullptr;
        // The arena's store lesson is its screen's own.
        const PvpMenu* arena = menus.GetPvpMenu(false);
        const BasicPopupContainer* own = arena != nullptr ? arena->GetStoreTutorial() : nullptr;
        if ((current == nullptr || current->GetScreen() != screen) && own != nullptr && own->GetScreen() == screen) {
            current = own;
        }
        if (current != nullptr && current->GetScreen() == screen) {
            shown.container = current;
            shown.step = current->GetCurrentTutorialModalId();
        } else {
            // The popup shows a copy of its step's dialog: the step is the one whose texts it shows.
            const std::vector<MetaTutorial::Modal>& steps = shown.lesson->modals;
            for (size_t index = 0; index < steps.size() && shown.step < 0; ++index) {
                if (SameTexts(steps[index].dialog, *popup->GetDialog())) {
                    shown.step = static_cast<int>(index);
                }
            }
        }
        return shown;
    }
    return std::nullopt;
}

bool SameStep(const std::optional<ShownLesson>& a, const ShownLesson& b) {
    return a && a->screen == b.screen && a->lesson == b.lesson && a->popup == b.popup && a->step == b.step;
}

/// Whether a tap at the point reaches the screens under the lessons: its topmost target is no part of a lesson's
/// screen.
std::string HeldAt(Vector2 point) {
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(point);
    if (hits.empty() || hits.front().graphic == nullptr) {
        return "";
    }
    const Node& top = hits.front().graphic->GetNode();
    if (const BasicPopup* lesson = top.GetComponentInParent<BasicPopup>()) {
        return fmt::format("a tap at {} {} meets the screen of the lesson {}", point.x, point.y,
                           FieldOf(lesson->metaTutorial));
    }
    return "";
}

/// The node's rectangle in pixels of the screen, as its canvas's camera shows it; none for a node of no canvas.
std::optional<Rect> PixelsOf(const Node& node) {
    engine::Canvas* canvas = node.FindRect() != nullptr ? node.GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    return ScreenRectOf(node, *camera);
}

std::string PixelsText(const Rect& rect) {
    return fmt::format("{:.0f} {:.0f} to {:.0f} {:.0f}", rect.Min().x, rect.Min().y, rect.Max().x, rect.Max().y);
}

/// The bounds, in pixels of the screen, of what the node and the nodes under it draw: the triangles of each shown
/// graphic that is not transparent. None when they draw nothing, as a button's bare hit area, a point that marks a
/// place or a hidden face.
std::optional<Rect> DrawnPixelsOf(const Node& node, const engine::Camera& camera) {
    std::optional<Rect> drawn;
    for (engine::Graphic* graphic : node.GetComponentsInChildren<engine::Graphic>()) {
        if (!graphic->IsEnabled() || !graphic->GetNode().IsActiveInHierarchy() || graphic->DrawColor().a <= 0) {
            continue;
        }
        for (const engine::Vertex& vertex : graphic->GetGeometry().vertices) {
            const Vector2 pixel(camera.WorldToScreenPoint(graphic->GetNode().TransformPoint(vertex.position)));
            drawn = drawn ? Rect::FromMinMax(glm::min(drawn->Min(), pixel), glm::max(drawn->Max(), pixel))
                          : Rect::FromMinMax(pixel, pixel);
        }
    }
    return drawn;
}

/// The part of the rectangle inside the bounds, which may be a line or a point; none when it lies wholly outside.
std::optional<Rect> CutTo(const Rect& rect, const Rect& bounds) {
    const Vector2 min = glm::max(rect.Min(), bounds.Min());
    const Vector2 max = glm::min(rect.Max(), bounds.Max());
    if (max.x < min.x || max.y < min.y) {
        return std::nullopt;
    }
    return Rect::FromMinMax(min, max);
}

/// What the player sees of the node, in pixels: what it draws, or its rectangle where it draws nothing, cut by the
/// masks of the lists around it and by the screen. None when none of it is in sight.
std::optional<Rect> SeenPixelsOf(const Node& node, const Rect& screen) {
    engine::Canvas* canvas = node.FindRect() != nullptr ? node.GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    std::optional<Rect> seen = DrawnPixelsOf(node, *camera);
    if (!seen) {
        seen = ScreenRectOf(node, *camera);
    }
    seen = CutTo(*seen, screen);
    for (const Node* around = node.Parent(); seen && around != nullptr; around = around->Parent()) {
        const engine::RectMask* mask = around->GetComponent<engine::RectMask>();
        if (mask != nullptr && mask->IsEnabled()) {
            seen = CutTo(*seen, ScreenRectOf(*around, *camera));
        }
    }
    return seen;
}

/// The rectangle pulled in by the distance on each side, down to its middle.
Rect Shrunk(const Rect& rect, float by) {
    const Vector2 inset = glm::min(Vector2(by), rect.Size() / 2.0f);
    return Rect::FromMinMax(rect.Min() + inset, rect.Max() - inset);
}

/// Whether the soft light of the hole reaches every corner of the rectangle at half its strength or more: the
/// darkening's hole is the ellipse in the hole's rectangle, grown or shrunk by its falloff, that fades out over its
/// edge.
bool LightCovers(const Rect& hole, float falloff, const Rect& lit) {
    const Vector2 radii = hole.Size() / 2.0f * falloff;
    if (radii.x <= 0 || radii.y <= 0) {
        return false;
    }
    return std::ranges::all_of(
        std::array{lit.Min(), lit.Max(), Vector2(lit.x, lit.Max().y), Vector2(lit.Max().x, lit.y)},
        [&](const Vector2& corner) { return glm::length((corner - hole.Center()) / radii) <= 1; });
}

/// What of an arrow or hand that follows a light points elsewhere than at what the step lights: its tip outside the
/// light, or outside the element that the light names, or, for a step that its screen lights by its code, outside the
/// element that its words ask for (`asked`, as its way finds it), or its picture over another button, which a player
/// who taps it reaches.
std::vector<std::string> PointingFaultsOf(const ShownLesson& shown, const Dialog& dialog, const TutorialArrow& record,
                                          const TutorialPopupArrow& pointer, const WorldFtueTutorialManager* director,
                                          const Node* asked) {
    std::vector<std::string> faults;
    if (!record.anchorToHighlight || dialog.highlights.empty()) {
        return faults;
    }
    const size_t lit =
        static_cast<size_t>(std::clamp(record.anchorHighlightIndex, 0, static_cast<int>(dialog.highlights.size()) - 1));
    const Node* light = ScreenTour::FindActive(shown.screen->GetNode(), fmt::format("Hole{}", lit + 1));
    const std::optional<Rect> hole = light != nullptr ? PixelsOf(*light) : std::nullopt;
    const std::optional<Vector2> tip = PointerTipOf(pointer);
    const std::optional<Vector2> middle = PointerMiddleOf(pointer);
    if (!hole || !tip || !middle) {
        return faults;
    }
    const char* what = record.icon == TutorialArrow::Icon::Hand ? "hand" : "arrow";
    if (!PointsAt(pointer, *hole)) {
        faults.push_back(fmt::format("its {} points at {:.0f} {:.0f}, away from its light at {}", what, tip->x, tip->y,
                                     PixelsText(*hole)));
    }
    // The element that the light names, or else the one that its words ask for, or the one that its screen lights by
    // its code.
    const std::string& named = dialog.highlights[lit].anchorToObject;
    const Node* element = director != nullptr && !named.empty() ? director->NamedAnchor(named) : nullptr;
    if (element == nullptr && named.empty()) {
        element = asked != nullptr ? asked : shown.popup != nullptr ? shown.popup->GetLitElement() : nullptr;
    }
    if (const std::optional<Rect> target = element != nullptr ? PixelsOf(*element) : std::nullopt;
        target && !PointsAt(pointer, *target)) {
        faults.push_back(fmt::format("its {} points at {:.0f} {:.0f}, off its element {} at {}", what, tip->x, tip->y,
                                     named.empty() ? element->Name() : named, PixelsText(*target)));
    }
    const engine::Control* under = ControlTappedAt(*middle);
    const bool ofTheElement =
        under != nullptr && element != nullptr &&
        (&under->GetNode() == element || under->GetNode().IsChildOf(*element) || element->IsChildOf(under->GetNode()));
    if (under != nullptr && !ofTheElement && !hole->Contains(*middle)) {
        faults.push_back(fmt::format("its {} stands over {}, outside its light, which a tap on it reaches", what,
                                     under->GetNode().Name()));
    }
    return faults;
}

/// What of a lit step stands where the player cannot see it or reach what it asks for, at the screen's size: a light
/// off the screen, or that does not cover what the player sees of the element it names, or, for the first light of a
/// step that its screen lights by its code, of the element that its words ask for (`asked`); a bubble running off the
/// screen or standing over the first light; a hand off the screen.
std::vector<std::string> MisplacedOf(const ShownLesson& shown, const Dialog& dialog,
                                     const WorldFtueTutorialManager* director, const Node* asked) {
    // A pixel's rounding at an edge is not a fault.
    constexpr float kSlack = 2;
    const Rect screen = Rect::FromMinMax({-kSlack, -kSlack}, {static_cast<float>(engine::Screen::Width()) + kSlack,
                                                              static_cast<float>(engine::Screen::Height()) + kSlack});
    const std::string size = fmt::format("{}x{}", engine::Screen::Width(), engine::Screen::Height());
    std::vector<std::string> faults;
    const Node* light = ScreenTour::FindActive(shown.screen->GetNode(), "Hole1");
    const std::optional<Rect> hole = light != nullptr ? PixelsOf(*light) : std::nullopt;
    if (!hole) {
        return faults;
    }
    for (size_t index = 0; index < dialog.highlights.size() && index < TutorialVignette::kSlots; ++index) {
        const Node* each = ScreenTour::FindActive(shown.screen->GetNode(), fmt::format("Hole{}", index + 1));
        const std::optional<Rect> eachHole = each != nullptr ? PixelsOf(*each) : std::nullopt;
        if (!eachHole) {
            continue;
        }
        if (!screen.Contains(eachHole->Center())) {
            faults.push_back(fmt::format("its light, at {}, is off the {} screen", PixelsText(*eachHole), size));
        }
        const std::string& named = dialog.highlights[index].anchorToObject;
        const Node* element = director != nullptr && !named.empty() ? director->NamedAnchor(named) : nullptr;
        if (element == nullptr && named.empty() && index == 0) {
            element = asked;
        }
        if (element == nullptr) {
            continue;
        }
        const std::string name = named.empty() ? element->Name() : named;
        const std::optional<Rect> seen = SeenPixelsOf(*element, screen);
        const TutorialVignetteLocator* locator = each->GetComponent<TutorialVignetteLocator>();
        if (!seen) {
            faults.push_back(fmt::format("its element {} is out of sight on the {} screen", name, size));
        } else if (!LightCovers(*eachHole, locator != nullptr ? locator->falloff : 1, Shrunk(*seen, kSlack))) {
            faults.push_back(
                fmt::format("its light, at {}, does not cover its element {}, seen at {}, on the {} screen",
                            PixelsText(*eachHole), name, PixelsText(*seen), size));
        }
    }
    for (const TutorialPopupPopup* panel : shown.popup->Popups()) {
        const std::optional<Rect> bubble =
            panel->GetNode().IsActiveInHierarchy() ? PixelsOf(panel->GetNode()) : std::nullopt;
        if (!bubble) {
            continue;
        }
        if (!screen.Contains(bubble->Min()) || !screen.Contains(bubble->Max())) {
            faults.push_back(fmt::format("its bubble, at {}, runs off the {} screen", PixelsText(*bubble), size));
        }
        if (bubble->Contains(hole->Center())) {
            faults.push_back(fmt::format("its bubble, at {}, stands over its light, at {}, on the {} screen",
                                         PixelsText(*bubble), PixelsText(*hole), size));
        }
    }
    const std::vector<TutorialPopupArrow*>& arrows = shown.popup->ArrowPopups();
    for (size_t index = 0; index < arrows.size() && index < dialog.arrows.size(); ++index) {
        const TutorialPopupArrow* arrow = arrows[index];
        const bool seen = arrow->GetNode().IsActiveInHierarchy() &&
                          (arrow->canvasGroup.Get() == nullptr || arrow->canvasGroup->Alpha() > 0);
        const std::optional<Rect> hand = seen ? PixelsOf(arrow->GetNode()) : std::nullopt;
        if (!hand) {
            continue;
        }
        if (!screen.Contains(hand->Center())) {
            faults.push_back(fmt::format("its hand, at {}, is off the {} screen", PixelsText(*hand), size));
        }
        for (const std::string& pointing :
             PointingFaultsOf(shown, dialog, dialog.arrows[index], *arrow, director, asked)) {
            faults.push_back(pointing + fmt::format(" on the {} screen", size));
        }
    }
    return faults;
}

/// The guide's portraits beside a step's bubbles that the screen's edge cuts: a bubble set so near the edge that the
/// guide who speaks it stands partly off the screen.
std::vector<std::string> CutPortraitsOf(const ShownLesson& shown) {
    // A pixel's rounding at an edge is not a fault.
    constexpr float kSlack = 2;
    const Rect screen = Rect::FromMinMax({-kSlack, -kSlack}, {static_cast<float>(engine::Screen::Width()) + kSlack,
                                                              static_cast<float>(engine::Screen::Height()) + kSlack});
    std::vector<std::string> faults;
    for (const TutorialPopupPopup* panel : shown.popup->Popups()) {
        for (const Node* portrait : {panel->unitContainer.Get(), panel->unitContainerRight.Get()}) {
            engine::Canvas* canvas = portrait != nullptr && portrait->IsActiveInHierarchy()
                                         ? portrait->GetComponentInParent<engine::Canvas>()
                                         : nullptr;
            const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
            const std::optional<Rect> drawn = camera != nullptr ? DrawnPixelsOf(*portrait, *camera) : std::nullopt;
            if (drawn && (!screen.Contains(drawn->Min()) || !screen.Contains(drawn->Max()))) {
                faults.push_back(fmt::format("the guide's portrait beside its bubble, at {}, runs off the {}x{} screen",
                                             PixelsText(*drawn), engine::Screen::Width(), engine::Screen::Height()));
            }
        }
    }
    return faults;
}

/// The parts of the screen under the lesson that the way keeps in sight and that a bubble of the step, with the guide's
/// portrait, covers at the screen's size.
std::vector<std::string> HiddenOf(const ShownLesson& shown, const Way& way, MenuSystems& menus) {
    std::vector<std::string> faults;
    const Node* under = way.screenUnder ? way.screenUnder(menus) : nullptr;
    if (under == nullptr) {
        return faults;
    }
    const std::string size = fmt::format("{}x{}", engine::Screen::Width(), engine::Screen::Height());
    // What the lesson speaks of is the screen right under it: no other screen stands between them, but one that draws
    // nothing, as the post-game's prompt whose guide speaks in place of its own panel.
    const auto drawsNothing = [](const AModal& over) {
        engine::Canvas* canvas = over.GetNode().GetComponentInParent<engine::Canvas>();
        const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
        return camera != nullptr && !DrawnPixelsOf(over.GetNode(), *camera).has_value();
    };
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    const auto own = std::ranges::find_if(stack, [under](const ModalManager::LayerStack& entry) {
        return entry.modal.Get() != nullptr && &entry.modal->GetNode() == under;
    });
    for (auto entry = own == stack.end() ? own : own + 1; entry != stack.end(); ++entry) {
        const AModal* over = entry->modal.Get();
        if (over == nullptr || over == shown.screen || !over->IsOpen(false) || drawsNothing(*over) ||
            dynamic_cast<const BasicPopup*>(over) != nullptr || entry->group == ModalGroup::HUD ||
            entry->group == ModalGroup::TopBar || entry->group == ModalGroup::TopMenu ||
            entry->group == ModalGroup::WorldMenu) {
            continue;
        }
        faults.push_back(
            fmt::format("it stands over {}, which covers the screen it speaks of", ScreenTour::ScreenName(*over)));
    }
    for (const TutorialPopupPopup* panel : shown.popup->Popups()) {
        engine::Canvas* canvas =
            panel->GetNode().IsActiveInHierarchy() ? panel->GetNode().GetComponentInParent<engine::Canvas>() : nullptr;
        const engine::Camera* camera = canvas != nullptr ? canvas->Root().FindCamera() : nullptr;
        const std::optional<Rect> bubble = camera != nullptr ? DrawnPixelsOf(panel->GetNode(), *camera) : std::nullopt;
        if (!bubble) {
            continue;
        }
        for (const std::string& name : way.inSight) {
            const Node* part = ScreenTour::FindActive(*under, name);
            const std::optional<Rect> seen = part != nullptr ? PixelsOf(*part) : std::nullopt;
            if (!seen) {
                faults.push_back(fmt::format("its screen shows no {} on the {} screen", name, size));
            } else if (bubble->Overlaps(*seen)) {
                faults.push_back(fmt::format("its bubble, at {}, covers the screen's {}, at {}, on the {} screen",
                                             PixelsText(*bubble), name, PixelsText(*seen), size));
            }
        }
    }
    return faults;
}

/// After the last lesson: nothing of a lesson stands over the screens, the director holds no tap on the map, and the
/// middle of the screen and each button of the shell's bottom bar take their taps.
std::string BlockedAfter(MenuSystems& menus) {
    if (const std::optional<ShownLesson> left = TopLesson(menus)) {
        return fmt::format("the lesson {} stays on the screen", left->Where());
    }
    const WorldFtueTutorialManager* director = DirectorOf(menus);
    if (director != nullptr && director->IsInputBlockedByTutorial()) {
        return fmt::format("the director holds the map's taps in {}", EnumName(director->GetTutorialState()));
    }
    std::vector<Vector2> points;
    if (const std::optional<Vector2> middle = ScreenTour::ScreenPointOf(*menus.menuCanvas.safeCanvas)) {
        points.push_back(*middle);
    }
    if (const WorldMenu* shell = menus.WorldMenu(); shell != nullptr && shell->IsOpen()) {
        for (const ButtonEx* button :
             {shell->storeButton.Get(), shell->playButton.Get(), shell->teamButton.Get(), shell->guildButton.Get()}) {
            if (button != nullptr && button->GetNode().IsActiveInHierarchy()) {
                if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(button->GetNode())) {
                    points.push_back(*point);
                }
            }
        }
    }
    for (const Vector2& point : points) {
        if (std::string held = HeldAt(point); !held.empty()) {
            return held;
        }
    }
    return "";
}

/// The screens open, lowest first, and the director's state, for a failure to say where the walk stood.
std::string WhereThePlayerIs(MenuSystems& menus) {
    const WorldFtueTutorialManager* director = DirectorOf(menus);
    return fmt::format("{}; the director is in {}", OnScreen::OpenScreens(menus),
                       director != nullptr ? EnumName(director->GetTutorialState()) : "none");
}

/// A popup that the game shows by itself over the map, such as a live event's announcement, and that holds the
/// lessons back while it stands: a player closes it with the back key, as the first thing on arrival.
void LeaveWhatShowsByItself(MenuSystems& menus, WayResult& result) {
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    if (stack.empty() || stack.back().group != ModalGroup::Popups || stack.back().modal.Get() == nullptr ||
        dynamic_cast<const BasicPopup*>(stack.back().modal.Get()) != nullptr || !stack.back().modal->IsOpen(false)) {
        return;
    }
    // One press a second: a popup takes a moment to go.
    static int frames = 0;
    if (++frames % 60 != 0) {
        return;
    }
    result.leftByTheBackKey.push_back(ScreenTour::ScreenName(*stack.back().modal));
    ScreenTour::PressBack();
}

std::deque<Way>& KnownWays();

/// Whether the step lights what its screen's code finds for it, naming no element: the steps that a way's `litByCode`
/// speaks for.
bool LitByCode(const Dialog& dialog) {
    return !dialog.highlights.empty() &&
           std::ranges::none_of(dialog.highlights, [](const Highlight& each) { return !each.anchorToObject.empty(); });
}

/// The way's finder of the element that the lesson's step, lit by its screen's code, asks the player to tap; null for
/// a step that no way names so.
const std::function<const Node*(QaClient&)>* AskedFinderOf(const std::string& field, int step) {
    for (const Way& way : KnownWays()) {
        if (const auto asked = way.litByCode.find({field, step}); asked != way.litByCode.end()) {
            return &asked->second;
        }
    }
    return nullptr;
}

/// What of a step that its screen's code lights stands on another element than its words ask for, `asked`, as the way
/// of its lesson finds it (`finder`), or lights nothing: a lesson whose way names what its code-lit steps light has
/// each such step named.
std::string WrongLitOf(const ShownLesson& shown, const Dialog& dialog, const std::string& field,
                       const std::function<const Node*(QaClient&)>* finder, const Node* asked) {
    const Node* lit = shown.popup != nullptr ? shown.popup->GetLitElement() : nullptr;
    if (!LitByCode(dialog)) {
        return "";
    }
    const std::string wanted = asked != nullptr ? asked->Name() : std::string("an element the screen lacks");
    if (finder != nullptr) {
        if (lit != nullptr && lit == asked) {
            return "";
        }
        return lit != nullptr
                   ? fmt::format("its screen lights {} by its code, where its words ask for {}", lit->Name(), wanted)
                   : fmt::format("its screen lights nothing by its code, where its words ask for {}", wanted);
    }
    const bool named = std::ranges::any_of(KnownWays(), [&](const Way& way) {
        return std::ranges::any_of(way.litByCode, [&](const auto& each) { return each.first.first == field; });
    });
    return named && lit != nullptr
               ? fmt::format("its screen lights {} by its code, which its way does not name", lit->Name())
               : "";
}

/// The button that a step's words quote, as in "Tap Improve on your sun spell": the capitalised word after their "Tap";
/// empty for words that quote none ("Tap it", "Tap the store") or ask for the close ("Tap OK").
std::string QuotedLabelOf(const std::string& words) {
    static const std::regex quoted(R"(\bTap ([A-Z][A-Za-z']*))");
    std::smatch match;
    if (!std::regex_search(words, match, quoted) || match[1] == "OK") {
        return "";
    }
    return match[1];
}

/// What of a lit step's words quotes another button than the one that it lights reads: a player looks for the word
/// that they name and sees another. The lit element is the one that its light names, or else the one that its screen
/// lights by its code (`asked`, as its way finds it); an element without words of its own is not checked.
std::string MisquotedOf(const ShownLesson& shown, const Dialog& dialog, const WorldFtueTutorialManager* director,
                        const Node* asked) {
    if (dialog.highlights.empty()) {
        return "";
    }
    const std::string& named = dialog.highlights.front().anchorToObject;
    const Node* element = director != nullptr && !named.empty() ? director->NamedAnchor(named) : nullptr;
    if (element == nullptr && named.empty()) {
        element = asked != nullptr ? asked : shown.popup != nullptr ? shown.popup->GetLitElement() : nullptr;
    }
    if (element == nullptr) {
        return "";
    }
    std::vector<std::string> labels;
    for (const Label* label : element->GetComponentsInChildren<Label>()) {
        if (!label->Text().empty()) {
            labels.push_back(label->Text());
        }
    }
    if (labels.empty()) {
        return "";
    }
    for (const DialogPart& part : dialog.parts) {
        const std::string quoted = QuotedLabelOf(part.GetDialogText(nullptr).value_or(""));
        if (quoted.empty()) {
            continue;
        }
        const std::regex word("\\b" + quoted + "\\b");
        if (std::ranges::none_of(labels, [&](const std::string& text) { return std::regex_search(text, word); })) {
            return fmt::format("its words ask the player to tap {}, where its light stands on {}, which reads \"{}\"",
                               quoted, named.empty() ? element->Name() : named, fmt::join(labels, " "));
        }
    }
    return "";
}

/// The screen right under the lesson, that the player would leave by the back key: the topmost open one below it but
/// the shell's bars, its list of game modes and the map's; null for none.
const AModal* ScreenUnder(MenuSystems& menus, const ShownLesson& shown) {
    const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
    const auto own = std::ranges::find_if(
        stack, [&](const ModalManager::LayerStack& entry) { return entry.modal.Get() == shown.screen; });
    for (auto entry = std::make_reverse_iterator(own); entry != stack.rend(); ++entry) {
        const AModal* under = entry->modal.Get();
        if (under == nullptr || !under->IsOpen(false) || dynamic_cast<const BasicPopup*>(under) != nullptr ||
            entry->group == ModalGroup::HUD || entry->group == ModalGroup::TopBar ||
            entry->group == ModalGroup::TopMenu || entry->group == ModalGroup::WorldMenu ||
            entry->group == ModalGroup::GameModes) {
            continue;
        }
        return under;
    }
    return nullptr;
}

/// The step that its screen lights by its code, with the element that its words ask for taken away from the screen as
/// it shows, as a card scrolled off or a button that the screen's state hides; where the screen shows the element
/// again at once, the row or bar that holds it goes. The step must offer its close within the time that a missing
/// element is given, or go by itself, end by that close, and leave the screen to the player: its lesson does not come
/// back over it while the element is gone, and the back key leaves the screen under it: the director no longer stands
/// in the lesson, whose screens would keep their back key while it did. The element comes back at the end.
void PassWithoutTheElement(QaClient& client, const ShownLesson& shown, const std::string& field,
                           const std::function<void(const std::string&)>& fault) {
    MenuSystems& menus = client.Menus();
    const std::function<const Node*(QaClient&)>* finder = AskedFinderOf(field, shown.step);
    const Node* element = finder != nullptr ? (*finder)(client) : nullptr;
    if (element == nullptr) {
        fault("the element that its words ask for is not on its screen to take away");
        return;
    }
    const AModal* under = ScreenUnder(menus, shown);
    std::vector<Node*> gone{&const_cast<Node&>(*element)};
    gone.back()->SetActive(false);
    QaClient::StepSeconds(0.1f);
    if (element->IsActiveInHierarchy() && element->Parent() != nullptr) {
        gone.push_back(element->Parent());
        gone.back()->SetActive(false);
    }
    const auto closeOffered = [&] {
        const std::optional<ShownLesson> top = TopLesson(menus);
        return !SameStep(top, shown) || FirstTimeTour::CloseOf(*shown.popup) != nullptr;
    };
    const size_t steps = shown.lesson->modals.size();
    const auto comesBack = [&] {
        const std::optional<ShownLesson> top = TopLesson(menus);
        return top && top->lesson == shown.lesson &&
               (top->step <= shown.step || top->step >= static_cast<int>(steps) || top->step < 0);
    };
    const std::string without = "with the element that it lights gone, ";
    if (!QaClient::StepUntil(closeOffered, BasicPopupContainer::kMissingAnchorSeconds + 2)) {
        fault(without + "it offers no close");
    } else if (const Node* close = SameStep(TopLesson(menus), shown) ? FirstTimeTour::CloseOf(*shown.popup) : nullptr;
               close != nullptr && !ScreenTour::TapOn(*close)) {
        fault(without + "its close is not on the screen to tap");
    } else if (!QaClient::StepUntil([&] { return !SameStep(TopLesson(menus), shown); }, kPatience)) {
        fault(without + "a tap on its close does not end it");
    } else if (QaClient::StepUntil(comesBack, 3)) {
        fault(without + "it comes back over its screen once closed");
    } else if (const std::optional<ShownLesson> next = TopLesson(menus); !next) {
        if (const std::string held = BlockedAfter(menus); !held.empty()) {
            fault(without + "once closed, " + held);
        } else if (under != nullptr && under->IsOpen(false)) {
            ScreenTour::PressBack();
            if (!QaClient::StepUntil([under] { return !under->IsOpen(false); }, 5)) {
                fault(fmt::format("{}once closed, the back key does not leave {}", without,
                                  ScreenTour::ScreenName(*under)));
            }
        }
    }
    for (auto each = gone.rbegin(); each != gone.rend(); ++each) {
        (*each)->SetActive(true);
    }
}

/// Where the director has thrown the lesson away unfinished since its ends were counted at `before`: the step it
/// stood on; empty when it has not.
std::string DroppedSince(const WorldFtueTutorialManager* director, int before, const MetaTutorial* lesson) {
    if (director == nullptr) {
        return "";
    }
    for (const WorldFtueTutorialManager::EndedLesson& ended : director->EndedLessons()) {
        if (ended.serial > before && ended.lesson == lesson && !ended.passed) {
            return fmt::format("thrown away by the director at its step {}", ended.step);
        }
    }
    return "";
}

/// Plays the lessons that show, whoever shows them, as a player does: each step that points at what it lights and asks
/// for its tap by that tap, in its light, whether or not it has a close; any other step by a tap on its close when it
/// has one, else by a tap in its light on what it lights. A step whose element its screen lacks, that offers nothing to
/// tap, or that its tap does not end, is a fault of its lesson, and ends the walk. The first lessons of a way must
/// show; those after the way's next taps may not, which their own cases then tell. A lit step whose light, bubbles or
/// hands stand where the player cannot see them or reach what it lights is a fault of its lesson too, at the screen's
/// size, and the walk goes on.
void PassByTaps(QaClient& client, const Way& way, WayResult& result, bool first, const LessonStep* withoutItsElement) {
    MenuSystems& menus = client.Menus();
    for (int tap = 0; tap < kMostTaps; ++tap) {
        const auto lessonShows = [&] {
            if (TopLesson(menus).has_value()) {
                return true;
            }
            if (tap == 0 && first) {
                LeaveWhatShowsByItself(menus, result);
            }
            return false;
        };
        if (!QaClient::StepUntil(lessonShows, tap == 0 ? kPatience : 8)) {
            if (tap == 0 && first) {
                result.walk = "no lesson showed over " + WhereThePlayerIs(menus);
                return;
            }
            break;
        }
        // The panels fade in one after another, and the light settles on what it follows.
        QaClient::StepSeconds(1.5f);
        const std::optional<ShownLesson> shown = TopLesson(menus);
        if (!shown) {
            continue;
        }
        const std::string field = FieldOf(shown->lesson);
        if (result.passed.empty() || result.passed.back() != field) {
            result.passed.push_back(field);
        }
        std::vector<std::string>& faults = result.faults[field];
        const auto fault = [&](const std::string& what) { faults.push_back(shown->Where() + ": " + what); };
        if (shown->step < 0) {
            fault("its popup shows none of its steps");
            return;
        }
        const Dialog& dialog = shown->lesson->modals[shown->step].dialog;
        std::string named;
        for (const Highlight& highlight : dialog.highlights) {
            if (!highlight.anchorToObject.empty()) {
                named = highlight.anchorToObject;
            }
        }
        if (!named.empty() && shown->container == nullptr) {
            fault(
                fmt::format("it names the element {}, which only the director places, and the director does not "
                            "show it",
                            named));
        }
        const bool missing = shown->container != nullptr && shown->container->IsMissingAnchor();
        std::set<std::string>& lessonNames = result.named[field];
        for (const MetaTutorial::Modal& modal : shown->lesson->modals) {
            for (const Highlight& highlight : modal.dialog.highlights) {
                if (!highlight.anchorToObject.empty()) {
                    lessonNames.insert(highlight.anchorToObject);
                }
            }
        }
        if (!named.empty() && shown->container != nullptr && !missing) {
            for (const Highlight& highlight : dialog.highlights) {
                if (!highlight.anchorToObject.empty()) {
                    result.registered[field].insert(highlight.anchorToObject);
                }
            }
        }
        // For a step that its screen lights by its code, the element that its words ask for, as its way finds it.
        const std::function<const Node*(QaClient&)>* finder =
            LitByCode(dialog) ? AskedFinderOf(field, shown->step) : nullptr;
        const Node* asked = finder != nullptr ? (*finder)(client) : nullptr;
        if (withoutItsElement != nullptr && withoutItsElement->first == field &&
            withoutItsElement->second == shown->step) {
            PassWithoutTheElement(client, *shown, field, fault);
            result.tookAway = true;
            return;
        }
        if (missing) {
            fault(fmt::format("its element {} is not on its screen", named.empty() ? "that its screen lights" : named));
        } else if (!dialog.highlights.empty()) {
            for (const std::string& misplaced : MisplacedOf(*shown, dialog, DirectorOf(menus), asked)) {
                fault(misplaced);
            }
        }
        if (const std::string wrong = WrongLitOf(*shown, dialog, field, finder, asked); !wrong.empty()) {
            fault(wrong);
        }
        if (const std::string misquoted = MisquotedOf(*shown, dialog, DirectorOf(menus), asked);
            !missing && !misquoted.empty()) {
            fault(misquoted);
        }
        for (const std::string& hidden : HiddenOf(*shown, way, menus)) {
            fault(hidden);
        }
        for (const std::string& cut : CutPortraitsOf(*shown)) {
            fault(cut);
        }

        const int endsBefore = DirectorOf(menus) != nullptr ? DirectorOf(menus)->EndedCount() : 0;
        const Node* target = nullptr;
        const bool tapInTheLight = TutorialPopup::TakesATapInItsLight(dialog) && !missing;
        if ((dialog.closeButton && !tapInTheLight) || missing) {
            target = FirstTimeTour::CloseOf(*shown->popup);
        } else if (!dialog.highlights.empty()) {
            target = ScreenTour::FindActive(shown->screen->GetNode(), "Hole1");
        }
        if (target == nullptr) {
            target = FirstTimeTour::CloseOf(*shown->popup);
        }
        // A step that lights nothing and offers no close leaves its screen to the player, who is shown there what to
        // tap: the way knows that tap.
        const bool unlit = target == nullptr && !dialog.closeButton && dialog.highlights.empty() && way.unlitTap;
        if (unlit) {
            if (const std::string refused = way.unlitTap(client); !refused.empty()) {
                fault("it lights nothing, and " + refused);
                return;
            }
        } else if (target == nullptr || !ScreenTour::TapOn(*target)) {
            fault("neither its close nor its light is on the screen to tap");
            return;
        }
        if (!QaClient::StepUntil([&] { return !SameStep(TopLesson(menus), *shown); }, kPatience)) {
            fault(unlit                                  ? "the tap that its screen asks for does not end it"
                  : dialog.closeButton && !tapInTheLight ? "a tap on its close does not end it"
                                                         : "a tap in its light does not end it");
            return;
        }
        // The step ends by its tap when its lesson goes on to its next step or ends as done; a lesson that the
        // director throws away unfinished on the tap has not been passed.
        if (const std::string dropped = DroppedSince(DirectorOf(menus), endsBefore, shown->lesson);
            !dropped.empty() && !way.droppedByTheirTap.contains(field)) {
            fault("its tap made the lesson go unfinished, " + dropped);
            return;
        }
    }
    QaClient::StepSeconds(1);
    result.end = WhereThePlayerIs(menus);
    result.blockedAfter = BlockedAfter(menus);
}

/// The lessons of the map that point at a mode's place as it opens, each marked by its own step.
constexpr std::array kPlaceLessons = {FtueStep::BossArenaReachedTutorialShown,
                                      FtueStep::TreasureCavesReached,
                                      FtueStep::PvPTutorialShown,
                                      FtueStep::GuildBossTutorialShown,
                                      FtueStep::BountiesTutorialShown,
                                      FtueStep::CrusadeTutorialFromMapShown,
                                      FtueStep::HeroicLevelPlayed,
                                      FtueStep::RaidTutorialShown,
                                      FtueStep::OverrideSunburstLevelCompleted};

/// The lessons of the map that come before the places' in its order, which a player far enough for every mode has
/// passed: the first rank-up of an ability and the rainbow's and the treasure hunt's places.
constexpr std::array kMapLessonsBefore = {FtueStep::CanRankUpAbilityShown, FtueStep::RainbowAppearedTutorialShown,
                                          FtueStep::AtRainbowEventLocationTutorial_part1,
                                          FtueStep::TreasureAppearedTutorialShown,
                                          FtueStep::AtTreasureEventLocationTutorial_part1};

/// The messages of the worlds won and their cut scenes, which a player far enough for every mode has seen.
constexpr std::array kWorldsWon = {
    FtueStep::ShownEndOfWorld1Message, FtueStep::ShownEndOfWorld2Message, FtueStep::ShownEndOfWorld3Message,
    FtueStep::ShownEndOfWorld4Message, FtueStep::ShownEndOfWorld5Message, FtueStep::ShowWorld2CutScene,
    FtueStep::ShowWorld3CutScene,      FtueStep::ShowWorld4CutScene,      FtueStep::ShowWorld5CutScene};

std::deque<Way>& KnownWays() {
    static std::deque<Way> ways;
    return ways;
}

std::map<std::string, std::string>& Waiting() {
    static std::map<std::string, std::string> waiting;
    return waiting;
}

}  // namespace

std::vector<FtueStep> UsuallyShown() {
    return {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial,     FtueStep::FreeChestTutorialStore,
            FtueStep::GmsIntroShown,      FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep};
}

/// The campaign's places won from its first up to the one where the map stops pointing at the next battle, on the
/// device and on the back end: a player some battles in, whom the map leaves free to go elsewhere.
void PastTheMapsGuidance(ScreenSampleContext& context) {
    const StandardLocations* standard = context.progression.universe.GetStandardLocations();
    const Location* stop = standard != nullptr ? standard->locationMarkerTutorialStopLocation : nullptr;
    std::vector<const LocationConfig*> places;
    for (const LocationConfig* place = context.content.standardLocations.firstLocation;
         place != nullptr && places.size() < 20; place = place->GetNextMainStoryLocation()) {
        places.push_back(place);
        if (stop == nullptr || place->id == stop->id) {
            break;
        }
    }
    SampleData::WinPlaces(context, places);
}

/// Every mode's place on the map open: the campaign won up to the last place that a mode's lock names, and the hero at
/// the highest level that one asks, on the device and on the back end; and the first battle of the heroic battles'
/// place won, to which the map's lesson leads a hero of that level.
void EveryModeOpen(ScreenSampleContext& context) {
    const auto& standard = context.content.standardLocations;
    const SampleData::ModesOpening opening =
        SampleData::WhatOpens(context, {standard.treasureCaves, standard.bounty, standard.guildBoss, standard.pvp,
                                        standard.heroChallenge, standard.crusade, standard.bossEvent});
    SampleData::WinPlaces(context, opening.campaign);
    SampleData::RaiseHeroLevel(context, opening.heroLevel);
    SampleData::WinPlaces(context, {standard.heroicTutorial});
}

/// The steps usually shown, the worlds' messages, the map's lessons before the places' and the steps of every place's
/// lesson but `own`.
std::vector<FtueStep> AllPlacesShownBut(FtueStep own) {
    std::vector<FtueStep> shown = UsuallyShown();
    shown.insert(shown.end(), kWorldsWon.begin(), kWorldsWon.end());
    shown.insert(shown.end(), kMapLessonsBefore.begin(), kMapLessonsBefore.end());
    for (const FtueStep step : kPlaceLessons) {
        if (step != own) {
            shown.push_back(step);
        }
    }
    return shown;
}

/// Twice what a recipe asks for, on the device and on the back end.
void GiveFor(ScreenSampleContext& context, const Recipe* recipe) {
    for (const ItemAmountConfig& component : Required(recipe).components) {
        SampleData::GiveAtLeast(context, component.item, component.amount * 2);
    }
}

/// A tap on a place of the map, brought into view first as a player drags the map there.
std::string TapOnTheMap(QaClient& client, LocationMarkerHolder* (*find)(WorldMap&, const LocationConfig*),
                        const LocationConfig* location) {
    WorldMenu& shell = Required(client.Menus().WorldMenu());
    WorldMap* map = shell.GetWorldMap();
    LocationMarkerHolder* place = map != nullptr ? find(*map, location) : nullptr;
    if (place == nullptr) {
        return "the map does not show the place";
    }
    map->BringIntoView(place);
    QaClient::StepSeconds(1);
    if (!ScreenTour::TapOn(place->GetNode())) {
        return "the map's place is not on the screen";
    }
    return "";
}

/// A tap on the map's next place to play, as a player opens a battle's pre-game screen from the map.
std::string TapTheNextPlace(QaClient& client) {
    return TapOnTheMap(
        client, [](WorldMap& map, const LocationConfig*) { return map.GetNextLocationMarker(); }, nullptr);
}

/// A tap on a mode's place of the map, which opens the mode's screen.
std::string TapThePlace(QaClient& client, const LocationConfig* location) {
    return TapOnTheMap(
        client, [](WorldMap& map, const LocationConfig* place) { return map.GetLocationMarker(place); }, location);
}

/// A tap on a button of the shell's bottom bar, as a player leaves the map.
std::string TapTheBottomBar(QaClient& client, Ref<ButtonEx> WorldMenu::* button) {
    WorldMenu& shell = Required(client.Menus().WorldMenu());
    const ButtonEx* shown = (shell.*button).Get();
    if (shown == nullptr || !ScreenTour::TapOn(shown->GetNode())) {
        return "the bottom bar's button is not on the screen";
    }
    return "";
}

std::string TapTheOffersPrice(QaClient& client, const std::shared_ptr<const Product>& offer) {
    SpecialOfferPopup* popup = client.Menus().GetSpecialOfferPopup(false);
    if (popup == nullptr || !popup->IsOpen() || offer == nullptr || popup->GetProduct() != offer) {
        return "the offer is not on the screen";
    }
    // Its price takes no tap in the moment after the popup opened.
    QaClient::StepUntil([popup] { return popup->IsBuyButtonInteractable(); }, kPatience);
    if (!ScreenTour::TapOn(popup->GetSpecialOfferSection().costButton->GetNode())) {
        return "the offer's price is not on the screen";
    }
    if (!QaClient::StepUntil([popup] { return !popup->IsOpen(); }, kPatience)) {
        return "the offer stays on the screen once its price is tapped";
    }
    const StoreProgressionData& store = client.Context().progression.userProgressionData.store;
    if (!QaClient::StepUntil([&] { return store.GetStock(offer) == 0 && !store.IsPurchasePending(offer); },
                             kPatience)) {
        return "the offer's popup went, but the offer was not bought";
    }
    return "";
}

/// The stone's card that a creature profile's lesson of its empty places leads to, answered by its Slot in.
std::string SlotInTheStone(QaClient& client) {
    ItemCard* card = nullptr;
    if (!QaClient::StepUntil(
            [&] { return (card = client.Menus().GetItemCardPopupSimple(false)) != nullptr && card->IsOpen(); },
            kPatience)) {
        return "no stone's card shows";
    }
    const Node* apply = ScreenTour::FindActive(card->GetNode(), "Apply");
    if (apply == nullptr || !ScreenTour::TapOn(*apply)) {
        return "the stone's card's Apply is not on the screen";
    }
    QaClient::StepSeconds(1);
    return "";
}

const Node* TheSlotToFill(QaClient& client) {
    const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    return profile != nullptr && profile->IsOpen() ? profile->GetUpgradeTutorialSlotButton() : nullptr;
}

WaysOf::WaysOf(std::vector<Way> ways, std::map<std::string, std::string> waiting) {
    for (Way& way : ways) {
        KnownWays().push_back(std::move(way));
    }
    Waiting().merge(waiting);
}

const Way* WayTo(const std::string& field) {
    for (const Way& way : KnownWays()) {
        if (std::ranges::find(way.lessons, field) != way.lessons.end()) {
            return &way;
        }
    }
    return nullptr;
}

const std::string* WaitingFor(const std::string& field) {
    const auto found = Waiting().find(field);
    return found != Waiting().end() ? &found->second : nullptr;
}

namespace {

/// Walks the way on a back end of its own, on a device of the screen's size, into `result`; up to the step, when one is
/// given, that it passes with its element taken away.
void WalkInto(const Way& way, ScreenSize screen, const LessonStep* withoutItsElement, WayResult& result) {
    TestGrixServer backEnd([&way](LocalServer::Options& options) {
        if (!way.people) {
            options.bots = 0;
        }
    });
    QaClient client({.server = backEnd.Url(),
                     .startGame = way.game,
                     .skipFirstBattles = way.game,
                     .screenSize = glm::ivec2(screen.width, screen.height)});
    if (!client.Start() || (way.game && (!client.WaitForTheMap() || !client.AnswerArrival()))) {
        result.walk = "the client did not start";
        return;
    }
    LoadTheLessons();
    ScreenSampleContext context = client.Context();
    if (!way.member.empty()) {
        result.walk = JoinAsAMember(client, 8, way.member, kPatience);
        if (!result.walk.empty()) {
            return;
        }
    }
    if (way.pastTheGuidance) {
        PastTheMapsGuidance(context);
    }
    for (const FtueStep step : way.shown) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
    way.start(context);
    // The shell over the campaign's map, as the game shows it on the way back from a battle.
    ShowTheShellOver(client.Menus(), way.game ? Required(Loader::worldMap) : SampleMapScene::Load(), way.onTheMap);
    QaClient::StepSeconds(1);
    if (way.open) {
        result.walk = way.open(client);
    }
    if (result.walk.empty()) {
        PassByTaps(client, way, result, true, withoutItsElement);
    }
    for (const auto& next : way.then) {
        if (!result.walk.empty() || result.tookAway) {
            break;
        }
        // The later lessons that these taps do not reach then fail, naming where the walk stood.
        if (const std::string refused = next(client); !refused.empty()) {
            result.end = fmt::format("{}, where {}", result.end, refused);
            result.refused = refused;
            break;
        }
        PassByTaps(client, way, result, false, withoutItsElement);
    }
}

}  // namespace

/// Walks the way on a back end of its own, once for all the lessons it names, on a device of the screen's size.
const WayResult& Walk(const Way& way, ScreenSize screen) {
    static std::map<std::tuple<const Way*, int, int>, WayResult> walked;
    const std::tuple key(&way, screen.width, screen.height);
    if (const auto found = walked.find(key); found != walked.end()) {
        return found->second;
    }
    WalkInto(way, screen, nullptr, walked[key]);
    return walked[key];
}

const WayResult& WalkWithoutTheElement(const LessonStep& step) {
    static std::map<LessonStep, WayResult> walked;
    if (const auto found = walked.find(step); found != walked.end()) {
        return found->second;
    }
    WayResult& result = walked[step];
    const Way* way = WayTo(step.first);
    if (way == nullptr) {
        result.walk = "no way reaches the lesson " + step.first;
        return result;
    }
    WalkInto(*way, kScreenSizes[0], &step, result);
    return result;
}

std::vector<LessonStep> StepsLitByCode() {
    std::vector<LessonStep> steps;
    for (const Way& way : KnownWays()) {
        for (const auto& [step, finder] : way.litByCode) {
            steps.push_back(step);
        }
    }
    return steps;
}

std::vector<FtueStep> UsuallyShownAnd(std::initializer_list<FtueStep> more) {
    std::vector<FtueStep> shown = UsuallyShown();
    shown.insert(shown.end(), more);
    return shown;
}

std::vector<FtueStep> UsuallyShownBut(FtueStep left) {
    std::vector<FtueStep> shown = UsuallyShown();
    std::erase(shown, left);
    return shown;
}

std::vector<FtueStep> ShownBeforeTheArena() {
    std::vector<FtueStep> shown = UsuallyShown();
    shown.insert(shown.end(), kMapLessonsBefore.begin(), kMapLessonsBefore.end());
    shown.push_back(FtueStep::TreasureCavesReached);
    return shown;
}

void PastTheLessonsBeforeTheArena(ScreenSampleContext& context) {
    PastTheMapsGuidance(context);
    for (const FtueStep step : ShownBeforeTheArena()) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
}

void CollectAnEpicCreature(ScreenSampleContext& context) {
    for (const UnitElement element :
         {UnitElement::RED, UnitElement::GREEN, UnitElement::BLUE, UnitElement::YELLOW, UnitElement::PURPLE}) {
        if (const UnitTypeConfig* unit = context.content.GetAnyPlayerUnitOfElement(element, Rarity::Epic)) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
            return;
        }
    }
    Require(false, "the content has no epic creature for a player");
}

void CollectTheThirdCreature(ScreenSampleContext& context) {
    if (const UnitTypeConfig* third = context.content.standardUnits.thirdUnit) {
        context.progression.unitProgression->Cheat_SummonUnit(third, true, true);
    }
}

bool ScrollToAndTap(const Node& node) {
    ScreenTour::ScrollIntoView(node);
    QaClient::StepSeconds(0.5f);
    return ScreenTour::TapOn(node);
}

void ShowTheShellOver(MenuSystems& menus, WorldMap& map, bool onTheMap) {
    WorldMenu& shell = Required(menus.WorldMenu());
    shell.Show(&map);
    shell.ShowPlay(true, false,
                   onTheMap ? WorldMenu::DisplayMode::CampaignOverlay : WorldMenu::DisplayMode::GameModeScreen);
    menus.TopBar()->Show();
}

}  // namespace grix::lessons
