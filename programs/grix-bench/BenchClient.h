#pragma once

namespace grix {

class QaClient;

/// The client of a benchmark run, offline, built on first use and kept to the end of the process, which the benchmarks'
/// end is. Those that need the whole game share it; once a benchmark has cleared the frame loop, the next one gets a
/// client built anew.
QaClient& BenchClient();

}  // namespace grix
