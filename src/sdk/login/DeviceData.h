#pragma once

#include <string>

#include "base/Enum.h"
#include "sdk/DeviceDataDto.h"

namespace grix {

/// The stores that the SDK can tell the server about.
GRIX_ENUM(Store, Apple, Google, Samsung);

/// The build and the device, for the app start, every connect and register message, and analytics. One per run.
class DeviceData {
public:
    GRIX_NESTED_ENUM(Platform, iOS, Android, Editor, Unknown);

    static constexpr const char* clientSdkVersion = "0.0.1";

    DeviceData(std::string gameVersion, Store store, std::string appId, std::string apiVersion, std::string bundleId,
               std::string environmentId, std::string buildBranchInfo);

    /// Read afresh on every call, except the cached device facts.
    DeviceDataDto GetDeviceDataInfoForTracking() const;

    static Platform GetPlatform() { return Platform::Android; }
    /// Cached for the run.
    static const std::string& GetDeviceId();
    static const std::string& GetManufacturer();
    static const std::string& GetAndroidCpuArchitecture();
    static std::string GetModel();
    static std::string GetDeviceName();
    static std::string GetOs();
    static std::string GetLocale();
    static std::string GetTwoLetterCountryCode();

    std::string gameVersion;
    Store store = Store::Google;
    std::string platform;
    std::string bundleId;
    std::string environmentId;
    std::string buildBranchInfo;
    std::string apiVersion;
    std::string appId;
};

}  // namespace grix
