/*
 * Loads an animator's state machine, checks it and prepares it so that a step needs no searches by
 * name. Reading fills the fields first, then turns triggers into parameters, copies the starting
 * values into a flat list, and last checks the names in each layer and places its conditions. A
 * placed condition holds an index into the ordered parameters, so those must not change order
 * afterwards.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "base/Numbers.h"
#include "base/Strings.h"

namespace grix::engine {
namespace {

// In the order of AnimatorCondition::Comparison.
constexpr std::array<std::string_view, 4> kComparisonSigns = {"!=", "==", "<", ">"};

}  // namespace

// The sign of the speed does not matter: a clip of 2 seconds at speed -0.5 takes 4 seconds. A
// speed of zero gives 0 instead of a division by zero.
float AnimatorStateInfo::Length() const {
    return clip != nullptr && speed != 0 ? clip->length / std::abs(speed) : 0;
}

bool AnimatorCondition::HoldsFor(double value) const {
    switch (comparison) {
        case Comparison::NotEqual:
            return value != threshold;
        case Comparison::Equal:
            return value == threshold;
        case Comparison::Less:
            return value < threshold;
        case Comparison::Greater:
            return value > threshold;
    }
}

// Writing uses the three-word form throughout, so a condition read as "Hit" is written as "Hit !=
// 0".
void AnimatorCondition::DescribeValue(Archive& archive) {
    std::string text = fmt::format("{} {} {}", parameter, kComparisonSigns.at(ToInt(comparison)), threshold);
    archive.Value(text);
    if (archive.IsWriting()) {
        return;
    }

    const std::vector<std::string> words = Split(text, ' ', SplitOptions::RemoveEmpty);
    // A lone word tests against zero: "Hit" becomes Hit != 0 and "!Menu" becomes Menu == 0. Signs
    // need spaces around them, since "Health<3" is one word and counts as a parameter of that
    // name.
    if (words.size() == 1) {
        parameter = RemovePrefix(words[0], "!");
        comparison = words[0].starts_with('!') ? Comparison::Equal : Comparison::NotEqual;
        threshold = 0;
        return;
    }

    // Any other number of words counts as an unknown sign, which also keeps the test below from
    // reading a third word that is not there.
    const auto sign = words.size() == 3 ? std::ranges::find(kComparisonSigns, words[1]) : kComparisonSigns.end();
    if (sign == kComparisonSigns.end() || !TryParse<double>(words[2])) {
        archive.Fail(fmt::format("\"{}\" is not a condition", text));
    }
    parameter = words[0];
    // The place in the table is the enum's value: "<" is at 2, which is Less.
    comparison = static_cast<Comparison>(sign - kComparisonSigns.begin());
    threshold = Parse<double>(words[2]);
}

void AnimatorTransition::Describe(Archive& archive) {
    archive.RequiredField("to", to);
    GRIX_FIELDS(archive, when, exitTime, fade);
}

void AnimatorState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clip, speed, speedParameter, offsetParameter, timeParameter, transitions, behaviours);
}

void AnimatorLayer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, states, anyState);
    if (archive.IsReading() && states.empty()) {
        archive.Fail("a layer needs a state");
    }
}

// Values are held as numbers only, so a flag is read as 1 or 0 and written back as that number.
void AnimatorController::Parameter::DescribeValue(Archive& archive) {
    if (archive.IsReading() && archive.CurrentKind() == Archive::Kind::Bool) {
        bool flag = false;
        archive.Value(flag);
        value = flag ? 1 : 0;
    } else {
        archive.Value(value);
    }
}

void AnimatorController::Describe(Archive& archive) {
    GRIX_FIELDS(archive, parameters, triggers, layers, base, overrides);
    if (archive.IsWriting()) {
        return;
    }

    // Machine() follows one base and no further, and with a base it passes over the controller's
    // own layers.
    if (base != nullptr && (base->base != nullptr || !layers.empty())) {
        archive.Fail("a controller has either layers or a base that has them");
    }
    // A trigger starts at zero unless a parameter of that name is declared, which then keeps its
    // value. This comes before anything that depends on positions, because a new parameter can
    // change them.
    for (const std::string& trigger : triggers) {
        parameters.try_emplace(trigger);
    }
    startingValues.clear();
    for (const auto& [name, parameter] : parameters) {
        startingValues.push_back(parameter.value);
    }
    for (AnimatorLayer& layer : layers) {
        // Names come first, because PositionOf answers an unknown one with the parameter count,
        // which is no usable index.
        CheckNames(archive, layer);
        PlaceConditions(layer);
    }
}

size_t AnimatorController::PositionOf(std::string_view parameter) const {
    const auto found = parameters.find(parameter);
    return found == parameters.end() ? parameters.size()
                                     : static_cast<size_t>(std::distance(parameters.begin(), found));
}

// A controller made in code has no list of starting values, so the map answers instead. The
// position must be below the parameter count; callers have to rule out PositionOf's answer for an
// unknown name.
double AnimatorController::StartingValue(size_t position) const {
    if (position < startingValues.size()) {
        return startingValues[position];
    }
    return std::next(parameters.begin(), static_cast<std::ptrdiff_t>(position))->second.value;
}

void AnimatorController::PlaceConditions(AnimatorLayer& layer) const {
    const auto place = [this](std::vector<AnimatorTransition>& transitions) {
        for (AnimatorTransition& transition : transitions) {
            for (AnimatorCondition& condition : transition.when) {
                condition.parameterPosition = static_cast<int>(PositionOf(condition.parameter));
                condition.isTrigger = triggers.contains(condition.parameter);
            }
        }
    };
    place(layer.anyState);
    for (auto& [name, state] : layer.states) {
        place(state.transitions);
    }
}

// An empty parameter name passes, since a state leaves its speed, offset and time parameters empty
// when it does not use them. A transition's target is looked up in its own layer, so it cannot
// lead into another.
void AnimatorController::CheckNames(const Archive& archive, const AnimatorLayer& layer) const {
    const auto checkParameter = [&](const std::string& name) {
        if (!name.empty() && !parameters.contains(name)) {
            archive.Fail(fmt::format("the parameter {} is not declared", name));
        }
    };
    const auto checkTransition = [&](const AnimatorTransition& transition) {
        if (!layer.states.contains(transition.to)) {
            archive.Fail(fmt::format("a transition leads to the unknown state {}", transition.to));
        }
        std::ranges::for_each(transition.when, checkParameter, &AnimatorCondition::parameter);
    };

    std::ranges::for_each(layer.anyState, checkTransition);
    for (const auto& [name, state] : layer.states) {
        std::ranges::for_each(state.transitions, checkTransition);
        checkParameter(state.speedParameter);
        checkParameter(state.offsetParameter);
        checkParameter(state.timeParameter);
    }
}

}  // namespace grix::engine
