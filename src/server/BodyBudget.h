#pragma once

#include <cstddef>
#include <mutex>

namespace grix {

/// The memory that the bodies of all requests in flight may take together, as read and as unpacked. Each body is
/// bounded on its own, yet many at once would add up to more than the machine has: a request that finds the budget
/// spent is turned away until others are done.
class BodyBudget {
public:
    /// What one request holds of the budget, given back when it goes.
    class Share {
    public:
        Share() = default;
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share();

        /// Holds at least `bytes` in all; false, holding what it held, when the budget has not that much left.
        bool GrowTo(size_t bytes);
        size_t Held() const { return held; }
        /// Whether it is a share of a budget, which an empty one is not.
        explicit operator bool() const { return budget != nullptr; }

    private:
        friend class BodyBudget;
        Share(BodyBudget& budget, size_t held) : budget(&budget), held(held) {}
        void Release();

        BodyBudget* budget = nullptr;
        size_t held = 0;
    };

    explicit BodyBudget(size_t total) : total(total) {}
    BodyBudget(const BodyBudget&) = delete;
    BodyBudget& operator=(const BodyBudget&) = delete;

    /// A share of `bytes`, or an empty one (holding nothing, of no budget) when they are not left.
    Share Take(size_t bytes);
    size_t InUse() const;

private:
    bool TryAdd(size_t bytes);
    void Give(size_t bytes);

    const size_t total;
    mutable std::mutex mutex;
    size_t used = 0;
};

}  // namespace grix
