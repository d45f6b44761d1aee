#pragma once

#include <string_view>

namespace grix {

struct EffectPackage;
struct Universe;

/// Lookups in the catalogue that need the client's asset types.
namespace UniverseExtensions {

/// The first of the catalogue's effect packages whose `effectPackageId` is this one; null when none is.
const EffectPackage* GetEffectPackage(const Universe& universe, std::string_view effectPackageId);

}  // namespace UniverseExtensions
}  // namespace grix
