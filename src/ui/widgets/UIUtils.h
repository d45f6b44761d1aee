#pragma once

#include "battle/flow/ViewEvents.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

/// Helpers that menus of every feature share.
namespace UIUtils {

/// Activates a menu's node and plays its show animation, when it has one.
void Show(engine::Component& component, Direction menuDirection);
/// Up wins over down, down over forward; none of them shows backward.
void Show(engine::Component& component, bool forward, bool down, bool up);
/// Plays the menu's hide animation and then deactivates its node.
void Hide(engine::Component* component, Direction menuDirection);
void Hide(engine::Component* component, bool forward, bool down, bool up);

/// On the frame the primary pointer goes down, logs the name of every UI object under it, topmost first.
void WhatsBlockingMyClick();

/// The direction that the three flags of a show or hide name.
Direction DirectionOf(bool forward, bool down, bool up);

/// How long a hide animation has before its node is deactivated.
inline constexpr float kHideSeconds = 0.55f;

}  // namespace UIUtils
}  // namespace grix
