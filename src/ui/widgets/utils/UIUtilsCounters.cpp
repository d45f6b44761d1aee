/*
 * Runs animated numbers on labels and pops up change texts. The label functions pass through
 * RunOnLabel and CountUp to one coroutine, IncreaseCounter, which reports a float each frame; the
 * callback given to it turns that into text. Counting a label down is done by running the counter
 * upwards and mirroring its value. The popup overloads narrow in steps: a number becomes signed
 * text, the menu setup yields its default popup setup, and the template overload creates and
 * places the node before the animation is added.
 */
#include "ui/widgets/utils/UIUtilsCounters.h"

#include <cmath>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "ui/framework/MenuSetup.h"

namespace grix::UIUtils {
namespace {

// An empty query counts as not fast-forwarding.
bool IsFastForwarding(const FastForwardQuery& fastForwardController) {
    return fastForwardController && fastForwardController();
}

// A plain wait in scaled time, which the player's fast-forward ends early.
engine::Routine WaitSkippable(float seconds, FastForwardQuery fastForwardController) {
    // The query is asked before each frame, so a fast-forward that is already on skips the wait
    // without losing a frame.
    float waited = 0;
    while (waited < seconds && !IsFastForwarding(fastForwardController)) {
        co_await engine::Wait::NextFrame();
        waited += engine::Time::Delta();
    }
}

// Parameters are taken by value because the coroutine outlives the call that made it. `onUpdate`
// is called without a test and must not be empty.
engine::Routine IncreaseCounter(int from, int to, float duration, float delay, VoidFunction onStart,
                                ProgressUpdated onUpdate, VoidFunction onDone, FastForwardQuery fastForwardController) {
    // Reported before the delay, so a label shows its start value while it waits.
    onUpdate(static_cast<float>(from));
    if (delay > 0) {
        if (fastForwardController) {
            // The query is copied, not moved, since the counting loop below needs it again.
            co_await WaitSkippable(delay, fastForwardController);
        } else {
            co_await engine::Wait::Seconds(delay);
        }
    }
    // A counter that has no start or end to tell is passed none.
    const auto tell = [](const VoidFunction& callback) {
        if (callback) {
            callback();
        }
    };
    tell(onStart);
    // Jumps straight to the end, which also keeps the division by `duration` below away from zero.
    if (duration <= 0) {
        onUpdate(static_cast<float>(to));
        tell(onDone);
        co_return;
    }
    const bool countingUp = to >= from;
    // In double precision: a float loses a small step beside a large value, and would never arrive.
    double value = from;
    // Units per second, negative when counting down. Converting before the subtraction keeps a
    // wide range, such as -2000000000 to 2000000000, from overflowing int.
    const double velocity = (static_cast<double>(to) - from) / duration;
    auto arrived = [&] {
        // Compares whole numbers, so the side of zero matters: counting up to 100 goes on at 99.9,
        // while counting down from 10 to 5 is over at 5.9, which truncates to 5.
        const double whole = std::trunc(value);
        return countingUp ? whole >= to : whole <= to;
    };
    while (!arrived()) {
        co_await engine::Wait::NextFrame();
        const double speedUp = IsFastForwarding(fastForwardController) ? 2.0 : 1.0;
        // Reports before advancing. From 0 to 10 in 1 second with frames of 0.25 seconds, the
        // updates are 0 at the start, then 0, 2.5, 5 and 7.5, and the closing 10 in the same frame
        // as the 7.5.
        onUpdate(static_cast<float>(value));
        value += speedUp * velocity * engine::Time::Delta();
    }
    // The last step usually lands past the target or short of a whole number, so the end value is
    // reported by itself. Equal `from` and `to` skip the loop and come here directly.
    onUpdate(static_cast<float>(to));
    tell(onDone);
}

// Drops the fraction on either side of zero: 3.9 gives 3 and -3.9 gives -3.
int Truncated(float value) {
    return static_cast<int>(std::trunc(value));
}

std::string Multiplier(float hundredths) {
    return "x" + FormatNumber(hundredths / 100.0f, "0.00");
}

// The counter runs on the label itself, the same component that the `show` callbacks hold by
// reference. The handle is dropped, so callers cannot stop the counter through it.
void RunOnLabel(engine::Label& text, int from, int to, float duration, float delay,
                FastForwardQuery fastForwardController, std::function<void(float)> show) {
    CountUp(text, from, to, duration, delay, [] {}, std::move(show), [] {}, std::move(fastForwardController));
}

}  // namespace

RoutineHandle CountUp(Component& component, int from, int to, float duration, float delay, VoidFunction onStart,
                      ProgressUpdated onUpdate, VoidFunction onDone, FastForwardQuery fastForwardController) {
    return component.StartRoutine(IncreaseCounter(from, to, duration, delay, std::move(onStart), std::move(onUpdate),
                                                  std::move(onDone), std::move(fastForwardController)));
}

void CountUpText(engine::Label& text, int from, int to, float duration, float delay,
                 FastForwardQuery fastForwardController, IntUpdated onUpdate) {
    // Comes before the start, because the counter runs on this label and an inactive node would
    // stop it.
    text.GetNode().SetActive(true);
    RunOnLabel(text, from, to, duration, delay, std::move(fastForwardController),
               [&text, onUpdate = std::move(onUpdate)](float value) {
                   const int shown = Truncated(value);
                   text.SetText(std::to_string(shown));
                   if (onUpdate) {
                       onUpdate(shown);
                   }
               });
}

void CountDownText(engine::Label& text, int from, int to, float duration, float delay,
                   FastForwardQuery fastForwardController, IntUpdated onUpdate) {
    // Start and end are swapped, so the counter climbs from `to` to `from`, and the callback
    // mirrors it. From 10 to 4 it runs 4 to 10: a value of 4 shows 10, 7.5 gives 6.5 and shows 6,
    // and 10 shows 4. A direct count down would end as soon as it truncated to 4, at 4.9.
    RunOnLabel(text, to, from, duration, delay, std::move(fastForwardController),
               [&text, from, to, onUpdate = std::move(onUpdate)](float value) {
                   // Each operand becomes a float before the addition, so two large integers
                   // cannot overflow.
                   const int shown = Truncated(static_cast<float>(from) + static_cast<float>(to) - value);
                   text.SetText(std::to_string(shown));
                   if (onUpdate) {
                       onUpdate(shown);
                   }
               });
}

void CountUpText2Decimals(engine::Label& text, int from, int to, float duration, float delay,
                          FastForwardQuery fastForwardController) {
    text.GetNode().SetActive(true);
    // The value goes in with its fraction, unlike in the whole-number counters, which truncate
    // first.
    RunOnLabel(text, from, to, duration, delay, std::move(fastForwardController),
               [&text](float value) { text.SetText(Multiplier(value)); });
}

void CountDownText2Decimals(engine::Label& text, int from, int to, float duration, float delay,
                            FastForwardQuery fastForwardController) {
    RunOnLabel(text, to, from, duration, delay, std::move(fastForwardController), [&text, from, to](float value) {
        text.SetText(Multiplier(static_cast<float>(from) + static_cast<float>(to) - value));
    });
}

// With equal values the label is neither written nor activated, so it must already show the
// number.
void ChangeText(engine::Label& text, int from, int to, float duration, float delay) {
    if (to < from) {
        CountDownText(text, from, to, duration, delay);
    } else if (from < to) {
        CountUpText(text, from, to, duration, delay);
    }
}

void ChangeText2Decimals(engine::Label& text, int from, int to, float duration, float delay) {
    if (to < from) {
        CountDownText2Decimals(text, from, to, duration, delay);
    } else if (from < to) {
        CountUpText2Decimals(text, from, to, duration, delay);
    }
}

void CountText(engine::Label& text, int from, int to, float duration, float delay,
               FastForwardQuery fastForwardController, IntUpdated onUpdate) {
    // `onUpdate` is not called here either; a caller that relies on it for the final value has to
    // handle equal values itself.
    if (from == to) {
        return;
    }
    if (from < to) {
        CountUpText(text, from, to, duration, delay, std::move(fastForwardController), std::move(onUpdate));
    } else {
        CountDownText(text, from, to, duration, delay, std::move(fastForwardController), std::move(onUpdate));
    }
}

// A negative number brings its own minus sign, so only the other case needs one added; 0 gives
// "+0".
std::string SignedText(int value) {
    return value >= 0 ? fmt::format("+{}", value) : std::to_string(value);
}

std::string SignedPercentText(int value) {
    return value >= 0 ? fmt::format("+{}%", value) : fmt::format("{}%", value);
}

Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, const std::string& value, Node& textContainer,
                      const Node& blueprint) {
    Node* instance = RenderUtil::InstantiateBlueprint(&blueprint, &textContainer);
    if (instance == nullptr) {
        return nullptr;
    }
    // A template without a label still makes a popup, only without text.
    if (auto* label = instance->GetComponentInChildren<engine::Label>(true)) {
        label->SetText(value);
    }
    instance->SetPosition({fromWorldPosition.x, fromWorldPosition.y, fromWorldPosition.z + zOffset});
    return instance;
}

Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                      const Node& blueprint) {
    // SignedText returns a string, so this picks the string overload and does not call itself.
    return TextChangePopup(fromWorldPosition, zOffset, SignedText(value), textContainer, blueprint);
}

Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, const std::string& value, Node& textContainer,
                      const TextPopupSetup& popupSetup) {
    // Small enough not to be seen, yet a scale from which the popup's own layout still works.
    static constexpr float kAppearFromScale = 0.001f;

    const Node* blueprint = popupSetup.textBlueprint.Get();
    if (blueprint == nullptr) {
        return nullptr;
    }
    // Places the node before any tween is made, so the relative rise below starts from the final
    // position.
    Node* instance = TextChangePopup(fromWorldPosition, zOffset, value, textContainer, *blueprint);
    if (instance == nullptr) {
        return nullptr;
    }
    instance->SetLocalScale(kAppearFromScale);
    engine::Tweens::Scale(*instance, Vector3(1), popupSetup.textAppearDuration).Eased(popupSetup.textAppearCurve);
    // Once it has appeared it stays, rising, and then shrinks away; a setup without a stay or a hide keeps it.
    const float shown = popupSetup.textAppearDuration + popupSetup.textShowDuration;
    // With 0.2 seconds to appear, 1 to show and 0.3 to hide, `shown` is 1.2 and `lifetime` 1.5:
    // the shrinking starts at 1.2 and ends just as the node is destroyed.
    const float lifetime = shown + popupSetup.textHideDuration;
    // When both times are 0 the popup neither rises nor goes away, and removing it is left to
    // others.
    if (popupSetup.textShowDuration > 0 || popupSetup.textHideDuration > 0) {
        // Runs from the first moment, alongside the scaling in, and moves the node in the local
        // space of `textContainer`.
        engine::Tweens::Property(*instance, &Node::LocalPosition, &Node::SetLocalPosition,
                                 Vector3(0, kTextChangePopupRise, 0), lifetime, engine::TweenEnd::Relative);
        engine::Tweens::Scale(*instance, Vector3(0), popupSetup.textHideDuration)
            .Eased(popupSetup.textHideCurve)
            .Delayed(shown);
        instance->Destroy(lifetime);
    }
    // With a show or hide time set, the pointer is good only until the popup's lifetime has
    // passed.
    return instance;
}

Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                      const TextPopupSetup& popupSetup) {
    return TextChangePopup(fromWorldPosition, zOffset, SignedText(value), textContainer, popupSetup);
}

Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, const std::string& value, Node& textContainer,
                      const MenuSetup& menuSetup) {
    return TextChangePopup(fromWorldPosition, zOffset, value, textContainer, menuSetup.defaultTextPopupSetup);
}

Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                      const MenuSetup& menuSetup) {
    return TextChangePopup(fromWorldPosition, zOffset, SignedText(value), textContainer, menuSetup);
}

Node* TextChangePopupPercent(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                             const MenuSetup& menuSetup) {
    return TextChangePopup(fromWorldPosition, zOffset, SignedPercentText(value), textContainer, menuSetup);
}

}  // namespace grix::UIUtils
