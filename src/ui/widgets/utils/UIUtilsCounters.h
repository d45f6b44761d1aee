#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix::engine {
class Label;
}

namespace grix {

class MenuSetup;
struct TextPopupSetup;

/// The animated numbers of the UI: counters that run a value from one integer to another, and the labels on them.
namespace UIUtils {

/// A counter's current value.
using ProgressUpdated = std::function<void(float value)>;
using IntUpdated = std::function<void(int value)>;
/// Whether the player fast-forwards, which doubles a counter's speed and cuts its start delay short. Empty for
/// counters that cannot be fast-forwarded.
using FastForwardQuery = std::function<bool()>;

/// Runs a counter from `from` to `to` over `duration` seconds after `delay`, on `component`: deactivating its node
/// stops the counter without `onDone`. `onUpdate` gets `from` first, then each frame's value one frame late, and
/// always ends on exactly `to`; `onStart` and `onDone` may be empty.
RoutineHandle CountUp(Component& component, int from, int to, float duration, float delay, VoidFunction onStart,
                      ProgressUpdated onUpdate, VoidFunction onDone, FastForwardQuery fastForwardController = {});

/// Activates the label and counts it up; shows the value truncated toward zero.
void CountUpText(engine::Label& text, int from, int to, float duration, float delay,
                 FastForwardQuery fastForwardController = {}, IntUpdated onUpdate = {});
/// Counts the label from `from` down to `to`, leaving its node as it is.
void CountDownText(engine::Label& text, int from, int to, float duration, float delay,
                   FastForwardQuery fastForwardController = {}, IntUpdated onUpdate = {});
/// Multipliers in hundredths: 150 shows as "x1.50".
void CountUpText2Decimals(engine::Label& text, int from, int to, float duration, float delay,
                          FastForwardQuery fastForwardController = {});
void CountDownText2Decimals(engine::Label& text, int from, int to, float duration, float delay,
                            FastForwardQuery fastForwardController = {});

/// Up or down as the values ask; nothing when they are equal.
void ChangeText(engine::Label& text, int from, int to, float duration, float delay);
void ChangeText2Decimals(engine::Label& text, int from, int to, float duration, float delay);
void CountText(engine::Label& text, int from, int to, float duration, float delay,
               FastForwardQuery fastForwardController = {}, IntUpdated onUpdate = {});

/// "+5" for 0 and above, "-3" below.
std::string SignedText(int value);
/// "+5%" for 0 and above, "-3%" below.
std::string SignedPercentText(int value);

/// Pops a change text up under `textContainer` at a world position, `zOffset` nearer: the first label of the new
/// instance of `blueprint` shows `value`.
Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, const std::string& value, Node& textContainer,
                      const Node& blueprint);
Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                      const Node& blueprint);
/// How far a change popup rises over its life.
inline constexpr float kTextChangePopupRise = 60;

/// The popup setup's template, placed so and scaled in from nothing over its appear time by its curve; then, when the
/// setup has a show or a hide time, it rises for the whole of its life, stays its show time, shrinks away over its
/// hide time by its curve and is destroyed. What else it does belongs to the template. Null without a template.
Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, const std::string& value, Node& textContainer,
                      const TextPopupSetup& popupSetup);
Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                      const TextPopupSetup& popupSetup);
/// With the menu setup's default popup setup.
Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, const std::string& value, Node& textContainer,
                      const MenuSetup& menuSetup);
Node* TextChangePopup(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                      const MenuSetup& menuSetup);
/// "+5%" for 0 and above, "-3%" below, with the menu setup's default popup setup.
Node* TextChangePopupPercent(const Vector3& fromWorldPosition, float zOffset, int value, Node& textContainer,
                             const MenuSetup& menuSetup);

}  // namespace UIUtils
}  // namespace grix
