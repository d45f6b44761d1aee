/*
 * Keeps one shared bar state. Show and the animation and style setters store the new value before
 * raising onChanged, so a listener that calls Current sees it already. SetHeight and Reset raise
 * nothing.
 */
#include "engine/device/StatusBar.h"

namespace grix::engine::StatusBar {
namespace {

State current;
float height = 0;

}  // namespace

void Show(bool visible, bool force) {
    if (current.visible == visible && !force) {
        return;
    }
    current.visible = visible;
    onChanged(current);
}

void SetAnimation(int animation) {
    if (current.animation == animation) {
        return;
    }
    current.animation = animation;
    onChanged(current);
}

void SetStyle(int style) {
    if (current.style == style) {
        return;
    }
    current.style = style;
    onChanged(current);
}

const State& Current() {
    return current;
}

void SetHeight(float pixels) {
    height = pixels;
}

float CoveredHeight() {
    // The height is kept while the bar is hidden, so showing it again needs no new SetHeight.
    return current.visible ? height : 0;
}

void Reset() {
    current = {};
    height = 0;
}

}  // namespace grix::engine::StatusBar
