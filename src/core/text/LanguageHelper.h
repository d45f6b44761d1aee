#pragma once

#include <string>

/// The device's country and locale, read once and then fixed for the run.
namespace grix::LanguageHelper {

/// "AT", or empty when the device names no country.
const std::string& Get2LetterCountryCode();

/// "de_AT"
const std::string& GetLocale();
const std::string& GetCurrentLocale();

}  // namespace grix::LanguageHelper

namespace grix::CountryUtil {

/// The country that the guild screens suggest.
const std::string& GetDeviceCountryCode();

}  // namespace grix::CountryUtil
