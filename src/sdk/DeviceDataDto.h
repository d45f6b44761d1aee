#pragma once

#include <string>

namespace grix {

class Archive;

/// The device and the build, as told to the server when connecting and registering.
struct DeviceDataDto {
    std::string installId;
    std::string deviceId;
    std::string countryCode;
    std::string locale;
    std::string manufacturer;
    std::string model;
    std::string os;
    std::string buildString;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string platform;
    std::string store;
    int ram = 0;
    std::string environmentId;
    std::string jenkinsBuildBranchInfo;
    std::string bundleId;
    std::string graphicsDeviceName;
    int graphicsShaderLevel = 0;
    int graphicsMemorySize = 0;
    std::string processorType;
    std::string supportedTextureFormats;

    void Describe(Archive& archive);
};

}  // namespace grix
