#pragma once

/// The CPU time that this thread spends inside the GL driver's calls that draw, stream vertices, clear, wait and
/// present: with a software renderer, its vertex and triangle set-up. Benchmarks tell it apart from the engine's own
/// work. Measured only while switched on, since each measurement asks the system.
namespace grix::engine::DriverTime {

void SetMeasuring(bool measuring);
bool IsMeasuring();

/// The time measured since the last call, in milliseconds.
double TakeMs();

/// Counts the driver's time for as long as it lives.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    double startMs = -1;
};

}  // namespace grix::engine::DriverTime
