/*
 * Names the fields of the device record to an Archive, in two consecutive lists; a new field must
 * join one of them to be included.
 */
#include "sdk/DeviceDataDto.h"

#include "base/Archive.h"

namespace grix {

void DeviceDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, installId, deviceId, countryCode, locale, manufacturer, model, os, buildString, screenWidth,
                screenHeight);
    GRIX_FIELDS(archive, platform, store, ram, environmentId, jenkinsBuildBranchInfo, bundleId, graphicsDeviceName,
                graphicsShaderLevel, graphicsMemorySize, processorType, supportedTextureFormats);
}

}  // namespace grix
