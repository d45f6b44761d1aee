#pragma once

#include <string>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "progress/events/LiveEventType.h"

namespace grix {

/// Values that the client keeps in the hero's client properties on the server, stored under these names.
GRIX_ENUM(HeroClientProperties, NumReferralChildrenShown, NumReferralChildNotificationsShown);

/// Typed reads of the hero's client properties: a missing key, or a text that does not parse, gives the default.
namespace HeroClientPropertiesExtensions {

using Properties = OrderedMap<std::string, std::string>;

int GetIntValue(const Properties* properties, HeroClientProperties property, int defaultValue, bool required);
bool GetBoolValue(const Properties* properties, HeroClientProperties property, bool defaultValue, bool required);
std::string GetValue(const Properties* properties, HeroClientProperties property, const std::string& defaultValue,
                     bool required);

}  // namespace HeroClientPropertiesExtensions

/// The same for a live event's client properties.
namespace LiveEventClientPropertiesExtensions {

using Properties = OrderedMap<std::string, std::string>;

int GetIntValue(const Properties* properties, LiveEventClientProperties property, int defaultValue, bool required);
bool GetBoolValue(const Properties* properties, LiveEventClientProperties property, bool defaultValue, bool required);
std::string GetValue(const Properties* properties, LiveEventClientProperties property, const std::string& defaultValue,
                     bool required);

}  // namespace LiveEventClientPropertiesExtensions

}  // namespace grix
