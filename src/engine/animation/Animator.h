#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorController.h"

namespace grix::engine {

/// Runs a controller's state machine on its node. The code sets parameters by name; one that the controller does not
/// have is ignored and reads as zero.
///
///     <Animator controller="ui/animators/popup.json"/>
///
/// Disabling the component holds the pose. Deactivating the node puts states and parameters back to the start, unless
/// the animator is told to keep them.
class Animator final : public AnimationPlayer {
public:
    void Describe(Archive& archive) override;

    const AnimatorController* Controller() const { return controller; }
    /// States and parameters stay when both controllers share one machine.
    void SetController(const AnimatorController* newController);
    /// Plays `clip` wherever the controller has a clip, or a state, of that name. Null ends that.
    void OverrideClip(std::string_view name, const AnimationClip* clip);
    void SetKeepsStateWhenInactive(bool keeps) { keepStateWhenInactive = keeps; }

    /// Has a controller, and is running it.
    bool IsInitialized() const { return controller != nullptr && IsActiveAndEnabled(); }

    void SetTrigger(std::string_view name) { SetParameter(name, 1); }
    void ResetTrigger(std::string_view name) { SetParameter(name, 0); }
    void SetBool(std::string_view name, bool value) { SetParameter(name, value ? 1 : 0); }
    void SetInteger(std::string_view name, int value) { SetParameter(name, value); }
    void SetFloat(std::string_view name, float value) { SetParameter(name, value); }
    bool GetBool(std::string_view name) const { return GetParameter(name) != 0; }
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const { return static_cast<float>(GetParameter(name)); }
    bool HasParameter(std::string_view name) const;
    /// Gives every parameter its starting value.
    void ResetParameters() {
        values.clear();
        valuesMachine = nullptr;
    }

    /// Makes each layer that has a state of that name jump to it with the next step.
    void Play(std::string_view stateName, float normalizedTime = 0);
    /// During a cross-fade, the state that is fading in. Nameless when the layer has not begun.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    /// Starts afresh and looks for the animated nodes again, after the tree below has been replaced.
    void Rebind();

    void Advance(float seconds) override;

private:
    using NamedState = std::pair<const std::string, AnimatorState>;
    using BehaviourHook = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

    /// One visit to a state.
    struct Visit {
        const NamedState* state = nullptr;
        float time = 0;
        std::optional<float> eventsRaisedUpTo;
    };

    struct LayerRun {
        const AnimatorLayer* layer = nullptr;
        Visit current;
        Visit fadingOut;
        Visit requested;
        float fadeLength = 0;
        float fadeTime = 0;
    };

    using LayerRuns = std::vector<LayerRun>;

    void OnDisable() override;

    void SetParameter(std::string_view name, double value);
    double GetParameter(std::string_view name) const;
    double GetParameterAt(size_t position) const;
    double GetParameter(const AnimatorCondition& condition) const;
    LayerRuns& Runs();
    void Restart();

    void AdvanceLayer(LayerRun& run, float seconds);
    const AnimatorTransition* FindTransition(const LayerRun& run) const;
    bool IsOpen(const AnimatorTransition& transition, const Visit& visit) const;
    bool IsTrigger(const AnimatorCondition& condition) const;
    void Enter(LayerRun& run, const Visit& next, float fade);
    void Notify(const Visit& visit, BehaviourHook hook);

    const AnimationClip* ClipOf(const Visit& visit) const;
    AnimatorStateInfo InfoOf(const Visit& visit) const;
    float ClipTimeOf(const Visit& visit) const;
    Visit VisitOf(const AnimatorLayer& layer, std::string_view stateName, float normalizedTime) const;

    const AnimatorController* controller = nullptr;
    bool keepStateWhenInactive = false;

    // The parameters' values in the order of the machine's, made with the first change; until then, and for another
    // machine's, every parameter holds its starting value.
    std::vector<double> values;
    const AnimatorController* valuesMachine = nullptr;
    OrderedMap<std::string, const AnimationClip*> clipOverrides;
    // Shared, so that a step under way survives a behaviour or an event that restarts the animator.
    std::shared_ptr<LayerRuns> runs;
    OrderedMap<const StateBehaviour*, std::unique_ptr<StateBehaviour>> ownBehaviours;
};

}  // namespace grix::engine

namespace grix {
using engine::Animator;
}
