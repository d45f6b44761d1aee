#pragma once

#include "engine/assets/Asset.h"

namespace grix {

using engine::DataAsset;

/// The base of everything that the designers make by hand and ship with the client: units, levels, skills, catalogues.
struct ZTContentAsset : DataAsset {};

}  // namespace grix
