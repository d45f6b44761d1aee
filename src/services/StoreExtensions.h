#pragma once

#include "sdk/login/DeviceData.h"
#include "settings/ActiveBuildSettings.h"

namespace grix::StoreExtensions {

/// The SDK's name of the build's store. Throws std::invalid_argument for a store it does not know.
Store ToStore(NativeStore nativeStore);

}  // namespace grix::StoreExtensions
