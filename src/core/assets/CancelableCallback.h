#pragma once

#include <functional>
#include <utility>

#include "base/Bind.h"

namespace grix {

class ICancelableCallback {
public:
    virtual ~ICancelableCallback() = default;
    virtual void Cancel() = 0;
};

/// Lets a requester drop the result of a load that it no longer wants. Share it with the load's callback:
///
///     pending = std::make_shared<CancelableCallback<Node*>>(onLoaded);
///     GrixAssets::LoadBlueprintAsync(reference, group, [call = pending](Node* node) { call->Invoke(node); });
template <class... Args>
class CancelableCallback : public ICancelableCallback {
public:
    explicit CancelableCallback(std::function<void(Args...)> callback) : _callback(std::move(callback)) {}

    /// Calls a copy, so the callback may cancel itself.
    virtual void Invoke(Args... args) { CallIfSet(std::function(_callback), std::forward<Args>(args)...); }
    void Cancel() override { _callback = nullptr; }

protected:
    std::function<void(Args...)> _callback;
};

/// One that runs at most once.
template <class... Args>
class CancelableOneShotCallback : public CancelableCallback<Args...> {
public:
    using CancelableCallback<Args...>::CancelableCallback;

    void Invoke(Args... args) override { CallOnce(this->_callback, std::forward<Args>(args)...); }
};

}  // namespace grix
