#pragma once

#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace grix {

/// Marks what no lesson's panel stands over, whichever screen it speaks of: the battle HUD's buttons and the top bar's.
/// A panel that its design puts over one moves the least way that clears it; what one lesson alone leaves in sight its
/// owner names to its popup (`TutorialPopup::KeepClearOf`).
class KeepClearOfLessons : public Component {
public:
    void Describe(Archive& archive) override;

    /// The marked nodes that are active now, in no set order.
    static std::vector<const Node*> Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

namespace LessonPlacement {

/// How far a lesson's panel keeps in from the edges of the screen that it stands on, in the units of its canvas.
constexpr float kEdgeMargin = 16;
/// How far it keeps from what it must not cover.
constexpr float kClearGap = 8;

/// The least move of `panel` that keeps it inside `bounds`, `margin` in from each edge, and overlapping none of
/// `keepClear` nor of `atNeed`, `gap` apart from each; all in one space. A panel larger than the room between the
/// margins is centred in it along that axis. Where no place inside clears everything, the place above or below the
/// designed one that covers the least of `keepClear`, and of those the one that covers the least of `atNeed`: what may
/// be covered where the screen has no room elsewhere, however much of it that takes.
Vector2 Offset(const Rect& panel, const Rect& bounds, std::span<const Rect> keepClear, float margin, float gap,
               std::span<const Rect> atNeed = {});

}  // namespace LessonPlacement

}  // namespace grix
