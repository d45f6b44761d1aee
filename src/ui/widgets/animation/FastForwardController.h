#pragma once

#include <functional>

namespace grix {

/// The switch through which a tap fast-forwards a reward sequence. Whoever animates asks IsFastForwarding whether to
/// finish at once; each such question while fast-forwarding applies the owner's fast-forward action again, so that
/// what started after the tap is caught too.
class FastForwardController {
public:
    /// Both are called; an owner with nothing to do gives two that do nothing.
    FastForwardController(std::function<void()> onFastForward, std::function<void()> onStop)
        : onFastForward(std::move(onFastForward)), onStop(std::move(onStop)) {}

    /// Ignored while disabled, under the developer override or already fast-forwarding.
    void FastForward();
    void StopFastForwarding();
    bool IsFastForwarding();
    /// Keeps the controller fast-forwarding until switched off, whatever StopFastForwarding says.
    void DebugOverrideFastForward(bool enable);
    /// Refuses new requests only; a running fast-forward goes on until stopped.
    void Disable() { isEnabled = false; }
    void Enable() { isEnabled = true; }

private:
    std::function<void()> onFastForward;
    std::function<void()> onStop;
    bool isFastForwarding = false;
    bool isDebugOverrideFastForwarding = false;
    bool isEnabled = true;
};

}  // namespace grix
