#pragma once

#include <cstdint>

/// Memory figures of the process and the machine. Each asks the system, so read them on a timer, not every frame.
namespace grix::engine::Memory {

/// What is allocated on the heap and not yet freed.
int64_t UsedBytes();

/// What the heap has taken from the system, in use or not.
int64_t ReservedBytes();

/// All the physical memory that the process holds, its code and the drivers' included.
int64_t ResidentBytes();

/// The most physical memory that the process has held at once since it started.
int64_t PeakResidentBytes();

/// The machine's physical memory.
int SystemMb();

/// Gives freed heap memory back to the system.
void ReleaseUnused();

}  // namespace grix::engine::Memory
