/*
 * Turns elapsed time into calls of a setter, for single motions and for groups of them. Once a
 * frame the runner gives each state it owns a new total time; the state works out its pass, shapes
 * the progress and writes it, or hands the time down to its members. Handles hold weak references,
 * so calls on a motion that has been dropped do nothing. Insert moves a state from the runner into
 * a group, which drives it from then on.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "base/Require.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RectTransform.h"

namespace grix::engine {

/// One motion: of a property when it has a `begin` function, else of a group of other motions.
class TweenState {
public:
    struct Member {
        float offset = 0;
        std::shared_ptr<TweenState> state;
    };

    // Serves both as the length of a tween that loops forever and as a time beyond every end,
    // which makes Show write the final values.
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    Object::Anchor target;
    std::function<Tweens::Apply()> begin;
    std::vector<Member> members;
    float passLength = 0;
    float delay = 0;
    int passes = 1;
    Ease ease = Ease::Linear;
    Curve curve;
    bool unscaled = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    float elapsed = 0;
    bool stopped = false;

    bool IsRunning() const { return !stopped && !completed && (target == nullptr || *target != nullptr); }
    // The delay counts once, not per pass: 0.5 s of delay and three passes of 2 s make 6.5 s.
    float TotalLength() const { return passes < 0 ? kEndless : delay + passLength * static_cast<float>(passes); }

    // Takes the total time, not a step, so that a group can set the time of its members. With a
    // delay of 0.5, passes of 2 s and a time of 5, passesDue is 2.25: a tween in pass 1 ends that
    // pass, enters pass 2 and shows it at 0.5 s.
    void RunTo(float time) {
        elapsed = time;
        if (!IsRunning() || time < delay) {
            return;
        }

        // A length of zero counts as endlessly many passes due, so such a tween completes at once,
        // even when it loops forever.
        const float passesDue = passLength > 0 ? (time - delay) / passLength : kEndless;
        if (passesDue < static_cast<float>(pass + 1)) {
            Show(time - delay - passLength * static_cast<float>(pass));
        } else if (passesDue == kEndless || (passes >= 0 && passesDue >= static_cast<float>(passes))) {
            Complete();
        } else {
            // The old pass is shown at its end first, so members that this frame would jump over
            // still reach their end values and complete.
            Show(kEndless);
            pass = static_cast<int>(passesDue);
            RewindMembers();
            Show(time - delay - passLength * static_cast<float>(pass));
        }
    }

    // Later passes are left out. During the delay this still begins the motion, since Show calls
    // `begin` when there is no `apply` yet.
    void Complete() {
        if (!IsRunning()) {
            return;
        }
        Show(kEndless);
        // A callback on the way may have stopped the tween or destroyed its target.
        if (IsRunning()) {
            completed = true;
            CallIfSet(onComplete);
        }
    }

private:
    void Show(float timeInPass) {
        if (begin) {
            // Made once and kept for later passes, so that each of them starts from the same
            // values.
            if (!apply) {
                apply = begin();
            }
            const float t = timeInPass >= passLength ? 1 : timeInPass / passLength;
            apply(curve.IsEmpty() ? Evaluate(ease, t) : curve.Evaluate(t));
        }
        for (size_t index = 0; index < members.size() && !stopped; ++index) {
            // A copy, reached by index: a callback may add members to this group and so move the
            // vector's storage.
            const Member member = members[index];
            member.state->RunTo(timeInPass - member.offset);
        }
        if (IsRunning()) {
            CallIfSet(onUpdate);
        }
    }

    // Lets the members play again in the group's next pass, callbacks included. Stopped members
    // stay stopped, and one that has not begun has no start value to go back to.
    void RewindMembers() {
        // Last to first, so that of several members on one property the earliest leaves its start value.
        for (auto member = members.rbegin(); member != members.rend(); ++member) {
            TweenState& state = *member->state;
            state.completed = false;
            state.pass = 0;
            state.RewindMembers();
            if (state.apply && state.IsRunning()) {
                state.apply(0);
            }
        }
    }

    Tweens::Apply apply;
    int pass = 0;
    bool completed = false;
};

namespace {

/// Owns the tweens that are no member of a group, and moves them once a frame.
class TweenRunner {
public:
    static TweenRunner& Get() {
        static TweenRunner runner;
        return runner;
    }

    Tween Add(std::shared_ptr<TweenState> state) { return Tween(running.emplace_back(std::move(state))); }
    void Remove(const std::shared_ptr<TweenState>& state) { std::erase(running, state); }
    int Count() const { return static_cast<int>(std::ranges::count_if(running, &TweenState::IsRunning)); }

private:
    TweenRunner() {
        FrameLoop::AddSystem(FramePhase::Animation, [this] { Step(); });
        FrameLoop::AddResetAction([this] { running.clear(); });
    }

    void Step() {
        // Over a copy: callbacks start and stop tweens.
        for (const std::shared_ptr<TweenState>& state : std::vector(running)) {
            try {
                // `unscaled` is read only here, so a member follows the clock of its group.
                state->RunTo(state->elapsed + (state->unscaled ? Time::UnscaledDelta() : Time::Delta()));
            } catch (const std::exception& exception) {
                state->stopped = true;
                EngineLog::Exception(exception, "a tween");
            }
        }
        std::erase_if(running, [](const std::shared_ptr<TweenState>& state) { return !state->IsRunning(); });
    }

    std::vector<std::shared_ptr<TweenState>> running;
};

Tween TurnNode(Node& node, std::function<Quaternion()> get, void (Node::*set)(const Quaternion&), const Quaternion& to,
               float seconds) {
    return Tweens::Start(node, seconds, [=, &node]() -> Tweens::Apply {
        return [=, &node, from = get()](float progress) { (node.*set)(glm::slerp(from, to, progress)); };
    });
}

}  // namespace

// The locked pointer keeps the state alive until the change is done, even if a callback makes the
// runner drop it.
template <class Change>
Tween Tween::Changed(Change change) const {
    if (const std::shared_ptr<TweenState> locked = state.lock()) {
        change(*locked);
    }
    return *this;
}

Tween Tween::Eased(Ease ease) const {
    return Changed([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::Eased(const Curve& curve) const {
    return Changed([&](TweenState& tween) { tween.curve = curve; });
}

// Set this before the tween joins a group, since Insert reads the total length once. The same
// holds for Looped.
Tween Tween::Delayed(float seconds) const {
    return Changed([&](TweenState& tween) { tween.delay = seconds; });
}

Tween Tween::Looped(int passes) const {
    return Changed([&](TweenState& tween) { tween.passes = passes; });
}

Tween Tween::Unscaled() const {
    return Changed([](TweenState& tween) { tween.unscaled = true; });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    return Changed([&](TweenState& tween) { tween.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    return Changed([&](TweenState& tween) { tween.onComplete = std::move(callback); });
}

Tween Tween::Insert(float offset, const Tween& member) const {
    const std::shared_ptr<TweenState> memberState = member.state.lock();
    if (memberState == nullptr) {
        return *this;
    }
    return Changed([&](TweenState& group) {
        Require(!group.begin && memberState.get() != &group, "only a group takes other tweens as members");
        // Otherwise the runner would go on moving the member alongside the group.
        TweenRunner::Get().Remove(memberState);
        group.members.push_back({offset, memberState});
        group.passLength = std::max(group.passLength, offset + memberState->TotalLength());
    });
}

Tween Tween::Append(const Tween& member) const {
    return Changed([&](TweenState& group) { Insert(group.passLength, member); });
}

// Adds no member. At the end of a group, the time is a pause before the next pass or onComplete.
Tween Tween::AppendDelay(float seconds) const {
    return Changed([&](TweenState& group) { group.passLength += seconds; });
}

bool Tween::IsRunning() const {
    const std::shared_ptr<TweenState> locked = state.lock();
    return locked != nullptr && locked->IsRunning();
}

void Tween::Advance(float seconds) const {
    Changed([&](TweenState& tween) { tween.RunTo(tween.elapsed + seconds); });
}

void Tween::Complete() const {
    Changed([](TweenState& tween) { tween.Complete(); });
}

void Tween::Stop() const {
    Changed([](TweenState& tween) { tween.stopped = true; });
}

namespace Tweens {

Tween Start(const Object& target, float seconds, std::function<Apply()> begin) {
    auto state = std::make_shared<TweenState>();
    state->target = target.GetAnchor();
    state->begin = std::move(begin);
    state->passLength = std::max(seconds, 0.0f);
    return TweenRunner::Get().Add(std::move(state));
}

Tween Position(Node& node, const Vector3& to, float seconds, TweenEnd end) {
    return Property(node, &Node::Position, &Node::SetPosition, to, seconds, end);
}

Tween LocalPosition(Node& node, const Vector3& to, float seconds, TweenEnd end) {
    return Property(node, &Node::LocalPosition, &Node::SetLocalPosition, to, seconds, end);
}

Tween Scale(Node& node, const Vector3& to, float seconds, TweenEnd end) {
    const auto setScale = [](Node& scaled, const Vector3& scale) { scaled.SetLocalScale(scale); };
    return Property(node, &Node::LocalScale, setScale, to, seconds, end);
}

Tween AnchoredPosition(RectTransform& rect, const Vector2& to, float seconds, TweenEnd end) {
    return Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to, seconds, end);
}

Tween SizeDelta(RectTransform& rect, const Vector2& to, float seconds, TweenEnd end) {
    return Property(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, to, seconds, end);
}

Tween EulerAngles(Node& node, const Vector3& to, float seconds, TweenEnd end) {
    return Property(node, &Node::EulerAngles, &Node::SetEulerAngles, to, seconds, end);
}

Tween Rotation(Node& node, const Quaternion& to, float seconds) {
    return TurnNode(node, [&node] { return node.Rotation(); }, &Node::SetRotation, to, seconds);
}

Tween LocalRotation(Node& node, const Quaternion& to, float seconds) {
    return TurnNode(node, [&node] { return node.LocalRotation(); }, &Node::SetLocalRotation, to, seconds);
}

Tween PunchScale(Node& node, const Vector3& amount, float seconds) {
    return Scale(node, amount, seconds, TweenEnd::Relative).Eased(Ease::Punch);
}

// Has neither target nor `begin`. While it is empty its length is 0, so a step would complete it.
Tween Group() {
    return TweenRunner::Get().Add(std::make_shared<TweenState>());
}

int RunningCount() {
    return TweenRunner::Get().Count();
}

}  // namespace Tweens
}  // namespace grix::engine
