/*
 * Gathers what the server is told about the build and the device. The constructor keeps the build
 * facts, the static getters ask the engine and LanguageHelper, and GetDeviceDataInfoForTracking
 * joins both with the install id. InstallIdManager may call back into GetDeviceId, which works
 * because that getter needs no DeviceData object.
 */
#include "sdk/login/DeviceData.h"

#include "core/text/LanguageHelper.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Memory.h"
#include "engine/render/Screen.h"
#include "sdk/login/InstallIdManager.h"

namespace grix {

// The platform is not passed in: its text comes from GetPlatform, so the two agree.
DeviceData::DeviceData(std::string gameVersion, Store store, std::string appId, std::string apiVersion,
                       std::string bundleId, std::string environmentId, std::string buildBranchInfo)
    : gameVersion(std::move(gameVersion)),
      store(store),
      platform(std::string(EnumName(GetPlatform()))),
      bundleId(std::move(bundleId)),
      environmentId(std::move(environmentId)),
      buildBranchInfo(std::move(buildBranchInfo)),
      apiVersion(std::move(apiVersion)),
      appId(std::move(appId)) {}

// The engine is asked on the first call, and the reference stays valid for the run. An empty first
// answer is kept as well; InstallIdManager then falls back on a GUID.
const std::string& DeviceData::GetDeviceId() {
    static const std::string deviceId = engine::DeviceInfo::DeviceId();
    return deviceId;
}

const std::string& DeviceData::GetManufacturer() {
    static const std::string manufacturer = engine::DeviceInfo::Manufacturer();
    return manufacturer;
}

const std::string& DeviceData::GetAndroidCpuArchitecture() {
    static const std::string androidCpuArchitecture = engine::DeviceInfo::CpuArchitecture();
    return androidCpuArchitecture;
}

std::string DeviceData::GetModel() {
    return engine::DeviceInfo::Model();
}

// Gives the model, not a name that the owner chose for the device.
std::string DeviceData::GetDeviceName() {
    return engine::DeviceInfo::Model();
}

std::string DeviceData::GetOs() {
    return engine::DeviceInfo::OperatingSystem();
}

std::string DeviceData::GetLocale() {
    return LanguageHelper::GetLocale();
}

std::string DeviceData::GetTwoLetterCountryCode() {
    return LanguageHelper::Get2LetterCountryCode();
}

DeviceDataDto DeviceData::GetDeviceDataInfoForTracking() const {
    // Read once, so that the four values taken from it belong to the same reading.
    const engine::GraphicsInfo graphics = engine::DeviceInfo::Graphics();
    DeviceDataDto dto;
    // The first use may create the id and write its file, although this method is const.
    dto.installId = InstallIdManager::Instance().InstallId();
    dto.deviceId = GetDeviceId();
    dto.countryCode = GetTwoLetterCountryCode();
    dto.locale = GetLocale();
    dto.manufacturer = GetManufacturer();
    dto.model = GetModel();
    dto.os = GetOs();
    dto.buildString = gameVersion;
    dto.screenWidth = engine::Screen::Width();
    dto.screenHeight = engine::Screen::Height();
    dto.platform = platform;
    dto.store = std::string(EnumName(store));
    dto.ram = engine::Memory::SystemMb();
    dto.environmentId = environmentId;
    dto.jenkinsBuildBranchInfo = buildBranchInfo;
    dto.bundleId = bundleId;
    dto.graphicsDeviceName = graphics.deviceName;
    dto.graphicsShaderLevel = graphics.shaderLevel;
    dto.graphicsMemorySize = graphics.memoryMb;
    dto.processorType = engine::DeviceInfo::ProcessorType();
    // An empty text means no ASTC support, not that the device has no compressed formats.
    dto.supportedTextureFormats = graphics.supportsAstc ? "ASTC" : "";
    return dto;
}

}  // namespace grix
