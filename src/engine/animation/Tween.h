#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/animation/Ease.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

namespace grix::engine {

class TweenState;

/// Names a motion over time. The engine owns the motion, which starts in this frame, outlives whoever started it and
/// ends without a word when its target is destroyed. An empty handle, or one whose motion is over, does nothing.
///
///     scaleIn = Tweens::Scale(GetNode(), Vector3(1), 0.3f).Eased(Ease::BackOut).OnComplete(Bind(this,
///     &Card::OnShown)); Tweens::Property(*group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, 0.5f);
///     Tweens::Group().Append(Tweens::Scale(node, big, 0.1f)).AppendDelay(1).Append(Tweens::Scale(node, small, 0.1f));
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

    Tween Eased(Ease ease) const;
    /// Shapes the motion by a curve over 0..1. An empty curve leaves the ease as it is.
    Tween Eased(const Curve& curve) const;
    Tween Delayed(float seconds) const;
    /// Plays that many passes, or kForever, each from the values at which the first began.
    Tween Looped(int passes = kForever) const;
    /// Follows real time, whatever the time scale.
    Tween Unscaled() const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    // For a group. A member must not have begun, and from here on runs only as part of the group.
    /// Adds a member that starts `offset` seconds into the group: members side by side make a flow.
    Tween Insert(float offset, const Tween& member) const;
    /// Adds a member that starts when all before it have ended: members in a row make a chain.
    Tween Append(const Tween& member) const;
    Tween AppendDelay(float seconds) const;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    /// Moves on by that much at once.
    void Advance(float seconds) const;
    /// Jumps to the end of the current pass and completes there.
    void Complete() const;
    /// Leaves the target as it is, and does not complete.
    void Stop() const;

private:
    template <class Change>
    Tween Changed(Change change) const;

    std::weak_ptr<TweenState> state;
};

/// Whether a tween's end value is the value itself or an offset from where the tween begins.
enum class TweenEnd { Absolute, Relative };

namespace Tweens {

/// Sets the target to the state that belongs to a progress from 0 to 1.
using Apply = std::function<void(float progress)>;

/// The general form. `begin` runs when the delay is over, and so sees the value to start from.
Tween Start(const Object& target, float seconds, std::function<Apply()> begin);

/// Calls `set` with the values between two numbers, vectors or colours, for as long as the target lives.
template <class T, class Setter>
Tween Value(const Object& target, T from, std::type_identity_t<T> to, float seconds, Setter set) {
    return Start(target, seconds,
                 [=]() -> Apply { return [=](float progress) { set(LerpUnclamped(from, to, progress)); }; });
}

/// Moves a property, given as its getter and setter, from whatever it is when the tween begins.
template <class Target, class Getter, class Setter,
          class T = std::remove_cvref_t<std::invoke_result_t<Getter, Target&>>>
Tween Property(Target& target, Getter get, Setter set, std::type_identity_t<T> to, float seconds,
               TweenEnd end = TweenEnd::Absolute) {
    return Start(target, seconds, [=, object = &target]() -> Apply {
        const T from = std::invoke(get, *object);
        const T last = end == TweenEnd::Relative ? from + to : to;
        return [=](float progress) {
            std::invoke(set, *object, progress == 1 ? last : LerpUnclamped(from, last, progress));
        };
    });
}

Tween Position(Node& node, const Vector3& to, float seconds, TweenEnd end = TweenEnd::Absolute);
Tween LocalPosition(Node& node, const Vector3& to, float seconds, TweenEnd end = TweenEnd::Absolute);
Tween Scale(Node& node, const Vector3& to, float seconds, TweenEnd end = TweenEnd::Absolute);
Tween AnchoredPosition(RectTransform& rect, const Vector2& to, float seconds, TweenEnd end = TweenEnd::Absolute);
Tween SizeDelta(RectTransform& rect, const Vector2& to, float seconds, TweenEnd end = TweenEnd::Absolute);

/// Blends each Euler angle by itself, so a relative 360 is a whole turn.
Tween EulerAngles(Node& node, const Vector3& to, float seconds, TweenEnd end = TweenEnd::Absolute);
/// These two turn the shorter way.
Tween Rotation(Node& node, const Quaternion& to, float seconds);
Tween LocalRotation(Node& node, const Quaternion& to, float seconds);

/// Swells the node by `amount` and lets it settle at the scale it had.
Tween PunchScale(Node& node, const Vector3& amount, float seconds);

/// An empty group, to be filled with Insert and Append before the frame goes on.
Tween Group();

int RunningCount();

}  // namespace Tweens
}  // namespace grix::engine

namespace grix {
using engine::Tween;
using engine::TweenEnd;
namespace Tweens = engine::Tweens;
}  // namespace grix
