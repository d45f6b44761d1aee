#include "presentation/tutorial/LessonPlacement.h"

#include <algorithm>
#include <limits>

#include "base/Archive.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

std::vector<const KeepClearOfLessons*>& Marks() {
    static std::vector<const KeepClearOfLessons*> marks;
    return marks;
}

void Forget(const KeepClearOfLessons* mark) {
    std::erase(Marks(), mark);
}

/// The move along one axis that keeps [low, high] within [min, max]; centred when it is longer than the room.
float KeepWithin(float low, float high, float min, float max) {
    if (high - low > max - min) {
        return (min + max) / 2 - (low + high) / 2;
    }
    if (low < min) {
        return min - low;
    }
    if (high > max) {
        return max - high;
    }
    return 0;
}

Rect Moved(const Rect& rect, Vector2 by) {
    return Rect::FromMinMax(rect.Min() + by, rect.Max() + by);
}

}  // namespace

void KeepClearOfLessons::Describe(Archive& archive) {
    Component::Describe(archive);
}

std::vector<const Node*> KeepClearOfLessons::Active() {
    std::vector<const Node*> nodes;
    nodes.reserve(Marks().size());
    for (const KeepClearOfLessons* mark : Marks()) {
        if (mark->GetNode().IsActiveInHierarchy()) {
            nodes.push_back(&mark->GetNode());
        }
    }
    return nodes;
}

void KeepClearOfLessons::OnEnable() {
    if (std::ranges::find(Marks(), this) == Marks().end()) {
        Marks().push_back(this);
    }
}

void KeepClearOfLessons::OnDisable() {
    Forget(this);
}

void KeepClearOfLessons::OnDestroy() {
    Forget(this);
}

Vector2 LessonPlacement::Offset(const Rect& panel, const Rect& bounds, std::span<const Rect> keepClear, float margin,
                                float gap, std::span<const Rect> atNeed) {
    const Vector2 min = bounds.Min() + Vector2(margin, margin);
    const Vector2 max = bounds.Max() - Vector2(margin, margin);
    const auto inside = [&](Vector2 by) {
        const Rect moved = Moved(panel, by);
        return by + Vector2(KeepWithin(moved.Min().x, moved.Max().x, min.x, max.x),
                            KeepWithin(moved.Min().y, moved.Max().y, min.y, max.y));
    };
    // The moves along each axis that put the panel just past one side of something to keep clear of.
    std::vector<float> xs{0};
    std::vector<float> ys{0};
    for (const std::span<const Rect> rects : {keepClear, atNeed}) {
        for (const Rect& clear : rects) {
            xs.push_back(clear.Max().x + gap - panel.Min().x);
            xs.push_back(clear.Min().x - gap - panel.Max().x);
            ys.push_back(clear.Max().y + gap - panel.Min().y);
            ys.push_back(clear.Min().y - gap - panel.Max().y);
        }
    }
    // How much of what it must leave in sight a place covers, each grown by the gap: of what it keeps clear of first,
    // then of what it may cover at need.
    struct Covered {
        float kept = 0;
        float atNeed = 0;
    };
    const auto area = [&](Vector2 by, std::span<const Rect> rects) {
        const Rect moved = Moved(panel, by);
        float sum = 0;
        for (const Rect& clear : rects) {
            // Standing the gap apart, give or take its rounding, is clear.
            const Rect grown = Rect::FromMinMax(clear.Min() - Vector2(gap - 0.5f), clear.Max() + Vector2(gap - 0.5f));
            const Rect over = moved.Intersection(grown);
            sum += over.IsEmpty() ? 0 : over.width * over.height;
        }
        return sum;
    };
    const auto covered = [&](Vector2 by) { return Covered{area(by, keepClear), area(by, atNeed)}; };
    // Within half a pixel, the same.
    const auto less = [](const Covered& a, const Covered& b) {
        return a.kept < b.kept - 0.5f || (a.kept <= b.kept + 0.5f && a.atNeed < b.atNeed - 0.5f);
    };
    // The nearest place that covers nothing, or, where every place covers something, the one up or down from the
    // designed place that covers least: a panel moved aside only to cover a little less would stand off its middle.
    Vector2 best = inside({0, 0});
    Covered bestCovered = covered(best);
    float bestLength = glm::dot(best, best);
    for (const float x : xs) {
        for (const float y : ys) {
            const Vector2 by = inside({x, y});
            const Covered place = covered(by);
            const float length = glm::dot(by, by);
            if (place.kept + place.atNeed > 0.5f && x != 0) {
                continue;
            }
            if (less(place, bestCovered) || (!less(bestCovered, place) && length < bestLength)) {
                best = by;
                bestCovered = place;
                bestLength = length;
            }
        }
    }
    return best;
}

}  // namespace grix
