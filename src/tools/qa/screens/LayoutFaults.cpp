#include "tools/qa/screens/LayoutFaults.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/math/Vector.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace grix::LayoutFaults {
namespace {

/// A unit of the canvas at an edge is rounding, not a fault.
constexpr float kSlackUnits = 1;
/// What is drawn at least this opaque hides what it covers.
constexpr float kOpaque = 0.9f;
/// A line of text is 1.2 font sizes high; its letters fill about the middle font size of it.
constexpr float kLineLeading = 0.1f;
/// How many of the names of its path name an element: the screen's and the last few.
constexpr int kPathNames = 4;

struct Clip {
    Rect rect;
    const Node* node = nullptr;
};

/// The ways in which what a node holds moves within what holds it: a scroll list's content, a text field's line. The
/// masks and the screen's edge cut what is scrolled out of sight along those ways, which is no fault.
struct Scrolling {
    bool across = false;
    bool along = false;
};

struct Plate {
    Rect rect;
    const Node* node = nullptr;
};

/// Where something stands in the order of drawing: its screen's sorting, then its place in the tree.
struct DrawOrder {
    int layer = 0;
    int order = 0;
    int place = 0;

    auto operator<=>(const DrawOrder&) const = default;
};

struct Element {
    const Node* node = nullptr;
    std::string what;
    Rect drawn;
    /// The part of it that the masks around it let show.
    Rect shown;
    DrawOrder drawnAt;
    size_t index = 0;
    /// A text that its box cuts short, to an ellipsis or none.
    bool cutShort = false;
};

/// A plate that hides what was drawn before it where it stands, such as a tool tip's or a popup's panel.
struct Cover {
    Rect shown;
    DrawOrder drawnAt;
};

/// A fault of the elements named, which is no fault where one of them is hidden.
struct Fault {
    std::string text;
    std::vector<size_t> elements;
};

/// Whether `inner` lies within `outer` along each axis asked for, but for the slack.
bool Within(const Rect& inner, const Rect& outer, float slack, bool horizontally = true, bool vertically = true) {
    const bool across = inner.Min().x >= outer.Min().x - slack && inner.Max().x <= outer.Max().x + slack;
    const bool along = inner.Min().y >= outer.Min().y - slack && inner.Max().y <= outer.Max().y + slack;
    return (!horizontally || across) && (!vertically || along);
}

bool PlacedByLayout(const Node& node) {
    const Node* parent = node.Parent();
    if (parent == nullptr || engine::LayoutElement::IsIgnored(node)) {
        return false;
    }
    const auto* group = parent->GetComponent<engine::LayoutGroup>();
    return group != nullptr && group->IsActiveAndEnabled();
}

/// Stands its node outside its parent's rectangle by its own anchors, as a badge on a tile's corner does.
bool OverhangsByDesign(const Node& node, float slack) {
    const RectTransform* own = node.FindRect();
    const Node* parent = node.Parent();
    const RectTransform* room = parent != nullptr ? parent->FindRect() : nullptr;
    return own != nullptr && room != nullptr && !PlacedByLayout(node) &&
           !Within(engine::WorldRectOf(*own), engine::WorldRectOf(*room), slack);
}

class Walk {
public:
    explicit Walk(Canvas& canvas) : root(canvas.GetNode()) {
        const RectTransform* rect = root.FindRect();
        if (rect == nullptr || rect->Size().x <= 0 || rect->Size().y <= 0) {
            return;
        }
        screen = engine::WorldRectOf(*rect);
        slack = kSlackUnits * screen.width / rect->Size().x;
        ready = true;
    }

    void Run(std::vector<std::string>& faults) {
        if (!ready) {
            return;
        }
        const auto* canvas = root.GetComponent<Canvas>();
        const DrawOrder start{.layer = canvas->sortingLayer.Rank(), .order = canvas->sortingOrder};
        for (const Node* child : root.Children()) {
            Visit(*child, 1, {}, {}, std::nullopt, start);
        }
        for (const Fault& fault : pending) {
            if (std::ranges::none_of(fault.elements, [this](size_t index) { return IsCovered(elements[index]); })) {
                faults.push_back(fault.text);
            }
        }
    }

private:
    /// The elements seen in the node's tree.
    std::vector<Element> Visit(const Node& node, float alpha, std::vector<Clip> clips, Scrolling scrolling,
                               std::optional<Plate> plate, DrawOrder drawnAt) {
        if (!node.IsActive()) {
            return {};
        }
        drawnAt.place = ++places;
        const RectTransform* rect = node.FindRect();
        if (const auto* canvas = node.GetComponent<Canvas>()) {
            if (!canvas->IsEnabled() || canvas->worldSpace) {
                return {};
            }
            // What sorts itself stands on the screen as a screen of its own: it escapes the masks around it.
            if (canvas->overrideSorting) {
                clips.clear();
                scrolling = {};
                plate.reset();
                drawnAt.layer = canvas->sortingLayer.Rank();
                drawnAt.order = canvas->sortingOrder;
            }
        }
        if (const auto* group = node.GetComponent<CanvasGroup>(); group != nullptr && group->IsActiveAndEnabled()) {
            alpha = (group->IgnoresParentGroups() ? 1 : alpha) * group->Alpha();
        }
        if (alpha <= 0) {
            return {};
        }
        const auto* mask = node.GetComponent<engine::RectMask>();
        if (mask != nullptr && mask->IsActiveAndEnabled() && rect != nullptr) {
            clips.push_back({.rect = engine::WorldRectOf(*rect), .node = &node});
        }

        std::vector<Element> seen;
        // The node's own text or icon, measured against what holds it.
        if (std::optional<Element> own = OwnElement(node, alpha); own && IsFlat(node)) {
            own->drawnAt = drawnAt;
            own->index = elements.size();
            if (Look(*own, node, clips, scrolling, plate)) {
                elements.push_back(*own);
                seen.push_back(std::move(*own));
            }
        }
        // A sliced image is the plate of what its node holds.
        if (const auto* image = node.GetComponent<UiImage>();
            image != nullptr && image->IsActiveAndEnabled() && image->IsSliced() && rect != nullptr &&
            image->DrawColor().a * alpha > 0 && rect->Size().x > 0 && rect->Size().y > 0) {
            plate = Plate{.rect = engine::WorldRectOf(*rect), .node = &node};
            if (image->DrawColor().a * alpha >= kOpaque) {
                Rect shown = plate->rect;
                for (const Clip& clip : clips) {
                    shown = shown.Intersection(clip.rect);
                }
                covers.push_back({.shown = shown, .drawnAt = drawnAt});
            }
        }

        // A scroll view that a lesson holds still keeps its content where it was scrolled to.
        if (const auto* scroll = node.GetComponent<engine::ScrollView>(); scroll != nullptr) {
            scrolling.across = scrolling.across || scroll->horizontal;
            scrolling.along = scrolling.along || scroll->vertical;
        }
        // A text field moves its line aside to keep the caret in sight.
        if (const auto* field = node.GetComponent<engine::TextField>();
            field != nullptr && field->IsActiveAndEnabled()) {
            scrolling.across = true;
        }

        const auto* layout = node.GetComponent<engine::LayoutGroup>();
        const bool arranges = layout != nullptr && layout->IsActiveAndEnabled();
        std::vector<std::vector<Element>> members;
        for (const Node* child : node.Children()) {
            std::vector<Element> below = Visit(*child, alpha, clips, scrolling, plate, drawnAt);
            if (arranges && PlacedByLayout(*child)) {
                members.push_back(std::move(below));
            } else {
                seen.insert(seen.end(), below.begin(), below.end());
            }
        }
        // Two members of a row, a column or a grid share no part of the picture.
        for (size_t first = 0; first < members.size(); ++first) {
            for (size_t second = first + 1; second < members.size(); ++second) {
                for (const Element& one : members[first]) {
                    for (const Element& other : members[second]) {
                        const Rect both = one.shown.Intersection(other.shown);
                        if (both.width > slack && both.height > slack) {
                            Report({one.index, other.index}, "{} {} at {} overlaps {} {} at {}", Path(*one.node),
                                   one.what, Pixels(one.shown), Path(*other.node), other.what, Pixels(other.shown));
                        }
                    }
                }
            }
        }
        for (std::vector<Element>& member : members) {
            seen.insert(seen.end(), member.begin(), member.end());
        }

        return seen;
    }

    /// The text or the icon that the node shows, where it shows one.
    std::optional<Element> OwnElement(const Node& node, float alpha) {
        const RectTransform* rect = node.FindRect();
        if (rect == nullptr) {
            return std::nullopt;
        }
        if (const auto* label = node.GetComponent<Label>(); label != nullptr && label->IsActiveAndEnabled() &&
                                                            !label->Text().empty() &&
                                                            label->DrawColor().a * alpha > 0) {
            const engine::TextBlock::Layout& lines = label->Block().Arrange(rect->LocalRect());
            std::optional<Rect> ink;
            for (const engine::TextBlock::Line& line : lines.lines) {
                if (line.rect.width <= 0) {
                    continue;
                }
                const float leading = kLineLeading * lines.fontSize;
                const Rect letters{line.rect.x, line.rect.y + leading, line.rect.width,
                                   std::max(0.0f, line.rect.height - 2 * leading)};
                ink = ink ? Rect::FromMinMax(glm::min(ink->Min(), letters.Min()), glm::max(ink->Max(), letters.Max()))
                          : letters;
            }
            if (!ink) {
                return std::nullopt;
            }
            Element text{.node = &node,
                         .what = fmt::format("the text \"{}\"", label->Text()),
                         .drawn = engine::WorldRectOf(node, *ink)};
            text.cutShort = lines.isTruncated;
            return text;
        }
        if (const auto* image = node.GetComponent<UiImage>();
            image != nullptr && image->IsActiveAndEnabled() && image->GetSprite() != nullptr &&
            image->PreservesAspect() && !image->IsSliced() && image->DrawColor().a * alpha > 0) {
            return Element{.node = &node,
                           .what = "the icon",
                           .drawn = engine::WorldRectOf(node, image->DrawnRect(rect->LocalRect()))};
        }
        return std::nullopt;
    }

    /// Reports what cuts the element, or what it runs past, and notes the part of it that shows; false when it is not
    /// seen at all.
    bool Look(Element& element, const Node& node, const std::vector<Clip>& clips, Scrolling scrolling,
              const std::optional<Plate>& plate) {
        const Rect& drawn = element.drawn;
        if (drawn.width <= 0 || drawn.height <= 0 || !drawn.Overlaps(screen)) {
            return false;
        }
        element.shown = drawn.Intersection(screen);
        for (const Clip& clip : clips) {
            if (!drawn.Overlaps(clip.rect)) {
                return false;
            }
            element.shown = element.shown.Intersection(clip.rect);
        }
        if (element.shown.IsEmpty()) {
            return false;
        }
        const std::vector<size_t> itself{element.index};
        if (element.cutShort) {
            Report(itself, "{} {} at {} is cut short by its box", Path(node), element.what, Pixels(drawn));
        }
        if (!Within(drawn, screen, slack, !scrolling.across, !scrolling.along)) {
            Report(itself, "{} {} at {} runs past the screen's edge", Path(node), element.what, Pixels(drawn));
        }
        for (const Clip& clip : clips) {
            if (!Within(drawn, clip.rect, slack, !scrolling.across, !scrolling.along)) {
                Report(itself, "{} {} at {} is cut by {} at {}", Path(node), element.what, Pixels(drawn),
                       Path(*clip.node), Pixels(clip.rect));
            }
        }
        if (plate && !Within(drawn, plate->rect, slack) && !Overhangs(node, *plate->node)) {
            Report(itself, "{} {} at {} runs past its plate {} at {}", Path(node), element.what, Pixels(drawn),
                   Path(*plate->node), Pixels(plate->rect));
        }
        return true;
    }

    /// Whether the node or one between it and its plate stands outside its parent by its own anchors.
    bool Overhangs(const Node& node, const Node& plateNode) const {
        for (const Node* step = &node; step != nullptr && step != &plateNode; step = step->Parent()) {
            if (OverhangsByDesign(*step, slack)) {
                return true;
            }
        }
        return false;
    }

    /// The screen's name and the last names of the path down to the node: the screen is the outermost node that
    /// sorts itself, or the root's child.
    std::string Path(const Node& node) const {
        std::vector<std::string_view> names;
        size_t screenAt = 0;
        for (const Node* step = &node; step != nullptr && step != &root; step = step->Parent()) {
            names.push_back(step->Name());
            if (const auto* canvas = step->GetComponent<Canvas>(); canvas != nullptr && canvas->overrideSorting) {
                screenAt = names.size();
            }
        }
        if (screenAt != 0) {
            names.resize(screenAt);
        }
        std::ranges::reverse(names);
        if (names.size() <= static_cast<size_t>(kPathNames)) {
            return fmt::format("{}", fmt::join(names, "/"));
        }
        return fmt::format("{}/…/{}", names.front(), fmt::join(names.end() - (kPathNames - 1), names.end(), "/"));
    }

    /// In the screen's pixels, from its top-left corner.
    std::string Pixels(const Rect& world) const {
        const float across = static_cast<float>(engine::Screen::Width()) / screen.width;
        const float down = static_cast<float>(engine::Screen::Height()) / screen.height;
        return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", (world.Min().x - screen.Min().x) * across,
                           (screen.Max().y - world.Max().y) * down, world.width * across, world.height * down);
    }

    template <typename... Args>
    void Report(std::vector<size_t> about, fmt::format_string<Args...> format, Args&&... args) {
        pending.push_back({.text = fmt::format(format, std::forward<Args>(args)...), .elements = std::move(about)});
    }

    /// Whether a plate drawn after it hides all of it that shows.
    bool IsCovered(const Element& element) const {
        return std::ranges::any_of(covers, [&](const Cover& cover) {
            return cover.drawnAt > element.drawnAt && Within(element.shown, cover.shown, slack);
        });
    }

    /// Whether the node stands in the plane of its canvas, where its rectangle is what the screen shows of it: a node
    /// turned out of it (a chest on a ring in depth) is drawn otherwise.
    static bool IsFlat(const Node& node) {
        constexpr float kTurned = 1e-3f;
        const engine::Matrix4& toWorld = node.LocalToWorld();
        return std::abs(toWorld[0].z) <= kTurned * glm::length(engine::Vector3(toWorld[0])) &&
               std::abs(toWorld[1].z) <= kTurned * glm::length(engine::Vector3(toWorld[1]));
    }

    Node& root;
    Rect screen;
    float slack = kSlackUnits;
    bool ready = false;
    int places = 0;
    std::vector<Element> elements;
    std::vector<Cover> covers;
    std::vector<Fault> pending;
};

}  // namespace

std::vector<std::string> Find() {
    std::vector<std::string> faults;
    for (Canvas* canvas : engine::Scene::FindComponents<Canvas>()) {
        if (!canvas->IsActiveAndEnabled() || canvas->worldSpace || &canvas->Root() != canvas) {
            continue;
        }
        const engine::Camera* camera = canvas->FindCamera();
        if (camera == nullptr || camera->targetTexture != nullptr) {
            continue;
        }
        Walk(*canvas).Run(faults);
    }
    std::ranges::sort(faults);
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

}  // namespace grix::LayoutFaults
