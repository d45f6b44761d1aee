#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace grix {

/// A local back end run as a program of its own, for the integration suites: started with a free port, its address
/// read from the one line that it prints, and stopped again with the object.
class ServerProcess {
public:
    /// Starts the program with the arguments and waits for its address; throws with the reason when it fails. What
    /// it writes to its standard error stream goes to `errorFile` when one is given.
    ServerProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& errorFile = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// "http://127.0.0.1:PORT"
    const std::string& Url() const { return url; }
    /// The program's process.
    pid_t Pid() const { return pid; }

private:
    void Stop();

    pid_t pid = -1;
    int outputFd = -1;
    std::string url;
};

}  // namespace grix
