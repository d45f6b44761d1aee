#pragma once

namespace grix {

class MenuInputBlocker;

/// The one-holder lock that keeps a screen's popups, tutorials and presentation sequences from overlapping. Whoever
/// shows something that must not be interrupted takes it first and gives it back, at once or after a delay; the rest
/// test it and hold back. Not a counter: a second Lock while taken fails. The owner counts a delayed release down in
/// its frame update.
class ViewSemaphore {
public:
    /// False, changing nothing, while taken or while a delayed release is pending.
    bool Lock();
    /// Lock, and blocks the screen's input when it took the lock.
    bool LockWithInputBlocking(MenuInputBlocker& menuInputBlocker);
    void Release(float delay = 0) { Release(delay, true); }
    /// With a delay above 0 the lock stays taken until Update has counted it down. Releasing a lock that is not held,
    /// or a second time, is logged as an error; a lock that is not held stays free, with no countdown.
    void Release(float delay, bool expectLocked);
    void ReleaseWithInputBlocking(MenuInputBlocker& menuInputBlocker, float delay);
    void ReleaseIfLocked();
    bool IsLocked() const { return locked; }
    /// A delayed release is counting down.
    bool IsReleasing() const { return unlockIn > 0; }
    /// The owner calls this every frame with the frame's time step.
    void Update(float deltaTime);

private:
    void Free();

    bool locked = false;
    float unlockIn = 0;
};

}  // namespace grix
