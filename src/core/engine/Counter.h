#pragma once

namespace grix {

/// A countdown of events. It may go below zero.
struct Counter {
    int counts = 0;

    void Set(int newCounts) { counts = newCounts; }
    bool HasCounts() const { return counts > 0; }
    void ReduceByOneCount() { --counts; }
};

}  // namespace grix
