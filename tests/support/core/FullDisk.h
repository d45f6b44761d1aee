#pragma once

#include <csignal>

#include <sys/resource.h>

namespace grix {

/// While it exists, a write that takes a file past `bytes` fails part-way, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 64) : oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        const rlimit limit{.rlim_cur = bytes, .rlim_max = oldLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    sighandler_t oldHandler;
    rlimit oldLimit{};
};

}  // namespace grix
