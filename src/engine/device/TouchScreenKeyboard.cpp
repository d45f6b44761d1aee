/*
 * Tracks the keyboard opened last through a weak reference. The caller of Open owns it, and once
 * the last owner lets go, IsVisible and Current report none. LendKeyboard has to come before Open,
 * which otherwise gives null.
 */
#include "engine/device/TouchScreenKeyboard.h"

namespace grix::engine {
namespace {

bool lent = false;
int lentHeightPixels = 0;
std::weak_ptr<TouchScreenKeyboard> current;

}  // namespace

bool TouchScreenKeyboard::IsSupported() {
    return lent;
}

bool TouchScreenKeyboard::IsVisible() {
    const std::shared_ptr<TouchScreenKeyboard> open = current.lock();
    return open != nullptr && open->active && open->status == Status::Visible;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const Options& options) {
    if (!IsSupported()) {
        return nullptr;
    }
    auto keyboard = std::make_shared<TouchScreenKeyboard>();
    keyboard->options = options;
    keyboard->text = options.text;
    // An earlier keyboard is no longer tracked from here on, but its owner's object keeps its text
    // and status.
    current = keyboard;
    return keyboard;
}

int TouchScreenKeyboard::NativeHeightPixels() {
    return IsVisible() ? lentHeightPixels : 0;
}

void TouchScreenKeyboard::LendKeyboard(bool lend, int heightPixels) {
    lent = lend;
    lentHeightPixels = heightPixels;
    if (!lend) {
        current.reset();
    }
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Current() {
    return current.lock();
}

}  // namespace grix::engine
