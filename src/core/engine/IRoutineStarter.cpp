#include "core/engine/IRoutineStarter.h"

namespace grix {

RoutineStarter& RoutineStarter::Shared() {
    static Ref<RoutineStarter> shared;
    if (!shared) {
        Node& node = Node::Create("RoutineStarter");
        node.MakePersistent();
        shared = node.AddComponent<RoutineStarter>();
    }
    return *shared;
}

RoutineHandle RoutineStarter::StartChildRoutine(Routine routine, std::string_view routineName) {
    return StartRoutine(std::move(routine), routineName);
}

RoutineHandle BackgroundTaskStarterExtensions::StartRoutineAsync(IRoutineStarter& starter, Routine routine) {
    return starter.StartChildRoutine(std::move(routine));
}

}  // namespace grix
