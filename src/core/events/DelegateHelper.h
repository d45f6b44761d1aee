#pragma once

namespace grix::DelegateHelper {

/// Whether there is anything to call. A callback made with Bind sees to its receiver's lifetime by itself; where the
/// answer only guards the call, CallIfSet is shorter.
template <class Callback>
bool IsValidCallback(const Callback& callback) {
    return static_cast<bool>(callback);
}

}  // namespace grix::DelegateHelper
