#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace grix::engine {

class Animator;

/// A state that an animator is in.
struct AnimatorStateInfo {
    std::string_view name;
    /// Null for a state that moves nothing.
    const AnimationClip* clip = nullptr;
    /// The state's own speed times its speed parameter.
    float speed = 1;
    /// How many passes of the clip have been played.
    float normalizedTime = 0;

    /// How long one pass takes at that speed.
    float Length() const;
};

/// Code that runs with a state. Each animator has its own copy, made through Describe, so it may keep what it likes.
class StateBehaviour {
public:
    using RegistryBase = StateBehaviour;

    virtual ~StateBehaviour() = default;
    virtual void Describe(Archive& /*archive*/) {}

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

/// Lets controllers name these classes.
template <std::derived_from<StateBehaviour>... T>
void RegisterStateBehaviours() {
    (TypeRegistry<StateBehaviour>::Register<T>(ShortTypeName(typeid(T))), ...);
}

/// A test of one parameter: "Hit", "!Menu", "Health < 3" (also >, == and !=).
struct AnimatorCondition {
    enum class Comparison { NotEqual, Equal, Less, Greater };

    std::string parameter;
    Comparison comparison = Comparison::NotEqual;
    double threshold = 0;
    /// The parameter's place among its machine's parameters, and whether it is a trigger, found as the controller
    /// loads, so that a step reads the parameter without a search. A condition made in code has none (-1).
    int parameterPosition = -1;
    bool isTrigger = false;

    bool HoldsFor(double value) const;
    void DescribeValue(Archive& archive);
};

struct AnimatorTransition {
    std::string to;
    /// All must hold. The triggers among them are used up.
    std::vector<AnimatorCondition> when;
    /// The passes of the clip that must have been played. A transition without conditions waits for one.
    std::optional<float> exitTime;
    /// Seconds of cross-fade.
    float fade = 0;

    void Describe(Archive& archive);
};

struct AnimatorState {
    const AnimationClip* clip = nullptr;
    float speed = 1;
    /// Parameters that multiply the speed, shift a loop by a share of its length, or stand for the time altogether.
    std::string speedParameter;
    std::string offsetParameter;
    std::string timeParameter;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;

    void Describe(Archive& archive);
};

struct AnimatorLayer {
    /// The first is where the layer starts.
    OrderedMap<std::string, AnimatorState> states;
    /// Tried before a state's own. Only a trigger leads back into the current state.
    std::vector<AnimatorTransition> anyState;

    void Describe(Archive& archive);
};

/// The state machine of an Animator.
///
///     {"$type": "AnimatorController",
///      "parameters": {"Menu": false, "Health": 0}, "triggers": ["Hit"],
///      "layers": [{"anyState": [{"to": "Hit", "when": ["Hit", "Health > 0"]}],
///                  "states": {"Idle": {"clip": "units/clips/idle.json"},
///                             "Hit": {"clip": {"tracks": […]}, "transitions": [{"to": "Idle", "fade": 0.1}]}}}]}
///
/// Layers run side by side, and a later one wins where two drive the same property. A controller may instead name a
/// `base`, whose machine it shares, and replace some of its clips by name in `overrides`.
class AnimatorController final : public DataAsset {
public:
    /// A bool, int or float with its starting value.
    struct Parameter {
        double value = 0;

        void DescribeValue(Archive& archive);
    };

    OrderedMap<std::string, Parameter> parameters;
    OrderedSet<std::string> triggers;
    std::vector<AnimatorLayer> layers;
    /// The parameters' starting values in their order, found as the controller loads.
    std::vector<double> startingValues;

    const AnimatorController* base = nullptr;
    OrderedMap<std::string, const AnimationClip*> overrides;

    /// The controller that holds the parameters and layers.
    const AnimatorController& Machine() const { return base != nullptr ? *base : *this; }
    /// The parameter's place in the order of `parameters`, or their number when there is none of that name.
    size_t PositionOf(std::string_view parameter) const;
    double StartingValue(size_t position) const;

    void Describe(Archive& archive) override;

private:
    void CheckNames(const Archive& archive, const AnimatorLayer& layer) const;
    void PlaceConditions(AnimatorLayer& layer) const;
};

}  // namespace grix::engine
