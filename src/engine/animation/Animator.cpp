/*
 * Runs the layers of an AnimatorController as state machines and blends their clips into one pose.
 * A Visit is a state with the time spent in it; a layer holds the current one, the one fading out
 * and the one requested. Advance first steps the layers, each taking up a request, following at
 * most one transition, moving its times and calling behaviours and events, and only then blends
 * and applies the pose. Those calls can restart the animator, so the runs are shared and replaced
 * as a whole.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "base/Rounding.h"
#include "engine/scene/FieldArchive.h"

namespace grix::engine {
namespace {

// The designed behaviour belongs to the controller's state, so an animator works on a copy: a new
// object of the same registered type, filled by writing the described fields to a record and
// reading them back. What Describe leaves out is not copied.
std::unique_ptr<StateBehaviour> CopyBehaviour(StateBehaviour& original) {
    using Registry = TypeRegistry<StateBehaviour>;
    std::unique_ptr<StateBehaviour> copy = Registry::Create(Registry::NameOf(original));
    FieldValue fields = FieldValue::Record();
    FieldWriter writer(fields);
    original.Describe(writer);
    FieldReader reader(fields);
    Required(copy, "a state behaviour must be registered").Describe(reader);
    return copy;
}

}  // namespace

void Animator::Describe(Archive& archive) {
    AnimationPlayer::Describe(archive);
    GRIX_FIELDS(archive, controller, keepStateWhenInactive);
    GRIX_METHODS(archive, SetTrigger);
}

void Animator::SetController(const AnimatorController* newController) {
    // Machines are compared, not controllers: two controllers with the same machine but different
    // overrides swap without losing states or parameters.
    if (controller == nullptr || newController == nullptr || &controller->Machine() != &newController->Machine()) {
        Restart();
    }
    controller = newController;
}

void Animator::OverrideClip(std::string_view name, const AnimationClip* clip) {
    clipOverrides[name] = clip;
}

int Animator::GetInteger(std::string_view name) const {
    return TruncateToInt(GetParameter(name));
}

bool Animator::HasParameter(std::string_view name) const {
    return controller != nullptr && controller->Machine().parameters.contains(name);
}

// Only files a request, which the next step enters, so CurrentState does not change yet. Each
// layer that has the state gets it, a second call before the step replaces the first, and a name
// that no layer has does nothing.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    for (LayerRun& run : Runs()) {
        if (run.layer->states.contains(stateName)) {
            run.requested = VisitOf(*run.layer, stateName, normalizedTime);
        }
    }
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    return runs != nullptr && layer < std::ssize(*runs) ? InfoOf(runs->at(layer).current) : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) const {
    return runs != nullptr && layer < std::ssize(*runs) && runs->at(layer).fadingOut.state != nullptr;
}

void Animator::Rebind() {
    Restart();
    pose.Apply(Pose::Leftover::ReturnToRest);
    pose.Unbind();
}

void Animator::Advance(float seconds) {
    Runs();
    // A behaviour or event may drop `runs` through Restart or SetController. This copy keeps the
    // list alive during the walk, and as its address cannot be reused meanwhile, the comparison
    // below notices the change and abandons the step before it poses outdated states.
    const std::shared_ptr<LayerRuns> stepped = runs;
    for (LayerRun& run : *stepped) {
        AdvanceLayer(run, seconds);
        if (runs != stepped) {
            return;
        }
    }

    for (const LayerRun& run : *stepped) {
        // The current state's share: 0.1 s into a fade of 0.4 s it is 0.25. The length is above
        // zero here, because Enter keeps a fading state only for a positive fade.
        const float weight = run.fadingOut.state != nullptr ? run.fadeTime / run.fadeLength : 1;
        pose.Blend(GetNode(), ClipOf(run.current), ClipTimeOf(run.current), weight, ClipOf(run.fadingOut),
                   ClipTimeOf(run.fadingOut));
    }
    pose.Apply(Pose::Leftover::ReturnToRest);
}

void Animator::OnDisable() {
    AnimationPlayer::OnDisable();
    // Disabling only the component keeps states and parameters; the reset is for a node that is
    // itself inactive in the hierarchy.
    if (!GetNode().IsActiveInHierarchy() && !keepStateWhenInactive) {
        Restart();
    }
}

void Animator::SetParameter(std::string_view name, double value) {
    if (controller == nullptr) {
        return;
    }
    const AnimatorController& machine = controller->Machine();
    const size_t position = machine.PositionOf(name);
    // An unknown name has a position past the end and is ignored.
    if (position >= machine.parameters.size()) {
        return;
    }
    // The values are made at the first write and again when the machine or its number of
    // parameters differs, so none carries over to another machine. Until then GetParameterAt
    // answers with the starting values.
    if (valuesMachine != &machine || values.size() != machine.parameters.size()) {
        values.clear();
        for (size_t each = 0; each < machine.parameters.size(); ++each) {
            values.push_back(machine.StartingValue(each));
        }
        valuesMachine = &machine;
    }
    values[position] = value;
}

double Animator::GetParameter(std::string_view name) const {
    if (controller == nullptr) {
        return 0;
    }
    const size_t position = controller->Machine().PositionOf(name);
    return position < controller->Machine().parameters.size() ? GetParameterAt(position) : 0;
}

double Animator::GetParameterAt(size_t position) const {
    const AnimatorController& machine = controller->Machine();
    if (valuesMachine == &machine && position < values.size()) {
        return values[position];
    }
    return machine.StartingValue(position);
}

double Animator::GetParameter(const AnimatorCondition& condition) const {
    // A position found beforehand saves the search by name; a negative one means that there is
    // none.
    if (condition.parameterPosition < 0 || controller == nullptr) {
        return GetParameter(condition.parameter);
    }
    return GetParameterAt(static_cast<size_t>(condition.parameterPosition));
}

Animator::LayerRuns& Animator::Runs() {
    if (runs == nullptr) {
        runs = std::make_shared<LayerRuns>();
        for (size_t index = 0; controller != nullptr && index < controller->Machine().layers.size(); ++index) {
            const AnimatorLayer& layer = controller->Machine().layers[index];
            // The first state is requested instead of made current, so that it goes through Enter
            // and its behaviours hear of it. The layer must have a state, and the pointers reach
            // into the machine, which has to outlive the run.
            runs->push_back({.layer = &layer, .requested = {&*layer.states.begin()}});
        }
    }
    return *runs;
}

void Animator::Restart() {
    runs.reset();
    ResetParameters();
}

void Animator::AdvanceLayer(LayerRun& run, float seconds) {
    if (run.requested.state != nullptr) {
        // The request is cleared before Enter runs, so a hook that calls Play leaves a new request
        // for the next step.
        Enter(run, std::exchange(run.requested, {}), 0);
    }
    if (const AnimatorTransition* transition = FindTransition(run)) {
        // Triggers are spent before the hooks of Enter run, so one that a hook sets again is still
        // there at the next step. Triggers that this transition does not name stay set.
        for (const AnimatorCondition& condition : transition->when) {
            if (IsTrigger(condition)) {
                ResetTrigger(condition.parameter);
            }
        }
        Enter(run, VisitOf(*run.layer, transition->to, 0), transition->fade);
    }

    // Speeds are asked for at each step, as a parameter may scale them. The fade runs in the
    // seconds given, whatever the states' speeds.
    run.current.time += seconds * InfoOf(run.current).speed;
    run.fadingOut.time += seconds * InfoOf(run.fadingOut).speed;
    run.fadeTime += seconds;
    if (run.fadeTime >= run.fadeLength) {
        run.fadingOut = {};
    }

    Notify(run.current, &StateBehaviour::OnStateUpdate);
    if (const AnimationClip* clip = ClipOf(run.current)) {
        // The exchange moves the mark before any event is called and hands over the old one, so
        // the next step starts where this one ended.
        clip->RaiseEvents(GetNode(), std::exchange(run.current.eventsRaisedUpTo, run.current.time), run.current.time);
    }
}

const AnimatorTransition* Animator::FindTransition(const LayerRun& run) const {
    const auto isTrigger = [this](const AnimatorCondition& condition) { return IsTrigger(condition); };
    for (const AnimatorTransition& transition : run.layer->anyState) {
        // A transition from any state into the current one needs a trigger among its conditions; a
        // condition that merely stays true would restart the state at every step. These
        // transitions come before the state's own.
        const bool restarts = transition.to == run.current.state->first;
        if (IsOpen(transition, run.current) && (!restarts || std::ranges::any_of(transition.when, isTrigger))) {
            return &transition;
        }
    }
    for (const AnimatorTransition& transition : run.current.state->second.transitions) {
        if (IsOpen(transition, run.current)) {
            return &transition;
        }
    }
    return nullptr;
}

bool Animator::IsOpen(const AnimatorTransition& transition, const Visit& visit) const {
    const auto holds = [this](const AnimatorCondition& condition) {
        return condition.HoldsFor(GetParameter(condition));
    };
    if (!std::ranges::all_of(transition.when, holds)) {
        return false;
    }
    // Without an exit time, a transition with conditions may happen at once and one without waits
    // for a full pass. The time counts passes and does not wrap, so an exit time of 0.5 is also
    // met in later loops.
    const float exitTime = transition.exitTime.value_or(transition.when.empty() ? 1 : 0);
    return exitTime <= 0 || InfoOf(visit).normalizedTime >= exitTime;
}

bool Animator::IsTrigger(const AnimatorCondition& condition) const {
    if (condition.parameterPosition >= 0) {
        return condition.isTrigger;
    }
    return controller != nullptr && controller->Machine().triggers.contains(condition.parameter);
}

void Animator::Enter(LayerRun& run, const Visit& next, float fade) {
    const Visit previous = std::exchange(run.current, next);
    // Only one state fades out at a time: a transition during a fade drops the older one.
    run.fadingOut = fade > 0 ? previous : Visit();
    run.fadeLength = fade;
    run.fadeTime = 0;
    pose.Refresh();

    // The hooks come last, when the run has fully switched, so even OnStateExit finds the new
    // state in CurrentState.
    Notify(previous, &StateBehaviour::OnStateExit);
    Notify(next, &StateBehaviour::OnStateEnter);
}

void Animator::Notify(const Visit& visit, BehaviourHook hook) {
    if (visit.state == nullptr) {
        return;
    }
    for (const std::unique_ptr<StateBehaviour>& designed : visit.state->second.behaviours) {
        // Keyed by the designed behaviour: the copy is made at its first hook and found again on
        // later visits, so it can keep its own data between them.
        std::unique_ptr<StateBehaviour>& own = ownBehaviours[designed.get()];
        if (own == nullptr) {
            own = CopyBehaviour(Required(designed));
        }
        (*own.*hook)(*this, InfoOf(visit));
    }
}

const AnimationClip* Animator::ClipOf(const Visit& visit) const {
    if (visit.state == nullptr || controller == nullptr) {
        return nullptr;
    }
    const auto& [stateName, state] = *visit.state;
    // The animator's overrides go before the controller's, and within each the clip's name before
    // the state's. An own override by state name thus beats the controller's by clip name.
    for (const auto* overrides : {&clipOverrides, &controller->overrides}) {
        const AnimationClip* byClipName = state.clip != nullptr ? overrides->GetOr(state.clip->Name()) : nullptr;
        if (const AnimationClip* replacement = byClipName != nullptr ? byClipName : overrides->GetOr(stateName)) {
            return replacement;
        }
    }
    return state.clip;
}

AnimatorStateInfo Animator::InfoOf(const Visit& visit) const {
    if (visit.state == nullptr) {
        return {};
    }
    const auto& [name, state] = *visit.state;
    const AnimationClip* clip = ClipOf(visit);
    const float speedFactor = state.speedParameter.empty() ? 1 : GetFloat(state.speedParameter);

    // A state that lasts no time is over once it has been shown.
    const bool hasLength = clip != nullptr && clip->length > 0;
    // Counts passes, not a place within one: 3 seconds of a 2-second clip give 1.5.
    const float passes = hasLength ? visit.time / clip->length : (visit.time > 0 ? 1 : 0);
    return {.name = name, .clip = clip, .speed = state.speed * speedFactor, .normalizedTime = passes};
}

float Animator::ClipTimeOf(const Visit& visit) const {
    const AnimationClip* clip = ClipOf(visit);
    if (clip == nullptr) {
        return 0;
    }
    const AnimatorState& state = visit.state->second;
    // A time parameter replaces the time played and counts in passes: 0.25 shows a 2-second clip
    // at 0.5 s, and an offset of 0.5 adds another second. This steers the pose only; events follow
    // the visit's time.
    const float played = state.timeParameter.empty() ? visit.time : GetFloat(state.timeParameter) * clip->length;
    return clip->TimeAfter(played +
                           (state.offsetParameter.empty() ? 0 : GetFloat(state.offsetParameter)) * clip->length);
}

Animator::Visit Animator::VisitOf(const AnimatorLayer& layer, std::string_view stateName, float normalizedTime) const {
    // The name must be one of the layer's states, as the result of the search is dereferenced at
    // once.
    Visit visit = {&*layer.states.find(stateName)};
    if (const AnimationClip* clip = ClipOf(visit); clip != nullptr && normalizedTime > 0) {
        visit.time = normalizedTime * clip->length;
        // Starting halfway into a 2-second clip sets both times to 1, so the events up to there
        // count as raised and are skipped.
        visit.eventsRaisedUpTo = visit.time;
    }
    return visit;
}

}  // namespace grix::engine
