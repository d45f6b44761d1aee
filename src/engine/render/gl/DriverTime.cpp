/*
 * Adds up thread CPU time between the construction and destruction of each Scope, in one total
 * that TakeMs reads and resets.
 */
#include "engine/render/gl/DriverTime.h"

#include <ctime>

namespace grix::engine::DriverTime {
namespace {

bool isMeasuring = false;
double measuredMs = 0;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

// Switching either way drops time not yet taken.
void SetMeasuring(bool measuring) {
    isMeasuring = measuring;
    measuredMs = 0;
}

bool IsMeasuring() {
    return isMeasuring;
}

double TakeMs() {
    const double taken = measuredMs;
    measuredMs = 0;
    return taken;
}

Scope::Scope() {
    if (isMeasuring) {
        startMs = ThreadCpuMs();
    }
}

// Nested scopes each add their whole span, so the inner time would count twice.
Scope::~Scope() {
    // A scope that began before measuring was switched on counts nothing.
    if (isMeasuring && startMs >= 0) {
        measuredMs += ThreadCpuMs() - startMs;
    }
}

}  // namespace grix::engine::DriverTime
