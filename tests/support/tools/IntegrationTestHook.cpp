#include "platform/crash/LogUploadManager.h"
#include "support/TestHook.h"
#include "tools/integration/IntegrationTest.h"

namespace grix {
namespace {

// The runner's stack of running steps and the log upload switch that the root suite turns off are process-wide.
const TestHook resetIntegrationRunner({.after = [] {
    IntegrationTestRunner::Reset();
    LogAutoUploadManager::shouldUploadLogs = true;
}});

}  // namespace
}  // namespace grix
