// Every test starts with the desktop's stand-ins for the phone's services, as a new process has them.

#include "platform/ads/AdMediation.h"
#include "platform/crash/CrashlyticsInit.h"
#include "platform/crash/LogUploadManager.h"
#include "platform/signin/SignInPlatform.h"
#include "platform/tracking/AnalyticsService.h"
#include "sdk/tracking/DataCollectionConsent.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void Fresh() {
    FirebaseAnalyticsWrapper::Reset();
    AdMediation::Reset();
    CrashlyticsInit::Reset();
    GameCenterIntegration::SetSettings(nullptr);
    LogAutoUploadManager::shouldUploadLogs = true;
    DataCollectionConsent::Reset();
}

const TestHook freshPlatform({.before = Fresh, .after = Fresh});

}  // namespace
}  // namespace grix
