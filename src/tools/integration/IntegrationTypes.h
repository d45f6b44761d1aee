#pragma once

namespace grix {

/// Registers the components of the integration-test scene.
void RegisterIntegrationTypes();

}  // namespace grix
