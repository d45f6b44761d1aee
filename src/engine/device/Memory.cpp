/*
 * Asks glibc's allocator and Linux's /proc and sysconf afresh on each call, and keeps nothing
 * between calls.
 */
#include "engine/device/Memory.h"

#include <fstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace grix::engine::Memory {

// Large blocks that malloc maps on their own are missing from uordblks, so hblkhd is added.
int64_t UsedBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

int64_t ReservedBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.arena + heap.hblkhd);
}

int64_t ResidentBytes() {
    int64_t mappedPages = 0;
    int64_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    // The file counts in pages: 1000 resident pages of 4096 bytes give 4096000. If it cannot be
    // read, the result is 0.
    return residentPages * sysconf(_SC_PAGESIZE);
}

int64_t PeakResidentBytes() {
    // The system's high-water mark, which, unlike the one that getrusage reports, includes what is resident now.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            // The line is in kilobytes: "VmHWM: 2048 kB" gives 2097152.
            return std::stoll(line.substr(line.find_first_of("0123456789"))) * 1024;
        }
    }
    return ResidentBytes();
}

int SystemMb() {
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / (1024 * 1024));
}

void ReleaseUnused() {
    malloc_trim(0);
}

}  // namespace grix::engine::Memory
