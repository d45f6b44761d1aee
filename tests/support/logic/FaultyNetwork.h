#pragma once

#include <functional>

namespace grix {

class TestBackEnd;
class TestGameServices;

/// Has the back end meet the next batches with every fault in turn: no answer until the client gives up, a server
/// error, an unreadable answer, a connection broken off, and an answer lost after the batch was applied.
void AddEveryFault(TestBackEnd& backEnd);

/// Runs the services until the condition holds, as often as the client's time-outs take: the time-out alone outlasts
/// one run.
bool RunThroughFaults(TestGameServices& services, const std::function<bool()>& condition);

}  // namespace grix
