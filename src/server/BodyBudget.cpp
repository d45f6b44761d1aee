/*
 * Counts the bytes in use under one mutex, while each share remembers its own part and hands it
 * back when released, destroyed or assigned over.
 */
#include "server/BodyBudget.h"

#include <utility>

namespace grix {

BodyBudget::Share::Share(Share&& other) noexcept
    : budget(std::exchange(other.budget, nullptr)), held(std::exchange(other.held, 0)) {}

BodyBudget::Share& BodyBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        // Bytes already held go back first; overwritten, they would stay counted for good.
        Release();
        budget = std::exchange(other.budget, nullptr);
        held = std::exchange(other.held, 0);
    }
    return *this;
}

BodyBudget::Share::~Share() {
    Release();
}

bool BodyBudget::Share::GrowTo(size_t bytes) {
    if (bytes <= held) {
        return true;
    }
    // Asks only for the growth: from 100 held to 150 takes 50.
    if (budget == nullptr || !budget->TryAdd(bytes - held)) {
        return false;
    }
    held = bytes;
    return true;
}

void BodyBudget::Share::Release() {
    if (budget != nullptr) {
        budget->Give(held);
    }
    // Emptied, so that a later release gives nothing back twice.
    budget = nullptr;
    held = 0;
}

BodyBudget::Share BodyBudget::Take(size_t bytes) {
    return TryAdd(bytes) ? Share(*this, bytes) : Share();
}

size_t BodyBudget::InUse() const {
    const std::scoped_lock lock(mutex);
    return used;
}

bool BodyBudget::TryAdd(size_t bytes) {
    const std::scoped_lock lock(mutex);
    // `used` never passes `total`, so this cannot wrap, whereas `used + bytes` could overflow.
    if (bytes > total - used) {
        return false;
    }
    used += bytes;
    return true;
}

void BodyBudget::Give(size_t bytes) {
    const std::scoped_lock lock(mutex);
    used -= bytes;
}

}  // namespace grix
