#pragma once

#include <string>

namespace grix {

struct CrusadeProgressionData;

/// The run's health as every crusade screen shows it.
namespace CrusadeHealth {

/// "health/maximum": the health that the next battle starts with, which never stands above the line-up's maximum.
std::string Text(const CrusadeProgressionData& crusade);

}  // namespace CrusadeHealth

}  // namespace grix
