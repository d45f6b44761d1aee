#pragma once

#include <vector>

#include "tools/integration/IntegrationTest.h"

namespace grix {

/// A suite of integration steps that the root suite ticks and runs.
class IIntegrationTestable {
public:
    virtual ~IIntegrationTestable() = default;

    /// Once per frame, while the root suite keeps the suite.
    virtual void OnUpdate() = 0;
    /// The suite's steps, in the order in which they run.
    virtual std::vector<NamedTestMethod> GetTests() = 0;
};

}  // namespace grix
