/*
 * Turns an enum property into its name and a possibly null property map into a real one, then
 * leaves the lookup and the parsing to ClientPropertiesUtils. The hero and live event versions
 * differ only in the enum they accept, which keeps a key of one kind from being read with the
 * functions of the other.
 */
#include "services/sync/ClientPropertiesExtensions.h"

#include "content/ClientPropertiesUtils.h"

namespace grix {

namespace {

// The fallback map is static because a reference to it is returned; a local map would be gone
// before the caller could read it. It is const and shared by all calls, so a null map behaves just
// like one without entries.
const OrderedMap<std::string, std::string>& OrEmpty(const OrderedMap<std::string, std::string>* properties) {
    static const OrderedMap<std::string, std::string> empty;
    return properties != nullptr ? *properties : empty;
}

}  // namespace

namespace HeroClientPropertiesExtensions {

int GetIntValue(const Properties* properties, HeroClientProperties property, int defaultValue, bool required) {
    return ClientPropertiesUtils::GetIntValue(OrEmpty(properties), EnumName(property), defaultValue, required);
}

bool GetBoolValue(const Properties* properties, HeroClientProperties property, bool defaultValue, bool required) {
    return ClientPropertiesUtils::GetBoolValue(OrEmpty(properties), EnumName(property), defaultValue, required);
}

std::string GetValue(const Properties* properties, HeroClientProperties property, const std::string& defaultValue,
                     bool required) {
    return ClientPropertiesUtils::GetValue(OrEmpty(properties), EnumName(property), defaultValue, required);
}

}  // namespace HeroClientPropertiesExtensions

namespace LiveEventClientPropertiesExtensions {

int GetIntValue(const Properties* properties, LiveEventClientProperties property, int defaultValue, bool required) {
    return ClientPropertiesUtils::GetIntValue(OrEmpty(properties), EnumName(property), defaultValue, required);
}

bool GetBoolValue(const Properties* properties, LiveEventClientProperties property, bool defaultValue, bool required) {
    return ClientPropertiesUtils::GetBoolValue(OrEmpty(properties), EnumName(property), defaultValue, required);
}

std::string GetValue(const Properties* properties, LiveEventClientProperties property, const std::string& defaultValue,
                     bool required) {
    return ClientPropertiesUtils::GetValue(OrEmpty(properties), EnumName(property), defaultValue, required);
}

}  // namespace LiveEventClientPropertiesExtensions

}  // namespace grix
