#pragma once

#include <functional>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace grix {

struct InstantiateData {
    Ref<Node> blueprint;
    Ref<Node> parent;
    /// Gets null when the template is gone.
    std::function<void(Node*)> onInstantiated;
};

/// KeepFramerateOk makes as many in a frame as fit into the length of the last one, 33 ms at most.
GRIX_ENUM(PacedInstantiatingMode, OnePerFrame, KeepFramerateOk);

namespace FramePacedInstantiate {

/// Instantiates the templates in order over several frames, the first at once, in a routine of `runner`.
void PacedInstantiate(Component& runner, std::vector<InstantiateData> objectsToInstantiate,
                      PacedInstantiatingMode mode);

}  // namespace FramePacedInstantiate

/// Gathers a batch for PacedInstantiate.
class FramePacedInstantiator {
public:
    explicit FramePacedInstantiator(PacedInstantiatingMode mode) : mode(mode) {}

    void Add(InstantiateData instantiateData) { thingsToInstatiate.push_back(std::move(instantiateData)); }
    /// Starts the batch, if there is one; what is added afterwards makes a new batch.
    void TryInstantiate(Component& runner);

private:
    std::vector<InstantiateData> thingsToInstatiate;
    PacedInstantiatingMode mode;
};

}  // namespace grix
