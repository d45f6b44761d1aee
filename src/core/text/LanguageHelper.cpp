/*
 * Asks DeviceInfo on the first call of each getter and keeps the answer in a function-local
 * static, so the returned references stay valid and a later change on the device goes unnoticed.
 */
#include "core/text/LanguageHelper.h"

#include "engine/device/DeviceInfo.h"

namespace grix {

const std::string& LanguageHelper::Get2LetterCountryCode() {
    static const std::string countryCode = engine::DeviceInfo::CountryCode();
    return countryCode;
}

const std::string& LanguageHelper::GetLocale() {
    static const std::string localeString = engine::DeviceInfo::Locale();
    return localeString;
}

const std::string& LanguageHelper::GetCurrentLocale() {
    static const std::string currentLocale = engine::DeviceInfo::Locale();
    return currentLocale;
}

const std::string& CountryUtil::GetDeviceCountryCode() {
    return LanguageHelper::Get2LetterCountryCode();
}

}  // namespace grix
