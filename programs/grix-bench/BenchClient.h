#pragma once

namespace grix {

class QaClient;

/// The one client of a benchmark run, offline, built on first use and never destroyed: the benchmarks' end is the
/// end of the process. Those that need the whole game share it.
QaClient& BenchClient();

}  // namespace grix
