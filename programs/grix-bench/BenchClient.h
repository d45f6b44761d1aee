#pragma once

namespace grix {

class QaClient;

/// Where the benchmark's client has its player from: the device's record alone, or a back end of its own (a
/// grix-server beside the program) for the screens of what only a back end sends, as the bounty lanes.
enum class BenchBackEnd { Offline, Local };

/// The client of a benchmark run, built on first use and kept to the end of the process, which the benchmarks' end is.
/// Those that need the whole game share it; once a benchmark has cleared the frame loop, or asks for the other kind of
/// back end, the next one gets a client built anew.
QaClient& BenchClient(BenchBackEnd backEnd = BenchBackEnd::Offline);

/// Ends the run's client once the benchmarks are done, with the back end that it started, which would otherwise
/// outlive the program.
void EndBenchClient();

}  // namespace grix
