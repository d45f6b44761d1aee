#pragma once

#include <memory>

namespace grix {

/// Tells whether a Tracked object still exists. Cheap to copy, and safe to keep for any length of time.
class LifeToken {
public:
    LifeToken() = default;

    bool IsAlive() const { return alive != nullptr && *alive; }

    /// Whether both tokens stand for one object.
    bool operator==(const LifeToken&) const = default;

private:
    friend class Tracked;
    explicit LifeToken(std::shared_ptr<const bool> alive) : alive(std::move(alive)) {}

    std::shared_ptr<const bool> alive;
};

/// The base of every object that subscribes to an Event or hands out a callback made with Bind: both end with it.
/// A copy is another object and inherits neither. An object is tracked from one thread only.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) noexcept {}
    Tracked& operator=(const Tracked&) noexcept { return *this; }
    ~Tracked() { EndTracking(); }

    LifeToken Life() const;

    /// Ends the subscriptions and bound callbacks made so far, as destruction would. Later ones work as usual.
    void EndTracking();

private:
    mutable std::shared_ptr<bool> alive;
};

}  // namespace grix
