/*
 * Queues network faults in a test back end and keeps the services running until a condition holds
 * or the attempts run out.
 */
#include "support/logic/FaultyNetwork.h"

#include "support/logic/TestBackEnd.h"
#include "support/logic/TestGameServices.h"

namespace grix {

void AddEveryFault(TestBackEnd& backEnd) {
    backEnd.AddFaults({TestBackEnd::Fault::Silence, TestBackEnd::Fault::Status500, TestBackEnd::Fault::Garbage,
                       TestBackEnd::Fault::BreakOff, TestBackEnd::Fault::LoseAnswer});
}

bool RunThroughFaults(TestGameServices& services, const std::function<bool()>& condition) {
    // A condition that already holds runs nothing; otherwise there are at most five runs.
    for (int round = 0; round < 5 && !condition(); ++round) {
        services.Run(condition);
    }
    return condition();
}

}  // namespace grix
