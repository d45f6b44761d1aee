/*
 * Routes analytics events through one process-wide service that can be swapped, by default a
 * writer of JSON lines to a local file. An event sent through the wrapper passes two gates: the
 * tracking permission, checked for each event, and then the storage consent, which the local
 * service keeps itself. The mutex guards the shared pointer to the service, not the calls made on
 * it.
 */
#include "platform/tracking/AnalyticsService.h"

#include <fstream>
#include <mutex>

#include <fmt/format.h>

#include "base/Json.h"
#include "core/files/PathHelper.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/DeviceClock.h"
#include "sdk/tracking/DataCollectionConsent.h"

namespace grix {
namespace {

struct AnalyticsDoor {
    std::mutex mutex;
    std::shared_ptr<IAnalyticsService> service = std::make_shared<LocalAnalyticsService>();
};

AnalyticsDoor& GetDoor() {
    static AnalyticsDoor door;
    return door;
}

std::string ParameterJson(const AnalyticsParameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter.value)) {
        return fmt::format("{}:{}", QuoteJson(parameter.name), QuoteJson(*text));
    }
    return fmt::format("{}:{}", QuoteJson(parameter.name), std::get<int64_t>(parameter.value));
}

// Hands out a copy of the pointer, so the lock is free again before the service is called, and the
// service lives through that call even if SetService replaces it meanwhile.
std::shared_ptr<IAnalyticsService> CurrentService() {
    const std::scoped_lock lock(GetDoor().mutex);
    return GetDoor().service;
}

}  // namespace

void LocalAnalyticsService::LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) {
    if (!storageGranted) {
        return;
    }

    // Doubled braces are fmt's escape for single ones; the plain literal after the loop closes
    // both objects. With one integer parameter the line ends in
    // "event":"level_up","parameters":{"level":5}}.
    std::string line = fmt::format(R"({{"time":{},"event":{},"parameters":{{)",
                                   QuoteJson(engine::DeviceClock::UtcNow().ToIsoString()), QuoteJson(eventName));
    for (size_t index = 0; index < parameters.size(); ++index) {
        if (index > 0) {
            line += ',';
        }
        line += ParameterJson(parameters[index]);
    }
    line += "}}\n";

    const std::filesystem::path folder = PathHelper::GetCacheDataPath();
    std::error_code error;
    // The error is not read here: if the folder is still missing, the open below fails and the
    // check after the write logs it.
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / fileName, std::ios::app | std::ios::binary);
    file << line;
    if (!file) {
        GrixLogger::LogWarning(CommonLogCategory::Tracking, "Could not write the analytics event {}", eventName);
    }
}

IAnalyticsService& FirebaseAnalyticsWrapper::Service() {
    const std::scoped_lock lock(GetDoor().mutex);
    return *GetDoor().service;
}

// The service must not be null, as LogEvent and SetConsent dereference the pointer unchecked.
void FirebaseAnalyticsWrapper::SetService(std::shared_ptr<IAnalyticsService> service) {
    const std::scoped_lock lock(GetDoor().mutex);
    GetDoor().service = std::move(service);
}

void FirebaseAnalyticsWrapper::Reset() {
    SetService(std::make_shared<LocalAnalyticsService>());
}

void FirebaseAnalyticsWrapper::LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) {
    if (!DataCollectionConsent::IsTrackingAllowed()) {
        return;
    }
    CurrentService()->LogEvent(eventName, parameters);
}

void FirebaseAnalyticsWrapper::SetConsent(bool consent) {
    GrixLogger::LogDebug("Firebase analytics consent: {}", consent);
    CurrentService()->SetAnalyticsStorageConsent(consent);
}

}  // namespace grix
