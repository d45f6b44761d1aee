#pragma once

#include "base/Event.h"

/// The system's status bar along the top of the screen: whether it shows, how it comes and goes, and its look. A
/// desktop window has none, so the state is kept here and told to whoever follows it; while the bar shows, the height
/// the device gives it is kept clear at the top of the safe area. Main thread only.
namespace grix::engine::StatusBar {

struct State {
    bool visible = false;
    /// The platform's animation for showing and hiding, passed on as it is given.
    int animation = 0;
    /// The platform's look of the bar, passed on as it is given.
    int style = 0;

    bool operator==(const State&) const = default;
};

/// A bar already in that state is left as it is unless `force` asks to tell the listeners again.
void Show(bool visible, bool force);
void SetAnimation(int animation);
void SetStyle(int style);
const State& Current();

/// Pixels the bar covers at the top while it shows. A desktop window gives it none; tests and previews set them to
/// stand in for a phone.
void SetHeight(float pixels);
/// What the bar covers now: its height while it shows, else 0.
float CoveredHeight();

/// Raised with the new state after every change, and after a forced show or hide.
inline StaticEvent<const State&> onChanged;

/// A hidden bar of no height and of the first animation and look, told to no one: as a run starts.
void Reset();

}  // namespace grix::engine::StatusBar
